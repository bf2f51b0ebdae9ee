#pragma once

#include "KsPropertySheet.h"
#include "KsSideOppsett.h"

#include <QColor>
#include <QFont>

#include <functional>

class QListWidget;
class QPushButton;

// The base of the print pages.
class CUtskriftPropPage : public CKsPropertyPage {
    Q_OBJECT
public:
    CUtskriftPropPage(int templateId, const QString& caption) : CKsPropertyPage(templateId, caption) {}

protected:
    CKsSideOppsettInfo* Info() const { return static_cast<CKsSideOppsettInfo*>(GetInfo()); }
};

// A print page of switches and texts: it shows the switches of its mask and its texts, and an
// edit whose check box is off is disabled.
class CSwitchesPage : public CUtskriftPropPage {
    Q_OBJECT
public:
    CSwitchesPage(int templateId, const QString& caption, std::int32_t mask) : CUtskriftPropPage(templateId, caption), m_nMask(mask) {}
    void LoadFromInfo() override;
    void StoreToInfo() override;
    void ShowData() override { UpdateEnabling(); }

protected:
    // A text of the info that the page edits through its own copy.
    std::string* AddText(std::string CKsSideOppsettInfo::*member);

private:
    std::int32_t m_nMask;
    struct TextCopy {
        std::string CKsSideOppsettInfo::*member;
        std::unique_ptr<std::string> copy;
    };
    std::vector<TextCopy> m_textCopies;
};

// Page 901: margins, pen width and page numbering, the table and frame switches, and the default
// and template buttons.
class CSideOppsettPage : public CSwitchesPage {
    Q_OBJECT
public:
    CSideOppsettPage();
    void LoadFromInfo() override;
    void StoreToInfo() override;
    void ShowData() override;
    void ValidateData() override;

    void OnLoadDefault();
    void OnSaveDefault();
    void OnLoadTemplate();
    void OnSaveTemplate();
    // The file dialog of the template buttons (save or open); an empty answer cancels. By default
    // a QFileDialog on "Prosjekt (*.vpk)".
    std::function<QString(QWidget* parent, bool save)> fileDialog;

private:
    void reloadFromInfo();
    void storeThisPage();
    QString askFile(bool save);

    CKsEdit* m_pFirstPage;
    CKsEdit* m_pMargins[4];
    CKsEdit* m_pPenWidth;
    QCheckBox* m_pPageFrame;
    QCheckBox* m_pFigureFrame;
    float m_margins[4] = {};
    float m_fPenWidth = 0;
    int m_nFirstPage = 1;
};

class CForsteSidePage : public CSwitchesPage {
    Q_OBJECT
public:
    CForsteSidePage();
};

class CSisteSidePage : public CSwitchesPage {
    Q_OBJECT
public:
    CSisteSidePage();
};

class CToppTekstPage : public CSwitchesPage {
    Q_OBJECT
public:
    CToppTekstPage();
};

class CBunnTekstPage : public CSwitchesPage {
    Q_OBJECT
public:
    CBunnTekstPage();
};

// Page 906: the report fonts, each edited in a font dialog (screen fonts; there are no printer
// fonts to list) and given its colour with a colour button.
class CSkriftPage : public CUtskriftPropPage {
    Q_OBJECT
public:
    CSkriftPage();
    void LoadFromInfo() override;
    void StoreToInfo() override;
    void ShowData() override;

    void OnEditFont();
    void OnEditColour();
    int GetSelected() const;
    const CKsSideOppsettInfo::Font* SelectedFont() const;
    // The font of an entry as the font dialog and the sample show it, and back.
    static QFont ToQFont(const CKsSideOppsettInfo::Font& font);
    static void FromQFont(const QFont& q, CKsSideOppsettInfo::Font& font);

    std::function<bool(QWidget* parent, QFont& font)> fontDialog;
    std::function<bool(QWidget* parent, QColor& colour)> colourDialog;

private:
    QListWidget* m_pList;
    QWidget* m_pSample;
    std::vector<CKsSideOppsettInfo::Font> m_fonts;
    bool m_bListFilled = false;
};

// Page 907: the blank-line counts. A count typed into the edit belongs to the entry that was
// selected when it was typed.
class CBlankeLinjerPage : public CUtskriftPropPage {
    Q_OBJECT
public:
    CBlankeLinjerPage();
    void LoadFromInfo() override;
    void StoreToInfo() override;
    void ShowData() override;
    void ValidateData() override { commitCount(); }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void commitCount();
    void showCount(int entry);

    QListWidget* m_pList;
    CKsEdit* m_pCount;
    std::vector<std::uint16_t> m_counts;
    int m_nShown = -1;   // the entry whose count the edit shows
    bool m_bListFilled = false;
};

// The sheet "Utskriftsformat" over the document's page layout: seven pages in the order 901 to
// 907. The run record changes only on OK.
class CSideOppsettSheet : public CKsPropertySheet {
    Q_OBJECT
public:
    explicit CSideOppsettSheet(QWidget* parent = nullptr);
    void AddPages(bool load) override;
    CKsSideOppsettInfo* GetLayout() const { return static_cast<CKsSideOppsettInfo*>(GetInfo()); }

    // The document's command: the sheet, modal, on the document; true when it closed with OK.
    static bool Edit(CTovDocument* document, QWidget* parent);
};
