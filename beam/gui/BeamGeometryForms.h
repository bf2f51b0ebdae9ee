#pragma once

// The beam's geometry forms besides the main geometry: the cross-section geometries (list 234 and
// one geometry 202), the column geometries (list 232 and one column 203) and the segments of one
// span (235).

#include "ColumnLayouts.h"
#include "GeometryTables.h"
#include "GeometryViews.h"

#include <memory>

class KsGeometryTypeChooser;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The list of cross-section geometries (form 234): name and type, read-only; a new row asks the
// type where the model offers more than one (dialog 227).
class CGenGeomListView : public CObjectListView {
    Q_OBJECT
public:
    static constexpr int formId = 234;
    static constexpr int helpTextId = 1877;
    explicit CGenGeomListView(QWidget* parent = nullptr);
    ~CGenGeomListView() override;
    void BindControls() override;
    void OnNew() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }

private:
    CGenGeomListInfo m_Info;
    std::unique_ptr<KsGeometryTypeChooser> m_pChooser;
    CKsTableWidget* m_pTable;
};

// Base of the single-geometry forms.
class CBasGeomView : public CObjectItemView {
    Q_OBJECT
public:
    using CObjectItemView::CObjectItemView;
};

// One general cross-section geometry (form 202).
class CGenGeomView : public CBasGeomView {
    Q_OBJECT
public:
    static constexpr int formId = 202;
    static constexpr int helpTextId = 1878;
    explicit CGenGeomView(QWidget* parent = nullptr);
    ~CGenGeomView() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    void FocusDefaultName() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }

private:
    CGenGeomInfo m_Info;
};

// The list of column geometries (form 232).
class CSoylGeomListView : public CObjectListView {
    Q_OBJECT
public:
    static constexpr int formId = 232;
    static constexpr int helpTextId = 1879;
    explicit CSoylGeomListView(QWidget* parent = nullptr);
    ~CSoylGeomListView() override;
    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }

private:
    CSoyleGeomListInfo m_Info;
    CKsTableWidget* m_pTable;
};

// One column geometry (form 203): the dimensions its type has.
class CSoylOpplKsView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int formId = 203;
    static constexpr int helpTextId = 1880;
    explicit CSoylOpplKsView(QWidget* parent = nullptr);
    ~CSoylOpplKsView() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    void FocusDefaultName() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // Shows, hides and enables the dimensions by the shown type.
    void ApplyType();

private:
    CSoylOpplKsInfo m_Info;
};

// The segments of one span (form 235): its number, its length and the segments table 1950.
class CStavAvsVariabView : public CTBasKBSnittAlfaView {
    Q_OBJECT
public:
    static constexpr int formId = 235;
    static constexpr int tableId = 1950;
    static constexpr int helpTextId = 1889;
    explicit CStavAvsVariabView(QWidget* parent = nullptr);
    ~CStavAvsVariabView() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_SpanInfo; }
    CKsTableWidget* GetSegmentsTable() const { return m_pTable; }

protected:
    void ShowSpan(int n) override;

private:
    CStavAvsVariabTableInfo m_Segments;
    CKsTableWidget* m_pTable;
    QLineEdit* m_pNumber;
    KsListWatcher m_Geometries;
};

void KsRegisterBeamGeometryForms();
