#pragma once

#include "KsLogFont.h"
#include "KsRecord.h"
#include "KsRecordList.h"

#include <cstdint>
#include <string>

// One report font: the font's fields in stored order, its size and its colour.
class CSkriftRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CSkriftRecord)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldHeight = 0, fieldWidth, fieldEscapement, fieldOrientation, fieldWeight,
        fieldItalic, fieldUnderline, fieldStrikeOut, fieldCharSet, fieldOutPrecision,
        fieldClipPrecision, fieldQuality, fieldPitchAndFamily, fieldFaceName,
        fieldPointSize,   // tenths of a point
        fieldColour,
    };

    void DescribeFields(CKsDataExchange* pDX) override;

    void GetLogFont(KsLogFont& font, int& pointSize, KsColorRef& colour);
    // Raw stores; the face name keeps its first 31 characters.
    void SetLogFont(const KsLogFont& font, int pointSize, KsColorRef colour);

private:
    std::int32_t m_nHeight = 0, m_nWidth = 0, m_nEscapement = 0, m_nOrientation = 0, m_nWeight = 0;
    std::uint8_t m_nItalic = 0, m_nUnderline = 0, m_nStrikeOut = 0, m_nCharSet = 0;
    std::uint8_t m_nOutPrecision = 0, m_nClipPrecision = 0, m_nQuality = 0, m_nPitchAndFamily = 0;
    std::string m_strFaceName;
    std::int32_t m_nPointSize = 0;
    std::int32_t m_nColour = 0;
};

// One blank-line entry: how many blank lines the report leaves at its place.
class CBlankeRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CBlankeRecord)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldLines = 0 };

    void DescribeFields(CKsDataExchange* pDX) override;
    int GetValue() { return GetFieldInt(fieldLines); }
    void SetValue(int lines) { SetFieldInt(lines, fieldLines); }

private:
    std::int32_t m_nLines = 0;
};

// The root record of every document: the page layout of its reports, the report fonts and the
// blank-line entries. Owns both lists and their records. A new document takes them from the
// default page-layout settings; afterwards they travel with the document. The document owns the
// record; a record that goes away while it is the document's root leaves the document without one.
class CKjoringRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CKjoringRecord)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldFlag = 0,            // layout switches
        fieldTopMargin = 1,       // mm
        fieldBottomMargin = 2,
        fieldLeftMargin = 3,
        fieldRightMargin = 4,
        fieldPenWidth = 5,        // mm
        fieldPenWidth2 = 6,
        fieldPageNumberStart = 7,
        fieldPageNumberPrefix = 8,
        fieldSignature = 9,
        fieldDocumentHeader = 10, // document heading of the page header
        fieldFooterText = 11,
        fieldDocumentFirstPage = 12,
        fieldLastPageText = 13,
        fieldProjectHeader = 31,  // project heading of the page header
        fieldProjectFirstPage = 32,
    };
    enum ListId : int { listFonts = 1, listBlankLines = 2 };
    static constexpr int blankLineCount = 7;
    // Fonts read from the settings at most: a damaged count must not stall File New.
    static constexpr int maxStoredFonts = 256;
    // Fields 31 and 32 are in the files of this program version and later.
    static constexpr int projectHeadingsVersion = 605;
    static constexpr int idStandardName = 27013;

    CKjoringRecord();
    ~CKjoringRecord() override;

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    virtual void AfterNew() {}
    virtual void AfterLoad(const std::string& path);
    virtual void AfterSave(const std::string& path) { (void)path; }
    virtual void BeforeClose();
    // The standard's name for the report's front page.
    virtual void GetStandardName(std::string& out);
    // A further text for the front page; printed when not empty.
    virtual void GetReportNote(std::string& out) { out.clear(); }

    // Fills the layout, the fonts and the blank-line entries of a new document from the default
    // page-layout settings. The fonts are at least the twelve of the default table.
    void LoadPrintSettings();

    CKsRecordList* GetFontList() { return m_pFontList; }
    CKsRecordList* GetBlankLineList() { return m_pBlankLineList; }
    CSkriftRecord* GetFont(int number);
    CBlankeRecord* GetBlankLine(int entry);

private:
    bool IsOlderThanProjectHeadings() const;

    std::int32_t m_nFlag = 0;
    float m_fTopMargin = 0, m_fBottomMargin = 0, m_fLeftMargin = 0, m_fRightMargin = 0;
    float m_fPenWidth = 0, m_fPenWidth2 = 0;
    std::int32_t m_nPageNumberStart = 0;
    std::string m_strPageNumberPrefix, m_strSignature, m_strDocumentHeader, m_strFooterText;
    std::string m_strDocumentFirstPage, m_strLastPageText, m_strProjectHeader, m_strProjectFirstPage;

    CKsRecordList m_fontList;
    CKsRecordList m_blankLineList;
    CKsRecordList* m_pFontList = &m_fontList;
    CKsRecordList* m_pBlankLineList = &m_blankLineList;
};
