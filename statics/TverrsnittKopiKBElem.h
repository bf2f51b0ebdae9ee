#pragma once

#include "KsTverrElem.h"

// A section of an analysis element copy (element list 113), at its position from the element
// start: stands for a section of the input span, or for none at an element end. Does not own its
// source.
class CTverrsnittKopiKBElem : public CKsTverrElem {
    KS_DECLARE_SERIAL(CTverrsnittKopiKBElem)
    KS_DECLARE_RECORD_INFO()
public:
    void SetSource(CKsTverrElem* section, int index)
    {
        m_pSource = section;
        m_nSourceIndex = index;
    }
    CKsTverrElem* GetSource() const { return m_pSource; }
    int GetSourceIndex() const { return m_nSourceIndex; }

private:
    CKsTverrElem* m_pSource = nullptr;
    int m_nSourceIndex = -1;
};
