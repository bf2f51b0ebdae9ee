#pragma once

// The effective section a force set of class 4 was checked with (EN 1993-1-5 4.3), as the
// section form and the report show it beside the resistances it gives (N_Rd = A_eff·f_d,
// M_Rd = W_eff·f_d): A_eff and the centroid's shifts e_N of the section effective in uniform
// compression, and W_eff about each axis of the section effective under that axis's moment alone,
// with the sign the set gives it. A value is shown only where its force acts. The records are
// made from the section results for the view or the report that shows them, in millimetres; they
// are never part of a document.

#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"

#include <cstdint>
#include <string>

class CStalAnalyseKsRec;

class CStanalEffectiveSection : public CKsRecord {
    KS_DECLARE_SERIAL(CStanalEffectiveSection)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldClassFour = 0, fieldArea = 1, fieldWy = 2, fieldWz = 3, fieldENy = 4, fieldENz = 5 };
    // The texts: the title, and per value its description d, unit d + 1, symbol d + 2 and u/v
    // symbol d + 3 (the program's texts).
    static constexpr int textTitle = 2650;
    static constexpr int textArea = 2652, textWy = 2656, textWz = 2660, textENz = 2664, textENy = 2668;
    static constexpr int textNote = 2672;

    void DescribeFields(CKsDataExchange* pDX) override;
    void FormatField(std::string& out, int id, unsigned formatFlags, int idOffset) override;
    // The values of the section result's check; every value not applicable, and false, unless
    // the set was checked in class 4 with its effective section.
    bool Fill(CStalAnalyseKsRec& root, CKsRecord* sectionResult);
    bool IsClassFour() { return GetFieldInt(fieldClassFour) != 0; }

private:
    std::int32_t m_bClassFour = 0;
    float m_f[6] = {};
};

// The rows of the report's table: one per force set, in the sets' order.
class CStanalEffectiveSectionList : public CKsRecordList {
public:
    // Made anew from the section results; true when any set is of class 4.
    bool Fill(CStalAnalyseKsRec& root);
};

// Columns 0-4: A_eff, W_eff,y, W_eff,z, e_N,y, e_N,z of the rows (a list) or of one record.
class CTEffStalAnalInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CTEffStalAnalInfo)
public:
    enum Col : int { colArea = 0, colWy = 1, colWz = 2, colENy = 3, colENz = 4 };
    void Bind(CStalAnalyseKsRec* root, CKsDataSource* rowsOrRecord);

private:
    bool m_bColumns = false;
};
