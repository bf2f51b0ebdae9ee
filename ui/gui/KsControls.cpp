#include "KsControls.h"

#include "KsControlSource.h"
#include "KsDestinations.h"
#include "KsMDIFrameWnd.h"
#include "KsRecord.h"
#include "KsSpinStep.h"
#include "KsStringTable.h"
#include "KsTypedValueCheck.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsWinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <utility>

namespace {
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// A flag set for a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
// Stores a typed text through the control source as the edit data parses it; a text that does
// not parse stores nothing. Dates and times have no parser: their parse raises not-supported. A
// combo's text goes in as it stands when its edit data names no type; an edit's does not.
// Answers whether the record took the value (0 when it refused it or nothing parsed).
int StoreParsed(CKsEditData& data, CKsControlSource& source, const std::string& text, unsigned flags,
                CKsDataDestination& origin, bool untypedAsText)
{
    switch (data.GetValueType()) {
    case CKsEditData::text: return source.SetText(text, flags, &origin);
    case CKsEditData::typeInt: {
        std::int32_t v = 0;
        return data.ParseInt(text, v) ? source.SetInt(v, flags, &origin) : 0;
    }
    case CKsEditData::typeLong: {
        std::int32_t v = 0;
        return data.ParseLong(text, v) ? source.SetLong(v, flags, &origin) : 0;
    }
    case CKsEditData::typeFloat: {
        float v = 0;
        return data.ParseFloat(text, v) ? source.SetFloat(v, flags, &origin) : 0;
    }
    case CKsEditData::typeDouble: {
        double v = 0;
        return data.ParseDouble(text, v) ? source.SetDouble(v, flags, &origin) : 0;
    }
    case CKsEditData::date: {
        KsTime t;
        data.ParseDate(text, t);
        return 0;
    }
    case CKsEditData::time: {
        KsTime t;
        data.ParseTime(text, t);
        return 0;
    }
    default: return untypedAsText ? source.SetText(text, flags, &origin) : 1;
    }
}
}

QColor KsWarningColour()
{
    return QColor(255, 160, 160);
}

// Shared --------------------------------------------------------------------------------------------

CKsBoundControl::CKsBoundControl(QObject* widget, KsViewSink* owner) : QObject(widget), m_pOwner(owner) {}

CKsBoundControl::~CKsBoundControl() = default;

void CKsBoundControl::Bind(CKsSpreadInfo* info, int column)
{
    m_pSource = std::make_unique<CKsControlSource>(info, column, 0, this, m_pOwner);
    ShowValue();
}

void CKsBoundControl::Unbind()
{
    m_pSource.reset();
}

std::intptr_t CKsBoundControl::AskOwner(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_pOwner ? m_pOwner->OnViewMessage(message, wParam, lParam) : 0;
}

template <class F>
void CKsBoundControl::StoreInAction(F store)
{
    if (!m_pSource)
        return;
    CTovDocument* document = m_pSource->GetAddress().m_pSpreadInfo->GetDocument();
    {
        KsUndoActionScope action(document ? document->GetUndoList() : nullptr, 27446);
        CKsWndDestination origin(this, m_pSource->GetAddress().m_nColumn);
        store(origin);
    }
    m_pSource->AfterStore(this);
    m_pSource->NotifyModified();
}

std::intptr_t CKsBoundControl::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::bindControl:
        Bind(reinterpret_cast<CKsSpreadInfo*>(lParam), static_cast<int>(wParam));
        return 1;
    case KsViewMsg::unbindControl: Unbind(); return 1;
    case KsViewMsg::connectControl:
        if (!m_pSource)
            return 0;
        m_pSource->Connect();
        return 1;
    case KsViewMsg::showDataAgain:
    case KsViewMsg::calcStateChanged:
    case KsViewMsg::cellChanged:
        if (message == KsViewMsg::cellChanged && AskOwner(KsViewMsg::areUpdatesSuspended, 0, 0))
            return 1;
        ShowValue();
        return 1;
    default: return 0;
    }
}

// Edit -----------------------------------------------------------------------------------------------

CKsEdit::CKsEdit(QLineEdit* edit, KsViewSink* owner) : CKsBoundControl(edit, owner), m_pEdit(edit)
{
    m_pEdit->installEventFilter(this);
    connect(m_pEdit, &QLineEdit::textEdited, this, [this] {
        m_bModified = !m_pEdit->isReadOnly();
        m_sTyped.clear();
    });
    UpdateColours();
}

