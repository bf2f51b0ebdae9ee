#pragma once

// The beam's geometry input forms in the form pane: the bases of its list and per-span forms,
// the main geometry (supports and spans side by side, form 201) and the material (form 200).

#include "ColumnLayouts.h"
#include "GeometryTables.h"
#include "KsFormView.h"

#include <functional>
#include <memory>

class CStavKsElem;
class QLineEdit;

// Watches a list of the root for the form: any row change, or a change of the watched field (the
// name, or as the form asks), calls back.
class KsListWatcher : public KsViewSink {
public:
    explicit KsListWatcher(std::function<void()> changed) : m_changed(std::move(changed)) {}
    ~KsListWatcher() override;
    void Watch(CKsRecord* root, int listId, int fieldId = 0);
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    class Names : public CKsSpreadInfo {};
    std::function<void()> m_changed;
    Names m_Info;
    std::unique_ptr<CKsDataDestination> m_pRows;
};

// The beam's list forms: "Forrige" while the shown row is not the first, "Neste" while it is not
// the last; "Oversikt" and "Editere" as the form decides.
class CTBasKBListAlfaView : public CObjectListView {
    Q_OBJECT
public:
    using CObjectListView::CObjectListView;
    bool OnUpdateNavigate(int command) override;
    void OnPrevious() override;
    void OnNext() override;

protected:
    // The table the navigation steps through; base: the form's list table.
    virtual CKsTableWidget* GetNavigationTable() const { return GetTable(); }
    virtual bool CanShowOverview() { return false; }
    virtual bool CanEdit() { return false; }
    virtual bool CanDelete() { return false; }
};

// The beam's per-span forms: a layout over one span (the span length in column 0) for the span
// length control 1036; span n is shown by binding it anew.
class CTBasKBSnittAlfaView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int spanNumberId = 1032;
    static constexpr int spanLengthId = 1036;
    using CObjectItemView::CObjectItemView;
    bool OnUpdateNavigate(int command) override;
    void OnPrevious() override;
    void OnNext() override;
    int GetSpanIndex() const { return m_nSpan; }

protected:
    // Shows span n (from 0); the derived form binds its own tables to it.
    virtual void ShowSpan(int n);
    CStavKsElem* GetSpan(int n);
    int SpanCount();

    // Column 0: the span's length.
    class SpanInfo : public CKsSpreadInfo {
    public:
        void SetSpan(CKsRecord* span);
    };
    SpanInfo m_SpanInfo;
    int m_nSpan = 0;
};

// The supports table: a double click on the freedoms of a user-defined support opens the
// freedoms dialog.
class CKnuteOpplKBSpreadControl : public CKsTableWidget {
    Q_OBJECT
public:
    explicit CKnuteOpplKBSpreadControl(QWidget* parent = nullptr);
    void OnDoubleClick(int col, int row);

signals:
    void RowEntered(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

// The spans table: typing edits a cell; a double click edits a cell that takes typing and on
// another selects the span in the frame (below the last row it opens the cell, whose typed length
// makes the span; on the section of a program without segments it opens the choice); a row entered with the focus tells the frame of the span (32823); the Delete key removes the
// current span (or the chosen whole rows) when it may go.
class CStavKBSpreadControl : public CNodeListControlDynic {
    Q_OBJECT
public:
    explicit CStavKBSpreadControl(QWidget* parent = nullptr);
    void OnSpanDoubleClick(int col, int row);

signals:
    void RowEntered(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The main geometry (form 201): the supports table 2000 beside the spans table 2001.
class CKnuteOpplKBAlfaView : public CTBasKBListAlfaView {
    Q_OBJECT
public:
    static constexpr int formId = 201;
    static constexpr int supportsId = 2000;
    static constexpr int spansId = 2001;
    static constexpr int helpTextId = 1876;
    // The spans table's column of the span's section ("id").
    static constexpr int spanSectionColumn = 3;

    explicit CKnuteOpplKBAlfaView(QWidget* parent = nullptr);
    ~CKnuteOpplKBAlfaView() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Spans; }

    CKnuteOpplKBSpreadControl* GetSupportsTable() const { return m_pSupports; }
    CStavKBSpreadControl* GetSpansTable() const { return m_pSpans; }
    CKnuteOpplVKBInfo& GetSupportsInfo() { return m_Supports; }
    CStavKBInfo& GetSpansInfo() { return m_Spans; }
    // Selects the record's row: a support in 2000, a span in 2001.
    void SelectRecord(CKsRecord* record);
    // "Editere": the frame shows the segments of the current span.
    void OnEdit() override;
    // "Slett": the current span goes, as the Delete key takes it.
    void OnDelete() override;

protected:
    CKsTableWidget* GetNavigationTable() const override;
    bool CanEdit() override;
    bool CanDelete() override;

private:
    void SetUpSupports();
    void SetUpSpans();
    void RefreshTables();
    void OnSpanRowEntered(int row);
    void OnSupportRowEntered(int row);

    CKnuteOpplVKBInfo m_Supports;
    CStavKBInfo m_Spans;
    CKnuteOpplKBSpreadControl* m_pSupports;
    CStavKBSpreadControl* m_pSpans;
    KsListWatcher m_Columns;
    KsListWatcher m_Geometries;
    KsListWatcher m_Nodes;
    KsListWatcher m_SupportTypes;
    bool m_bSelecting = false;  // keeping the two tables in step
    bool m_bEcho = false;       // showing a record the frame selected
};

// The material (form 200): the beam's modulus of elasticity and density.
class CGenMatKBAlfaView : public CTovAlfaFormView {
    Q_OBJECT
public:
    static constexpr int formId = 200;
    static constexpr int modulusId = 1008;
    static constexpr int densityId = 1004;
    static constexpr int helpTextId = 1875;

    explicit CGenMatKBAlfaView(QWidget* parent = nullptr);
    ~CGenMatKBAlfaView() override;
    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }

private:
    CGenMatKBInfo m_Info;
};

// Makes the beam's input and result views known by their class names (once).
void KsRegisterBeamInputViews();
