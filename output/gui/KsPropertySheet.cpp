#include "KsPropertySheet.h"

#include "KsControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Multi-line texts are kept with CR LF between the lines; the edit shows plain line breaks.
QString toEditText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

std::string fromEditText(QString text)
{
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}
}

// Sheet ----------------------------------------------------------------------------------------

CKsPropertySheet::CKsPropertySheet(const QString& caption, std::unique_ptr<CKsPropertyInfo> info, QWidget* parent)
    : CKsDialog(parent), m_pInfo(std::move(info)), m_pTabs(new QTabWidget(this))
{
    setWindowTitle(caption);
    // One scrolling row of tabs rather than stacked rows.
    m_pTabs->setUsesScrollButtons(true);
    m_pTabs->tabBar()->setExpanding(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    AddButtonRow(layout, okButton | cancelButton);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CKsPropertySheet::onTabChanged);
}

// The pages go before the info: they refer to it.
CKsPropertySheet::~CKsPropertySheet()
{
    disconnect(m_pTabs, nullptr, this, nullptr);
    for (CKsPropertyPage* page : m_pages)
        delete page;
    m_pages.clear();
}

void CKsPropertySheet::AddPages(bool load)
{
    m_bLoad = load;
    m_pInfo->Attach(this, load);
}

void CKsPropertySheet::AddPage(CKsPropertyPage* page)
{
    page->SetInfo(m_pInfo.get());
    m_pages.push_back(page);
    const bool blocked = m_pTabs->blockSignals(true);
    m_pTabs->addTab(page, page->windowTitle());
    m_pTabs->blockSignals(blocked);
}

CKsPropertyPage* CKsPropertySheet::GetActivePage() const
{
    return m_nActive >= 0 ? m_pages[static_cast<std::size_t>(m_nActive)] : nullptr;
}

void CKsPropertySheet::SetActivePage(int index)
{
    if (m_nActive < 0 && !m_pages.empty())
        onTabChanged(m_pTabs->currentIndex());
    m_pTabs->setCurrentIndex(index);
}

void CKsPropertySheet::showEvent(QShowEvent* event)
{
    if (m_nActive < 0 && !m_pages.empty())
        onTabChanged(m_pTabs->currentIndex());
    CKsDialog::showEvent(event);
}

void CKsPropertySheet::onTabChanged(int index)
{
    if (index == m_nActive || index < 0 || index >= GetPageCount())
        return;
    if (CKsPropertyPage* old = GetActivePage())
        old->OnKillActive();
    m_nActive = index;
    m_pages[static_cast<std::size_t>(index)]->OnSetActive();
}

void CKsPropertySheet::accept()
{
    if (CKsPropertyPage* page = GetActivePage())
        page->OnKillActive();
    StoreData();
    CKsDialog::accept();
}

// Page -----------------------------------------------------------------------------------------

CKsPropertyPage::CKsPropertyPage(int templateId, const QString& caption) : m_nTemplateId(templateId)
{
    setWindowTitle(caption);
    setObjectName(QString::number(templateId));
    setFocusPolicy(Qt::StrongFocus);
}

CKsPropertyPage::~CKsPropertyPage()
{
    // The edits go after the page: a focus change while they go must not ask the page.
    for (CKsEdit* edit : findChildren<CKsEdit*>())
        edit->SetModified(false);
}

void CKsPropertyPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        InitControls();
    }
    LoadFromInfo();
    ExchangeToControls();
    ShowData();
}

void CKsPropertyPage::OnKillActive()
{
    // The focus leaves the page's edits first, as a click elsewhere would.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        setFocus();
    ExchangeFromControls();
    ValidateData();
    StoreToInfo();
}

std::intptr_t CKsPropertyPage::OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t)
{
    switch (message) {
    case KsViewMsg::keyRejected: QApplication::beep(); return 1;
    // The page reads its edits when it is left: moving the focus stops nothing.
    case KsViewMsg::checkControl: return 0;
    default: return 0;
    }
}

QCheckBox* CKsPropertyPage::AddSwitch(int id, const char* label, std::int32_t bit)
{
    auto* box = new QCheckBox(QString::fromUtf8(label), this);
    box->setObjectName(QString::number(id));
    m_switchBoxes.push_back({box, bit});
    return box;
}

QLineEdit* CKsPropertyPage::AddLineText(int id, std::string* value)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    m_texts.push_back({edit, value});
    return edit;
}

QPlainTextEdit* CKsPropertyPage::AddMultiLineText(int id, std::string* value)
{
    auto* edit = new QPlainTextEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setTabChangesFocus(true);
    m_texts.push_back({edit, value});
    return edit;
}

void CKsPropertyPage::EnableBy(QWidget* edit, QCheckBox* box)
{
    m_enablers.push_back({edit, box});
    connect(box, &QCheckBox::toggled, this, &CKsPropertyPage::UpdateEnabling);
}

void CKsPropertyPage::UpdateEnabling()
{
    for (const Enabler& e : m_enablers)
        e.edit->setEnabled(e.box->isChecked());
}

CKsEdit* CKsPropertyPage::AddNumberEdit(int id, const char* format, double minimum, double maximum, int maxLength)
{
    auto* line = new QLineEdit(this);
    line->setObjectName(QString::number(id));
    line->setMaxLength(maxLength);
    auto* edit = new CKsEdit(line, this);
    CKsEditData& data = edit->EditData();
    data.SetFormat(format);
    if (data.GetValueType() == CKsEditData::typeInt) {
        data.SetIntMin(static_cast<std::int32_t>(minimum));
        data.SetIntMax(static_cast<std::int32_t>(maximum));
    } else {
        data.SetFloatMin(minimum);
        data.SetFloatMax(maximum);
    }
    return edit;
}

void CKsPropertyPage::ExchangeToControls()
{
    for (const Switch& s : m_switchBoxes)
        s.box->setChecked((m_nSwitches & s.bit) != 0);
    for (const Text& t : m_texts) {
        if (auto* line = qobject_cast<QLineEdit*>(t.edit))
            line->setText(QString::fromStdString(*t.value));
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(t.edit))
            plain->setPlainText(toEditText(*t.value));
    }
}

void CKsPropertyPage::ExchangeFromControls()
{
    for (const Switch& s : m_switchBoxes)
        m_nSwitches = s.box->isChecked() ? m_nSwitches | s.bit : m_nSwitches & ~s.bit;
    for (const Text& t : m_texts) {
        if (auto* line = qobject_cast<QLineEdit*>(t.edit))
            *t.value = line->text().toStdString();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(t.edit))
            *t.value = fromEditText(plain->toPlainText());
    }
}

bool CKsPropertyPage::ReadInt(CKsEdit* edit, int& value)
{
    double v = 0;
    if (!edit->Check(true) || !edit->GetValue(v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool CKsPropertyPage::ReadFloat(CKsEdit* edit, float& value)
{
    double v = 0;
    if (!edit->Check(true) || !edit->GetValue(v))
        return false;
    value = static_cast<float>(v);
    return true;
}
