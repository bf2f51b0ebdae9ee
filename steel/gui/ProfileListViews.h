#pragma once

// The list views of the profile library's tables: the table's code and name, its rolled flags
// where the shape has them, and its rows with a few identifying columns. One view class per
// shape; they differ in their form, their columns, their check boxes and which of them the
// library lets the user change.

#include "KsFormView.h"
#include "ProfileLayouts.h"

#include <memory>
#include <utility>
#include <vector>

class CProLibProfilKjoringRec;
class QCheckBox;
class QLineEdit;

// The base of the profile list views: new and delete only in a library that may be edited, and
// the controls' edit states set again when the library's editing switch turns.
class CProLibProfil_ListView : public CObjectListView {
    Q_OBJECT
public:
    CProLibProfil_ListView(int formId, QWidget* parent);
    // Which of the form's edit boxes and check boxes may be changed.
    virtual void UpdateEditState() {}
    void OnNew() override;
    void OnDelete() override;
    bool OnUpdateNavigate(int command) override;
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    CProLibProfilKjoringRec* GetLibrary() const;
    bool CanEdit() const;
};

// What a shape's list view shows: its form, its table columns (prompt id -> list-layout column),
// its check boxes and the rule of its edit state (A: code and name; B: and "Valset?"; C: and
// "Varmvalset?").
struct KsProfileListForm {
    int formId;
    std::vector<std::pair<int, int>> columns;
    bool rolled;
    bool hotFinished;
    char editState;
};

class KsProfileListViewBase : public CProLibProfil_ListView {
    Q_OBJECT
public:
    static constexpr int codeId = 21172;
    static constexpr int nameId = 21176;
    static constexpr int hotFinishedId = 21320;
    static constexpr int rolledId = 21321;

    KsProfileListViewBase(const KsProfileListForm& form, std::unique_ptr<KsProfileListLayout> list, QWidget* parent);
    ~KsProfileListViewBase() override;
    void BindControls() override;
    // The tree selected a table: the form and the rows show it. 0 without a table; the view then
    // keeps what it showed.
    int ShowObject(CKsChangeView* view) override;
    void UpdateEditState() override;
    CKsSpreadInfo* GetMainInfo() override { return m_pList.get(); }

    void LayOutTable();
    KsProfileListLayout* GetListInfo() const { return m_pList.get(); }
    CStlProfilGruppeInfo& GetTableInfo() { return m_TableInfo; }
    CNodeListControlStatic* GetListTable() const { return m_pTable; }
    QLineEdit* GetCodeEdit() const { return m_pCode; }
    QLineEdit* GetNameEdit() const { return m_pName; }
    QCheckBox* GetRolledBox() const { return m_pRolled; }
    QCheckBox* GetHotFinishedBox() const { return m_pHotFinished; }

private:
    KsProfileListForm m_Form;
    std::unique_ptr<KsProfileListLayout> m_pList;
    CStlProfilGruppeInfo m_TableInfo;
    CNodeListControlStatic* m_pTable = nullptr;
    QLineEdit* m_pCode = nullptr;
    QLineEdit* m_pName = nullptr;
    QCheckBox* m_pRolled = nullptr;
    QCheckBox* m_pHotFinished = nullptr;
};

#define KS_PROFILE_LIST_VIEW(name)                                                                 \
    class name : public KsProfileListViewBase {                                                    \
    public:                                                                                        \
        explicit name(QWidget* parent = nullptr);                                                  \
    };
KS_PROFILE_LIST_VIEW(CProfil_I_ListView)
KS_PROFILE_LIST_VIEW(CProfil_Usymm_I_ListView)
KS_PROFILE_LIST_VIEW(CProfil_HATT_ListView)
KS_PROFILE_LIST_VIEW(CProfil_T_ListView)
KS_PROFILE_LIST_VIEW(CProfil_U_ListView)
KS_PROFILE_LIST_VIEW(CProfil_L_ListView)
KS_PROFILE_LIST_VIEW(CProfil_HUP_ListView)
KS_PROFILE_LIST_VIEW(CProfil_Ror_ListView)
KS_PROFILE_LIST_VIEW(CProfil_GEN_ListView)
KS_PROFILE_LIST_VIEW(CProfil_DobbL_ListView)
#undef KS_PROFILE_LIST_VIEW

// Makes the views known under their class names.
void KsRegisterProfileListViews();