void CKsEdit::Bind(CKsSpreadInfo* info, int column)
{
    CKsBoundControl::Bind(info, column);
    const CKsDataCell cell = m_pSource->GetCell();
    if (cell.GetRecord())
        m_EditData.SetupFromCell(cell, m_pSource->GetPositionList());
    ShowValue();
}

void CKsEdit::Unbind()
{
    m_EditData = CKsEditData();
    CKsBoundControl::Unbind();
}

void CKsEdit::ShowValue()
{
    if (!m_pSource)
        return;
    // Bound before its form had a record, the edit takes what a binding with the record gives
    // from the first record it shows: its field (type, format, limits), without which it parsed
    // nothing and dropped what was typed, and the record's changes (an Undo shows at once).
    if (m_EditData.GetValueType() == CKsEditData::none) {
        const CKsDataCell cell = m_pSource->GetCell();
        if (cell.GetRecord()) {
            m_EditData.SetupFromCell(cell, m_pSource->GetPositionList());
            if (!m_pSource->IsConnected())
                m_pSource->Connect();
        }
    }
    std::string text;
    m_pSource->FormatValue(text, 0);
    // The shown value is no typing of the user's: it starts the edit's own undo afresh.
    m_sTyped.clear();
    m_sRefusedTyping.clear();
    m_pEdit->setText(qs(text));
    m_bModified = false;
    UpdateColours();
}

void CKsEdit::UpdateColours()
{
    QPalette palette = m_pEdit->palette();
    QColor base = QApplication::palette().color(QPalette::Base);
    // In a program the main frame's brushes colour read-only and exceeded values (the user's
    // colours); without one the toolkit's.
    CKsWinApp* app = CKsWinApp::Instance();
    CKsMDIFrameWnd* frame = app ? app->GetMainFrame() : nullptr;
    if (m_pSource && m_pSource->IsPercentOver100())
        base = frame ? frame->GetControlBrush3().color() : KsWarningColour();
    else if (m_pEdit->isReadOnly())
        base = frame ? frame->GetControlBrush2().color() : QApplication::palette().color(QPalette::Window);
    palette.setColor(QPalette::Base, base);
    m_pEdit->setPalette(palette);
}

std::string CKsEdit::TypedText() const
{
    std::string text = m_pEdit->text().toStdString();
    return !m_sTyped.empty() && text == m_sShown ? m_sTyped : text;
}

bool CKsEdit::GetValue(double& value)
{
    const std::string text = TypedText();
    switch (m_EditData.GetValueType()) {
    case CKsEditData::typeInt:
    case CKsEditData::typeLong: {
        std::int32_t v = 0;
        if (!m_EditData.ParseInt(text, v))
            return false;
        value = v;
        return true;
    }
    case CKsEditData::typeFloat: {
        float v = 0;
        if (!m_EditData.ParseFloat(text, v))
            return false;
        value = v;
        return true;
    }
    case CKsEditData::typeDouble: return m_EditData.ParseDouble(text, value) != 0;
    default: return false;
    }
}

void CKsEdit::SetValue(double value)
{
    m_sTyped.clear();
    m_sRefusedTyping.clear();
    switch (m_EditData.GetValueType()) {
    case CKsEditData::typeInt:
    case CKsEditData::typeLong: m_pEdit->setText(qs(m_EditData.FormatInt(static_cast<std::int32_t>(value)))); break;
    case CKsEditData::typeFloat: m_pEdit->setText(qs(m_EditData.FormatFloat(static_cast<float>(value)))); break;
    case CKsEditData::typeDouble: m_pEdit->setText(qs(m_EditData.FormatDouble(value))); break;
    default: break;
    }
}

bool CKsEdit::ReportRefusedTyping()
{
    if (m_sRefusedTyping.empty())
        return false;
    const std::string typed = std::exchange(m_sRefusedTyping, std::string());
    // While the message names the typing, the field shows it too, not the number left of it.
    m_pEdit->setText(qs(typed));
    m_EditData.ReportRefusedKeys(typed);
    if (m_pSource)
        ShowValue();
    else
        m_pEdit->setText(qs(m_sShown));
    m_bModified = false;
    return true;
}

