#include "BeamPropertyDialogs.h"

#include "AvsnittFigure.h"
#include "BeamEditorVariant.h"
#include "BeamFigure.h"
#include "GeometryTables.h"
#include "KnuteOpplKBElem.h"
#include "KsCountrySettings.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "LoadFigure.h"
#include "KsModelIds.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "YtreFriRec.h"

#include <QCheckBox>
#include <algorithm>
#include <tuple>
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
// The freedom record's field of each check box, in the boxes' order.
constexpr int g_freedomFields[] = {CYtreFriRec::fieldFx, CYtreFriRec::fieldFz, CYtreFriRec::fieldFy,
                                   CYtreFriRec::fieldRy, CYtreFriRec::fieldRz, CYtreFriRec::fieldRx};

// The support's node, by its row in the figure's node binding.
CKnuteOpplKBElem* nodeOf(CBeamFigure& figure, CSupportFigObj* support)
{
    CKnuteOpplVKBInfo* nodes = figure.GetNodeBinding();
    const int row = support ? figure.GetSupportIndex(support) : -1;
    return nodes && row >= 0 ? dynamic_cast<CKnuteOpplKBElem*>(nodes->GetRecordAt(CKnuteOpplVKBInfo::columnType, row))
                             : nullptr;
}

// The freedom records of the supports answer no dialog of their own while the dialog's OK
// stores the kind: the user-defined freedoms come from its check boxes.
class SuppressFreedomDialogs {
public:
    SuppressFreedomDialogs(CBeamFigure& figure, const std::vector<CSupportFigObj*>& supports)
    {
        for (CSupportFigObj* support : supports)
            if (CKnuteOpplKBElem* node = nodeOf(figure, support))
                if (CKBYtreFriRec* freedoms = node->GetFreedomRecord()) {
                    freedoms->SetSuppressDialog(true);
                    m_records.push_back(freedoms);
                }
    }
    ~SuppressFreedomDialogs()
    {
        for (CKBYtreFriRec* freedoms : m_records)
            freedoms->SetSuppressDialog(false);
    }
    SuppressFreedomDialogs(const SuppressFreedomDialogs&) = delete;
    SuppressFreedomDialogs& operator=(const SuppressFreedomDialogs&) = delete;

private:
    std::vector<CKBYtreFriRec*> m_records;
};

QString number(float value)
{
    std::string out;
    KsCountry().FormatFloat(value, out, "%.0f", false, 0);
    return QString::fromStdString(out);
}

// As every field reads a number: either decimal mark, grouped thousands, and nothing that is
// not a finite number.
bool parse(const QString& text, float& value)
{
    float parsed = 0;
    if (KsCountry().ParseFloat(text.toStdString(), parsed) != CKsCountrySettings::parseOk)
        return false;
    value = parsed;
    return true;
}
}

namespace {
CKnuteOpplKBProp::RulesFactory g_supportRules = nullptr;
}

void CKnuteOpplKBProp::SetRules(RulesFactory factory)
{
    g_supportRules = factory;
}

