#include "KsCalcDialog.h"

#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <ctime>

CKsCalcDialog::CKsCalcDialog(QWidget* parent, bool withCancel) : CKsDialog(parent), m_bWithCancel(withCancel)
{
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString::fromStdString(KsStringTable::Load(57344)));
    m_pText = new QLabel(QString::fromStdString(KsStringTable::Load(27456)), this);
    m_pText->setObjectName(QStringLiteral("23248"));
    m_pText->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    AddButtonRow(layout, cancelButton);
    CancelButton()->setVisible(withCancel);
}

namespace {
// The coarse monotonic clock: a few milliseconds of resolution, read for a fraction of what the
// precise one costs, which matters at millions of field stores per run.
std::int64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
}

void CKsCalcDialog::ProcessOneEvent()
{
    const std::int64_t now = NowMs();
    if (m_bPumped && now - m_nLastPumpMs < pumpInterval.count())
        return;
    m_bPumped = true;
    m_nLastPumpMs = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CKsCalcDialog::SetProgressText(const std::string& text)
{
    m_pText->setText(QString::fromStdString(text));
    // The window grows to show the whole line (a combination's long name), never shrinks while
    // the run lasts so that it does not jump, and stays within the screen, where the line wraps.
    const QSize wanted = sizeHint().expandedTo(size());
    if (wanted == size())
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableGeometry().size() : wanted;
    if (wanted.width() > area.width())
        m_pText->setWordWrap(true);
    resize(wanted.boundedTo(area));
}

void CKsCalcDialog::SetProgressTextId(int stringId)
{
    SetProgressText(KsStringTable::Load(stringId));
}

void CKsCalcDialog::reject()
{
    if (!m_bWithCancel
        && KsMessageBox(KsStringTable::Load(27460), KsMb::yesNo | KsMb::iconQuestion) != KsMb::idYes)
        return;
    g_bCalcCancelled = true;
    CKsDialog::reject();
}
