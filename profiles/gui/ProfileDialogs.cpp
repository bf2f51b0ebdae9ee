/*
 * Builds the dialogs that show a profile's section data and that take the dimensions of a new or
 * changed one. The constructors only create the edits from the shape's form table; the first show
 * binds the column layout to the record, binds the edits to its columns and fills them. The
 * section dialog is read-only. The input dialog also keeps the typed numbers as members, read back
 * when a dimension edit loses focus, and paints its picture from them, while the record is left
 * until OK. The registration at the end connects each shape with the functions that create its
 * dialogs.
 */
#include "ProfileDialogs.h"

#include "ClientDCDrawing.h"
#include "KjoringRecord.h"
#include "KsDialogForm.h"
#include "KsFormControls.h"
#include "KsStringTable.h"
#include "ProfileForms.h"
#include "ProfileLayouts.h"
#include "ProfileLibrary.h"
#include "ProfileRow.h"
#include "ProfileShapes.h"
#include "ProfileSketches.h"
#include "QtPainterDevice.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlIProfil.h"
#include "StlLProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int idWriteData = 27446;  // "Skrive data"

// The centroid and the shear centre of two flanges and a web area between them, each measured
// from the top: what the picture of a new profile shows before its constants are computed
// (three rectangles; the flanges' own second moments about the web give the shear centre).
struct TwoFlangeCentres {
    float cz = 0, cs = 0;
};
// Example: h 200, upper flange 200 x 10, lower flange 100 x 10 and web area 1800 give areas 2000
// and 1000, so cz = 385000 / 4800 = 80.2. The flange terms are 8e7 and 1e7, which puts cs at 26.1,
// close to the stronger upper flange.
TwoFlangeCentres twoFlangeCentres(float h, float bo, float tfo, float bu, float tfu, float webArea)
{
    const float ao = bo * tfo, au = bu * tfu, a = ao + au + webArea;
    // Written as a negation so that an area that is not a number is caught along with zero and
    // negative ones; both centres are then 0.
    if (!(a > 0))
        return {};
    const float cz = (ao * tfo / 2 + webArea * (tfo + h - tfu) / 2 + au * (h - tfu / 2)) / a;
    // The usual divisor 12 is left out, since only the ratio between the two flanges counts below.
    const float io = tfo * bo * bo * bo, iu = tfu * bu * bu * bu;
    // With no flange stiffness the division would be by zero, so the shear centre falls together
    // with the centroid.
    const float cs = io + iu > 0 ? cz - ((cz - tfo / 2) * io - (h - cz - tfu / 2) * iu) / (io + iu) : cz;
    return {cz, cs};
}
}

// Base ----------------------------------------------------------------------------------------------

CProLibProfilDialog::CProLibProfilDialog(int templateId, int shape, QWidget* parent)
    : CKsDialog(templateId, true, parent), m_nShape(shape), m_pLayout(KsNewProfileColumnLayout(shape))
{
    setObjectName(QString::number(templateId));
}

// Members are destroyed before the base class, while the edits are child widgets that live until
// the widget base goes. Without this release the controls would for a while refer to a layout
// already freed.
CProLibProfilDialog::~CProLibProfilDialog()
{
    // The controls let go of the layout before it goes.
    if (CKsDialogForm* form = KsDialogFormOf(*this))
        form->GetFormData().ReleaseControls();
}

// Null for an id that AddEdit was not called with, so callers test the result.
QLineEdit* CProLibProfilDialog::GetEdit(int controlId) const
{
    for (const auto& [id, edit] : m_edits)
        if (id == controlId)
            return edit;
    return nullptr;
}

QLineEdit* CProLibProfilDialog::AddEdit(QGridLayout* grid, int row, int column, int controlId, const char* label,
                                        const char* unit)
{
    // One call fills three neighbouring grid columns with label, edit and unit, so a second block
    // on the same rows has to start three columns further on.
    auto* edit = new QLineEdit(this);
    KsSetControlId(edit, controlId);
    auto* text = new QLabel(QString::fromUtf8(label), this);
    text->setBuddy(edit);
    grid->addWidget(text, row, column);
    grid->addWidget(edit, row, column + 1);
    grid->addWidget(new QLabel(QString::fromUtf8(unit), this), row, column + 2);
    m_edits.emplace_back(controlId, edit);
    return edit;
}

