#include "StanalMemberView.h"

#include "KsControls.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "StalAnalyseKsRec.h"
#include "StanalSketches.h"
#include "StanalViewRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
CStalAnalyseKsRec* RootOf(CTovDocument* document)
{
    auto* stalana = dynamic_cast<CKsStalanaDoc*>(document);
    return stalana ? stalana->GetAnalRoot() : nullptr;
}
struct Field {
    int id, column, label;  // label: the id of the label widget, 0 none of its own
};
struct Group {
    const char* title;
    std::vector<Field> fields;
};
const std::vector<Group>& groups()
{
    static const std::vector<Group> all = {
        {"Knekking om horisontal akse (Y)",
         {{1852, 0, 0}, {1344, 2, 0}, {1288, 3, 0}, {1856, 1, 0}, {1320, 4, 0}, {1328, 5, 0}, {2564, 6, 0}, {2552, 7, 0}}},
        {"Knekking om vertikal akse (Z)",
         {{1864, 8, 0}, {1374, 10, 0}, {1292, 11, 0}, {1868, 9, 0}, {1352, 12, 0}, {1360, 13, 0}, {2568, 14, 0}, {2556, 15, 0}}},
        {"Torsjonsknekking", {{1876, 16, 0}, {1884, 18, 0}, {1888, 19, 0}, {1880, 17, 0}, {1896, 20, 0}, {1892, 21, 0}}},
        {"Vipping",
         {{1916, 22, 0}, {2608, 26, 0}, {1900, 27, 0}, {2600, 23, 0}, {1904, 28, 0}, {1908, 29, 0}, {2572, 24, 0}, {2560, 25, 0}}},
        {"Interaksjon",
         {{1956, 31, 0}, {2576, 32, 0}, {2580, 33, 0}, {2584, 34, 2137}, {1968, 38, 1969}, {1972, 39, 2140},
          {1976, 40, 2139}, {1980, 41, 1981}, {1316, 42, 2138}, {1296, 35, 2130}, {1300, 36, 2129}, {1312, 37, 2135},
          {1984, 43, 2131}, {1988, 44, 2132}, {1992, 45, 2133}, {1996, 46, 2134}, {2508, 47, 2509},
          {2512, 48, 2513}}},
    };
    return all;
}
}

namespace {
constexpr int formulaId = 1956;

// The formula's field shows the longest of its names (strings 2500-2502) whole.
int WidestFormulaWidth(const QLineEdit& edit)
{
    const QFontMetrics metrics(edit.font());
    int widest = 0;
    for (int id = 2500; id <= 2502; ++id)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(KsStringTable::Load(id))));
    // The frame and the text margins on both sides.
    return widest + 4 * metrics.averageCharWidth() + 8;
}
}

CTKapStalAnalEnkStavView::CTKapStalAnalEnkStavView(QWidget* parent) : CObjectItemView(templateId, true, parent)
{
    SetHelpContextId(0x20000 + templateId);
    SetSketchInfo(std::make_unique<CStalAnalTegneinfoKraft>(), 1672);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    auto* nav = new QGroupBox(form);
    KsSetControlId(nav, navigationBoxId);
    nav->setFixedWidth(34);
    grid->addWidget(nav, 0, 0, 3, 1, Qt::AlignTop);
    int index = 0;
    for (const Group& g : groups()) {
        auto* box = new QGroupBox(QString::fromUtf8(g.title), form);
        auto* layout = new QGridLayout(box);
        int row = 0;
        for (const Field& f : g.fields) {
            auto* label = new QLabel(QString::fromStdString(KsStringTable::Load(f.id + 2)), box);
            if (f.label)
                label->setObjectName(QString::number(f.label));
            auto* edit = new QLineEdit(box);
            KsSetControlId(edit, f.id);
            edit->setReadOnly(true);
            if (f.id == formulaId)
                edit->setMinimumWidth(WidestFormulaWidth(*edit));
            layout->addWidget(label, row % 8, (row / 8) * 2);
            layout->addWidget(edit, row % 8, (row / 8) * 2 + 1);
            ++row;
        }
        grid->addWidget(box, index % 3, 1 + index / 3, Qt::AlignTop);
        ++index;
    }
    auto* theory = new QPushButton(QStringLiteral("Vis Teori"), form);
    theory->setObjectName(QStringLiteral("2144"));
    theory->setEnabled(false);  // like the other help commands while there is no help file
    grid->addWidget(theory, 3, 1, Qt::AlignLeft);
    form->resize(900, 600);
}

CTKapStalAnalEnkStavView::~CTKapStalAnalEnkStavView() { DestroyForm(); }

void CTKapStalAnalEnkStavView::BindControls()
{
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    if (!root || !m_Info.Bind(root, m_pResult))
        return;
    for (const Group& g : groups())
        for (const Field& f : g.fields)
            m_FormData.BindControl(f.id, &m_Info, f.column);
    RefreshStates();
}

void CTKapStalAnalEnkStavView::RefreshStates()
{
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    std::int32_t text = 2502;
    m_Info.GetCellInt(text, 31, 0);
    const auto c = KsStanalViews::MemberFormControls(root && root->IsFireDesign(), text - 2500);
    auto show = [this](int editId, int labelId, bool on) {
        if (QWidget* w = GetForm()->findChild<QWidget*>(QString::number(editId)))
            w->setVisible(on);
        if (QWidget* w = labelId ? GetForm()->findChild<QWidget*>(QString::number(labelId)) : nullptr)
            w->setVisible(on);
    };
    show(2584, 2137, c.fireColumns);
    show(1312, 2135, c.fireColumns);
    show(1316, 2138, c.fireColumns);
    // The C_m the interaction took; fire takes β_M.
    show(2508, 2509, !c.fireColumns);
    show(2512, 2513, !c.fireColumns);
    show(1972, 2140, c.crossFactors);
    show(1976, 2139, c.crossFactors);
    show(1296, 2130, c.myFactors);
    show(1300, 2129, c.myFactors);
    for (auto [edit, label] : {std::pair{1984, 2131}, std::pair{1988, 2132}, std::pair{1992, 2133}, std::pair{1996, 2134}})
        show(edit, label, c.cFactors);
    if (auto* ky = GetForm()->findChild<QLabel*>(QStringLiteral("1969")))
        ky->setText(QString::fromStdString(KsStringTable::Load(c.kyLabel)));
    if (auto* kz = GetForm()->findChild<QLabel*>(QStringLiteral("1981")))
        kz->setText(QString::fromStdString(KsStringTable::Load(c.kzLabel)));
}

int CTKapStalAnalEnkStavView::ShowObject(CKsChangeView* view)
{
    CKsRecord* result = view ? dynamic_cast<CKsRecord*>(view->GetDataSource()) : nullptr;
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    if (!result || !root || result->GetOwnerList() != root->GetMemberResultList())
        return CObjectItemView::ShowObject(view);
    m_pResult = result;
    m_Info.Bind(root, result);
    m_FormData.RefreshControls();
    RefreshStates();
    UpdateNavigation();
    return 1;
}

bool CTKapStalAnalEnkStavView::OnUpdateNavigate(int command)
{
    if (command == add || command == remove)
        return false;
    return CObjectItemView::OnUpdateNavigate(command);
}
