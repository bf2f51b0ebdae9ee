#pragma once

#include "KsDialog.h"
#include "KsDocument.h"
#include "KsPropertyInfo.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKsEdit;
class CKsPropertyPage;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// A modal sheet of pages on tabs in one scrolling row, all editing one data object (the info,
// owned). Leaving a tab, and OK, first let the page read its controls and store them into the
// info; OK then writes the info to the document. Cancel writes nothing.
class CKsPropertySheet : public CKsDialog {
    Q_OBJECT
public:
    CKsPropertySheet(const QString& caption, std::unique_ptr<CKsPropertyInfo> info, QWidget* parent = nullptr);
    ~CKsPropertySheet() override;

    void SetDocument(CTovDocument* document) { m_pInfo->SetDocument(document); }
    // Stores the flag and attaches the info (which loads it from the document when load is set).
    virtual void AddPages(bool load);
    // The info into the document.
    virtual bool StoreData() { return m_pInfo->StoreToDocument(); }
    // The page goes on a tab of its own and edits the sheet's info; the sheet owns it.
    virtual void AddPage(CKsPropertyPage* page);

    CKsPropertyInfo* GetInfo() const { return m_pInfo.get(); }
    QTabWidget* GetTabs() const { return m_pTabs; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CKsPropertyPage* GetPage(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }
    CKsPropertyPage* GetActivePage() const;
    // Leaves the active page for the page of that index, as a click on its tab does.
    void SetActivePage(int index);
    // The active page is left first; then the info goes to the document.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onTabChanged(int index);

    std::unique_ptr<CKsPropertyInfo> m_pInfo;
    QTabWidget* m_pTabs;
    std::vector<CKsPropertyPage*> m_pages;
    int m_nActive = -1;
    bool m_bLoad = false;
};

// A page of a property sheet. Moves its data between the info and its controls when it is
// activated (LoadFromInfo, exchange into the controls, ShowData) and left (exchange from the
// controls, ValidateData, StoreToInfo); a page is left even when a value cannot be read, and that
// value keeps its old value. Its numeric edits are the program's edits, checked when the page is
// left rather than when the focus moves.
class CKsPropertyPage : public QWidget, public KsViewSink {
    Q_OBJECT
public:
    CKsPropertyPage(int templateId, const QString& caption);
    ~CKsPropertyPage() override;

    int GetTemplateId() const { return m_nTemplateId; }
    void SetInfo(CKsPropertyInfo* info) { m_pInfo = info; }
    CKsPropertyInfo* GetInfo() const { return m_pInfo; }

    virtual void LoadFromInfo() {}
    virtual void StoreToInfo() {}
    virtual void InitControls() {}
    virtual void ShowData() {}
    virtual void ValidateData() {}

    void OnSetActive();
    void OnKillActive();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    // Check boxes and text edits exchanged automatically with the page data.
    QCheckBox* AddSwitch(int id, const char* label, std::int32_t bit);
    QLineEdit* AddLineText(int id, std::string* value);
    QPlainTextEdit* AddMultiLineText(int id, std::string* value);
    // The text edit follows its check box: enabled exactly when it is checked.
    void EnableBy(QWidget* edit, QCheckBox* box);
    // A numeric edit of the program with its format, limits and length.
    CKsEdit* AddNumberEdit(int id, const char* format, double minimum, double maximum, int maxLength);
    void ExchangeToControls();
    void ExchangeFromControls();
    // The edit's value, parsed and held to its limits; false (with the edit's message) when it
    // cannot be read, leaving the value as it was.
    static bool ReadInt(CKsEdit* edit, int& value);
    static bool ReadFloat(CKsEdit* edit, float& value);
    void UpdateEnabling();

    std::int32_t m_nSwitches = 0;   // the page's copy of the switches it shows

private:
    struct Switch {
        QCheckBox* box;
        std::int32_t bit;
    };
    struct Text {
        QWidget* edit;
        std::string* value;
    };
    struct Enabler {
        QWidget* edit;
        QCheckBox* box;
    };

    int m_nTemplateId;
    CKsPropertyInfo* m_pInfo = nullptr;
    bool m_bInitialised = false;
    std::vector<Switch> m_switchBoxes;
    std::vector<Text> m_texts;
    std::vector<Enabler> m_enablers;
};
