/*
 * Lets the user edit a document's page setup on seven tabs and keeps the choices in one shared
 * CKsSideOppsettInfo. A page copies its part of the info into members when it is activated, works
 * on the copy, and writes it back when it is left; OK on the sheet then passes the info to the
 * document. Five pages share the info's switches word, kept apart by a bit mask for each. The
 * first page can also load and save the info as the standard setup or as a template file. Edit
 * runs it all and must set the document before the pages are added.
 */
#include "SideOppsettSheet.h"

#include "KsControls.h"
#include "KsProjectIniFile.h"
#include "KsStringTable.h"
#include "OutputTexts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The labels contain letters such as ø and å, so their bytes have to be read as UTF-8.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

QPushButton* button(QWidget* parent, int id, const char* text)
{
    auto* b = new QPushButton(utf8(text), parent);
    // The control number becomes the object name, by which the button can be found.
    b->setObjectName(QString::number(id));
    // A push button in a dialog otherwise becomes the default one when it has the focus, and Enter
    // would press it instead of OK.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* text, QWidget* buddy)
{
    auto* l = new QLabel(utf8(text), parent);
    // The buddy receives the focus when the label's underlined letter is pressed with Alt.
    l->setBuddy(buddy);
    return l;
}

// The LOGFONT height of a point size at the screen resolution the stored fonts assume (96 per
// inch: the default 20 points are 27 pixels).
constexpr double fontPixelsPerInch = 96.0;

// The sample of a report font: "AaBbCc123" in the font and its colour, centred, on white.
class FontSample : public QWidget {
public:
    // The sample takes a function rather than a font pointer and asks again at each paint. The
    // page refills and clears its font list, so a stored pointer could be left dangling.
    FontSample(QWidget* parent, std::function<const CKsSideOppsettInfo::Font*()> font)
        : QWidget(parent), m_font(std::move(font))
    {
        setObjectName("23089");
        setMinimumSize(200, 60);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const CKsSideOppsettInfo::Font* font = m_font();
        // Without a selected font the sample stays plain white.
        if (!font)
            return;
        painter.setFont(CSkriftPage::ToQFont(*font));
        const KsColorRef c = font->colour;
        painter.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("AaBbCc123"));
    }

private:
    std::function<const CKsSideOppsettInfo::Font*()> m_font;
};
}

// Switches and texts -----------------------------------------------------------------------------

std::string* CSwitchesPage::AddText(std::string CKsSideOppsettInfo::*member)
{
    // The text edits keep the address of the string, so each copy is allocated on its own. When
    // the vector grows its elements may move, but the strings they own stay in place.
    m_textCopies.push_back({member, std::make_unique<std::string>()});
    return m_textCopies.back().copy.get();
}

void CSwitchesPage::LoadFromInfo()
{
    // The page sees just the bits of its own mask; the others belong to other pages.
    m_nSwitches = Info()->switches & m_nMask;
    for (TextCopy& t : m_textCopies)
        *t.copy = Info()->*t.member;
}

void CSwitchesPage::StoreToInfo()
{
    // Bits outside the mask are kept as the other pages left them. With switches 0x8041, mask 0x3F
    // and 0x2 on the page, the result is 0x8040 | 0x2 = 0x8042.
    Info()->switches = (Info()->switches & ~m_nMask) | (m_nSwitches & m_nMask);
    // Texts are written back whether or not their check box is on, so switching a line off does
    // not lose its wording.
    for (TextCopy& t : m_textCopies)
        Info()->*t.member = *t.copy;
}

// Page setup -------------------------------------------------------------------------------------

