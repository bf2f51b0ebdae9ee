#pragma once

#include "KsViewInterfaces.h"

#include <string>

// The tree node of a span list: its children are the spans, labelled "Feltnummer: %i" with the
// span number (row + 1) in place of a caption field, renumbered whenever spans come or go.
class CTovFeltNode : public CTovListNode {
    KS_DECLARE_SERIAL(CTovFeltNode)
public:
    int GetCaptionText(std::string& text, int column, int row) override;
    int OnRecordInserted(const CKsRecordRow& hint) override;
    int OnRecordsRemoved(const CKsRecordRange& hint) override;
    // A span's caption field reports no text of its own: the number stays.
    int OnFieldChanged(const CKsUpdateData&) override { return 1; }

    static std::string SpanLabel(int row);

private:
    void Renumber();
};
