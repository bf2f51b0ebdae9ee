#pragma once

#include "StavKsElem.h"

#include <cstdint>

class CKnuteKopiKBElem;

// An element of a run's analysis model (root list 1263) between two node copies: one prismatic
// segment, the section copies of its stretch of the source span, and the moment releases at its
// end (8 vertical, 9 horizontal plane). Refers to its source span and nodes, owns neither.
class CStavKopiKBElem : public CStavKsElem {
    KS_DECLARE_SERIAL(CStavKopiKBElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum : int { fieldReleaseVertical = 8, fieldReleaseHorizontal = 9 };
    // Sections of the span closer than this to an element end stand for that end (mm).
    static constexpr float endSectionTolerance = 0.2f;

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;

    // The element from x0 (mm, within the span) between the nodes, with the span's geometry at
    // x0 and copies of the span's sections on its stretch; false when the length or the geometry
    // cannot be set.
    bool LinkElement(CStavKsElem* span, CKnuteKopiKBElem* start, CKnuteKopiKBElem* end, float x0);

    // The section constants the analysis takes for the element (area mm², I and I_z mm⁴): its
    // geometry's, or on a tapered segment those at the middle of the segment's piece that holds
    // the element. False without a geometry.
    bool GetSectionConstants(double& area, double& inertia, double& inertiaZ);
    bool IsTapered() const { return m_bTapered; }

    CStavKsElem* GetSourceSpan() const { return m_pSourceSpan; }
    float GetStartInSpan() const { return m_fStartInSpan; }

private:
    void CopySections(CStavKsElem* span, float x0);

    std::int32_t m_bReleaseVertical = 0;
    std::int32_t m_bReleaseHorizontal = 0;
    CStavKsElem* m_pSourceSpan = nullptr;
    float m_fStartInSpan = 0;  // mm
    bool m_bTapered = false;
    double m_taperedConstants[3] = {0, 0, 0};  // A, I, I_z at the piece's middle
};