CSideOppsettPage::CSideOppsettPage() : CSwitchesPage(901, QStringLiteral("Sideoppsett"), 0x3F)
{
    // The mask 0x3F is the union of the six switch bits below, 0x1 to 0x20. A switch added with a
    // bit outside it would be dropped on both loading and storing.
    auto* grid = new QGridLayout;
    QLineEdit* prefix = AddLineText(23008, AddText(&CKsSideOppsettInfo::pageNumberPrefix));
    grid->addWidget(label(this, "&Tekst foran sidenr:", prefix), 0, 0);
    grid->addWidget(prefix, 0, 1);
    m_pFirstPage = AddNumberEdit(23009, "%i", 0, 999, 3);
    grid->addWidget(label(this, "St&art på sidenr:", m_pFirstPage->GetWidget()), 1, 0);
    grid->addWidget(m_pFirstPage->GetWidget(), 1, 1);

    const char* marginLabels[] = {"&Toppmarg:", "&Bunnmarg:", "&Venstre marg:", "&Høyre marg:"};
    // The order top, bottom, left, right is shared with LoadFromInfo and StoreToInfo, which use
    // the same indices. The controls are numbered 23014 to 23017.
    for (int i = 0; i < 4; ++i) {
        m_pMargins[i] = AddNumberEdit(23014 + i, "%.1f", 0, 999, 5);
        grid->addWidget(label(this, marginLabels[i], m_pMargins[i]->GetWidget()), 2 + i, 0);
        grid->addWidget(m_pMargins[i]->GetWidget(), 2 + i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), this), 2 + i, 2);
    }

    auto* switches = new QVBoxLayout;
    switches->addWidget(AddSwitch(23010, "S&kift side ved nytt kapittelnivå 1", 0x1));
    switches->addWidget(AddSwitch(23011, "&Gjenta tabellhode på ny side", 0x2));
    switches->addWidget(AddSwitch(23012, "Tabellforklari&nger", 0x4));
    switches->addWidget(AddSwitch(23013, "&Innholdsfortegnelse", 0x8));
    m_pPageFrame = AddSwitch(23025, "T&egn ramme på side", 0x10);
    m_pFigureFrame = AddSwitch(23026, "Te&gn ramme rundt figur", 0x20);
    switches->addWidget(m_pPageFrame);
    switches->addWidget(m_pFigureFrame);
    m_pPenWidth = AddNumberEdit(23027, "%.2f", 0, 10, 4);
    auto* pen = new QHBoxLayout;
    pen->addWidget(label(this, "St&rektykkelse:", m_pPenWidth->GetWidget()));
    pen->addWidget(m_pPenWidth->GetWidget());
    pen->addWidget(new QLabel(QStringLiteral("mm"), this));
    switches->addLayout(pen);
    switches->addStretch();
    // The pen draws the frames: it is edited while either frame is drawn.
    for (QCheckBox* box : {m_pPageFrame, m_pFigureFrame})
        connect(box, &QCheckBox::toggled, this, [this] {
            // EnableBy ties an edit to a single box, while the pen width depends on two, so the
            // page makes this connection itself.
            m_pPenWidth->GetWidget()->setEnabled(m_pPageFrame->isChecked() || m_pFigureFrame->isChecked());
        });

    auto* buttons = new QVBoxLayout;
    QPushButton* loadDefault = button(this, 23019, "Hent standard");
    QPushButton* saveDefault = button(this, 23020, "Lagre standard");
    QPushButton* loadTemplate = button(this, 23021, "Hent mal...");
    QPushButton* saveTemplate = button(this, 23022, "Lagre mal...");
    for (QPushButton* b : {loadDefault, saveDefault, loadTemplate, saveTemplate})
        buttons->addWidget(b);
    buttons->addStretch();
    connect(loadDefault, &QPushButton::clicked, this, &CSideOppsettPage::OnLoadDefault);
    connect(saveDefault, &QPushButton::clicked, this, &CSideOppsettPage::OnSaveDefault);
    connect(loadTemplate, &QPushButton::clicked, this, &CSideOppsettPage::OnLoadTemplate);
    connect(saveTemplate, &QPushButton::clicked, this, &CSideOppsettPage::OnSaveTemplate);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addStretch();
    layout->addLayout(left);
    layout->addLayout(switches);
    layout->addLayout(buttons);
}