int CKsEdit::Check(bool writeBack)
{
    // What was typed is no number: said, and the value shown again is the one checked.
    ReportRefusedTyping();
    const std::string text = TypedText();
    const CKsDataCell cell = m_pSource ? m_pSource->GetCell() : CKsDataCell();
    const bool rewrite = writeBack || !m_pSource;
    // A value the field can never hold is refused before its limits are asked.
    const auto refuses = [this](double v) {
        const CKsSpreadInfoCell* at = m_pSource ? &m_pSource->GetAddress() : nullptr;
        auto* check = at ? dynamic_cast<KsTypedValueCheck*>(at->m_pSpreadInfo) : nullptr;
        if (!check || !check->RefusesTypedValue(v, at->m_nColumn, at->m_nRow))
            return false;
        // Nothing of it is kept: the edit shows the stored value again.
        ShowValue();
        return true;
    };
    std::string shown;
    switch (m_EditData.GetValueType()) {
    case CKsEditData::typeInt:
    case CKsEditData::typeLong: {
        std::int32_t v = 0;
        if (!m_EditData.ParseInt(text, v) || refuses(v) || (!m_EditData.IsWithinInt(v) && m_EditData.ReportIntLimits(v, cell)))
            return 0;
        shown = m_EditData.FormatInt(v);
        break;
    }
    case CKsEditData::typeFloat: {
        float v = 0;
        if (!m_EditData.ParseFloat(text, v) || refuses(v) || (!m_EditData.IsWithinFloat(v) && m_EditData.ReportFloatLimits(v, cell)))
            return 0;
        shown = m_EditData.FormatFloat(v);
        break;
    }
    case CKsEditData::typeDouble: {
        double v = 0;
        if (!m_EditData.ParseDouble(text, v) || refuses(v) ||
            (!m_EditData.IsWithinDouble(v) && m_EditData.ReportDoubleLimits(v, cell)))
            return 0;
        shown = m_EditData.FormatDouble(v);
        break;
    }
    default: return 1;
    }
    if (rewrite) {
        // Shown in the field's format; a bound edit still stores what was typed.
        m_sTyped = m_pSource && shown != text ? text : std::string();
        m_sShown = shown;
        m_pEdit->setText(qs(shown));
    }
    return 1;
}

bool CKsEdit::CheckAndStore()
{
    if (m_bStoring)
        return true;
    FlagScope storing(m_bStoring);
    // Keys refused while typing: the field keeps its value, nothing is stored.
    if (ReportRefusedTyping())
        return true;
    // The form checks through 32780; without a form the edit checks itself.
    const bool veto = m_pOwner ? AskOwner(KsViewMsg::checkControl, 0, reinterpret_cast<std::intptr_t>(static_cast<KsViewSink*>(this))) != 0
                               : Check(true) == 0;
    if (veto)
        return false;
    // A window that stores all its controls at once (on OK) stores this one then.
    if (IsFormReadOnly())
        return true;
    Store();
    m_bModified = false;
    return true;
}

bool CKsEdit::Store()
{
    const std::string text = TypedText();
    const unsigned flags = storeFlags | edit;
    int stored = 1;
    StoreInAction([&](CKsDataDestination& origin) { stored = StoreParsed(m_EditData, *m_pSource, text, flags, origin, false); });
    return stored != 0;
}

void CKsEdit::Paste(const std::string& clipboard)
{
    if (m_pEdit->isReadOnly())
        return;
    const std::string part = clipboard.substr(0, clipboard.find_first_of("\t\r\n"));
    const QString before = m_pEdit->text();
    const std::string typedBefore = std::exchange(m_sTyped, std::string());
    m_pEdit->insert(qs(part));
    if (m_EditData.GetValueType() != CKsEditData::text && !Check(false)) {
        m_pEdit->setText(before);
        m_sTyped = typedBefore;
        return;
    }
    m_bModified = true;
}

std::intptr_t CKsEdit::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::checkControl: return Check(wParam != 0) ? 0 : 1;
    case KsViewMsg::checkInput:
        // 1 when the value is invalid or the record refused it.
        if (!Check(true))
            return 1;
        return Store() ? 0 : 1;
    case KsViewMsg::colorTableChanged: UpdateColours(); return 1;
    case KsViewMsg::canUndoTyping: return m_pEdit->isUndoAvailable();
    case KsViewMsg::undoTyping:
        if (!m_pEdit->isUndoAvailable())
            return 0;
        m_pEdit->undo();
        return 1;
    case KsViewMsg::canChangeLimits: {
        const int type = m_EditData.GetValueType();
        return m_pSource && type >= CKsEditData::typeInt && type <= CKsEditData::typeDouble;
    }
    default: return CKsBoundControl::OnViewMessage(message, wParam, lParam);
    }
}

