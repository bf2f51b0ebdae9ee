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
    // Tree index -1 (the spans under one combination): change view 1 of the span's summary
    // record (span list 124) that belongs to the node's own record, the combination.
    CKsChangeView* GetSourceChangeView(CKsDataSource* source, int treeIndex, bool existingOnly) override;

    static std::string SpanLabel(int row);

private:
    void Renumber();
};