void CSideOppsettPage::LoadFromInfo()
{
    // The base takes the switches and texts; the numbers are copied here into members, as they
    // reach their edits through ShowData rather than the automatic exchange.
    CSwitchesPage::LoadFromInfo();
    const CKsSideOppsettInfo* info = Info();
    m_margins[0] = info->topMargin;
    m_margins[1] = info->bottomMargin;
    m_margins[2] = info->leftMargin;
    m_margins[3] = info->rightMargin;
    m_fPenWidth = info->penWidth;
    m_nFirstPage = info->firstPageNumber;
}

void CSideOppsettPage::StoreToInfo()
{
    // Values that could not be read still hold what was loaded, so storing them leaves the info's
    // old values in place.
    CSwitchesPage::StoreToInfo();
    CKsSideOppsettInfo* info = Info();
    info->topMargin = m_margins[0];
    info->bottomMargin = m_margins[1];
    info->leftMargin = m_margins[2];
    info->rightMargin = m_margins[3];
    info->penWidth = m_fPenWidth;
    info->firstPageNumber = m_nFirstPage;
}

void CSideOppsettPage::ShowData()
{
    m_pFirstPage->SetValue(m_nFirstPage);
    for (int i = 0; i < 4; ++i)
        m_pMargins[i]->SetValue(m_margins[i]);
    m_pPenWidth->SetValue(m_fPenWidth);
    // A box emits toggled just when its state changes, so loading an unchanged state would not
    // update the edit. This relies on the boxes having been set by ExchangeToControls beforehand.
    m_pPenWidth->GetWidget()->setEnabled(m_pPageFrame->isChecked() || m_pFigureFrame->isChecked());
}

void CSideOppsettPage::ValidateData()
{
    // In order; the first value that cannot be read keeps it and the later ones as they were.
    if (!ReadInt(m_pFirstPage, m_nFirstPage))
        return;
    // If the left margin cannot be read, the page number and the top and bottom margins are
    // already taken, while the left and right margins and the pen width keep their old values.
    for (int i = 0; i < 4; ++i)
        if (!ReadFloat(m_pMargins[i], m_margins[i]))
            return;
    ReadFloat(m_pPenWidth, m_fPenWidth);
}

// Repeats the steps of an activation after the info has been changed under the visible page. The
// other pages need no call, since they load when they are activated.
void CSideOppsettPage::reloadFromInfo()
{
    LoadFromInfo();
    ExchangeToControls();
    ShowData();
}

// The order matters: controls go into the page's members first, then the members into the info.
// Reversed, the info would get the values from before the editing.
void CSideOppsettPage::storeThisPage()
{
    ExchangeFromControls();
    ValidateData();
    StoreToInfo();
}

// The standard setup goes into the info and onto the page; the document is not touched until OK.
void CSideOppsettPage::OnLoadDefault()
{
    CProjectIniFile store;
    Info()->LoadFromIni(store);
    reloadFromInfo();
}

void CSideOppsettPage::OnSaveDefault()
{
    // What is on screen is not yet in the info, so it is stored first. The other pages were stored
    // when they were left. The standard is saved here and now, and a later Cancel of the sheet
    // does not undo it.
    storeThisPage();
    CProjectIniFile store;
    Info()->StoreToIni(store);
}

