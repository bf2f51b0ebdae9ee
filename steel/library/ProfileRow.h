#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <string>

class CKsDialog;
class CKsDrawing;
class CKsPrintFile;
class CKsSpreadInfo;
class KsArchive;

// One row of a profile table: a named section with its dimensions and section constants. Fields
// 0 (name, the row's key in its table), 1 (a second text) and 2 (an integer); the shapes declare
// the value fields from 3 on, in SI units. Base of every section shape; the library, its views
// and the design documents treat every row alike through its operations.
class CProLibProfil : public CKsElemData {
    KS_DECLARE_SERIAL(CProLibProfil)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldName = 0, fieldText = 1, fieldInteger = 2, firstValueField = 3 };
    // The message that refuses a name or second text with ";" (the text form's separator).
    static constexpr int idSemicolonRefused = 21510;
    // String ids of the name's description, symbol and unit.
    static constexpr int idNameDescription = 21100;
    static constexpr int idNameSymbol = 21102;
    static constexpr int idNameUnit = 21199;

    void DescribeFields(CKsDataExchange* pDX) override;
    // A row's item is captioned by its name and renames it (ProfileTreeNodes.cpp).
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // Selecting the row shows its shape's form and the section drawn to scale; the row's
    // clipboard format (ProfileChangeViews.cpp).
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;

    // A name or second text with ";" is refused before it is stored, with its message: the text
    // form writes them between ";" and would read other names and shifted values back.
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    static bool IsAcceptableText(const std::string& text) { return text.find(';') == std::string::npos; }

    // Copies every field position by position, without notification.
    virtual void CopyFrom(CKsRecord* source);
    virtual bool HasDrawing() { return false; }
    // Nothing while the record's data-source state flags are set; otherwise the set-up, then the
    // outline, both with flag 0.
    virtual void Draw(CKsDrawing* drawing, int flag);
    virtual void SetupDrawing(CKsDrawing* drawing, int flag) { (void)drawing, (void)flag; }
    virtual void DrawProfile(CKsDrawing* drawing, int flag) { (void)drawing, (void)flag; }
    virtual void PrintValues(CKsPrintFile* file, bool withName) { (void)file, (void)withName; }
    // The row as one line of a table's text form.
    virtual std::string FormatTextLine() { return {}; }
    // Stores the values of a text line into fields 3 onward; the base stores nothing.
    virtual int ParseTextLine(const std::string& values) { (void)values; return 0; }
    virtual int GetStressPointCount() { return 0; }
    // The number of fields, value fields included, that the row's text line and columns show.
    // Hides the framework's count of declared fields, which is the base's answer.
    virtual int GetFieldCount() { return CKsRecord::GetFieldCount(); }
    virtual CKsDialog* CreateGeometryDialog() { return nullptr; }
    virtual CKsDialog* CreateInputDialog() { return nullptr; }
    virtual CKsSpreadInfo* CreateColumnLayout() { return nullptr; }

    // Same run-time class and every field equal.
    bool IsSameProfile(CKsRecord* other);
    // The reader's entry for one row: the name through the checked setter (the change hooks
    // run), the second text and the integer raw, then ParseTextLine.
    int ApplyTextLine(const std::string& name, const std::string& text, const std::string& values,
                      std::int32_t integer);
    // FormatTextLine with piece 6 (written as 0) carrying the table's flag code when it has one.
    std::string GetTextLine(int flagCode);
    // FormatTextLine and a line end, in the files' code page.
    int WriteTextLine(KsArchive& ar);

private:
    std::string m_strName;
    std::string m_strText;
    std::int32_t m_nInteger = 0;
};
