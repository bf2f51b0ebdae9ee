/*
 * Builds the about box from string-table texts and the running program's version, and puts a
 * credits callback behind a two-step mouse gesture. The constructor creates the labels and keeps
 * each filled one with its text in m_filled, which showEvent reads back whenever the box is shown.
 * The double-click handler carries one flag, m_bArmed, from one double-click to the next.
 */
#include "AboutDialog.h"

#include "KsText.h"

#include "KsDocument.h"
#include "KsMessages.h"
#include "KsStringTable.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>



namespace {
constexpr int closePrompt = 23160;   // "Lukk vinduet"
}

CAboutDialog::CAboutDialog(QWidget* parent, int moduleId, bool systemEdition, std::function<void()> showCredits)
    : CKsDialog(parent), m_showCredits(std::move(showCredits))
{
    const std::string title = KsStringTable::Load(57344);
    setWindowTitle(QString::fromStdString("Om " + title));

    // The name's string id is 27020 plus the module number, so module 3 loads string 27023. An
    // empty result falls back to the title string, which keeps the name and version lines from
    // losing their program name.
    std::string programName = KsStringTable::Load(27020 + moduleId);
    if (programName.empty())
        programName = title;
    const std::string version = std::to_string(KsProgramInfo::Running().version);
    std::string module = FormatMessageId(27014, std::to_string(moduleId));
    if (systemEdition)
        module += ", " + KsStringTable::Load(27016);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("23152"));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));

    // Object names are the control ids as text. The label's own text is copied into m_filled, so a
    // label made here is restored on show, while the plain captions made with new QLabel below are
    // not.
    auto addText = [this](QWidget* parent, int id, const std::string& text) {
        auto* label = new QLabel(QString::fromStdString(text), parent);
        label->setObjectName(QString::number(id));
        m_filled.emplace_back(label, label->text());
        return label;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(addText(this, 23153, KsFillPlaceholders(KsStringTable::Load(27008), {programName, version})), 0, 0, 1, 2);
    grid->addWidget(addText(this, 23154, KsFillPlaceholders(KsStringTable::Load(27009), {programName, version})), 1, 0, 1, 2);
    grid->addWidget(addText(this, 23155, KsStringTable::Load(27010)), 2, 0, 1, 2);
    grid->addWidget(addText(this, 23156, module), 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Språk:"), this), 4, 0);
    grid->addWidget(addText(this, 23157, KsSecondLine(KsStringTable::Load(27012))), 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Norm:"), this), 5, 0);
    grid->addWidget(addText(this, 23158, KsSecondLine(KsStringTable::Load(27013))), 5, 1);
    grid->addWidget(addText(this, 23159, KsStringTable::Load(27011)), 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    AddButtonRow(layout, okButton);
    // The box keeps nothing: its OK closes it, and its prompt says so, where the standard OK's
    // speaks of saving changes.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("1")))
        ok->setObjectName(QString::number(closePrompt));
}

void CAboutDialog::showEvent(QShowEvent* event)
{
    // The base class must run first: it may put its own texts on labels by id, and the loop then
    // overwrites them. In the other order the box could end up showing an unfilled pattern.
    CKsDialog::showEvent(event);
    for (const auto& [label, text] : m_filled)
        label->setText(text);
}

void CAboutDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A left double-click without Ctrl matches neither branch and leaves the arming as it was.
    if (event->button() == Qt::LeftButton && ctrl) {
        m_bArmed = true;
    } else if (event->button() == Qt::RightButton) {
        // The flag is read before it is cleared, so the callback runs with the box already
        // disarmed and the next showing needs a new Ctrl + left double-click.
        const bool show = ctrl && m_bArmed;
        m_bArmed = false;
        if (show && m_showCredits)
            m_showCredits();
    }
    event->accept();
}
