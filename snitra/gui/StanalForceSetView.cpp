#include "StanalForceSetView.h"

#include "KsControls.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsTegneInfo.h"
#include "StanalSketches.h"
#include "KsUndo.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StanalViewRules.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

namespace {
QString text(int id) { return QString::fromStdString(KsStringTable::Load(id)); }

// Edits of the form: control id, info column, label (the symbol's string), unit.
struct Edit {
    int id, column;
    const char* unit;
    bool readOnly = false;
};
constexpr Edit forceEdits[] = {{1108, 0, "kN"}, {1112, 2, "kNm"}, {1120, 1, "kNm"},
                               {1128, 4, "kN"}, {1136, 3, "kN"},  {1768, 5, "kNm"}};
constexpr Edit ltEdits[] = {{1152, 8, ""}, {1156, 9, ""}, {1160, 10, ""}, {1164, 11, "mm"},
                            {1960, 22, "", true}, {1964, 23, "", true}, {1952, 21, ""}};
constexpr Edit interactionEdits[] = {{1920, 12, "kNm"}, {1924, 13, "kNm"}, {1928, 14, "kNm"}, {1932, 15, ""},
                                     {1936, 16, "kNm"}, {1940, 17, "kNm"}, {1944, 18, "kNm"}, {1948, 19, ""},
                                     {2508, 27, ""}, {2512, 28, ""}, {1144, 6, ""}, {1168, 7, ""}};
// The diagram buttons in dialog order with their pictures.
constexpr std::pair<int, int> ltButtons[] = {{2112, 212}, {2106, 200}, {2107, 198}, {2108, 201},
                                             {2109, 202}, {2110, 203}, {2111, 204}};
constexpr std::pair<int, int> interactionButtons[] = {{2113, 212}, {2114, 205}, {2115, 204}, {2116, 198},
                                                      {2117, 206}, {2118, 202}, {2119, 207}, {2122, 208},
                                                      {2121, 209}, {2120, 210}, {2123, 211}};
constexpr int columnLt = 24, columnInteraction = 25, columnAxis = 26, columnFormula = 20;
constexpr int idWriteData = 27446;

// The label of a control: the column's symbol (description + 2), or the id's own text.
QString label(int id)
{
    const std::string symbol = KsStringTable::Load(id + 2);
    return QString::fromStdString(symbol.empty() ? KsStringTable::Load(id) : symbol);
}
}

QIcon CTKapStalAnalEnkKreftView::DiagramIcon(int icon)
{
    // A beam line at the top, the moment diagram hanging below it (sagging down).
    QPixmap pixmap(40, 24);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const double x0 = 3, x1 = 37, y = 6, d = 14;
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    QPainterPath path;
    path.moveTo(x0, y);
    auto at = [&](double t, double m) { return QPointF(x0 + t * (x1 - x0), y + m * d); };
    switch (icon) {
    case 212:  // user values: a question of the user's own
        p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
        return QIcon(pixmap);
    case 200: path.lineTo(at(0, 1)); path.lineTo(at(1, -0.5)); break;              // end moments
    case 205: path.lineTo(at(0, 1)); path.lineTo(at(1, 1)); break;                 // constant
    case 198: case 206:                                                           // uniform load
        path.lineTo(at(0, icon == 206 ? -0.4 : 0));
        path.quadTo(at(0.5, icon == 206 ? 1.6 : 2), at(1, icon == 206 ? -0.4 : 0));
        break;
    case 201: path.lineTo(at(0, -0.5)); path.quadTo(at(0.5, 1.8), at(1, -0.5)); break;  // hogging ends
    case 202: path.lineTo(at(0.5, 1)); path.lineTo(at(1, 0)); break;               // mid-span point load
    case 203: path.lineTo(at(0, -0.5)); path.lineTo(at(0.5, 1)); path.lineTo(at(1, -0.5)); break;
    case 204: path.lineTo(at(0.33, 1)); path.lineTo(at(0.67, 1)); path.lineTo(at(1, 0)); break;  // two loads
    case 207: path.lineTo(at(0.2, 1)); path.lineTo(at(1, 0)); break;               // apex near one end
    case 208: path.lineTo(at(1, 1)); path.lineTo(at(1, 0)); break;                 // zero to one end
    default: {                                                                    // 209-211 shallower
        const double depth = icon == 209 ? 0.75 : icon == 210 ? 0.5 : 0.25;
        path.lineTo(at(0.5, depth));
        path.lineTo(at(1, 0));
        break;
    }
    }
    path.lineTo(x1, y);
    p.setBrush(QColor(200, 200, 255));
    p.drawPath(path);
    return QIcon(pixmap);
}

