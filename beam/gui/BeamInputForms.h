#pragma once

// The beam's load forms (the load cases with the self-weight button, one load case with its
// single loads) and its result forms (the summaries, the displacements, the reactions and the
// section forces of one span), each a form of the frame's form pane.

#include "ColumnLayouts.h"
#include "GeometryViews.h"
#include "ResultTables.h"

class QLineEdit;
class QPushButton;

// The load cases (form 233): their names and the button that adds or removes the computed
// self-weight case.
class CLasterKBListView : public CObjectListView {
    Q_OBJECT
public:
    static constexpr int formId = 233;
    static constexpr int selfWeightId = 1945;
    static constexpr int helpTextId = 1881;

    explicit CLasterKBListView(QWidget* parent = nullptr);
    ~CLasterKBListView() override;
    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // "Beregne egenvekt" while the list has no computed self-weight case, else "Slett egenvekt".
    void UpdateSelfWeightCaption();
    void OnSelfWeight();
    QPushButton* GetSelfWeightButton() const { return m_pSelfWeight; }

private:
    CLasterKBListInfo m_Info;
    CKsTableWidget* m_pTable;
    QPushButton* m_pSelfWeight;
    KsListWatcher m_LoadCases;
};

// One load case (form 208): its name and its single loads (table 2012).
class CLastKBAlfaView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int formId = 208;
    static constexpr int nameId = 1108;
    static constexpr int tableId = 2012;
    static constexpr int helpTextId = 1882;
    // Bit 18 of the shown item's graphic-view flags: its loads may be edited.
    static constexpr unsigned loadsEditable = 0x40000;

    explicit CLastKBAlfaView(QWidget* parent = nullptr);
    ~CLastKBAlfaView() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnOverview() override;
    CKsTableWidget* GetLoadsTable() const { return m_pTable; }
    QLineEdit* GetNameEdit() const { return m_pName; }

private:
    void ShowLoadCase(CKsRecord* loadCase, unsigned graphicFlags);
    void FocusDefaultName() override;

    CLastKBInfo m_Info;
    CEnkLastKBInfo m_Loads;
    CKsTableWidget* m_pTable;
    QLineEdit* m_pName;
    KsListWatcher m_Spans;
};

// A result table: read-only; a double click may open the accompanying forces.
class CResultTable : public CNodeListControlStatic {
    Q_OBJECT
public:
    explicit CResultTable(QWidget* parent = nullptr);
    // The result columns as the table shows them.
    void SetResultColumns(const std::vector<KsResultColumn>& columns);
    const std::vector<KsResultColumn>& GetResultColumns() const { return m_columns; }

signals:
    void CellDoubleClicked(int col, int row);

private:
    std::vector<KsResultColumn> m_columns;
};

// Base of the result forms: the caption of the choice in edit 1941 and one result table.
class CResultKBView : public CTBasKBListAlfaView {
    Q_OBJECT
public:
    static constexpr int captionId = 1941;
    CResultKBView(int formId, int tableId, int helpTextId, const char* captionLabel, QWidget* parent);
    ~CResultKBView() override;
    CResultTable* GetResultTable() const { return m_pTable; }
    QLineEdit* GetCaptionEdit() const { return m_pCaption; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    CKsTableWidget* GetNavigationTable() const override { return m_pTable; }
    // The table goes before the derived view's layout: each derived view calls it first.
    void DestroyTable();
    // Binds the layout to the table with the columns (row header width, column width).
    void SetUpTable(CKsResultKBInfo& info, const std::vector<KsResultColumn>& columns, double rowHeader,
                    double width);
    void ShowChoice(CKsResultKBInfo& info, const KsResultChoice& choice);
    CStatBjelkKsRec* GetBeamRoot() const;

    CResultTable* m_pTable;
    QLineEdit* m_pCaption;
};

// The section-force summary per span (form 216), vertical columns.
class CFeltKreftKBAlfaView : public CResultKBView {
    Q_OBJECT
public:
    explicit CFeltKreftKBAlfaView(QWidget* parent = nullptr) : CFeltKreftKBAlfaView(false, parent) {}
    ~CFeltKreftKBAlfaView() override { DestroyTable(); }
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }

protected:
    CFeltKreftKBAlfaView(bool horizontal, QWidget* parent);
    void OnRowDoubleClicked(int col, int row);

    CFeltKreftKBInfo m_Info;
    bool m_bHorizontal;
};

// The same summary with the horizontal columns.
class CFeltKreftHorKBAlfaView : public CFeltKreftKBAlfaView {
    Q_OBJECT
public:
    explicit CFeltKreftHorKBAlfaView(QWidget* parent = nullptr) : CFeltKreftKBAlfaView(true, parent) {}
};

// The displacements per span (form 213).
class CForskyFeltKBAlfaView : public CResultKBView {
    Q_OBJECT
public:
    explicit CForskyFeltKBAlfaView(QWidget* parent = nullptr);
    ~CForskyFeltKBAlfaView() override { DestroyTable(); }
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }

private:
    CForskyFeltKBInfo m_Info;
};

// The support reactions (form 214); a double click on a value opens its accompanying forces.
class COpplKKreftKBAlfaView : public CResultKBView {
    Q_OBJECT
public:
    explicit COpplKKreftKBAlfaView(QWidget* parent = nullptr);
    ~COpplKKreftKBAlfaView() override { DestroyTable(); }
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    void OnCellDoubleClicked(int col, int row);

private:
    CTOpplKKreftKBInfo m_Info;
};

// The section forces along one span (form 217); a double click on a value opens its accompanying
// forces.
class CTKombKBSnittAlfaView : public CResultKBView {
    Q_OBJECT
public:
    static constexpr int spanNumberId = 1032;
    static constexpr int spanLengthId = 1036;
    explicit CTKombKBSnittAlfaView(QWidget* parent = nullptr);
    ~CTKombKBSnittAlfaView() override { DestroyTable(); }
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    void OnCellDoubleClicked(int col, int row);
    // Shows span n (from 0) with the choice.
    void ShowSpan(int n, const KsResultChoice& choice);
    bool OnUpdateNavigate(int command) override;
    void OnPrevious() override;
    void OnNext() override;
    void OnOverview() override;
    int GetSpanIndex() const { return m_nSpan; }

private:
    CTKombKBSnittInfo m_Info;
    QLineEdit* m_pSpanNumber;
    QLineEdit* m_pSpanLength;
    int m_nSpan = 0;
};

// The forms' registration by their class names.
void KsRegisterBeamInputForms();