bool CKsEdit::StoreOnReturn()
{
    if (!m_bModified && m_sRefusedTyping.empty())
        return false;
    if (!CheckAndStore()) {
        m_pEdit->setFocus();
        return true;
    }
    // The value is the record's now: shown in its format, and the edit's own typing forgotten, so
    // that Ctrl+Z takes back the store as one step and not the keys behind it.
    if (m_pSource && !IsFormReadOnly())
        ShowValue();
    return true;
}

bool CKsEdit::eventFilter(QObject* object, QEvent* event)
{
    if (object != m_pEdit)
        return false;
    if (event->type() == QEvent::FocusOut) {
        // A popup (a combo box's list, a menu) leaves the user in the edit.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        if ((m_bModified || !m_sRefusedTyping.empty()) && !CKsEditData::IsLimitsDialogOpen() && !CheckAndStore())
            m_pEdit->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !qobject_cast<QDialog*>(m_pEdit->window()))
        return StoreOnReturn();
    if (key->matches(QKeySequence::Undo)) {
        // The edit's own typing first; with none left the document's undo runs.
        if (m_pEdit->isUndoAvailable()) {
            m_pEdit->undo();
        } else if (m_pSource) {
            if (CTovDocument* document = m_pSource->GetAddress().m_pSpreadInfo->GetDocument())
                document->OnEditUndo();
        }
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        Paste(QApplication::clipboard()->text().toStdString());
        return true;
    }
    if (key->key() == Qt::Key_F1 && (key->modifiers() & Qt::ControlModifier)) {
        if (m_pSource)
            m_EditData.ChangeLimits(m_pSource->GetCell());
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || text[0].unicode() < 32 || (key->modifiers() & Qt::ControlModifier))
        return false;
    if (m_pEdit->isReadOnly())
        return true;
    const int ch = text[0].unicode() < 256 ? text[0].unicode() : 'x';
    std::string current = m_pEdit->text().toStdString();
    int start = m_pEdit->cursorPosition();
    if (m_pEdit->hasSelectedText()) {
        start = m_pEdit->selectionStart();
        CKsEditData::RemoveSelection(current, start, start + static_cast<int>(m_pEdit->selectedText().size()));
    }
    bool allowed = true;
    const int type = m_EditData.GetValueType();
    switch (type) {
    case CKsEditData::text: allowed = m_EditData.IsTextKeyAllowed(ch); break;
    case CKsEditData::typeInt:
    case CKsEditData::typeLong: allowed = CKsEditData::IsIntegerKeyAllowed(ch, start, current); break;
    case CKsEditData::typeFloat:
    case CKsEditData::typeDouble: allowed = CKsEditData::IsRealKeyAllowed(ch, start, current); break;
    case CKsEditData::date:
    case CKsEditData::time: allowed = CKsEditData::IsDateTimeKeyAllowed(ch); break;
    default: break;
    }
    // Once a number refused a key, the keys that follow go into the typing as the user meant it,
    // said when the field is left: a dropped letter must not leave another number standing.
    const bool number = type == CKsEditData::typeInt || type == CKsEditData::typeLong ||
                        type == CKsEditData::typeFloat || type == CKsEditData::typeDouble;
    if (number && (!allowed || !m_sRefusedTyping.empty()) && ch < 0x80) {
        if (m_sRefusedTyping.empty()) {
            m_sRefusedTyping = current;
            m_nRefusedCaret = std::clamp(start, 0, static_cast<int>(current.size()));
        }
        m_sRefusedTyping.insert(static_cast<std::size_t>(m_nRefusedCaret), 1, static_cast<char>(ch));
        ++m_nRefusedCaret;
    }
    if (allowed)
        return false;
    if (AskOwner(KsViewMsg::keyRejected, 0, reinterpret_cast<std::intptr_t>(static_cast<KsViewSink*>(this))) == 0)
        QApplication::beep();
    return true;
}

// List combo box -------------------------------------------------------------------------------------

CListComboBox::CListComboBox(QComboBox* combo, KsViewSink* owner) : CKsBoundControl(combo, owner), m_pCombo(combo)
{
    connect(m_pCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bShowing && !IsFormReadOnly())
            Store();
    });
}

