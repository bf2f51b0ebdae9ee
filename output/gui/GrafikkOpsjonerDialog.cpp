#include "GrafikkOpsjonerDialog.h"

#include "KsControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
CKsEdit* numberEdit(QWidget* parent, int id)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QString::number(id));
    auto* edit = new CKsEdit(line);
    edit->EditData().SetFormat("%.0f");
    return edit;
}

// Reads a float edit: parsed and held to its limits, else its message and false.
bool readFloat(CKsEdit* edit, float& value)
{
    double v = 0;
    if (!edit->Check(true) || !edit->GetValue(v))
        return false;
    value = static_cast<float>(v);
    return true;
}
}

CGrafikkOpsjonerDialog::CGrafikkOpsjonerDialog(QWidget* parent) : CKsDialog(parent)
{
    setWindowTitle(QStringLiteral("Grafikk alternativer"));
    const struct {
        int flag;
        int id;
        const char* text;
    } boxes[] = {
        {flagToolBar, 23169, "Vis &verktøylinje"}, {flagStatusBar, 23170, "Vis &statuslinje"},
        {flagRulers, 23171, "Vis &linjaler"},      {flagCrosshair, 23172, "Vis &trådkors"},
        {flagGrid, 23173, "Vis &grid"},            {flagSnap, 23174, "&Plasser elementer i gridpunkter"},
    };
    auto* layout = new QVBoxLayout(this);
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(b.text), this);
        box->setObjectName(QString::number(b.id));
        m_pBoxes[b.flag] = box;
        layout->addWidget(box);
    }
    m_pGrid = numberEdit(this, 23175);
    m_pZoom = numberEdit(this, 23176);
    auto* grid = new QGridLayout;
    auto* gridLabel = new QLabel(QStringLiteral("Grid&avstand:"), this);
    gridLabel->setBuddy(m_pGrid->GetWidget());
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    zoomLabel->setBuddy(m_pZoom->GetWidget());
    grid->addWidget(gridLabel, 0, 0);
    grid->addWidget(m_pGrid->GetWidget(), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 2);
    grid->addWidget(zoomLabel, 1, 0);
    grid->addWidget(m_pZoom->GetWidget(), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    layout->addLayout(grid);
    AddButtonRow(layout, okButton | cancelButton);
}

void CGrafikkOpsjonerDialog::showEvent(QShowEvent* event)
{
    if (!m_bShown) {
        m_bShown = true;
        showFields();
    }
    CKsDialog::showEvent(event);
}

void CGrafikkOpsjonerDialog::showFields()
{
    for (int flag = flagToolBar; flag < flagCount; ++flag) {
        m_pBoxes[flag]->setEnabled(m_enabled[flag] != 0);
        m_pBoxes[flag]->setChecked(m_flags[flag] != 0);
    }
    const struct {
        CKsEdit* edit;
        float value, minimum, maximum;
        int enable;
        QString* shown;
    } edits[] = {{m_pGrid, m_fGridSpacing, m_fGridMin, m_fGridMax, enableGridSpacing, &m_shownGrid},
                 {m_pZoom, m_fZoom, m_fZoomMin, m_fZoomMax, enableZoom, &m_shownZoom}};
    for (const auto& e : edits) {
        e.edit->EditData().SetFloatMin(e.minimum);
        e.edit->EditData().SetFloatMax(e.maximum);
        e.edit->SetValue(e.value);
        *e.shown = e.edit->GetWidget()->text();
        e.edit->GetWidget()->setEnabled(m_enabled[e.enable] != 0);
    }
}

void CGrafikkOpsjonerDialog::accept()
{
    if (!m_bShown) {
        m_bShown = true;
        showFields();
    }
    // A disabled edit and an untouched one keep their field's value exactly: the edits show
    // whole numbers only.
    const struct {
        CKsEdit* edit;
        float* value;
        const QString* shown;
    } edits[] = {{m_pGrid, &m_fGridSpacing, &m_shownGrid}, {m_pZoom, &m_fZoom, &m_shownZoom}};
    for (const auto& [edit, value, shown] : edits) {
        QLineEdit* line = edit->GetWidget();
        if (!line->isEnabled() || line->text() == *shown)
            continue;
        float read = *value;
        if (!readFloat(edit, read)) {
            line->setFocus();
            line->selectAll();
            return;
        }
        *value = read;
    }
    for (int flag = flagToolBar; flag < flagCount; ++flag)
        m_flags[flag] = m_pBoxes[flag]->isChecked() ? 1 : 0;
    CKsDialog::accept();
}