void CProLibProfilDialog::BindLayout()
{
    if (!m_pLayout)
        return;
    // Without a record the layout still learns its root record, but it has no row to show.
    if (m_pRecord)
        m_pLayout->BindRecord(GetRootRecord(), m_pRecord);
    else
        m_pLayout->SetOwner(GetRootRecord());
}

void CProLibProfilDialog::InitDialogData()
{
    BindLayout();
}

void CProLibProfilDialog::showEvent(QShowEvent* event)
{
    CKsDialog::showEvent(event);
    // The set-up waits for the first show because it calls a virtual method, which a constructor
    // could not dispatch to the derived dialog, and because the record can then be set after
    // construction. Later shows leave the edits as they are.
    if (m_bInitialised)
        return;
    // Set before the call so that a show event arriving during the set-up does not start it again.
    m_bInitialised = true;
    InitDialogData();
    if (CKsDialogForm* form = KsDialogFormOf(*this))
        form->GetFormData().RefreshControls();
}

// Section data ------------------------------------------------------------------------------------------

KsProfileSectionDialog::KsProfileSectionDialog(int shape, QWidget* parent)
    : CProLibProfilDialog(KsProfileForms::Of(shape) ? KsProfileForms::Of(shape)->sectionDialogId : 0, shape, parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    if (const KsProfileForms::Shape* form = KsProfileForms::Of(shape)) {
        // The field of column 0 is the name, which goes into the title and gets no edit. The
        // subtraction relies on the form having exactly one such field.
        const int values = static_cast<int>(form->fields.size()) - 1;
        // Rounded up, so an odd value goes to the left block. Seven values give half = 4: indices
        // 0 to 3 fill the left block, and index 5 lands in the right one at row 5 % 4 = 1.
        const int half = (values + 1) / 2;
        int index = 0;
        for (const KsProfileForms::Field& field : form->fields) {
            if (field.column == 0)
                continue;
            AddEdit(grid, index % half, index < half ? 0 : 3, field.controlId, field.label, field.unit)->setReadOnly(true);
            ++index;
        }
    }
    AddButtonRow(layout, okButton);
    if (CKsDialogForm* form = KsDialogFormOf(*this))
        form->SetSketchInfo(std::unique_ptr<CTegneInfo>(KsNewProfileSketch(shape)), helpTextId);
}

void KsProfileSectionDialog::InitDialogData()
{
    BindLayout();
    std::string name;
    // The name is read only when the layout has a main source; otherwise it stays empty in the
    // title.
    if (m_pLayout && m_pLayout->GetMainSource())
        m_pLayout->GetCellText(name, 0, 0);
    char title[256];
    // The loaded text is itself the format and may use one string argument, the name. A result
    // longer than the buffer is cut to 255 bytes.
    std::snprintf(title, sizeof title, KsStringTable::Load(KsProfileKey::idSectionDataTitle).c_str(), name.c_str());
    setWindowTitle(QString::fromStdString(title));
    CKsDialogForm* form = KsDialogFormOf(*this);
    const KsProfileForms::Shape* shape = KsProfileForms::Of(m_nShape);
    if (!form || !shape)
        return;
    // Skips the same column as the constructor did, so each id bound here has an edit.
    for (const KsProfileForms::Field& field : shape->fields)
        if (field.column != 0)
            form->GetFormData().BindControl(field.controlId, m_pLayout.get(), field.column);
}

// Input ---------------------------------------------------------------------------------------------------

namespace {
// The picture 21552: a framed panel its dialog paints.
class PictureFrame : public QFrame {
public:
    PictureFrame(CProLibProfInnDialog* dialog) : QFrame(dialog), m_pDialog(dialog)
    {
        setFrameShape(QFrame::Box);
        setMinimumSize(220, 220);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The frame draws its border first, and the dialog then fills only the area inside it.
        QFrame::paintEvent(event);
        m_pDialog->DrawPicture(this);
    }

private:
    CProLibProfInnDialog* m_pDialog;
};
}