void CListComboBox::AddItem(int id, const std::string& text)
{
    m_Map.Add(id, text);
    FillFromStringMap();
}

void CListComboBox::FillFromStringMap()
{
    FlagScope showing(m_bShowing);
    const QString kept = m_pCombo->currentText();
    m_pCombo->clear();
    for (int i = 0; i < m_Map.GetCount(); ++i)
        m_pCombo->addItem(qs(m_Map.GetTextAt(i)));
    m_Map.ClearChanged();
    m_pCombo->setCurrentIndex(m_pCombo->findText(kept));
}

void CListComboBox::ShowValue()
{
    if (!m_pSource)
        return;
    FlagScope showing(m_bShowing);
    if (m_bIndexMode) {
        std::int32_t value = 0;
        if (!m_pSource->GetInt(value))
            return;
        const int position = m_Map.GetCount() > 0 ? m_Map.IndexOfId(value) : value;
        m_pCombo->setCurrentIndex(position == CKsStringMap::notFound ? -1 : position);
        return;
    }
    std::string text;
    m_pSource->FormatValue(text, 0);
    int position = m_pCombo->findText(qs(text), Qt::MatchExactly);
    if (position < 0) {
        m_pCombo->insertItem(0, qs(text));
        position = 0;
    }
    m_pCombo->setCurrentIndex(position);
}

void CListComboBox::Store()
{
    if (!m_pSource || !m_pSource->GetCell().GetRecord())
        return;
    const int position = m_pCombo->currentIndex();
    if (position < 0)
        return;
    const unsigned flags = storeFlags | listCombo;
    StoreInAction([&](CKsDataDestination& origin) {
        if (m_bIndexMode) {
            const int id = m_Map.GetCount() > 0 ? m_Map.GetIdAt(position) : position;
            if (m_pSource->GetCell().GetType() == ksTypeInt)
                m_pSource->SetInt(id, flags, &origin);
            else
                m_pSource->SetInt(position != 0, flags, &origin);
            return;
        }
        const std::string text = m_pCombo->currentText().toStdString();
        CKsEditData parse;
        parse.SetupFromCell(m_pSource->GetCell());
        StoreParsed(parse, *m_pSource, text, flags, origin, true);
    });
}

std::intptr_t CListComboBox::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::checkInput: Store(); return 0;
    case KsViewMsg::canCopy: return 1;
    case KsViewMsg::canChangeLimits: return 0;
    default: return CKsBoundControl::OnViewMessage(message, wParam, lParam);
    }
}

// List box ---------------------------------------------------------------------------------------------

CKsListBox::CKsListBox(QListWidget* list, KsViewSink* owner) : CKsBoundControl(list, owner), m_pList(list)
{
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] {
        if (!m_bShowing && !IsFormReadOnly())
            Store();
    });
}

void CKsListBox::AddItem(int id, const std::string& text)
{
    FlagScope showing(m_bShowing);
    m_Map.Add(id, text);
    m_pList->clear();
    for (int i = 0; i < m_Map.GetCount(); ++i)
        m_pList->addItem(qs(m_Map.GetTextAt(i)));
}

void CKsListBox::ShowValue()
{
    if (!m_pSource)
        return;
    FlagScope showing(m_bShowing);
    if (m_bIndexMode) {
        std::int32_t value = 0;
        if (!m_pSource->GetInt(value))
            return;
        const int position = m_Map.GetCount() > 0 ? m_Map.IndexOfId(value) : value;
        m_pList->setCurrentRow(position == CKsStringMap::notFound ? -1 : position);
        return;
    }
    std::string text;
    m_pSource->FormatValue(text, 0);
    const auto found = m_pList->findItems(qs(text), Qt::MatchExactly);
    if (found.isEmpty()) {
        m_pList->insertItem(0, qs(text));
        m_pList->setCurrentRow(0);
    } else {
        m_pList->setCurrentItem(found.front());
    }
}

void CKsListBox::Store()
{
    if (!m_pSource || !m_pSource->GetCell().GetRecord() || m_pList->currentRow() < 0)
        return;
    const int position = m_pList->currentRow();
    const unsigned flags = storeFlags | 0x40000;
    StoreInAction([&](CKsDataDestination& origin) {
        if (m_bIndexMode) {
            const int id = m_Map.GetCount() > 0 ? m_Map.GetIdAt(position) : position;
            if (m_pSource->GetCell().GetType() == ksTypeByte)
                m_pSource->SetByte(static_cast<std::uint8_t>(id), flags, &origin);
            else
                m_pSource->SetInt(id, flags, &origin);
            return;
        }
        m_pSource->SetText(m_pList->currentItem()->text().toStdString(), flags, &origin);
    });
}

