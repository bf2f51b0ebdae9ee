#include "KsDialog.h"

#include "KsDocument.h"
#include "KsUndo.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {
KsDialogPartMaker& partMaker()
{
    static KsDialogPartMaker maker;
    return maker;
}
}

void KsSetDialogPartMaker(KsDialogPartMaker maker)
{
    partMaker() = std::move(maker);
}

CKsDialog::CKsDialog(QWidget* parent) : CKsDialog(0, true, parent) {}

CKsDialog::CKsDialog(int templateId, bool option, QWidget* parent) : QDialog(parent), m_nTemplateId(templateId)
{
    if (partMaker())
        m_pPart = partMaker()(*this, templateId, option);
}

CKsDialog::~CKsDialog()
{
    // The wrappers go before the children they wrap.
    if (m_pPart)
        m_pPart->Release();
}

CKjoringRecord* CKsDialog::GetRootRecord() const
{
    return m_pDocument ? m_pDocument->GetRootRecord() : nullptr;
}

bool CKsDialog::RunOkSequence(int actionNameId, const std::function<bool()>& storeByHand)
{
    CKsUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
    const bool begun = undo && undo->BeginAction(actionNameId);
    bool stored = false;
    {
        KsUndoCounterScope lock(begun ? undo : nullptr, &CKsUndoList::m_nLockCount);
        stored = (!m_pPart || m_pPart->CheckControls(true)) && (!storeByHand || storeByHand());
    }
    if (begun) {
        if (stored)
            undo->EndAction();
        else if (m_pPart)
            // The records go back; the controls keep the user's values for another try.
            m_pPart->WithoutUpdates([undo] { undo->AbortAction(); });
        else
            undo->AbortAction();
    }
    if (stored)
        QDialog::accept();
    return stored;
}

void CKsDialog::done(int result)
{
    if (m_pPart)
        m_pPart->Release();
    QDialog::done(result);
}

void CKsDialog::showEvent(QShowEvent* event)
{
    if (m_pPart)
        m_pPart->Initialise();
    if (!m_bCentred) {
        m_bCentred = true;
        CentreOnParent();
    }
    QDialog::showEvent(event);
}

int CKsDialog::TitleBarWidth(const QWidget& window)
{
    // The window manager's bar holds an icon and up to three buttons beside the title; its font
    // is the application's or a little larger.
    const QFontMetrics metrics(window.font());
    return metrics.horizontalAdvance(window.windowTitle()) * 5 / 4 + 6 * metrics.height();
}

int CKsDialog::TableWidthNeeded(const QTableView& table)
{
    int width = 2 * table.frameWidth() + table.horizontalHeader()->length();
    if (table.verticalHeader()->isVisible())
        width += table.verticalHeader()->width();
    if (table.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
    return width;
}

void CKsDialog::FitContents()
{
    // A size given by the dialog stands where its layout needs no more; otherwise the layout's.
    if (testAttribute(Qt::WA_Resized))
        resize(size().expandedTo(sizeHint()));
    else
        adjustSize();
    if (layout())
        layout()->activate();
    QSize wanted = size();
    wanted.setWidth(std::max(wanted.width(), TitleBarWidth(*this)));
    // Every table shows all its columns.
    for (const QTableView* table : findChildren<QTableView*>())
        if (table->isVisibleTo(this))
            wanted.rwidth() += std::max(0, TableWidthNeeded(*table) - table->width());
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    if (wanted != size())
        resize(wanted);
}

void CKsDialog::CentreOnParent()
{
    FitContents();
    QRect area;
    if (QWidget* parent = parentWidget())
        area = parent->window()->frameGeometry();
    else if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void CKsDialog::AddButtonRow(QBoxLayout* layout, unsigned buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    if (buttons & okButton) {
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("1"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        row->addWidget(ok);
    }
    if (buttons & cancelButton) {
        m_pCancel = new QPushButton(QStringLiteral("Avbryt"), this);
        m_pCancel->setObjectName(QStringLiteral("2"));
        connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(m_pCancel);
    }
    layout->addLayout(row);
}