QString CSideOppsettPage::askFile(bool save)
{
    // A fileDialog function, when set, takes the place of the real dialog. Either way an empty
    // path means that no file was chosen.
    if (fileDialog)
        return fileDialog(this, save);
    QFileDialog dialog(this, QString(), QString(), qs(KsStringTable::Load(KsOutputText::templateFilter)));
    // The suffix is added to a name typed without one.
    dialog.setDefaultSuffix(qs(KsStringTable::Load(KsOutputText::templateExtension)));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, while opening insists on an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void CSideOppsettPage::OnLoadTemplate()
{
    const QString path = askFile(false);
    // Giving up the dialog leaves both the info and the page as they are.
    if (path.isEmpty())
        return;
    CTovProject project(path.toStdString());
    // A project without a store changes nothing in the info; the page is refreshed from the info
    // in either case.
    if (CProjectIniFile* store = project.GetStore())
        Info()->LoadFromIni(*store);
    reloadFromInfo();
}

void CSideOppsettPage::OnSaveTemplate()
{
    // Stored before the file is asked for, so the info takes the page's values even if the dialog
    // is then cancelled. The document still waits for OK.
    storeThisPage();
    const QString path = askFile(true);
    if (path.isEmpty())
        return;
    CTovProject project(path.toStdString());
    // The store is fetched and dereferenced only after a successful Save; if that fails, nothing
    // is written to it.
    if (project.Save())
        Info()->StoreToIni(*project.GetStore());
}

// First page, last page, header, footer ------------------------------------------------------------

CForsteSidePage::CForsteSidePage() : CSwitchesPage(902, QStringLiteral("Første side"), 0x7FC0)
{
    // The mask 0x7FC0 covers the nine bits from 0x40 to 0x4000 used below. The masks of the five
    // switch pages do not overlap and together make 0x1FFFFFFF, so a new switch needs a bit beyond
    // that and a wider mask on its page.
    auto* layout = new QGridLayout(this);
    layout->addWidget(AddSwitch(23044, "&Firmanavn", 0x40), 0, 0);
    layout->addWidget(AddSwitch(23050, "&Adresse", 0x80), 1, 0);
    QCheckBox* project = AddSwitch(23045, "&Prosjektoverskrift:", 0x100);
    QPlainTextEdit* projectText = AddMultiLineText(23046, AddText(&CKsSideOppsettInfo::firstPageProject));
    QCheckBox* document = AddSwitch(23047, "D&okumentavhengig overskrift:", 0x200);
    QPlainTextEdit* documentText = AddMultiLineText(23049, AddText(&CKsSideOppsettInfo::firstPageDocument));
    layout->addWidget(project, 2, 0);
    layout->addWidget(projectText, 2, 1);
    layout->addWidget(document, 3, 0);
    layout->addWidget(documentText, 3, 1);
    layout->addWidget(AddSwitch(23040, "&Dato", 0x400), 4, 0);
    layout->addWidget(AddSwitch(23048, "&Tid", 0x800), 5, 0);
    QCheckBox* signature = AddSwitch(23042, "&Signatur:", 0x1000);
    QLineEdit* signatureText = AddLineText(23043, AddText(&CKsSideOppsettInfo::signature));
    layout->addWidget(signature, 6, 0);
    layout->addWidget(signatureText, 6, 1);
    layout->addWidget(AddSwitch(23051, "P&rogram-identifikasjon", 0x2000), 7, 0);
    layout->addWidget(AddSwitch(23052, "Do&kument-identifikasjon", 0x4000), 8, 0);
    // Each of the three texts can be edited only while its own box is checked.
    EnableBy(projectText, project);
    EnableBy(documentText, document);
    EnableBy(signatureText, signature);
}

CSisteSidePage::CSisteSidePage() : CSwitchesPage(903, QStringLiteral("Siste side"), 0x8000)
{
    // A single bit, 0x8000, is both the mask and the switch: it turns the closing text on, and the
    // text itself is kept when it is off.
    auto* layout = new QVBoxLayout(this);
    QCheckBox* text = AddSwitch(23137, "&Tekst:", 0x8000);
    QPlainTextEdit* edit = AddMultiLineText(23136, AddText(&CKsSideOppsettInfo::lastPageText));
    layout->addWidget(text);
    layout->addWidget(edit);
    EnableBy(edit, text);
}

CToppTekstPage::CToppTekstPage() : CSwitchesPage(904, QStringLiteral("Topptekst"), 0x1FF0000)
{
    // Nine bits, 0x10000 to 0x1000000, make up the mask 0x1FF0000. The two ruling lines have their
    // own bits and do not depend on the texts being on.
    auto* layout = new QGridLayout(this);
    layout->addWidget(AddSwitch(23065, "&Sidenr", 0x10000), 0, 0);
    layout->addWidget(AddSwitch(23066, "&Dato og tid", 0x20000), 1, 0);
    layout->addWidget(AddSwitch(23058, "&Firmanavn", 0x40000), 2, 0);
    QCheckBox* project = AddSwitch(23059, "&Prosjektoverskrift:", 0x80000);
    QLineEdit* projectText = AddLineText(23060, AddText(&CKsSideOppsettInfo::headerProject));
    QCheckBox* document = AddSwitch(23056, "&Dokumentavhengig overskrift:", 0x100000);
    QLineEdit* documentText = AddLineText(23057, AddText(&CKsSideOppsettInfo::headerDocument));
    layout->addWidget(project, 3, 0);
    layout->addWidget(projectText, 3, 1);
    layout->addWidget(document, 4, 0);
    layout->addWidget(documentText, 4, 1);
    layout->addWidget(AddSwitch(23061, "&Modulnavn og versjon", 0x200000), 5, 0);
    layout->addWidget(AddSwitch(23062, "&Kapitteloverskrift", 0x400000), 6, 0);
    layout->addWidget(AddSwitch(23063, "Horisontal &strek før", 0x800000), 7, 0);
    layout->addWidget(AddSwitch(23064, "Horisontal s&trek etter", 0x1000000), 8, 0);
    EnableBy(projectText, project);
    EnableBy(documentText, document);
}

CBunnTekstPage::CBunnTekstPage() : CSwitchesPage(905, QStringLiteral("Bunntekst"), 0x1E000000)
{
    // The four bits 0x2000000 to 0x10000000 make up the mask 0x1E000000, directly above those of
    // the header page.
    auto* layout = new QGridLayout(this);
    QCheckBox* footer = AddSwitch(23072, "&Bunntekst", 0x2000000);
    QLineEdit* footerText = AddLineText(23073, AddText(&CKsSideOppsettInfo::footerText));
    layout->addWidget(footer, 0, 0);
    layout->addWidget(footerText, 0, 1);
    layout->addWidget(AddSwitch(23074, "Horisontal &strek før", 0x4000000), 1, 0);
    layout->addWidget(AddSwitch(23075, "Horisontal s&trek etter", 0x8000000), 2, 0);
    layout->addWidget(AddSwitch(23076, "Do&kument-identifikasjon", 0x10000000), 3, 0);
    // The empty row below takes the spare height, keeping the controls together at the top.
    layout->setRowStretch(4, 1);
    EnableBy(footerText, footer);
}

// Fonts ------------------------------------------------------------------------------------------

CSkriftPage::CSkriftPage() : CUtskriftPropPage(906, QStringLiteral("Skrift"))
{
    m_pList = new QListWidget(this);
    m_pList->setObjectName("23088");
    // The function runs at each paint and follows the list's current row, so a repaint is enough
    // to show another font.
    m_pSample = new FontSample(this, [this] { return SelectedFont(); });
    QPushButton* edit = button(this, 23090, "&Rediger...");
    QPushButton* colour = button(this, 0, "F&arge...");
    // Replaces the name "0" that the helper made from the missing control number.
    colour->setObjectName("colour");

    auto* frame = new QGroupBox(QStringLiteral("Skrift utseende"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_pSample);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit);
    buttons->addWidget(colour);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, "&Tekst typer:", m_pList));
    layout->addWidget(m_pList);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Choosing the overload without arguments drops the row number the signal carries; the sample
    // looks up the row itself.
    connect(m_pList, &QListWidget::currentRowChanged, m_pSample, qOverload<>(&QWidget::update));
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CSkriftPage::OnEditFont);
    connect(edit, &QPushButton::clicked, this, &CSkriftPage::OnEditFont);
    connect(colour, &QPushButton::clicked, this, &CSkriftPage::OnEditColour);
}

