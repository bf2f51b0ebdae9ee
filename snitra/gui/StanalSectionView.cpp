/*
 * Builds a read-only form in code and fills it from three sources: a section result, the plate
 * result reached through the same force set, and an effective section computed for that set. The
 * field tables drive both steps: the constructor makes a label and an edit from each row, and
 * BindControls ties the same ids to info columns. ShowObject later points the same info objects at
 * another result, so the edits keep their bindings and only need refreshing. Visibility is settled
 * last, in RefreshStates, because it reads the plate source and the effective section, which must
 * already belong to the shown set.
 */
#include "StanalSectionView.h"

#include "CapacityRecords.h"
#include "KsControls.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StanalEffectiveSection.h"
#include "StanalSketches.h"
#include "StanalTexts.h"
#include "StanalViewRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace {
// Gives null for a missing document as well as for one of another type, since dynamic_cast passes
// null through; the callers test the result before using it.
CStalAnalyseKsRec* RootOf(CTovDocument* document)
{
    auto* stalana = dynamic_cast<CKsStalanaDoc*>(document);
    return stalana ? stalana->GetAnalRoot() : nullptr;
}
// The constructor reads id, label and symbol to build the widgets, BindControls reads id and
// column. A label id is needed only where RefreshStates has to find the label again to hide it.
struct Field {
    int id, column, label, symbol;  // label widget id (0 none); symbol string (0: id + 2)
};
// The order here is the order on screen, filled downwards in tens: the 28 rows make three pairs of
// columns, the last with eight rows.
const Field sectionFields[] = {
    {1232, 31, 0, 0}, {1284, 19, 0, 0}, {1108, 0, 0, 0},  {1112, 2, 0, 0},  {1120, 1, 0, 0},  {1128, 4, 0, 0},
    {1136, 3, 0, 0},  {1768, 5, 0, 0},  {1816, 6, 0, 0},  {1820, 7, 0, 0},  {1824, 8, 0, 0},  {1828, 9, 0, 0},
    {1832, 10, 0, 0}, {1836, 11, 0, 0}, {1248, 12, 0, 0}, {1252, 13, 0, 0}, {1256, 14, 0, 0}, {1260, 15, 0, 0},
    {1264, 16, 0, 0}, {1772, 17, 0, 0}, {1840, 18, 0, 0}, {2616, 22, 0, 0}, {2624, 24, 0, 0}, {1844, 28, 0, 0},
    {1848, 29, 0, 0}, {1276, 26, 0, 0}, {1280, 27, 0, 0}, {1204, 30, 0, 0}};
using E = CStanalEffectiveSection;
// text is both the edit's control id and the base of a group of strings: text is the tooltip, text
// + 1 the unit, text + 2 the symbol and, where uvForm is set, text + 3 the symbol for the
// principal axes.
struct EffectiveField {
    int text, column;
    bool uvForm;
};
const EffectiveField effectiveFields[] = {{E::textArea, CTEffStalAnalInfo::colArea, false},
                                          {E::textENy, CTEffStalAnalInfo::colENy, false},
                                          {E::textENz, CTEffStalAnalInfo::colENz, false},
                                          {E::textWy, CTEffStalAnalInfo::colWy, true},
                                          {E::textWz, CTEffStalAnalInfo::colWz, true}};
// The six rows with a label id belong to either the web or the flange and are shown or hidden in
// RefreshStates, so their ids must match the pairs listed there. The four rows without one stay
// visible.
const Field plateFields[] = {
    {1504, 10, 0, 0}, {1508, 11, 0, 0}, {1532, 2, 0, 0}, {1540, 0, 2088, KsStanalTexts::symbolVbzRd},
    {1516, 6, 2089, 0}, {1520, 7, 2092, 0}, {1536, 5, 0, 0}, {1544, 3, 2090, KsStanalTexts::symbolVbyRd},
    {1548, 8, 2091, 0}, {1552, 9, 2093, 0}};
}

