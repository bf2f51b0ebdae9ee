#pragma once

class CKsPropertySheet;
class CTovDocument;

// The data object that every page of a property sheet edits: loaded from its document when the
// sheet is built and written back only when the sheet closes with OK. Owns neither the document
// nor the sheet.
class CKsPropertyInfo {
public:
    virtual ~CKsPropertyInfo() = default;
    // Records the sheet; with load, the document's data are loaded (the answer of the load).
    virtual bool Attach(CKsPropertySheet* sheet, bool load)
    {
        m_pSheet = sheet;
        return load ? LoadFromDocument() : false;
    }
    virtual bool LoadFromDocument() { return false; }
    virtual bool StoreToDocument() { return false; }
    void SetDocument(CTovDocument* document) { m_pDocument = document; }
    CTovDocument* GetDocument() const { return m_pDocument; }
    CKsPropertySheet* GetSheet() const { return m_pSheet; }

protected:
    CTovDocument* m_pDocument = nullptr;
    CKsPropertySheet* m_pSheet = nullptr;
};