void CSkriftPage::LoadFromInfo()
{
    // Editing works on this copy, so the info sees no change until the page is left.
    m_fonts = Info()->fonts;
}

void CSkriftPage::StoreToInfo()
{
    std::vector<CKsSideOppsettInfo::Font>& fonts = Info()->fonts;
    // Entries are overwritten in place up to the shorter of the two lists, so the number of fonts
    // in the info never changes here.
    for (std::size_t i = 0; i < fonts.size() && i < m_fonts.size(); ++i)
        fonts[i] = m_fonts[i];
    // Until the next LoadFromInfo the page has no fonts: GetSelected then gives -1, and storing
    // again would copy nothing.
    m_fonts.clear();
}

void CSkriftPage::ShowData()
{
    // The names are added once, on the first showing, so later visits neither double them nor lose
    // the selected row. LoadFromInfo must have run before, because the number of rows comes from
    // m_fonts. Row i takes the string with number idFirstFontName + i, so the font order has to
    // match the string table.
    if (!m_bListFilled) {
        m_bListFilled = true;
        for (std::size_t i = 0; i < m_fonts.size(); ++i)
            m_pList->addItem(qs(KsStringTable::Load(CProjectIniFile::idFirstFontName + static_cast<int>(i))));
        m_pList->setCurrentRow(m_fonts.empty() ? -1 : 0);
    }
    // The row may be the same while the font behind it was reloaded, so the sample is repainted in
    // any case.
    m_pSample->update();
}

