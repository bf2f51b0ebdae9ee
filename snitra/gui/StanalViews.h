#pragma once

// The force-set and check-result views of the cross-section program: the tables of the force
// sets and of every check, one row per set, each under its navigation bar.

#include "KsFormView.h"
#include "StanalResultInfos.h"

#include <functional>
#include <memory>
#include <vector>

class CStalAnalyseKsRec;

// A table column: the info column, the description id (its symbol at + 2, the u/v form at + 3,
// the unit at + 1) and whether it has a u/v form and a unit; a symbol of another id when given.
struct KsStanalColumn {
    int infoColumn;
    int desc;
    bool uv = false;
    bool unit = false;
    int symbol = 0;
    // A status column (0 not applicable, 1 OK, 2 not OK) shows its status text.
    bool status = false;
};

// The header of a column: the symbol (in its u/v form when the principal axes are chosen),
// "\n" and the unit when it has one.
std::string KsStanalHeader(const KsStanalColumn& column, bool principalAxes);

// One of the tables: its dialog, help text and columns over a binding of the program; "new" and
// "delete" only in the force table.
class CStanalTableView : public CObjectListView {
    Q_OBJECT
public:
    CStanalTableView(int templateId, int helpTextId, std::unique_ptr<CStanalColumnInfo> info,
                     std::vector<KsStanalColumn> columns, bool editable, QWidget* parent = nullptr);
    ~CStanalTableView() override;

    void BindControls() override;
    void OnInitialUpdate() override;
    CKsSpreadInfo* GetMainInfo() override { return m_pInfo.get(); }
    bool OnUpdateNavigate(int command) override;
    const std::vector<KsStanalColumn>& GetColumns() const { return m_Columns; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    CStalAnalyseKsRec* GetRoot() const;
    void SetHeaders();
    // Whether the cells show their values: a result table's not while there are no results.
    bool HasValues() const;

    std::unique_ptr<CStanalColumnInfo> m_pInfo;
    std::vector<KsStanalColumn> m_Columns;
    bool m_bEditable;
    CKsTableWidget* m_pTable = nullptr;
};

// Registers the views under their class names.
void KsRegisterStanalViews();
