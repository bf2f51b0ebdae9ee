#include "GrafikkFargerDialog.h"

#include "KsStringTable.h"
#include "KsWinApp.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QColor toQColor(unsigned rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The selected entry's colour over the whole area; nothing without a selection.
class ColourSample : public QWidget {
public:
    ColourSample(QWidget* parent, QListWidget* list, const std::vector<unsigned>& colours)
        : QWidget(parent), m_pList(list), m_colours(colours)
    {
        setObjectName("23185");
        setMinimumSize(120, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int row = m_pList->currentRow();
        if (row < 0 || row >= static_cast<int>(m_colours.size()))
            return;
        QPainter(this).fillRect(rect(), toQColor(m_colours[static_cast<std::size_t>(row)]));
    }

private:
    QListWidget* m_pList;
    const std::vector<unsigned>& m_colours;
};
}

CGrafikkFargerDialog::CGrafikkFargerDialog(CTovWinApp* app, QWidget* parent)
    : CKsDialog(parent), m_pApp(app), m_pList(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Grafikk farger"));
    m_pList->setObjectName("23184");
    m_pSample = new ColourSample(this, m_pList, m_colours);
    auto* edit = new QPushButton(QStringLiteral("&Rediger..."), this);
    edit->setObjectName("23186");
    edit->setAutoDefault(false);

    auto* label = new QLabel(QStringLiteral("&Grafiske elementer:"), this);
    label->setBuddy(m_pList);
    auto* frame = new QGroupBox(QStringLiteral("Farge"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_pSample);
    frameLayout->addWidget(edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pList);
    layout->addWidget(frame);
    AddButtonRow(layout, okButton | cancelButton);

    // A count of 0 or less shows nothing.
    const int count = app ? app->GetColorCount() : 0;
    if (count > 0) {
        for (int i = 0; i < count; ++i)
            m_pList->addItem(QString::fromStdString(KsStringTable::Load(app->GetFirstColorNameId() + i)));
        m_colours = app->GetColors();
        m_colours.resize(static_cast<std::size_t>(count), 0);
        m_pList->setCurrentRow(0);
    }
    connect(m_pList, &QListWidget::currentRowChanged, m_pSample, qOverload<>(&QWidget::update));
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CGrafikkFargerDialog::OnEdit);
    connect(edit, &QPushButton::clicked, this, &CGrafikkFargerDialog::OnEdit);
}

void CGrafikkFargerDialog::OnEdit()
{
    const int row = m_pList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_colours.size()))
        return;
    unsigned& entry = m_colours[static_cast<std::size_t>(row)];
    unsigned rgb = entry;
    if (colourDialog) {
        if (!colourDialog(this, rgb))
            return;
    } else {
        const QColor chosen = QColorDialog::getColor(toQColor(entry), this);
        if (!chosen.isValid())
            return;
        rgb = CKsWinApp::Rgb(chosen.red(), chosen.green(), chosen.blue());
    }
    entry = rgb;
    m_pSample->update();
}

void CGrafikkFargerDialog::accept()
{
    if (m_pApp && !m_colours.empty()) {
        m_pApp->SetColors(m_colours);
        m_pApp->SaveColors();
    }
    CKsDialog::accept();
}