// The row is checked against the fonts as well as the list, because the list keeps its rows after
// the fonts have been cleared.
int CSkriftPage::GetSelected() const
{
    const int row = m_pList->currentRow();
    return row >= 0 && row < static_cast<int>(m_fonts.size()) ? row : -1;
}

// The pointer leads into m_fonts and holds until that list is next assigned or cleared, so it is
// meant for immediate use.
const CKsSideOppsettInfo::Font* CSkriftPage::SelectedFont() const
{
    const int row = GetSelected();
    return row >= 0 ? &m_fonts[static_cast<std::size_t>(row)] : nullptr;
}

QFont CSkriftPage::ToQFont(const CKsSideOppsettInfo::Font& font)
{
    QFont q(qs(font.font.faceName.empty() ? std::string("Arial") : font.font.faceName));
    // The point size is in tenths, so 200 is 20 points, and it goes before the height. Without it
    // the height is converted with its sign ignored: 27 pixels give 27 * 72 / 96 = 20.25 points.
    // If both are 0, the font keeps Qt's default size.
    if (font.pointSize > 0)
        q.setPointSizeF(font.pointSize / 10.0);
    else if (font.font.height != 0)
        q.setPointSizeF(std::abs(font.font.height) * 72.0 / fontPixelsPerInch);
    if (font.font.weight > 0)
        q.setWeight(static_cast<QFont::Weight>(std::clamp(font.font.weight, 1, 1000)));
    q.setItalic(font.font.italic != 0);
    q.setUnderline(font.font.underline != 0);
    q.setStrikeOut(font.font.strikeOut != 0);
    return q;
}

