#pragma once

// The dialogs of the beam's input and result tables: the freedoms of a user-defined support
// (172), the section division (212), the cross-section type of a new geometry (227), the
// combination generator (180) and the forces that accompany an extreme value (177, 237).

#include "BjelkeDialog.h"
#include "LoadTables.h"
#include "KsSpreadInfo.h"

#include <string>
#include <vector>

class CBjelkeDocument;
class CKnuteOpplKBElem;
class CKsEdit;
class CKsTableWidget;
class CStatBjelkKsRec;
class QCheckBox;
class QLabel;

// The OK of the beam's input dialogs: "Egenskaper...".
constexpr int ksPropertiesActionId = 27443;

namespace KsBeamInputDialogs {
// Dialog 172 on the support's freedom record; then the document's views hear 32871.
void RunFreedoms(CKnuteOpplKBElem* node, QWidget* parent);
// Installs the generator (1970) and the section division (32811).
void InstallHooks();
}

class KsGeometryTypeChooser;
// Dialog 227 as the geometry list's type chooser.
KsGeometryTypeChooser* KsMakeGeometryTypeChooser(int modelId, QWidget* parent);

// "Egendefinert opplegg": the support's six freedoms as check boxes.
class CFriheterDlg : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 172;
    CFriheterDlg(CKnuteOpplKBElem* node, CTovDocument* document, QWidget* parent = nullptr);
    ~CFriheterDlg() override { UnbindControls(); }
    void accept() override;

protected:
    void InitDialogData() override;

private:
    CKsSpreadInfo m_Info;
    CKnuteOpplKBElem* m_pNode;
};

// "Snittinndeling": the division of the first span's sections.
class CKSnittDelKBDial : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 212;
    CKSnittDelKBDial(CStatBjelkKsRec* root, CTovDocument* document, QWidget* parent = nullptr);
    ~CKSnittDelKBDial() override { UnbindControls(); }
    void accept() override;

protected:
    void InitDialogData() override;

private:
    CKsSpreadInfo m_Info;
    CStatBjelkKsRec* m_pRoot;
};

// "Velg tverrsnittstype": the type of a new cross-section geometry, offered by the model.
class CVelgGeomDial : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 227;
    CVelgGeomDial(int modelId, int type, QWidget* parent = nullptr);
    int GetType() const { return m_nType; }
    void accept() override;

private:
    int m_nType;
};

// "Generering kombinasjoner": the reliability class, the limit states to generate and each load
// case's category and dominant mark. Its controls store only when OK stores them all.
class CKombGenererDial : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 180;
    static constexpr int reliabilityId = 2568;
    static constexpr int spinId = 2569;
    static constexpr int ultimateId = 1971;
    static constexpr int serviceabilityId = 1972;
    static constexpr int tableId = 23235;
    static constexpr const char* noLimitStateText =
        "Ingen kombinasjoner er laget: verken «Lag bruddgrensekombinasjoner» eller «Lag bruksgrensekombinasjoner» "
        "var krysset av. Kategoriene og de dominerende lastene er lagret.";

    CKombGenererDial(CTovDocument* document, QWidget* parent = nullptr);
    ~CKombGenererDial() override;
    // Every control checked, then in one "Egenskaper..." action: the reliability class, the
    // cells row by row, the generation asked for; a refusal keeps the dialog open, nothing stored.
    void accept() override;
    CKsTableWidget* GetTable() const { return m_pTable; }
    // A load case given a variable category in the table starts as dominant ("Ja"), so that its
    // 6.10b combination is made unless the user sets "Nei".
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    void InitDialogData() override;
    // The table asks the dialog whether to store: after the controls are wrapped.
    void showEvent(QShowEvent* event) override;

private:
    bool StoreCellsAndGenerate();
    // Whether the category cell of the row shows a variable load (A to G, roofs, snow, wind,
    // temperature).
    bool ShowsVariableCategory(int row) const;
    void MarkNewVariableCategories();

    std::vector<bool> m_variable;   // per table row: the category shown was variable

    CPalitelighetInfo m_Reliability;
    CKombGenererInfo m_Cases;
    CKsTableWidget* m_pTable;
    CStatBjelkKsRec* m_pRoot;
};

// The forces that acted with an extreme value: one read-only edit per quantity; the label of the
// quantity that was double-clicked shows the column's help text.
class CTilhorDialog : public CBjelkeDialog {
    Q_OBJECT
public:
    struct Row {
        int editId;
        const char* label;
        const char* unit;
        int field;
    };
    CTilhorDialog(int templateId, const char* title, std::vector<Row> rows, CKsRecord* accompanying,
                  int replacedEdit, const std::string& replacement, QWidget* parent);
    ~CTilhorDialog() override { UnbindControls(); }
    QLabel* GetLabel(int editId) const;

protected:
    void InitDialogData() override;

private:
    std::vector<Row> m_rows;
    CKsSpreadInfo m_Info;
};

// Dialog 177 "Tilhørende snittkrefter" over a section's accompanying record; the column title
// (My+, N-, ...) tells which label to replace.
CTilhorDialog* KsMakeTilhorSnittDialog(CKsRecord* accompanying, const std::string& columnTitle,
                                       const std::string& help, QWidget* parent);
// Dialog 237 "Tilhørende oppleggskrefter" over a support's accompanying record.
CTilhorDialog* KsMakeTilhorOpplDialog(CKsRecord* accompanying, const std::string& columnTitle,
                                      const std::string& help, QWidget* parent);
