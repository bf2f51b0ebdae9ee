#pragma once

// The design-result tables in the form pane: seven lists with one row per member for one
// combination (summary, lateral-torsional buckling, plate buckling, buckling about each axis,
// torsional buckling, interaction) and the section stresses of one member. Each shows a column
// layout of CheckResultLayouts.h; headers are the short texts with the unit on a second line.

#include "CheckResultLayouts.h"
#include "GeometryViews.h"

class CStaalBjelkeKsRec;
class QLineEdit;

// The summary's table: a double click on a data row shows the capacity record of its column 9
// (the moment factors of the row's member) in the frame.
class CNodeListControlStaldim : public CNodeListControlStatic {
    Q_OBJECT
public:
    explicit CNodeListControlStaldim(QWidget* parent = nullptr);
    void OnDoubleClick(int col, int row);
};

// Base of the seven member lists: navigation box, "Kombinasjon" with the shown combination's
// name (edit 1941), the table. The layout is bound to the run record and the shown combination;
// the headers follow the combination whenever it changes.
class CStalStavResultView : public CTBasKBListAlfaView {
    Q_OBJECT
public:
    static constexpr int captionId = 1941;
    static constexpr int designTree = 2;   // the change view of a combination's design results

    ~CStalStavResultView() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    CKsSpreadInfo* GetMainInfo() override { return &Layout(); }
    virtual CStalCheckResultInfo& Layout() = 0;

    bool OnUpdateNavigate(int command) override;
    void OnPrevious() override;
    void OnNext() override;
    void OnOverview() override;

    CKsTableWidget* GetResultTable() const { return m_pTable; }
    QLineEdit* GetCaptionEdit() const { return m_pCaption; }
    CKsRecord* GetCombination() const { return m_pCombination; }
    // Binds the layout to the combination (null: the layout's choice without one), captioned.
    void ShowCombination(CKsRecord* combination, const std::string& caption);

protected:
    // formId, the table control, the window number (help context 0x20000 + it) and the
    // explanation text of the help pane.
    CStalStavResultView(int formId, int tableId, int windowNumber, int explanationId, QWidget* parent,
                        CKsTableWidget* table = nullptr);
    CKsTableWidget* GetNavigationTable() const override { return m_pTable; }
    // Columns, widths and header texts from the layout.
    void SetupHeader();
    // The table columns shown beyond the row head; base: all of the layout's.
    virtual int ShownColumnCount() { return Layout().GetTableColumnCount(); }
    // The table column 7.45 characters wide; 0 none.
    virtual int WideColumn() const { return 0; }
    virtual double HeaderHeight() const { return 21; }
    CStaalBjelkeKsRec* GetRunRecord() const;
    // Steps to the neighbouring combination (by -1 or +1) in the same kind of view.
    void StepCombination(int step);

    CKsTableWidget* m_pTable;
    QLineEdit* m_pCaption;
    CKsRecord* m_pCombination = nullptr;
    int m_nViewIndex = designTree;
};

class CStalStavResView : public CStalStavResultView {
    Q_OBJECT
public:
    static constexpr int extremesTree = 5;
    static constexpr int extremesText = 1310;   // "Ekstremverdier fra alle bruddkombinasjoner"
    explicit CStalStavResView(QWidget* parent = nullptr);
    ~CStalStavResView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_Layout; }
    // A combination only from its design-results item; the run record from the extremes item.
    int ShowObject(CKsChangeView* view) override;
    bool OnUpdateNavigate(int command) override;
    // "Editere": the current row's member, with a combination its capacity record of it.
    void OnEdit() override;
    void BindControls() override;

private:
    CStalStavResInfo m_Layout;
};

class CStalStavVippView : public CStalStavResultView {
    Q_OBJECT
public:
    explicit CStalStavVippView(QWidget* parent = nullptr);
    ~CStalStavVippView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_Layout; }

protected:
    int WideColumn() const override { return 6; }

private:
    CStalStavVippInfo m_Layout;
};

class CStalStavPlakneView : public CStalStavResultView {
    Q_OBJECT
public:
    explicit CStalStavPlakneView(QWidget* parent = nullptr);
    ~CStalStavPlakneView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_Layout; }
    void BindControls() override;

private:
    CStalStavPlakneInfo m_Layout;
};

class CStalStavStyrtKnekkView : public CStalStavResultView {
    Q_OBJECT
public:
    explicit CStalStavStyrtKnekkView(QWidget* parent = nullptr);
    ~CStalStavStyrtKnekkView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_Layout; }

protected:
    int WideColumn() const override { return 4; }

private:
    CStalStavStyrtKnekkInfo m_Layout;
};

class CStalStavFriKnekkView : public CStalStavResultView {
    Q_OBJECT
public:
    explicit CStalStavFriKnekkView(QWidget* parent = nullptr);
    ~CStalStavFriKnekkView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_Layout; }

protected:
    int WideColumn() const override { return 4; }

private:
    CStalStavFriKnekkInfo m_Layout;
};

class CStalStavTorKnekkView : public CStalStavResultView {
    Q_OBJECT
public:
    explicit CStalStavTorKnekkView(QWidget* parent = nullptr);
    ~CStalStavTorKnekkView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_Layout; }

protected:
    int WideColumn() const override { return 4; }

private:
    CStalStavTorKnekkInfo m_Layout;
};

// 15 columns with the Annex A interaction formula (1), else 11 (no Cyy to Czz).
class CStalStavInterView : public CStalStavResultView {
    Q_OBJECT
public:
    explicit CStalStavInterView(QWidget* parent = nullptr);
    ~CStalStavInterView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_Layout; }

protected:
    int ShownColumnCount() override;
    double HeaderHeight() const override { return 12.5; }

private:
    CStalStavInterInfo m_Layout;
};

// Form 509: the section stresses of one member for one combination, with "Felt Nummer" (1032)
// and "Spennvidde" (1036).
class CStalTverrSpennView : public CTBasKBSnittAlfaView {
    Q_OBJECT
public:
    static constexpr int formId = 509;
    static constexpr int tableId = 2162;
    static constexpr int windowNumber = 28;
    static constexpr int explanationId = 3393;
    static constexpr int captionId = 1941;

    explicit CStalTverrSpennView(QWidget* parent = nullptr);
    ~CStalTverrSpennView() override;
    void BindControls() override;
    // A member: that member without a combination; a member's capacity record of a combination:
    // its member with that combination.
    int ShowObject(CKsChangeView* view) override;
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_SpanInfo; }
    // Member n (from 0) of the member list with the shown combination.
    void SelectMember(int n);
    void OnPrevious() override;
    void OnNext() override;
    void OnOverview() override;

    CKsTableWidget* GetResultTable() const { return m_pTable; }
    CStalTverrSpennInfo& GetLayout() { return Layout(); }
    CKsRecord* GetCombination() const { return m_pCombination; }

protected:
    // The table's columns; a program with other stress columns gives its own.
    virtual CStalTverrSpennInfo& Layout() { return m_Layout; }
    void ShowSpan(int n) override;

private:
    void SetupHeader();
    void StepMember(int step);

    CStalTverrSpennInfo m_Layout;
    CKsTableWidget* m_pTable;
    QLineEdit* m_pCaption;
    QLineEdit* m_pNumber;
    CKsRecord* m_pCombination = nullptr;
    int m_nViewIndex = -1;
};

// The views' registration by their class names.
void KsRegisterVertraResultViews();