CTKapStalAnalEnkKreftView::CTKapStalAnalEnkKreftView(QWidget* parent) : CObjectItemView(templateId, true, parent)
{
    SetHelpContextId(0x20000 + templateId);
    SetSketchInfo(std::make_unique<CStalAnalTegneinfoKraft>(), 1687);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    auto* nav = new QGroupBox(form);
    KsSetControlId(nav, navigationBoxId);
    nav->setFixedWidth(34);
    grid->addWidget(nav, 0, 0, 3, 1, Qt::AlignTop);

    auto edits = [&](QGroupBox* box, QGridLayout* layout, const Edit* first, const Edit* last, int row0) {
        int row = row0;
        for (const Edit* e = first; e != last; ++e, ++row) {
            auto* edit = new QLineEdit(box);
            KsSetControlId(edit, e->id);
            edit->setReadOnly(e->readOnly);
            layout->addWidget(new QLabel(label(e->id), box), row, 0);
            layout->addWidget(edit, row, 1);
            layout->addWidget(new QLabel(QString::fromUtf8(e->unit), box), row, 2);
        }
        return row;
    };
    auto* forces = new QGroupBox(QStringLiteral("Snittkrefter"), form);
    auto* fl = new QGridLayout(forces);
    edits(forces, fl, std::begin(forceEdits), std::end(forceEdits), 0);
    grid->addWidget(forces, 0, 1, Qt::AlignTop);

    auto buttons = [&](QGroupBox* box, QGridLayout* layout, const std::pair<int, int>* first,
                       const std::pair<int, int>* last, int row) {
        auto* group = new QButtonGroup(box);
        int value = 0, col = 0;
        for (auto it = first; it != last; ++it, ++value) {
            auto* button = new QRadioButton(box);
            button->setObjectName(QString::number(it->first));
            button->setIcon(DiagramIcon(it->second));
            button->setIconSize(QSize(40, 24));
            group->addButton(button, value);
            layout->addWidget(button, row + col / 4, col % 4);
            ++col;
        }
        return group;
    };
    auto* lt = new QGroupBox(QStringLiteral("Vipping"), form);
    auto* ll = new QGridLayout(lt);
    m_pLt = buttons(lt, ll, std::begin(ltButtons), std::end(ltButtons), 0);
    auto* ltEditsBox = new QGridLayout;
    edits(lt, ltEditsBox, std::begin(ltEdits), std::end(ltEdits), 0);
    ll->addLayout(ltEditsBox, 2, 0, 1, 4);
    ll->addWidget(new QLabel(QString::fromUtf8("Brukerknappen lar deg gi konstantene selv; de andre knappene gir "
                                               "verdier for noen former av momentkurven."), lt), 3, 0, 1, 4);
    grid->addWidget(lt, 1, 1, Qt::AlignTop);

    auto* interaction = new QGroupBox(QStringLiteral("Interaksjon"), form);
    auto* il = new QGridLayout(interaction);
    m_pInteraction = buttons(interaction, il, std::begin(interactionButtons), std::end(interactionButtons), 0);
    auto* ie = new QGridLayout;
    edits(interaction, ie, std::begin(interactionEdits), std::end(interactionEdits), 0);
    il->addLayout(ie, 3, 0, 1, 4);
    m_pAxis = new QButtonGroup(interaction);
    for (auto [id, value] : {std::pair{int(idAxisY), 0}, std::pair{int(idAxisZ), 1}}) {
        auto* button = new QRadioButton(value == 0 ? QStringLiteral("y") : QStringLiteral("z"), interaction);
        button->setObjectName(QString::number(id));
        m_pAxis->addButton(button, value);
        il->addWidget(button, 4, value);
    }
    m_pFormula = new QComboBox(interaction);
    m_pFormula->setObjectName(QString::number(idFormula));
    il->addWidget(new QLabel(QStringLiteral("Formel"), interaction), 5, 0);
    il->addWidget(m_pFormula, 5, 1, 1, 3);
    auto* compute = new QPushButton(QStringLiteral("Beregne Cmi"), interaction);
    compute->setObjectName(QString::number(idComputeCmi));
    il->addWidget(compute, 6, 0, 1, 2);
    grid->addWidget(interaction, 0, 2, 2, 1, Qt::AlignTop);
    auto* theory = new QPushButton(QStringLiteral("Vis Teori"), form);
    theory->setObjectName(QString::number(idTheory));
    theory->setEnabled(false);  // like the other help commands while there is no help file
    grid->addWidget(theory, 2, 1, Qt::AlignLeft);

    connect(m_pLt, &QButtonGroup::idClicked, this, [this](int value) { Store(columnLt, value); });
    connect(m_pInteraction, &QButtonGroup::idClicked, this, [this](int value) { Store(columnInteraction, value); });
    connect(m_pAxis, &QButtonGroup::idClicked, this, [this](int value) { Store(columnAxis, value); });
    connect(m_pFormula, &QComboBox::activated, this, [this](int index) { Store(columnFormula, index); });
    connect(compute, &QPushButton::clicked, this, [this] { OnComputeCmi(); });
    form->resize(980, 560);
}