CKnuteOpplKBProp::CKnuteOpplKBProp(CBeamFigure& figure, std::vector<CSupportFigObj*> supports, QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_figure(figure), m_supports(std::move(supports))
{
    if (g_supportRules) {
        std::vector<CKsRecord*> nodes;
        for (CSupportFigObj* support : m_supports)
            if (CKnuteOpplKBElem* node = nodeOf(figure, support))
                nodes.push_back(node);
        m_pRules = g_supportRules(std::move(nodes));
    }
    setWindowTitle(QStringLiteral("Opplegg egenskaper"));
    SetDocument(figure.GetDocument());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pKind = new QComboBox(this);
    m_pKind->setObjectName(QString::number(idKind));
    if (m_pRules)
        for (const auto& [value, text] : m_pRules->Kinds())
            m_pKind->addItem(QString::fromStdString(text), value);
    else
        for (const auto& [value, text] : g_kinds)
            if (value < 7 || KsBeamEditorVariant::Current().spatialKinds)
                m_pKind->addItem(QString::fromUtf8(text), value);
    form->addRow(QStringLiteral("Oppleggs&type:"), m_pKind);
    CSupportFigObj* current = m_supports.empty() ? nullptr : m_supports.front();
    CKnuteOpplKBElem* node = nodeOf(figure, current);
    CKsRecord* root = node ? node->GetRoot() : nullptr;
    CKsRecordList** columnSlot = root ? root->GetListRef(KsList::columnGeometries) : nullptr;
    CKsRecordList* columns = columnSlot ? *columnSlot : nullptr;
    for (auto [id, text, field] : {std::tuple{int(idBelow), "Søyle-ID &under:", int(CKnuteOpplKBElem::fieldColumnBelow)},
                                   std::tuple{int(idAbove), "Søyle-ID &over:", int(CKnuteOpplKBElem::fieldColumnAbove)}}) {
        // The column geometries by name, in list order; the node's own selected.
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(id));
        combo->addItem(QString());
        CKsRecord* chosen = node ? node->GetFieldRecord(field) : nullptr;
        for (int i = 0; columns && i < columns->GetCount(); ++i) {
            combo->addItem(QString::fromStdString(columns->GetRecord(i)->GetFieldString(0)));
            if (columns->GetRecord(i) == chosen)
                combo->setCurrentIndex(i + 1);
        }
        form->addRow(QString::fromUtf8(text), combo);
        (id == idBelow ? m_pBelow : m_pAbove) = combo;
    }
    m_pWidth = new QLineEdit(this);
    m_pWidth->setObjectName(QString::number(idWidth));
    form->addRow(QStringLiteral("Oppleggs&bredde:"), m_pWidth);
    m_pOffset = new QLineEdit(this);
    m_pOffset->setObjectName(QString::number(idOffset));
    form->addRow(QStringLiteral("&Avvik fra senter opplegg:"), m_pOffset);
    layout->addLayout(form);
    CKBYtreFriRec* freedoms = node ? node->GetFreedomRecord() : nullptr;
    for (int i = 0; i < 6 && !m_pRules; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(g_freedoms[i]), this);
        box->setObjectName(QString::number(freedomIds[i]));
        box->setChecked(freedoms && freedoms->GetFieldInt(g_freedomFields[i]) != 0);
        layout->addWidget(box);
    }
    AddButtonRow(layout, okButton | cancelButton);
    if (current) {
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
    if (m_pRules) {
        const Rules::Enabling on = m_pRules->Controls(kind);
        enable(idBelow, on.below);
        enable(idAbove, on.above);
        enable(idWidth, on.width);
        enable(idOffset, on.offset);
        return;
    }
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
    SuppressFreedomDialogs quiet(m_figure, m_supports);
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
        if (!storeColumns(row) || (kind == CKnuteOpplKBElem::userDefined && !storeFreedoms()))
            return false;
    }
    return true;
}

bool CKnuteOpplKBProp::storeColumns(int row)
{
    CKnuteOpplVKBInfo* nodes = m_figure.GetNodeBinding();
    CKnuteOpplKBElem* node = nodeOf(m_figure, m_supports.front());
    if (!node)
        return true;
    CKsRecord* root = node->GetRoot();
    CKsRecordList** slot = root ? root->GetListRef(KsList::columnGeometries) : nullptr;
    CKsRecordList* columns = slot ? *slot : nullptr;
    struct Choice {
        QComboBox* combo;
        int column, field;
    };
    for (const Choice& c : {Choice{m_pBelow, CKnuteOpplVKBInfo::columnBelowRef, CKnuteOpplKBElem::fieldColumnBelow},
                            Choice{m_pAbove, CKnuteOpplVKBInfo::columnAboveRef, CKnuteOpplKBElem::fieldColumnAbove}}) {
        if (!c.combo->isEnabled())
            continue;
        // The first column geometry of the chosen name; none for the empty entry.
        const std::string name = c.combo->currentText().toStdString();
        CKsRecord* chosen = nullptr;
        for (int i = 0; columns && !name.empty() && !chosen && i < columns->GetCount(); ++i)
            if (columns->GetRecord(i)->GetFieldString(0) == name)
                chosen = columns->GetRecord(i);
        if (chosen != node->GetFieldRecord(c.field) && !m_figure.SetCellRecordFromFigure(nodes, chosen, c.column, row, 0))
            return false;
    }
    return true;
}