CTKapStalAnalEnkSnittView::CTKapStalAnalEnkSnittView(QWidget* parent)
    : CObjectItemView(templateId, true, parent), m_pEffective(std::make_unique<CStanalEffectiveSection>())
{
    SetHelpContextId(0x20000 + templateId);
    SetSketchInfo(std::make_unique<CStalAnalTegneinfoKraft>(), 1671);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    auto* nav = new QGroupBox(form);
    KsSetControlId(nav, navigationBoxId);
    nav->setFixedWidth(34);
    grid->addWidget(nav, 0, 0, 3, 1, Qt::AlignTop);
    auto fill = [&](const char* title, const Field* first, const Field* last, int col) {
        auto* box = new QGroupBox(QString::fromUtf8(title), form);
        auto* layout = new QGridLayout(box);
        int row = 0;
        for (const Field* f = first; f != last; ++f, ++row) {
            // Id 1232 takes its caption from string 1234, while 1540 names its own symbol and so
            // does not use 1542.
            auto* label = new QLabel(QString::fromStdString(KsStringTable::Load(f->symbol ? f->symbol : f->id + 2)), box);
            if (f->label)
                label->setObjectName(QString::number(f->label));
            auto* edit = new QLineEdit(box);
            KsSetControlId(edit, f->id);
            edit->setReadOnly(true);
            // Row 12 of a table lands in grid row 2, with its label in column 2 and its edit in
            // column 3.
            layout->addWidget(label, row % 10, (row / 10) * 2);
            layout->addWidget(edit, row % 10, (row / 10) * 2 + 1);
        }
        grid->addWidget(box, 0, col, Qt::AlignTop);
    };
    fill("Spenningskontroll", std::begin(sectionFields), std::end(sectionFields), 1);
    fill("Plateknekking", std::begin(plateFields), std::end(plateFields), 2);
    // The effective section of class 4 under the stress check whose resistances it gives: symbol and
    // unit beside each value.
    auto* effective = new QGroupBox(QString::fromStdString(KsStringTable::Load(E::textTitle)), form);
    effective->setObjectName(QString::number(effectiveBoxId));
    auto* layout = new QGridLayout(effective);
    for (int row = 0; row < int(std::size(effectiveFields)); ++row) {
        const EffectiveField& f = effectiveFields[row];
        // The label gets a name but no text yet, because its symbol depends on the axes chosen in
        // the document; ShowEffectiveSection finds it by this name and writes it.
        auto* label = new QLabel(effective);
        label->setObjectName(QStringLiteral("label%1").arg(f.text));
        auto* edit = new QLineEdit(effective);
        KsSetControlId(edit, f.text);
        edit->setReadOnly(true);
        label->setToolTip(QString::fromStdString(KsStringTable::Load(f.text)));
        layout->addWidget(label, row, 0);
        layout->addWidget(edit, row, 1);
    }
    grid->addWidget(effective, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    // Stays hidden until ShowEffectiveSection finds that the shown set is of class 4.
    effective->hide();
    auto* theory = new QPushButton(QStringLiteral("Vis Teori"), form);
    theory->setObjectName(QStringLiteral("2144"));
    theory->setEnabled(false);  // like the other help commands while there is no help file
    grid->addWidget(theory, 2, 1, Qt::AlignLeft);
    form->resize(900, 420);
}

// The body runs before the members are destroyed, so the form goes while the info objects its
// edits are bound to still exist.
CTKapStalAnalEnkSnittView::~CTKapStalAnalEnkSnittView() { DestroyForm(); }

// Goes from the section result up to its force set (field 0), then down to the set's member
// capacity and that record's field 2. A missing link anywhere gives null, which callers pass on to
// m_Plate.Bind.
CKsRecord* CTKapStalAnalEnkSnittView::MemberResultOf(CKsRecord* sectionResult) const
{
    CKsRecord* set = sectionResult ? sectionResult->GetFieldRecord(0) : nullptr;
    CKsRecord* factors = set ? set->GetFieldRecord(CStaalKapSnittRec::fieldMemberCapacity) : nullptr;
    return factors ? factors->GetFieldRecord(2) : nullptr;
}

void CTKapStalAnalEnkSnittView::BindControls()
{
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    if (!root || !m_Section.Bind(root, m_pResult))
        return;
    // m_pResult is null until ShowObject has accepted a result, so the record is read back from
    // the bound source. The plate and the effective section then follow the set that the section
    // fields show.
    CKsRecord* shown = m_Section.GetMainSource() ? m_Section.GetMainSource()->GetRecord(0) : nullptr;
    m_Plate.Bind(root, MemberResultOf(shown));
    for (const Field& f : sectionFields)
        m_FormData.BindControl(f.id, &m_Section, f.column);
    if (m_Plate.GetMainSource())
        for (const Field& f : plateFields)
            m_FormData.BindControl(f.id, &m_Plate, f.column);
    // The info is bound to the m_pEffective object itself, which lives as long as the form, so
    // ShowObject only fills it again and does not rebind.
    m_pEffective->Fill(*root, shown);
    m_EffectiveInfo.Bind(root, m_pEffective.get());
    for (const EffectiveField& f : effectiveFields)
        m_FormData.BindControl(f.text, &m_EffectiveInfo, f.column);
    RefreshStates();
}

void CTKapStalAnalEnkSnittView::ShowEffectiveSection()
{
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    QWidget* box = GetForm()->findChild<QWidget*>(QString::number(effectiveBoxId));
    if (!box)
        return;
    CStalGeomAnalRec* geometry = root ? root->GetGeometry() : nullptr;
    const bool uv = geometry && geometry->IsPrincipalAxesChosen();
    // With principal axes chosen, the Wy row loads textWy + 3 and otherwise textWy + 2; the area
    // row loads textArea + 2 in both cases, since its uvForm is false.
    for (const EffectiveField& f : effectiveFields)
        if (auto* label = GetForm()->findChild<QLabel*>(QStringLiteral("label%1").arg(f.text)))
            label->setText(QString::fromStdString(KsStringTable::Load(f.text + 2 + (uv && f.uvForm ? 1 : 0)) + " [" +
                                                  KsStringTable::Load(f.text + 1) + "]"));
    box->setVisible(m_pEffective->IsClassFour());
}

void CTKapStalAnalEnkSnittView::RefreshStates()
{
    // Both start at zero, so a set without a plate source hides the web's and the flange's fields
    // alike.
    std::int32_t web = 0, flange = 0;
    if (m_Plate.GetMainSource()) {
        m_Plate.GetCellInt(web, 2, 0);
        m_Plate.GetCellInt(flange, 5, 0);
    }
    const auto c = KsStanalViews::PlateFormControls(web != 0, flange != 0);
    // An edit and its label are switched together, so no caption is left beside an empty place; a
    // widget that is not found is skipped.
    auto show = [this](int editId, int labelId, bool on) {
        if (QWidget* w = GetForm()->findChild<QWidget*>(QString::number(editId)))
            w->setVisible(on);
        if (QWidget* w = GetForm()->findChild<QWidget*>(QString::number(labelId)))
            w->setVisible(on);
    };
    show(1540, 2088, c.web);
    show(1516, 2089, c.web);
    show(1520, 2092, c.web);
    show(1544, 2090, c.flange);
    show(1548, 2091, c.flange);
    show(1552, 2093, c.flange);
    ShowEffectiveSection();
}

int CTKapStalAnalEnkSnittView::ShowObject(CKsChangeView* view)
{
    CKsRecord* result = view ? dynamic_cast<CKsRecord*>(view->GetDataSource()) : nullptr;
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    // Accepts only records from this document's section result list. The field path in
    // MemberResultOf holds for those alone, so anything else goes to the base class.
    if (!result || !root || result->GetOwnerList() != root->GetSectionResultList())
        return CObjectItemView::ShowObject(view);
    // Kept so that a later BindControls binds this result again.
    m_pResult = result;
    m_Section.Bind(root, result);
    m_Plate.Bind(root, MemberResultOf(result));
    m_pEffective->Fill(*root, result);
    m_FormData.RefreshControls();
    RefreshStates();
    UpdateNavigation();
    return 1;
}

bool CTKapStalAnalEnkSnittView::OnUpdateNavigate(int command)
{
    // The form only shows results from the list, so rows can be neither added nor removed here;
    // the other commands follow the base class.
    if (command == add || command == remove)
        return false;
    return CObjectItemView::OnUpdateNavigate(command);
}
