#include "BeamPropertyDialogs.h"

#include "AvsnittFigure.h"
#include "BeamFigure.h"
#include "GeometryTables.h"
#include "KnuteOpplKBElem.h"
#include "KsCountrySettings.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "LoadFigure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const std::pair<int, const char*> g_kinds[] = {
    {0, "Utkrager"}, {1, "Fri"}, {3, "Søyle under"}, {4, "Søyle over"}, {5, "Søyle under/over"},
    {6, "Innspent"}, {7, "Rullelager"}, {8, "Sidestøtte"}, {9, "Egendefinert"},
};
const char* g_freedoms[] = {
    "Låst for forskyvning langs bjelken", "Låst for forskyvning vertikalt", "Låst for forskyvning horisontalt",
    "Låst for rotasjon i vertikalplanet", "Låst for rotasjon i horisontalplanet",
    "Låst for torsjon (Ikke låst for vipping)",
};

QString number(float value)
{
    std::string out;
    KsCountry().FormatFloat(value, out, "%.0f", false, 0);
    return QString::fromStdString(out);
}

bool parse(const QString& text, float& value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toFloat(&ok);
    return ok;
}
}

CKnuteOpplKBProp::CKnuteOpplKBProp(CBeamFigure& figure, std::vector<CSupportFigObj*> supports, QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_figure(figure), m_supports(std::move(supports))
{
    setWindowTitle(QStringLiteral("Opplegg egenskaper"));
    SetDocument(figure.GetDocument());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pKind = new QComboBox(this);
    m_pKind->setObjectName(QString::number(idKind));
    for (const auto& [value, text] : g_kinds)
        m_pKind->addItem(QString::fromUtf8(text), value);
    form->addRow(QStringLiteral("Oppleggs&type:"), m_pKind);
    for (auto [id, text] : {std::pair{int(idBelow), "Søyle-ID &under:"}, std::pair{int(idAbove), "Søyle-ID &over:"}}) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(id));
        form->addRow(QString::fromUtf8(text), combo);
    }
    m_pWidth = new QLineEdit(this);
    m_pWidth->setObjectName(QString::number(idWidth));
    form->addRow(QStringLiteral("Oppleggs&bredde:"), m_pWidth);
    m_pOffset = new QLineEdit(this);
    m_pOffset->setObjectName(QString::number(idOffset));
    form->addRow(QStringLiteral("&Avvik fra senter opplegg:"), m_pOffset);
    layout->addLayout(form);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(g_freedoms[i]), this);
        box->setObjectName(QString::number(freedomIds[i]));
        layout->addWidget(box);
    }
    AddButtonRow(layout, okButton | cancelButton);
    if (!m_supports.empty()) {
        CSupportFigObj* current = m_supports.front();
        m_pKind->setCurrentIndex(std::max(m_pKind->findData(current->GetSupportType()), 0));
        if (CKsRecord* node = current->m_pRecord) {
            m_pWidth->setText(number(node->GetFieldFloat(CKnuteOpplKBElem::fieldWidth)));
            m_pOffset->setText(number(node->GetFieldFloat(CKnuteOpplKBElem::fieldOffset)));
        }
    }
    connect(m_pKind, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    UpdateControls();
}

int CKnuteOpplKBProp::ShownKind() const
{
    return m_pKind->currentData().toInt();
}

void CKnuteOpplKBProp::UpdateControls()
{
    const int kind = ShownKind();
    const bool several = m_supports.size() > 1;
    const bool end = !m_supports.empty() && m_figure.IsEndObject(m_supports.front());
    auto enable = [this](int id, bool on) {
        if (auto* w = Control<QWidget>(id))
            w->setEnabled(on);
    };
    enable(idBelow, !several && KsBeamTables::TakesColumnBelow(kind));
    enable(idAbove, !several && KsBeamTables::TakesColumnAbove(kind));
    enable(idWidth, !several && KsBeamTables::TakesWidth(kind));
    // The offset from the support centre only at the first or the last support.
    enable(idOffset, !several && end && kind != 0);
    for (int id : freedomIds)
        if (auto* w = Control<QWidget>(id))
            w->setVisible(!several && kind == 9);
}

bool CKnuteOpplKBProp::store()
{
    CKnuteOpplVKBInfo* nodes = m_figure.GetNodeBinding();
    if (!nodes)
        return false;
    const int kind = ShownKind();
    float width = 0, offset = 0;
    const bool several = m_supports.size() > 1;
    if (!several && m_pWidth->isEnabled() && !parse(m_pWidth->text(), width)) {
        KsMessageBox("Kan ikke konvertere \"" + m_pWidth->text().toStdString() + "\" til et tall.");
        m_pWidth->setFocus();
        return false;
    }
    if (!several && m_pOffset->isEnabled() && !parse(m_pOffset->text(), offset)) {
        KsMessageBox("Kan ikke konvertere \"" + m_pOffset->text().toStdString() + "\" til et tall.");
        m_pOffset->setFocus();
        return false;
    }
    // The kind of the current support first, then of every other selected one.
    for (CSupportFigObj* support : m_supports) {
        const int row = m_figure.GetSupportIndex(support);
        if (row < 0)
            continue;
        if (support->GetSupportType() != kind &&
            !m_figure.SetCellIntFromFigure(nodes, kind, CKnuteOpplVKBInfo::columnType, row, 0))
            return false;
    }
    if (!several) {
        const int row = m_figure.GetSupportIndex(m_supports.front());
        if (m_pWidth->isEnabled() && !m_figure.SetCellFloatFromFigure(nodes, width, CKnuteOpplVKBInfo::columnWidth, row, 0))
            return false;
        if (m_pOffset->isEnabled() &&
            !m_figure.SetCellFloatFromFigure(nodes, offset, CKnuteOpplVKBInfo::columnOffset, row, 0))
            return false;
    }
    return true;
}

void CKnuteOpplKBProp::accept()
{
    if (RunOkSequence(actionName, [this] { return store(); }))
        if (CTovDocument* document = GetDocument())
            document->SendToAllViews(static_cast<KsViewMsg>(32871), 0, 0);
}

namespace {
class BeamPropertyDialogs : public KsBeamPropertyHook {
public:
    void ShowBeamProperties(CBeamFigure& figure) override
    {
        std::vector<CSupportFigObj*> supports;
        CKsDrawObject* current = figure.GetCurrentObject();
        if (auto* s = current ? dynamic_cast<CSupportFigObj*>(current->m_pOwner) : nullptr)
            supports.push_back(s);
        for (CKsDrawObject* o : figure.GetSelection())
            if (auto* s = dynamic_cast<CSupportFigObj*>(o->m_pOwner); s && o != current)
                supports.push_back(s);
        if (supports.empty())
            return;
        CKnuteOpplKBProp dialog(figure, supports);
        dialog.exec();
    }
    void ShowLoadProperties(CLoadFigure&) override {}
    void ShowSegmentProperties(CAvsnittFigure&) override {}
};
}

void KsInstallBeamPropertyDialogs()
{
    static BeamPropertyDialogs dialogs;
    KsBeamPropertyHook::Install(&dialogs);
}