std::intptr_t CKsListBox::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::checkInput: Store(); return 0;
    case KsViewMsg::canCopy: return 1;
    default: return CKsBoundControl::OnViewMessage(message, wParam, lParam);
    }
}

// Check box --------------------------------------------------------------------------------------------

CCheckBox::CCheckBox(QCheckBox* box, KsViewSink* owner) : CKsBoundControl(box, owner), m_pBox(box)
{
    connect(m_pBox, &QCheckBox::stateChanged, this, [this] {
        if (!m_bShowing && !IsFormReadOnly())
            Store();
    });
}

void CCheckBox::ShowValue()
{
    std::int32_t value = 0;
    if (!m_pSource || !m_pSource->GetBool(value))
        return;
    FlagScope showing(m_bShowing);
    m_pBox->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

void CCheckBox::Store()
{
    // The partial state is no value: nothing is stored.
    const Qt::CheckState state = m_pBox->checkState();
    if (state == Qt::PartiallyChecked)
        return;
    StoreInAction([&](CKsDataDestination& origin) {
        m_pSource->SetInt(state == Qt::Checked ? 1 : 0, storeFlags | checkBox, &origin);
    });
}

std::intptr_t CCheckBox::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == KsViewMsg::checkInput) {
        Store();
        return 0;
    }
    return CKsBoundControl::OnViewMessage(message, wParam, lParam);
}

// Radio group ------------------------------------------------------------------------------------------

CRadioGroup::CRadioGroup(std::vector<std::pair<QRadioButton*, int>> buttons, KsViewSink* owner)
    : CKsBoundControl(buttons.empty() ? nullptr : buttons.front().first, owner), m_buttons(std::move(buttons))
{
    for (auto& [button, value] : m_buttons) {
        const int v = value;
        QRadioButton* b = button;
        connect(b, &QRadioButton::toggled, this, [this, b, v](bool on) {
            if (on && !m_bShowing && !IsFormReadOnly() && b->isChecked())
                Store(v);
        });
    }
}

void CRadioGroup::ShowValue()
{
    std::int32_t value = 0;
    if (!m_pSource || !m_pSource->GetInt(value))
        return;
    FlagScope showing(m_bShowing);
    for (auto& [button, v] : m_buttons) {
        button->setAutoExclusive(false);
        button->setChecked(v == value);
        button->setAutoExclusive(true);
    }
}

void CRadioGroup::Store(int value)
{
    StoreInAction([&](CKsDataDestination& origin) { m_pSource->SetInt(value, storeFlags | radioButton, &origin); });
}

std::intptr_t CRadioGroup::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == KsViewMsg::checkInput) {
        for (auto& [button, v] : m_buttons)
            if (button->isChecked())
                Store(v);
        return 0;
    }
    return CKsBoundControl::OnViewMessage(message, wParam, lParam);
}

// Spin -------------------------------------------------------------------------------------------------

CSpinButton::CSpinButton(QAbstractButton* up, QAbstractButton* down, CKsEdit* buddy, double step, unsigned flags)
    : QObject(up), m_pBuddy(buddy), m_dStep(step), m_nFlags(flags)
{
    connect(up, &QAbstractButton::clicked, this, [this] { Step(true); });
    connect(down, &QAbstractButton::clicked, this, [this] { Step(false); });
}