// A QFont sized in pixels reports a point size of -1, so its pixel size is converted instead.
void CSkriftPage::FromQFont(const QFont& q, CKsSideOppsettInfo::Font& font)
{
    // The fields a font dialog does not show (character set, quality, family) are kept.
    const double points = q.pointSizeF() > 0 ? q.pointSizeF() : q.pixelSize() * 72.0 / fontPixelsPerInch;
    // Size and height are both set from the same points, so they agree: 20 points give 200 here
    // and -27 below, from 26.67 rounded. The negative sign marks a character height rather than a
    // cell height.
    font.pointSize = static_cast<int>(std::lround(points * 10.0));
    font.font.height = -static_cast<std::int32_t>(std::lround(points * fontPixelsPerInch / 72.0));
    // Width 0 gives the new font its natural proportions instead of the width of the old one.
    font.font.width = 0;
    font.font.weight = q.weight();
    font.font.italic = q.italic() ? 1 : 0;
    font.font.underline = q.underline() ? 1 : 0;
    font.font.strikeOut = q.strikeOut() ? 1 : 0;
    font.font.SetFaceName(q.family().toStdString());
}

void CSkriftPage::OnEditFont()
{
    const int row = GetSelected();
    if (row < 0)
        return;
    CKsSideOppsettInfo::Font& entry = m_fonts[static_cast<std::size_t>(row)];
    QFont font = ToQFont(entry);
    bool ok = false;
    // A fontDialog function, when set, replaces the real dialog; it changes the font in place and
    // returns whether the change is to be kept.
    if (fontDialog) {
        ok = fontDialog(this, font);
    } else {
        font = QFontDialog::getFont(&ok, font, this);
    }
    // On cancel the entry is not written at all, so even the rounding of a conversion there and
    // back cannot alter it.
    if (!ok)
        return;
    FromQFont(font, entry);
    m_pSample->update();
}

void CSkriftPage::OnEditColour()
{
    const int row = GetSelected();
    if (row < 0)
        return;
    CKsSideOppsettInfo::Font& entry = m_fonts[static_cast<std::size_t>(row)];
    const KsColorRef c = entry.colour;
    QColor colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    bool ok = false;
    if (colourDialog) {
        ok = colourDialog(this, colour);
    } else {
        const QColor chosen = QColorDialog::getColor(colour, this);
        // Qt reports a cancelled colour dialog by an invalid colour.
        ok = chosen.isValid();
        colour = chosen;
    }
    if (!ok)
        return;
    // Packs the colour with red lowest, the reverse of the unpacking above: red 255, green 128,
    // blue 0 becomes 0x80FF. Transparency is not kept.
    entry.colour = static_cast<KsColorRef>(colour.red()) | static_cast<KsColorRef>(colour.green()) << 8 |
                   static_cast<KsColorRef>(colour.blue()) << 16;
    m_pSample->update();
}

// Blank lines ------------------------------------------------------------------------------------

CBlankeLinjerPage::CBlankeLinjerPage() : CUtskriftPropPage(907, QStringLiteral("Blanke linjer"))
{
    m_pList = new QListWidget(this);
    m_pList->setObjectName("23104");
    // The limits 0 to 99 also make sure that a count fits the 16 bits it is stored in.
    m_pCount = AddNumberEdit(23105, "%i", 0, 99, 2);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label(this, "&Tekst typer:", m_pList), 0, 0);
    layout->addWidget(m_pList, 1, 0);
    auto* count = new QHBoxLayout;
    count->addWidget(label(this, "&Antall blanke linjer:", m_pCount->GetWidget()));
    count->addWidget(m_pCount->GetWidget());
    count->addStretch();
    layout->addLayout(count, 2, 0);
    // Moving to another row goes through showCount, which first saves the count typed for the row
    // being left.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) { showCount(row); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { m_pCount->GetWidget()->setFocus(); });
}

void CBlankeLinjerPage::LoadFromInfo()
{
    m_counts = Info()->blankLines;
}

void CBlankeLinjerPage::StoreToInfo()
{
    std::vector<std::uint16_t>& counts = Info()->blankLines;
    // As with the fonts, the shorter list sets the end and the info keeps its number of entries.
    for (std::size_t i = 0; i < counts.size() && i < m_counts.size(); ++i)
        counts[i] = m_counts[i];
    m_counts.clear();
}