bool CKnuteOpplKBProp::storeFreedoms()
{
    CKnuteOpplKBElem* node = nodeOf(m_figure, m_supports.front());
    CKBYtreFriRec* freedoms = node ? node->GetFreedomRecord() : nullptr;
    if (!freedoms)
        return true;
    CKsSpreadInfo info;
    info.SetOwner(node->GetRoot());
    for (int i = 0; i < 6; ++i)
        info.SetColumn(i, g_freedomFields[i], -1, nullptr);
    info.SetMainSource(freedoms);
    for (int i = 0; i < 6; ++i) {
        const int locked = Control<QCheckBox>(freedomIds[i])->isChecked() ? 1 : 0;
        if (locked != freedoms->GetFieldInt(g_freedomFields[i]) && !m_figure.SetCellIntFromFigure(&info, locked, i, 0, 0))
            return false;
    }
    return true;
}

void CKnuteOpplKBProp::accept()
{
    if (m_pRules) {
        Rules::Values values;
        values.kind = ShownKind();
        values.below = m_pBelow->currentText().toStdString();
        values.above = m_pAbove->currentText().toStdString();
        for (auto [edit, value] : {std::pair{m_pWidth, &values.width}, std::pair{m_pOffset, &values.offset}})
            if (edit->isEnabled() && !parse(edit->text(), *value)) {
                KsMessageBox("Kan ikke konvertere \"" + edit->text().toStdString() + "\" til et tall.");
                edit->setFocus();
                return;
            }
        if (!m_pRules->Ok(values))
            return;
        QDialog::accept();
        if (CTovDocument* document = GetDocument())
            document->SendToAllViews(static_cast<KsViewMsg>(32871), 0, 0);
        return;
    }
    if (RunOkSequence(actionName, [this] { return store(); }))
        if (CTovDocument* document = GetDocument())
            document->SendToAllViews(static_cast<KsViewMsg>(32871), 0, 0);
}

namespace {
const std::pair<int, const char*> g_loadKinds[] = {
    {0, "Jevn last"}, {1, "Punktlast"}, {2, "Momentlast"}, {3, "Trapeslast"}, {6, "Normalkraft"},
};
const std::pair<int, const char*> g_directions[] = {{1, "X"}, {2, "Z"}, {3, "Y"}};
enum LoadColumn : int { colKind = 0, colSpan = 1, colDirection = 2, colPosition = 3, colExtent = 4, colQ1 = 5, colQ2 = 6 };
}