bool CSpinButton::Step(bool up)
{
    if (!m_pBuddy)
        return false;
    CKsEditData& data = m_pBuddy->EditData();
    double minimum = 0, maximum = 0;
    switch (data.GetValueType()) {
    case CKsEditData::typeInt:
        minimum = data.HasMin() ? data.GetIntMin() : INT_MIN;
        maximum = data.HasMax() ? data.GetIntMax() : INT_MAX;
        break;
    case CKsEditData::typeLong:
        minimum = data.HasMin() ? data.GetLongMin() : INT_MIN;
        maximum = data.HasMax() ? data.GetLongMax() : INT_MAX;
        break;
    case CKsEditData::typeFloat:
        minimum = data.HasMin() ? data.GetFloatMin() : -FLT_MAX;
        maximum = data.HasMax() ? data.GetFloatMax() : FLT_MAX;
        break;
    case CKsEditData::typeDouble:
        minimum = data.HasMin() ? data.GetDoubleMin() : -DBL_MAX;
        maximum = data.HasMax() ? data.GetDoubleMax() : DBL_MAX;
        break;
    default: return false;
    }
    // Letters typed before the step are no number to step from.
    if (m_pBuddy->ReportRefusedTyping())
        return false;
    double value = 0;
    if (!m_pBuddy->GetValue(value))
        return false;
    if (!KsSpin::Step(value, m_dStep, up, minimum, maximum, m_nFlags)) {
        if (m_pBuddy->AskOwner(KsViewMsg::keyRejected, 0, reinterpret_cast<std::intptr_t>(m_pBuddy.data())) == 0)
            QApplication::beep();
        return false;
    }
    m_pBuddy->SetValue(value);
    if (!m_pBuddy->GetWidget()->isReadOnly())
        m_pBuddy->SetModified(true);
    if (m_nFlags & KsSpin::storeEachStep)
        m_pBuddy->CheckAndStore();
    return true;
}

// Buttons and the edit parts of combo boxes -------------------------------------------------------

CPushButton::CPushButton(QAbstractButton* button, KsViewSink* owner) : CKsBoundControl(button, owner) {}

CKsBitmapButton::CKsBitmapButton(QAbstractButton* button, KsViewSink* owner) : CKsBoundControl(button, owner) {}

CEditComboBox::CEditComboBox(QComboBox* combo, KsViewSink* owner)
    : CKsEdit(combo->lineEdit(), owner), m_pCombo(combo)
{
    // The list holds the map's choices only: a typed text is a value, never a new item.
    m_pCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pCombo->installEventFilter(this);
    connect(m_pCombo, &QComboBox::activated, this, [this](int index) { OnChosen(index); });
}

void CEditComboBox::AddItem(int id, const std::string& text)
{
    m_Map.Add(id, text);
}

void CEditComboBox::AddItemFromResource(int id, int stringId)
{
    m_Map.Add(id, KsStringTable::Load(stringId));
}

void CEditComboBox::FillOnDropDown()
{
    if (!m_Map.IsChanged() || m_bFilling)
        return;
    FlagScope filling(m_bFilling);
    // Refilling the list would show its first item in the edit: the edit keeps what it shows.
    const QString kept = GetWidget()->text();
    const bool modified = IsModified();
    m_pCombo->clear();
    for (int i = 0; i < m_Map.GetCount(); ++i)
        m_pCombo->addItem(qs(m_Map.GetTextAt(i)));
    m_Map.ClearChanged();
    m_pCombo->setCurrentIndex(m_pCombo->findText(kept, Qt::MatchExactly));
    GetWidget()->setText(kept);
    SetModified(modified);
}

int CEditComboBox::GetSelectedId() const
{
    if (m_Map.GetCount() == 0)
        return -1;
    return m_Map.FindId(GetWidget()->text().left(255).toStdString().c_str());
}

void CEditComboBox::SelectId(int id)
{
    const int position = m_Map.IndexOfId(id);
    if (position == CKsStringMap::notFound)
        return;
    FillOnDropDown();
    m_pCombo->setCurrentIndex(position);
    ForgetTyped();
    GetWidget()->setText(qs(m_Map.GetTextAt(position)));
}

void CEditComboBox::OnChosen(int index)
{
    if (m_bFilling || index < 0)
        return;
    ForgetTyped();
    GetWidget()->setText(m_pCombo->itemText(index));
    if (!GetWidget()->isReadOnly())
        SetModified(true);
    CheckAndStore();
}

bool CEditComboBox::eventFilter(QObject* object, QEvent* event)
{
    if (object != m_pCombo)
        return CKsEdit::eventFilter(object, event);
    // Whatever opens the list or steps through it (a press on the combo, F4, the arrow keys, the
    // wheel) fills it first.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        FillOnDropDown();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F4 || key == Qt::Key_Down || key == Qt::Key_Up)
            FillOnDropDown();
    } else if (event->type() == QEvent::Wheel) {
        FillOnDropDown();
    }
    return false;
}

CSimpleComboBox::CSimpleComboBox(QComboBox* combo, KsViewSink* owner) : CEditComboBox(combo, owner) {}

CDropComboBox::CDropComboBox(QComboBox* combo, KsViewSink* owner) : CEditComboBox(combo, owner) {}