void CBlankeLinjerPage::ShowData()
{
    if (!m_bListFilled) {
        m_bListFilled = true;
        // Signals are held back while the rows are added, since a change of current row would call
        // showCount in the middle of filling.
        const bool blocked = m_pList->blockSignals(true);
        for (std::size_t i = 0; i < m_counts.size(); ++i)
            m_pList->addItem(qs(KsStringTable::Load(CProjectIniFile::idFirstBlankLineName + static_cast<int>(i))));
        m_pList->blockSignals(blocked);
    }
    // Each showing starts again at the first entry, unlike the font page, which keeps its row. The
    // signal is held back because showCount is called by hand below.
    const bool blocked = m_pList->blockSignals(true);
    m_pList->setCurrentRow(m_counts.empty() ? -1 : 0);
    m_pList->blockSignals(blocked);
    // Text still in the edit belongs to an earlier showing. With no entry marked as shown, the
    // commit inside showCount skips it and cannot overwrite a freshly loaded count.
    m_nShown = -1;
    showCount(m_pList->currentRow());
}

void CBlankeLinjerPage::showCount(int entry)
{
    // A count still being typed belongs to the entry it was typed for.
    commitCount();
    // Must follow the commit, which uses the old m_nShown. With counts 1 and 2, typing 5 in row 0
    // and clicking row 1 first stores 5 for row 0, then shows 2.
    m_nShown = entry >= 0 && entry < static_cast<int>(m_counts.size()) ? entry : -1;
    if (m_nShown >= 0)
        m_pCount->SetValue(m_counts[static_cast<std::size_t>(m_nShown)]);
    else
        m_pCount->GetWidget()->clear();
    // Filling the edit is not a change by the user; just what is typed from here on should be
    // committed.
    m_pCount->SetModified(false);
}

void CBlankeLinjerPage::commitCount()
{
    if (m_nShown < 0 || !m_pCount->IsModified())
        return;
    // Cleared before reading, so that an unreadable text is reported once: a further commit
    // without new typing returns at once. The entry then keeps its old count.
    m_pCount->SetModified(false);
    int value = 0;
    if (ReadInt(m_pCount, value))
        m_counts[static_cast<std::size_t>(m_nShown)] = static_cast<std::uint16_t>(value);
}

std::intptr_t CBlankeLinjerPage::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The edit loses the focus after a change: its value becomes the shown entry's count.
    if (message == KsViewMsg::checkControl && reinterpret_cast<KsViewSink*>(lParam) == static_cast<KsViewSink*>(m_pCount)) {
        commitCount();
        return 0;
    }
    return CUtskriftPropPage::OnViewMessage(message, wParam, lParam);
}

// Sheet ------------------------------------------------------------------------------------------

CSideOppsettSheet::CSideOppsettSheet(QWidget* parent)
    : CKsPropertySheet(qs(KsStringTable::Load(KsOutputText::pageSetupCaption)), std::make_unique<CKsSideOppsettInfo>(), parent)
{
    setObjectName("CSideOppsettSheet");
}

void CSideOppsettSheet::AddPages(bool load)
{
    // The info is attached, and loaded if asked for, before there is a page to read it. The order
    // of the calls below is the order of the tabs.
    CKsPropertySheet::AddPages(load);
    AddPage(new CSideOppsettPage);
    AddPage(new CForsteSidePage);
    AddPage(new CSisteSidePage);
    AddPage(new CToppTekstPage);
    AddPage(new CBunnTekstPage);
    AddPage(new CSkriftPage);
    AddPage(new CBlankeLinjerPage);
}

bool CSideOppsettSheet::Edit(CTovDocument* document, QWidget* parent)
{
    // Without a document no dialog opens, and the result is the same as for Cancel.
    if (!document)
        return false;
    CSideOppsettSheet sheet(parent);
    // The document must be set before AddPages, which with true loads the info from it.
    sheet.SetDocument(document);
    sheet.AddPages(true);
    return sheet.exec() == QDialog::Accepted;
}