CProLibProfInnDialog::CProLibProfInnDialog(int templateId, int shape, QWidget* parent)
    : CProLibProfilDialog(templateId, shape, parent)
{
    if (const KsProfileForms::Shape* form = KsProfileForms::Of(shape)) {
        setWindowTitle(QString::fromUtf8(form->inputTitle));
        m_Controls = form->inputControls;
    }
    // Runs parallel to the list of controls: member i holds the number typed in control i. All
    // start at zero, so the picture code has defined values before the first read.
    m_Members.assign(m_Controls.size(), 0.0f);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    AddEdit(grid, 0, 0, 21100, "Navn", "");
    const KsProfileForms::Shape* form = KsProfileForms::Of(shape);
    int row = 1;
    for (int control : m_Controls) {
        // A control missing from the form's fields still gets its edit, with an empty label and
        // unit, so the rows and members stay in step.
        const KsProfileForms::Field* field = form ? KsProfileForms::FieldOf(*form, control) : nullptr;
        QLineEdit* edit = AddEdit(grid, row++, 0, control, field ? field->label : "", field ? field->unit : "");
        // Only the dimension edits are watched. A changed name reaches the picture the next time
        // one of them loses focus.
        edit->installEventFilter(this);
    }
    // The empty row after the last edit takes up spare height, which keeps the edits together at
    // the top.
    grid->setRowStretch(row, 1);
    m_pPicture = new PictureFrame(this);
    KsSetControlId(m_pPicture, pictureId);
    top->addWidget(m_pPicture, 1);
    AddButtonRow(layout, okButton | cancelButton);
    if (CKsDialogForm* dialogForm = KsDialogFormOf(*this)) {
        // The controls store nothing before OK.
        dialogForm->GetFormData().SetFlag(CKsFormData::storeOnCommit, true);
        dialogForm->SetSketchInfo(std::unique_ptr<CTegneInfo>(KsNewProfileSketch(shape)), helpTextId);
    }
}

void CProLibProfInnDialog::InitDialogData()
{
    BindLayout();
    CKsDialogForm* form = KsDialogFormOf(*this);
    if (!form || !m_pLayout)
        return;
    // The name is bound apart from the others because it is not in the list of dimension controls.
    form->GetFormData().BindControl(21100, m_pLayout.get(), 0);
    for (int control : m_Controls)
        form->GetFormData().BindControl(control, m_pLayout.get(), KsProfileForms::InputColumnOf(m_nShape, control));
    // The edits must hold the record's values before ReadMembers runs, since it reads their texts.
    // The refresh in showEvent comes too late for that.
    form->GetFormData().RefreshControls();
    ReadMembers();
}

void CProLibProfInnDialog::ReadMembers()
{
    if (QLineEdit* name = GetEdit(21100))
        m_strName = name->text().toStdString();
    for (std::size_t i = 0; i < m_Controls.size(); ++i) {
        // Starts from the stored number, and the member is replaced only when the exchange
        // succeeds.
        float value = m_Members[i];
        // A text that does not parse keeps the last good value.
        if (KsExchangeFloatEdit(*this, true, m_Controls[i], value))
            m_Members[i] = value;
    }
    if (m_pPicture)
        m_pPicture->update();
}

bool CProLibProfInnDialog::eventFilter(QObject* object, QEvent* event)
{
    // A dimension left: the members follow, and the picture with them.
    if (event->type() == QEvent::FocusOut && m_bInitialised)
        ReadMembers();
    // The event is passed on after the read, so the edit still handles its own loss of focus.
    return CProLibProfilDialog::eventFilter(object, event);
}

void CProLibProfInnDialog::DrawPicture(QWidget* picture)
{
    // A painter on a widget is valid only during its paint event, so this is called from the
    // frame's paintEvent. Elsewhere a redraw is requested with update(), as ReadMembers does.
    QPainter painter(picture);
    painter.fillRect(picture->contentsRect(), picture->palette().color(QPalette::Base));
    QtPainterDevice device(&painter);
    DrawPictureOn(device);
}

void CProLibProfInnDialog::DrawPictureOn(KsDevice& device)
{
    // Without a record the panel keeps its plain background, and the draw is not counted.
    if (!m_pRecord)
        return;
    CClientDCDrawing drawing(&device, false);
    DrawShapePicture(&drawing);
    ++m_nPictureDraws;
}