CTKapStalAnalEnkKreftView::~CTKapStalAnalEnkKreftView() { DestroyForm(); }

CStalAnalyseKsRec* CTKapStalAnalEnkKreftView::GetRoot() const
{
    auto* document = dynamic_cast<CKsStalanaDoc*>(GetDocument());
    return document ? document->GetAnalRoot() : nullptr;
}

void CTKapStalAnalEnkKreftView::BindControls()
{
    CStalAnalyseKsRec* root = GetRoot();
    CKsRecordList* sets = root ? root->GetSectionForceList() : nullptr;
    if (!m_pSet && sets && sets->GetCount() > 0)
        m_pSet = sets->GetRecord(0);
    if (!root || !m_pSet)
        return;
    m_Info.SetOwner(root);
    m_Info.SetSets(m_pSet, root->GetMember(), root->GetCapacityList());
    for (const auto* table : {std::begin(forceEdits), std::begin(ltEdits), std::begin(interactionEdits)}) {
        const Edit* end = table == std::begin(forceEdits)  ? std::end(forceEdits)
                          : table == std::begin(ltEdits)   ? std::end(ltEdits)
                                                           : std::end(interactionEdits);
        for (const Edit* e = table; e != end; ++e)
            m_FormData.BindControl(e->id, &m_Info, e->column);
    }
    m_pFormula->clear();
    for (int id = 2500; id <= 2502; ++id)
        m_pFormula->addItem(text(id));
    ShowChoices();
}

void CTKapStalAnalEnkKreftView::ShowChoices()
{
    if (!m_Info.GetMainSource())
        return;
    m_bShowing = true;
    auto value = [this](int column) {
        std::int32_t v = 0;
        m_Info.GetCellInt(v, column, 0);
        return int(v);
    };
    if (QAbstractButton* b = m_pLt->button(value(columnLt)))
        b->setChecked(true);
    if (QAbstractButton* b = m_pInteraction->button(value(columnInteraction)))
        b->setChecked(true);
    if (QAbstractButton* b = m_pAxis->button(value(columnAxis)))
        b->setChecked(true);
    m_pFormula->setCurrentIndex(value(columnFormula));
    m_bShowing = false;
    RefreshStates();
}

void CTKapStalAnalEnkKreftView::RefreshStates()
{
    const auto c = KsStanalViews::ForceSetFormControls(m_pLt->checkedId(), m_pInteraction->checkedId(),
                                                       m_pAxis->checkedId(), m_pFormula->currentIndex());
    auto edit = [this](int id) { return GetForm()->findChild<QLineEdit*>(QString::number(id)); };
    for (int id : {1152, 1156, 1160, 1952})
        if (QLineEdit* e = edit(id))
            e->setReadOnly(c.cFactorsReadOnly);
    if (QLineEdit* e = edit(1932)) {
        e->setEnabled(c.kyEnabled);
        e->setReadOnly(!c.kyWritable);
    }
    if (QLineEdit* e = edit(1948)) {
        e->setEnabled(c.kzEnabled);
        e->setReadOnly(!c.kzWritable);
    }
}

void CTKapStalAnalEnkKreftView::Store(int column, int value)
{
    if (m_bShowing || !m_Info.GetMainSource())
        return;
    CTovDocument* document = GetDocument();
    {
        KsUndoActionScope action(document ? document->GetUndoList() : nullptr, idWriteData);
        m_Info.SetCellInt(value, KsChange::checkBefore | KsChange::checkAfter, nullptr, column, 0);
    }
    m_FormData.RefreshControls();
    ShowChoices();
}

void CTKapStalAnalEnkKreftView::OnComputeCmi()
{
    if (auto* set = dynamic_cast<CStalAnalKapSnittRec*>(m_pSet))
        set->ComputeCmi();
    m_FormData.RefreshControls();
}

int CTKapStalAnalEnkKreftView::ShowObject(CKsChangeView* view)
{
    auto* set = view ? dynamic_cast<CStalAnalKapSnittRec*>(view->GetDataSource()) : nullptr;
    if (!set)
        return CObjectItemView::ShowObject(view);
    m_pSet = set;
    if (CStalAnalyseKsRec* root = GetRoot())
        m_Info.SetSets(m_pSet, root->GetMember(), root->GetCapacityList());
    m_FormData.RefreshControls();
    ShowChoices();
    UpdateNavigation();
    return 1;
}

bool CTKapStalAnalEnkKreftView::OnUpdateNavigate(int command)
{
    return CObjectItemView::OnUpdateNavigate(command);
}

std::intptr_t CTKapStalAnalEnkKreftView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CObjectItemView::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::setModified || message == KsViewMsg::showDataAgain)
        RefreshStates();
    return answer;
}