CEnkLastKBProp::CEnkLastKBProp(CLoadFigure& figure, int row, bool several, QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_figure(figure), m_nRow(row), m_bSeveral(several)
{
    setWindowTitle(QStringLiteral("Last egenskaper"));
    SetDocument(figure.GetDocument());
    CEnkLastKBInfo& loads = figure.GetBinding();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_pKind = new QComboBox(this);
    m_pKind->setObjectName(QString::number(idKind));
    const KsBeamEditorVariant& variant = KsBeamEditorVariant::Current();
    for (const auto& [value, text] : g_loadKinds)
        if (value != 6 || variant.spatialKinds)
            m_pKind->addItem(QString::fromUtf8(text), value);
    form->addRow(QStringLiteral("&Lasttype:"), m_pKind);
    auto edit = [&](int id, const char* label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    QLineEdit* span = edit(idSpan, "&Felt:");
    span->setMaxLength(3);
    m_pDirection = new QComboBox(this);
    m_pDirection->setObjectName(QString::number(idDirection));
    for (const auto& [value, text] : g_directions)
        m_pDirection->addItem(QString::fromUtf8(text), value);
    if (variant.spatialKinds)
        form->addRow(QStringLiteral("Retning"), m_pDirection);
    else
        m_pDirection->hide();
    QLineEdit* position = edit(idPosition, "&Avstand:");
    QLineEdit* extent = edit(idExtent, "&Utbredelse:");
    QLineEdit* q1 = edit(idQ1, "&Intensitet 1:");
    QLineEdit* q2 = edit(idQ2, "Intensitet &2:");
    layout->addLayout(form);
    AddButtonRow(layout, okButton | cancelButton);
    std::int32_t kind = 0, direction = 0;
    loads.GetCellInt(kind, colKind, row);
    loads.GetCellInt(direction, colDirection, row);
    m_pKind->setCurrentIndex(std::max(m_pKind->findData(kind), 0));
    m_pDirection->setCurrentIndex(std::max(m_pDirection->findData(direction), 0));
    CKsRecord* load = loads.GetRecordAt(colKind, row);
    CKsRecord* spanRecord = load ? load->GetFieldRecord(1) : nullptr;
    CKsRecordList* spans = spanRecord ? spanRecord->GetOwnerList() : nullptr;
    span->setText(QString::number(spans ? spans->IndexOf(spanRecord) + 1 : 1));
    auto value = [&](QLineEdit* e, int column) {
        float v = 0;
        loads.GetCellFloat(v, column, row);
        std::string out;
        KsCountry().FormatFloat(v, out, "%.2f", false, 2);
        e->setText(QString::fromStdString(out));
    };
    value(position, colPosition);
    value(extent, colExtent);
    value(q1, colQ1);
    value(q2, colQ2);
    connect(m_pKind, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    UpdateControls();
}

int CEnkLastKBProp::ShownKind() const
{
    return m_pKind->currentData().toInt();
}

void CEnkLastKBProp::UpdateControls()
{
    const int kind = ShownKind();
    auto enable = [this](int id, bool on) {
        if (auto* w = Control<QWidget>(id))
            w->setEnabled(on);
    };
    enable(idKind, !m_bSeveral);
    enable(idSpan, !m_bSeveral);
    enable(idPosition, !m_bSeveral && kind != 0);
    enable(idExtent, kind == 3);
    enable(idQ2, kind == 3);
    enable(idDirection, !m_bSeveral && kind != 6);
    // A normal force acts along the member; no other kind does.
    const int direction = m_pDirection->currentData().toInt();
    if (kind == 6 && direction != 1)
        m_pDirection->setCurrentIndex(m_pDirection->findData(1));
    else if (kind != 6 && direction == 1)
        m_pDirection->setCurrentIndex(m_pDirection->findData(kind == 2 ? 3 : 2));
}

bool CEnkLastKBProp::store()
{
    CEnkLastKBInfo& loads = m_figure.GetBinding();
    const int kind = ShownKind();
    auto* spanEdit = Control<QLineEdit>(idSpan);
    bool ok = false;
    int span = spanEdit->text().trimmed().toInt(&ok);
    if (!ok) {
        KsMessageBox("Kan ikke konvertere \"" + spanEdit->text().toStdString() + "\" til et tall.");
        spanEdit->setFocus();
        return false;
    }
    const KsBeamEditorVariant& variant = KsBeamEditorVariant::Current();
    float distance = 0, q2 = 0;
    if (variant.adjustLoad) {
        // The program decides every value OK stores, the unused ones too.
        for (auto [id, value] : {std::pair{int(idPosition), &distance}, std::pair{int(idQ2), &q2}}) {
            auto* e = Control<QLineEdit>(id);
            if (!parse(e->text(), *value)) {
                KsMessageBox("Kan ikke konvertere \"" + e->text().toStdString() + "\" til et tall.");
                e->setFocus();
                return false;
            }
        }
        variant.adjustLoad(kind, span, distance, q2, m_figure.GetSpanCountOfModel());
    } else {
        span = std::clamp(span, 1, std::max(m_figure.GetSpanCountOfModel(), 1));
    }
    // The kind first: a new kind makes a new record that starts from the kind's own values.
    if (!m_figure.SetCellIntFromFigure(&loads, kind, colKind, m_nRow, 0))
        return false;
    if (!m_figure.SetCellIntFromFigure(&loads, span, colSpan, m_nRow, 0))
        return false;
    if (kind != 6 && variant.spatialKinds &&
        !m_figure.SetCellIntFromFigure(&loads, m_pDirection->currentData().toInt(), colDirection, m_nRow, 0))
        return false;
    struct Field {
        int id, column;
        bool used;
    } fields[] = {
        {idPosition, colPosition, kind != 0}, {idExtent, colExtent, kind == 3}, {idQ1, colQ1, true},
        {idQ2, colQ2, kind == 3},
    };
    for (const Field& f : fields) {
        if (variant.adjustLoad && (f.id == idPosition || f.id == idQ2)) {
            if (!m_figure.SetCellFloatFromFigure(&loads, f.id == idPosition ? distance : q2, f.column, m_nRow, 0))
                return false;
            continue;
        }
        if (!f.used)
            continue;
        auto* e = Control<QLineEdit>(f.id);
        float value = 0;
        if (!parse(e->text(), value)) {
            KsMessageBox("Kan ikke konvertere \"" + e->text().toStdString() + "\" til et tall.");
            e->setFocus();
            return false;
        }
        if (!m_figure.SetCellFloatFromFigure(&loads, value, f.column, m_nRow, 0))
            return false;
    }
    // The other selected loads take the edited values in the same action.
    return !m_bSeveral || m_figure.CopyToSelection(m_nRow);
}

void CEnkLastKBProp::accept()
{
    RunOkSequence(CKnuteOpplKBProp::actionName, [this] { return store(); });
}

namespace {
QLineEdit* numberEdit(QWidget* dialog, QFormLayout* form, int id, const char* label, float value)
{
    auto* e = new QLineEdit(dialog);
    e->setObjectName(QString::number(id));
    std::string out;
    KsCountry().FormatFloat(value, out, "%.0f", false, 0);
    e->setText(QString::fromStdString(out));
    form->addRow(QString::fromUtf8(label), e);
    return e;
}

QComboBox* namesCombo(QWidget* dialog, QFormLayout* form, int id, const char* label, CKsRecordList* list,
                      CKsRecord* current)
{
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QString::number(id));
    combo->addItem(QString());
    for (int i = 0; list && i < list->GetCount(); ++i) {
        combo->addItem(QString::fromStdString(list->GetRecord(i)->GetFieldString(0)));
        if (list->GetRecord(i) == current)
            combo->setCurrentIndex(i + 1);
    }
    form->addRow(QString::fromUtf8(label), combo);
    return combo;
}

bool readNumber(QLineEdit* e, float& value)
{
    if (parse(e->text(), value))
        return true;
    KsMessageBox("Kan ikke konvertere \"" + e->text().toStdString() + "\" til et tall.");
    e->setFocus();
    return false;
}
}

CStavKsProp::CStavKsProp(CBeamFigure& figure, CBeamFigObj* span, QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_figure(figure), m_nRow(figure.GetSpanIndex(span))
{
    setWindowTitle(QStringLiteral("Felt egenskaper"));
    SetDocument(figure.GetDocument());
    CStavKBInfo* spans = figure.GetSpanBinding();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    float length = 0, axis = 0;
    spans->GetCellFloat(length, CStavKBInfo::columnLength, m_nRow);
    spans->GetCellFloat(axis, CStavKBInfo::columnAxis, m_nRow);
    numberEdit(this, form, idLength, "&Spennvidde:", length);
    numberEdit(this, form, idAxis, "Avstand til akse:", axis);
    std::string name;
    spans->GetCellText(name, CStavKBInfo::columnGeometryName, m_nRow);
    CStatBjelkKsRec* root = figure.GetRoot();
    CKsRecordList* geometries = root ? root->GetList(KsList::geometries) : nullptr;
    QComboBox* section = namesCombo(this, form, idSection, "&Tverrsnitt ID:", geometries, nullptr);
    section->setCurrentText(QString::fromStdString(name));
    layout->addLayout(form);
    AddButtonRow(layout, okButton | cancelButton);
}

bool CStavKsProp::store()
{
    CStavKBInfo* spans = m_figure.GetSpanBinding();
    float length = 0, axis = 0;
    if (!readNumber(Control<QLineEdit>(idLength), length) || !readNumber(Control<QLineEdit>(idAxis), axis))
        return false;
    if (!m_figure.SetCellFloatFromFigure(spans, length, CStavKBInfo::columnLength, m_nRow, 0))
        return false;
    float oldAxis = 0;
    spans->GetCellFloat(oldAxis, CStavKBInfo::columnAxis, m_nRow);
    if (axis != oldAxis && !m_figure.SetCellFloatFromFigure(spans, axis, CStavKBInfo::columnAxis, m_nRow, 0))
        return false;
    // A section name not found stores no reference.
    const std::string name = Control<QComboBox>(idSection)->currentText().toStdString();
    if (!name.empty())
        spans->SetCellText(name, 0x103800, nullptr, CStavKBInfo::columnGeometryName, m_nRow);
    return true;
}

void CStavKsProp::accept()
{
    RunOkSequence(CKnuteOpplKBProp::actionName, [this] { return store(); });
}

CAvsnittProp::CAvsnittProp(CAvsnittFigure& figure, int row, QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_figure(figure), m_nRow(row)
{
    setWindowTitle(QStringLiteral("Felt egenskaper"));
    SetDocument(figure.GetDocument());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CStavAvsVariabRec* segment = figure.GetSegments() ? figure.GetSegments()->GetSegment(row) : nullptr;
    numberEdit(this, form, idStart, "Startpunkt for dette avsnitt", segment ? segment->GetX1() : 0.0f);
    CStatBjelkKsRec* root = figure.GetRoot();
    namesCombo(this, form, idGeometry, "Geometri i startpunktet", root ? root->GetList(KsList::geometries) : nullptr,
               segment ? segment->GetFieldRecord(CStavAvsVariabRec::fieldGeometry) : nullptr);
    numberEdit(this, form, idEnd, "Sluttpunkt for dette avsnitt", segment ? segment->GetX2() : 0.0f);
    for (auto [id, label, field] : {std::tuple{int(idHinge), "Ledd i endepunktet", int(CStavAvsVariabRec::fieldHinge)},
                                   std::tuple{int(idHorizontalHinge), "Horisontalt ledd i endepunktet",
                                              int(CStavAvsVariabRec::fieldHorizontalHinge)}}) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(id));
        combo->addItem(QStringLiteral("Nei"), 0);
        combo->addItem(QStringLiteral("Ja"), 1);
        combo->setCurrentIndex(segment && segment->GetFieldInt(field) ? 1 : 0);
        form->addRow(QString::fromUtf8(label), combo);
    }
    layout->addLayout(form);
    AddButtonRow(layout, okButton | cancelButton);
}

bool CAvsnittProp::store()
{
    CStavAvsVariabList* segments = m_figure.GetSegments();
    CStavAvsVariabRec* segment = segments ? segments->GetSegment(m_nRow) : nullptr;
    float start = 0, end = 0;
    if (!segment || !readNumber(Control<QLineEdit>(idStart), start) || !readNumber(Control<QLineEdit>(idEnd), end))
        return false;
    CStavAvsVariabInfo& info = m_figure.GetBinding();
    if (start != segment->GetX1() && !m_figure.SetSegmentStart(m_nRow, start))
        return false;
    if (end != segment->GetX2() && !m_figure.SetSegmentEnd(m_nRow, end))
        return false;
    // The geometry at the start and at the end: both the chosen one (by its position), or none.
    const int position = Control<QComboBox>(idGeometry)->currentIndex();
    if (position > 0) {
        m_figure.SetCellIntFromFigure(&info, position, 0, m_nRow, 0);
        m_figure.SetCellIntFromFigure(&info, position, 2, m_nRow, 0);
    }
    for (auto [id, column] : {std::pair{int(idHinge), 4}, std::pair{int(idHorizontalHinge), 5}}) {
        const int value = Control<QComboBox>(id)->currentData().toInt();
        std::int32_t old = 0;
        info.GetCellInt(old, column, m_nRow);
        if (value != old && !m_figure.SetCellIntFromFigure(&info, value, column, m_nRow, 0))
            return false;
    }
    return true;
}

void CAvsnittProp::accept()
{
    CStavAvsVariabList* segments = m_figure.GetSegments();
    CKsRecord* segment = segments ? segments->GetSegment(m_nRow) : nullptr;
    if (RunOkSequence(CKnuteOpplKBProp::actionName, [this] { return store(); }))
        m_figure.TidySegments(segment);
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
        if (supports.empty()) {
            if (!KsBeamEditorVariant::Current().spanProperties)
                return;
            if (auto* span = current ? dynamic_cast<CBeamFigObj*>(current->m_pOwner) : nullptr) {
                CStavKsProp dialog(figure, span);
                dialog.exec();
            }
            return;
        }
        CKnuteOpplKBProp dialog(figure, supports);
        dialog.exec();
    }
    void ShowLoadProperties(CLoadFigure& figure) override
    {
        CKsDrawObject* current = figure.GetCurrentObject();
        if (!current)
            return;
        CEnkLastKBProp dialog(figure, current->GetIndex(), figure.GetSelection().size() > 1);
        dialog.exec();
    }
    void ShowSegmentProperties(CAvsnittFigure& figure) override
    {
        CKsDrawObject* current = figure.GetCurrentObject();
        if (!current)
            return;
        CAvsnittProp dialog(figure, current->GetRow() - 2);
        dialog.exec();
    }
};
}

void KsInstallBeamPropertyDialogs()
{
    static BeamPropertyDialogs dialogs;
    KsBeamPropertyHook::Install(&dialogs);
}