void CProLibProfInnDialog::DrawShapePicture(CKsDrawing* drawing)
{
    using namespace KsProfileShapes;
    // The members in the order of the shape's input controls (ProfileForms.cpp).
    const auto member = [this](std::size_t i) { return i < m_Members.size() ? m_Members[i] : 0.0f; };
    const std::string& name = m_strName;
    switch (m_nShape) {
    case shapeI:
        CStlProfil_I::SetupSectionDrawing(drawing, member(0), member(1));
        CStlProfil_I::DrawSection(drawing, member(0), member(1), member(2), member(3), 0, name);
        break;
    case shapeUsymmI:
    case shapeHATT: {
        // h, bo, bu, tfo, tfu, tw; both scaled by the wider flange.
        const float h = member(0), bo = member(1), bu = member(2), tfo = member(3), tfu = member(4), tw = member(5);
        CStlUsymm_I_Profil::CalcDrawingExtents(drawing, h, std::max(bo, bu));
        // Two webs in the hat; the centres where the typed plates put them, apart on the picture.
        const float webArea = (m_nShape == shapeHATT ? 2 : 1) * std::max(h - tfo - tfu, 0.0f) * tw;
        const TwoFlangeCentres c = twoFlangeCentres(h, bo, tfo, bu, tfu, webArea);
        // The centres were computed from the top. The hat's drawing gets them measured from the
        // opposite edge, so a cz of 80 in a height of 200 is passed as 120.
        if (m_nShape == shapeUsymmI)
            CStlUsymm_I_Profil::DrawShape(drawing, h, bo, tfo, bu, tfu, tw, 0, c.cz, c.cs, name);
        else
            CStlProfil_HATT::DrawShape(drawing, h, bo, tfo, tw, bu, tfu, h - c.cz, h - c.cs, 0, name);
        break;
    }
    case shapeHUP:
        CStlProfil_I::SetupSectionDrawing(drawing, member(0), member(1));
        CStlProfil_HUP::DrawShape(drawing, member(0), member(1), member(2), 0, name);
        break;
    case shapeRor:
        CStlProfil_Ror::CalcDrawingExtents(drawing, member(0));
        CStlProfil_Ror::DrawShape(drawing, member(0), member(1), name);
        break;
    case shapeL:
        CStlProfil_L::CalcDrawingExtents(drawing, member(0), member(1), 0, 0);
        // One typed thickness serves both thickness arguments, so the third member is passed
        // twice.
        CStlProfil_L::DrawShape(drawing, member(0), member(1), member(2), member(2), 0, 0, 0, 0, name, 0, false);
        break;
    case shapeT:
        CStlProfil_T::CalcDrawingExtents(drawing, member(0), member(1));
        CStlProfil_T::DrawShape(drawing, member(0), member(1), member(2), member(3), 0, 0, name);
        break;
    case shapeU:
        CStlProfil_U::CalcDrawingExtents(drawing, member(0), member(1), 0);
        CStlProfil_U::DrawShape(drawing, member(0), member(1), member(2), member(3), 0, 0, 0, name);
        break;
    default: break;
    }
}

void CProLibProfInnDialog::accept()
{
    // Enter can press OK while an edit still has the focus, and then no focus-out has updated the
    // members. They are read here so that they match the texts before the OK sequence runs.
    ReadMembers();
    RunOkSequence(idWriteData);
}

// A shape without a form entry gets template id 0 instead of a null pointer being followed.
KsProfileInputDialog::KsProfileInputDialog(int shape, QWidget* parent)
    : CProLibProfInnDialog(KsProfileForms::Of(shape) ? KsProfileForms::Of(shape)->inputDialogId : 0, shape, parent)
{
}

void KsRegisterProfileDialogs()
{
    using namespace KsProfileShapes;
    // The shape is captured by value because the functions are kept and called long after the loop
    // variable is gone.
    for (int shape : {shapeI, shapeUsymmI, shapeHATT, shapeHUP, shapeRor, shapeL, shapeT, shapeU})
        RegisterDialogs(
            shape, [shape] { return static_cast<CKsDialog*>(new KsProfileSectionDialog(shape)); },
            [shape] { return static_cast<CKsDialog*>(new KsProfileInputDialog(shape)); });
    // The general shape registers an empty function in place of an input dialog; only its section
    // data can be shown through these dialogs.
    RegisterDialogs(shapeGEN, [] { return static_cast<CKsDialog*>(new KsProfileSectionDialog(shapeGEN)); }, {});
}
