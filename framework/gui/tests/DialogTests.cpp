// The framework's dialogs driven through their real widgets: the limits dialog's reading,
// checks and storing, company data, document information, the calculation dialog's cancel and
// the About dialog's texts and credits gesture.

#include "AboutDialog.h"
#include "DocumentInfoDialog.h"
#include "EndreGrenserDialog.h"
#include "FirmaDataDialog.h"
#include "KsCalcDialog.h"

#include "GuiFixture.h"
#include "TextsWhole.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsIniFile.h"
#include "KsRecord.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

enum LimitsField : int { lfInt = 1, lfFloat = 2, lfText = 3 };

// Ids of the limits dialog: check box, and its edit at id + 1.
enum : int { fixLowerBox = 23120, fixUpperBox = 23122, userLowerBox = 23124, userUpperBox = 23126, defaultBox = 23128 };
enum : int { fixLowerEdit = 23121, fixUpperEdit = 23123, userLowerEdit = 23125, userUpperEdit = 23127, defaultEdit = 23129 };

}

// An int field limited to 0..100 with default 10, a float field limited to 0..50 with default
// 1.5, and a text field.
class CLimitsRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CLimitsRecord)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        using namespace KsField;
        CKsRecord::DescribeFields(pDX);
        AddIntField(pDX, &m_int, lfInt, fixedLower | fixedUpper | hasDefault, 0, "%i", 10, 0, 100);
        AddFloatField(pDX, &m_float, lfFloat, fixedLower | fixedUpper | hasDefault, 0, "%.2f", 1.5f, 0.0f, 50.0f);
        AddStringField(pDX, &m_text, lfText, 0);
    }
    std::int32_t m_int = 0;
    float m_float = 0;
    std::string m_text;
};
KS_IMPLEMENT_SERIAL(CLimitsRecord, CKsRecord, 1)

namespace {

constexpr unsigned declaredFlags = KsField::fixedLower | KsField::fixedUpper | KsField::hasDefault;

// Shows a dialog as the user gets it: visible and active, so that focus moves are real.
void ShowActive(QWidget* dialog)
{
    dialog->show();
    dialog->activateWindow();
    QApplication::processEvents();
}

template <class T>
T* Require(QWidget* dialog, int id)
{
    T* control = Control<T>(dialog, id);
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

std::string Text(QWidget* dialog, int id)
{
    if (auto* label = Control<QLabel>(dialog, id))
        return label->text().toStdString();
    if (auto* edit = Control<QLineEdit>(dialog, id))
        return edit->text().toStdString();
    ADD_FAILURE() << "no text control " << id;
    return {};
}

// Checks or clears a box of the limits dialog and types into its edit (nullopt leaves the edit
// as it is).
void Enter(QWidget* dialog, int boxId, bool checked, std::optional<std::string> text)
{
    auto* box = Require<QCheckBox>(dialog, boxId);
    if (box && box->isChecked() != checked)
        box->click();
    if (text)
        Require<QLineEdit>(dialog, boxId + 1)->setText(QString::fromStdString(*text));
}

void Click(QWidget* dialog, int id)
{
    if (auto* button = Require<QAbstractButton>(dialog, id))
        button->click();
    QApplication::processEvents();
}

class DialogTest : public ::testing::Test {
protected:
    KsRecordingMessageSink messages;
    KsScopedMessageSink messageScope{&messages};
};

// The class's descriptors are process-wide: every test starts from the declared limits.
class LimitsDialogTest : public DialogTest {
protected:
    void SetUp() override { ResetLimits(); }
    void ResetLimits()
    {
        CKsColInfo* i = IntInfo();
        i->SetFlags(declaredFlags);
        i->SetFixIntLower(0);
        i->SetFixIntUpper(100);
        i->SetUserIntLower(0);
        i->SetUserIntUpper(0);
        i->SetIntDefault(10);
        CKsColInfo* f = FloatInfo();
        f->SetFlags(declaredFlags);
        f->SetUserFloatLower(0);
        f->SetUserFloatUpper(0);
        f->SetFloatDefault(1.5f);
    }

    CKsColInfo* IntInfo() { return record->GetColInfo(lfInt); }
    CKsColInfo* FloatInfo() { return record->GetColInfo(lfFloat); }

    std::unique_ptr<CEndreGrenserDialog> Open(int fieldId)
    {
        auto dialog = std::make_unique<CEndreGrenserDialog>(nullptr, record.get(), fieldId);
        ShowActive(dialog.get());
        return dialog;
    }

    static std::string SavedLimits(int fieldId)
    {
        CAppUserFile settings;
        return settings.GetString("Grenser:CLimitsRecord", "Felt" + std::to_string(fieldId), 100);
    }

    std::unique_ptr<CLimitsRecord> record = std::make_unique<CLimitsRecord>();
};

TEST_F(LimitsDialogTest, OpensWithDescriptorValuesInFieldFormatAndFixedRowsLocked)
{
    FloatInfo()->SetFlags(declaredFlags | KsField::userUpper);
    FloatInfo()->SetUserFloatUpper(12.5f);
    auto dialog = Open(lfFloat);

    EXPECT_EQ(dialog->windowTitle().toStdString(), "Endre grenser");
    EXPECT_EQ(Text(dialog.get(), fixLowerEdit), "0,00");
    EXPECT_EQ(Text(dialog.get(), fixUpperEdit), "50,00");
    EXPECT_EQ(Text(dialog.get(), userUpperEdit), "12,50");
    EXPECT_EQ(Text(dialog.get(), defaultEdit), "1,50");

    struct Row {
        int box;
        const char* label;
        bool checked, boxEnabled, editEnabled;
    };
    const Row rows[] = {
        {fixLowerBox, "Fast nedre grense:", true, false, false},
        {fixUpperBox, "Fast øvre grense:", true, false, false},
        {userLowerBox, "Brukerstyrt nedre grense:", false, true, false},
        {userUpperBox, "Brukerstyrt øvre grense:", true, true, true},
        {defaultBox, "Defaultverdi:", true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto* box = Require<QCheckBox>(dialog.get(), row.box);
        auto* edit = Require<QLineEdit>(dialog.get(), row.box + 1);
        ASSERT_TRUE(box && edit);
        EXPECT_EQ(box->text().toStdString(), row.label);
        EXPECT_EQ(box->isChecked(), row.checked);
        EXPECT_EQ(box->isEnabled(), row.boxEnabled);
        EXPECT_EQ(edit->isEnabled(), row.editEnabled);
    }

    // A user edit follows its box both ways.
    Click(dialog.get(), userLowerBox);
    EXPECT_TRUE(Require<QLineEdit>(dialog.get(), userLowerEdit)->isEnabled());
    Click(dialog.get(), userUpperBox);
    EXPECT_FALSE(Require<QLineEdit>(dialog.get(), userUpperEdit)->isEnabled());
}

struct RefusalCase {
    const char* name;
    int fieldId;
    void (*prepare)(CKsColInfo*);   // the descriptor before the dialog opens, or null
    void (*enter)(QWidget*);        // the user's entries
    std::string message;
    int focusId;                    // 0: the field at fault is locked and cannot take the focus
};

const RefusalCase refusalCases[] = {
    {"int field, letters", lfInt, nullptr,
     [](QWidget* d) { Enter(d, userLowerBox, true, "abc"); },
     "Kan ikke konvertere \"abc\" til et heltall.", userLowerEdit},
    {"float field, two decimal commas", lfFloat, nullptr,
     [](QWidget* d) { Enter(d, userUpperBox, true, "1,2,5"); },
     "Kan ikke konvertere \"1,2,5\" til et tall.", userUpperEdit},
    {"empty text, reported before a failing check", lfInt, nullptr,
     [](QWidget* d) {
         Enter(d, userUpperBox, true, "500");
         Enter(d, defaultBox, true, "");
     },
     "Kan ikke konvertere \"\" til et heltall.", defaultEdit},
    {"fixed upper below fixed lower", lfInt, [](CKsColInfo* i) { i->SetFixIntUpper(-1); }, nullptr,
     "Fast nedre grense kan ikke være større enn fast øvre grense.", 0},
    {"user upper below user lower", lfInt, nullptr,
     [](QWidget* d) {
         Enter(d, userLowerBox, true, "50");
         Enter(d, userUpperBox, true, "40");
     },
     "Brukerstyrt nedre grense kan ikke være større enn brukerstyrt øvre grense.", userLowerEdit},
    {"user range reversed and below the fixed lower: the user-range check comes first", lfInt, nullptr,
     [](QWidget* d) {
         Enter(d, userLowerBox, true, "-1");
         Enter(d, userUpperBox, true, "-2");
     },
     "Brukerstyrt nedre grense kan ikke være større enn brukerstyrt øvre grense.", userLowerEdit},
    {"user lower below fixed lower", lfInt, nullptr,
     [](QWidget* d) { Enter(d, userLowerBox, true, "-1"); },
     "Brukerstyrt nedre grense kan ikke være mindre enn fast nedre grense.", userLowerEdit},
    {"user upper above fixed upper, comma decimal", lfFloat, nullptr,
     [](QWidget* d) { Enter(d, userUpperBox, true, "50,01"); },
     "Brukerstyrt øvre grense kan ikke være større enn fast øvre grense.", userUpperEdit},
    {"default below fixed lower", lfInt, nullptr,
     [](QWidget* d) { Enter(d, defaultBox, true, "-5"); },
     "Defaultverdi ligger utenfor grensene.", defaultEdit},
    {"default above fixed upper", lfInt, nullptr,
     [](QWidget* d) { Enter(d, defaultBox, true, "101"); },
     "Defaultverdi ligger utenfor grensene.", defaultEdit},
    {"default below user lower", lfInt, nullptr,
     [](QWidget* d) {
         Enter(d, userLowerBox, true, "8");
         Enter(d, defaultBox, true, "7");
     },
     "Defaultverdi ligger utenfor grensene.", defaultEdit},
    {"default above user upper", lfFloat, nullptr,
     [](QWidget* d) {
         Enter(d, userUpperBox, true, "20");
         Enter(d, defaultBox, true, "20,5");
     },
     "Defaultverdi ligger utenfor grensene.", defaultEdit},
};

TEST_F(LimitsDialogTest, RefusesEachBadEntryWithItsMessageAndFocusAndStoresNothing)
{
    for (const RefusalCase& c : refusalCases) {
        SCOPED_TRACE(c.name);
        ResetLimits();
        messages.messages.clear();
        CKsColInfo* info = record->GetColInfo(c.fieldId);
        if (c.prepare)
            c.prepare(info);
        const std::string savedBefore = SavedLimits(c.fieldId);
        std::string limitsBefore;
        info->FormatUserLimits(limitsBefore);

        auto dialog = Open(c.fieldId);
        if (c.enter)
            c.enter(dialog.get());
        if (c.focusId) {
            ASSERT_NE(QApplication::focusWidget(), Control<QWidget>(dialog.get(), c.focusId));
        }
        Click(dialog.get(), 1);

        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].type, KsMb::ok | KsMb::iconError);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        if (c.focusId) {
            EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(dialog.get(), c.focusId));
        }
        std::string limitsAfter;
        info->FormatUserLimits(limitsAfter);
        EXPECT_EQ(limitsAfter, limitsBefore);
        EXPECT_EQ(SavedLimits(c.fieldId), savedBefore);
    }
}

TEST_F(LimitsDialogTest, AcceptsEqualValuesAndSavesTheUserLimits)
{
    struct Case {
        const char* name;
        const char *userLower, *userUpper, *def;
        const char* saved;   // flags, default, user lower, user upper
    };
    const Case cases[] = {
        {"user lower equal to fixed lower, user upper to fixed upper", "0", "100", "20", "31,20,0,100"},
        {"user lower equal to user upper and to the default", "40", "40", "40", "31,40,40,40"},
        {"default on the user upper", "5", "80", "80", "31,80,5,80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLimits();
        messages.messages.clear();
        auto dialog = Open(lfInt);
        Enter(dialog.get(), userLowerBox, true, c.userLower);
        Enter(dialog.get(), userUpperBox, true, c.userUpper);
        Enter(dialog.get(), defaultBox, true, c.def);
        Click(dialog.get(), 1);

        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        CKsColInfo* info = IntInfo();
        EXPECT_EQ(info->GetFlags(), declaredFlags | KsField::userLower | KsField::userUpper);
        EXPECT_EQ(std::to_string(info->GetUserIntLower()), c.userLower);
        EXPECT_EQ(std::to_string(info->GetUserIntUpper()), c.userUpper);
        EXPECT_EQ(std::to_string(info->GetIntDefault()), c.def);
        EXPECT_EQ(info->GetFixIntLower(), 0);
        EXPECT_EQ(info->GetFixIntUpper(), 100);
        EXPECT_EQ(SavedLimits(lfInt), c.saved);
    }
}

TEST_F(LimitsDialogTest, StoresAnUncheckedUserUpperWithoutEnforcingIt)
{
    auto dialog = Open(lfFloat);
    Enter(dialog.get(), userLowerBox, true, "1,25");
    Enter(dialog.get(), userUpperBox, false, "0,5");   // below the user lower and the default
    Enter(dialog.get(), defaultBox, false, "2,5");
    Click(dialog.get(), 1);

    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    CKsColInfo* info = FloatInfo();
    EXPECT_EQ(info->GetUserFloatLower(), 1.25f);
    EXPECT_EQ(info->GetUserFloatUpper(), 0.5f);
    EXPECT_EQ(info->GetFloatDefault(), 2.5f);
    // Default unchecked and user upper off; the fixed bits stay as declared.
    EXPECT_EQ(info->GetFlags(), KsField::fixedLower | KsField::fixedUpper | KsField::userLower);
    EXPECT_EQ(info->GetEffFloatUpper(), 50.0f);
    EXPECT_EQ(info->GetEffFloatLower(), 1.25f);
}

TEST_F(LimitsDialogTest, OkDoesNothingForATextField)
{
    const std::string savedBefore = SavedLimits(lfText);
    auto dialog = Open(lfText);
    Click(dialog.get(), 1);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(SavedLimits(lfText), savedBefore);
}

TEST_F(DialogTest, CompanyDataIsWrittenOnlyAfterOk)
{
    {
        CKlaroIniFile company;
        company.WriteName("Stål og Bjelke AS");
        company.WriteAddress1("Verkstedveien 1");
        company.WriteAddress2("Postboks 7");
        company.WritePostalPlace("7030 Trondheim");
        company.WritePhone("73 00 00 00");
        company.WriteFax("73 00 00 01");
    }
    const int ids[] = {23138, 23139, 23140, 23141, 23142};
    const std::vector<std::string> before = {"Stål og Bjelke AS", "Verkstedveien 1", "7030 Trondheim", "73 00 00 00", "73 00 00 01"};
    const std::vector<std::string> after = {"Øst Stål AS", "Kaia 2", "9008 Tromsø", "77 00 00 00", ""};
    auto read = [] {
        CKlaroIniFile company;
        return std::vector<std::string>{company.GetName(), company.GetAddress1(), company.GetPostalPlace(),
                                        company.GetPhone(), company.GetFax()};
    };

    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Avbryt");
        CFirmaDataDialog dialog;
        ShowActive(&dialog);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Firmaopplysninger");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Text(&dialog, ids[i]), before[i]);
            Require<QLineEdit>(&dialog, ids[i])->setText(QString::fromStdString(after[i]));
        }
        Click(&dialog, ok ? 1 : 2);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(read(), ok ? after : before);
    }
    EXPECT_EQ(CKlaroIniFile().GetAddress2(), "Postboks 7");
}

// A document whose header the test writes.
class HeaderDocument : public CTovDocument {
public:
    void SetHeader(KsTime created, const std::string& createdBy, KsTime saved, const std::string& savedBy)
    {
        m_nModuleId = 22;
        m_nStandard = 2;
        m_nLanguage = 1043;
        m_CreatedTime = created;
        m_strCreatedBy = createdBy;
        m_SavedTime = saved;
        m_strSavedBy = savedBy;
    }
};

TEST_F(DialogTest, DocumentInformationShowsTheHeaderAndOkStoresTheComment)
{
    HeaderDocument doc;
    doc.SetHeader(KsTime::FromLocal(2023, 3, 14, 9, 5), "ABC", KsTime::FromLocal(2024, 11, 2, 16, 45), "XYZ");
    doc.SetComment("Hall 3\r\nTakbjelker");
    std::string created, saved, module;
    FormatDateTime(doc.GetCreatedTime(), "ABC", created);
    FormatDateTime(doc.GetSavedTime(), "XYZ", saved);
    doc.GetModuleName(module);

    struct Case {
        const char* name;
        int button;
        const char* typed;   // null: left as shown
        std::string comment;
        bool modified;
    };
    const Case cases[] = {
        {"Avbryt after editing", 2, "Endret", "Hall 3\r\nTakbjelker", false},
        {"OK without a change", 1, nullptr, "Hall 3\r\nTakbjelker", true},
        {"OK with a new comment", 1, "Hall 4\nSøyler", "Hall 4\r\nSøyler", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetModifiedFlag(false);
        CDocumentInfoDialog dialog(nullptr, &doc);
        ShowActive(&dialog);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Dokument informasjon");
        // Dates in the Norwegian form of the country settings, the language by its name.
        EXPECT_EQ(Text(&dialog, 23225), "14.03.2023 09:05:00 ABC");
        EXPECT_EQ(Text(&dialog, 23226), "02.11.2024 16:45:00 XYZ");
        EXPECT_EQ(Text(&dialog, 23224), module);
        EXPECT_EQ(Text(&dialog, 23227), "Norsk");
        EXPECT_EQ(Text(&dialog, 23228), "EU");
        auto* comment = Require<QPlainTextEdit>(&dialog, 23222);
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->toPlainText().toStdString(), "Hall 3\nTakbjelker");
        if (c.typed)
            comment->setPlainText(QString::fromUtf8(c.typed));
        Click(&dialog, c.button);

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(doc.GetComment(), c.comment);
        EXPECT_EQ(doc.IsModified(), c.modified);
        doc.SetComment("Hall 3\r\nTakbjelker");
    }
    EXPECT_NE(created, saved);
}

class CalcDialogTest : public DialogTest {
protected:
    void SetUp() override { g_bCalcCancelled = false; }
    void TearDown() override { g_bCalcCancelled = false; }
    static void PressEscape(QWidget* dialog)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &press);
        QApplication::processEvents();
    }
};

TEST_F(CalcDialogTest, ShowsProgressAndRunsPendingEvents)
{
    for (bool withCancel : {false, true}) {
        SCOPED_TRACE(withCancel ? "with Cancel" : "without Cancel");
        CKsCalcDialog dialog(nullptr, withCancel);
        ShowActive(&dialog);
        EXPECT_FALSE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle().toStdString(), KsStringTable::Load(57344));
        EXPECT_EQ(Text(&dialog, 23248), "Beregning pågår...");
        auto* cancel = Require<QAbstractButton>(&dialog, 2);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text().toStdString(), "Avbryt");
        EXPECT_EQ(cancel->isVisible(), withCancel);

        KsCalcProgress& progress = dialog;
        progress.SetProgressText("Lasttilfelle 2");
        EXPECT_EQ(Text(&dialog, 23248), "Lasttilfelle 2");
        dialog.SetProgressTextId(27456);
        EXPECT_EQ(Text(&dialog, 23248), "Beregning pågår...");

        bool ran = false;
        QMetaObject::invokeMethod(&dialog, [&ran] { ran = true; }, Qt::QueuedConnection);
        progress.ProcessOneEvent();
        EXPECT_TRUE(ran);
    }
}

// A progress line longer than the box (a combination's long name, after the line break the
// text starts with): the box grows to show it whole, title too, and does not shrink back for a
// shorter line while the run lasts.
TEST_F(CalcDialogTest, ShowsEveryProgressLineWhole)
{
    CKsCalcDialog dialog(nullptr, true);
    ShowActive(&dialog);
    KsCalcProgress& progress = dialog;
    for (const char* line : {"\nBeregner kombinasjon: Ingen dominerende, 1",
                             "\nBeregner kombinasjon: Ingen dominerende B: Kontorer og C: Forsamlingslokaler, 12",
                             "Lasttilfelle 2"}) {
        SCOPED_TRACE(line);
        const int width = dialog.width();
        progress.SetProgressText(line);
        QApplication::processEvents();
        const std::vector<KsCutText> cut = KsCutTexts(&dialog, true);
        EXPECT_TRUE(cut.empty()) << KsDescribe(cut);
        EXPECT_GE(dialog.width(), width);
    }
}

// Every field store of a calculation offers the dialog a chance to let events through; it takes
// it at most once per pump interval, else a run spends its time polling the window system.
TEST_F(CalcDialogTest, LetsEventsThroughAtMostOncePerPumpInterval)
{
    CKsCalcDialog dialog(nullptr, true);
    ShowActive(&dialog);
    KsCalcProgress& progress = dialog;
    int pumps = 0;
    bool queued = false;
    const auto start = std::chrono::steady_clock::now();
    for (int store = 0; store < 200000; ++store) {
        if (!queued) {
            queued = true;
            QMetaObject::invokeMethod(&dialog, [&] { ++pumps, queued = false; }, Qt::QueuedConnection);
        }
        progress.ProcessOneEvent();
    }
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(pumps, 1) << "the first store lets the events through";
    // The interval is read on a clock of a few milliseconds' resolution.
    EXPECT_LE(pumps, elapsedMs / (CKsCalcDialog::pumpInterval.count() - 5) + 2) << elapsedMs << " ms";
    QCoreApplication::processEvents();
}

TEST_F(CalcDialogTest, CancelButtonSetsTheFlagAndHidesWithoutDeleting)
{
    auto* dialog = new CKsCalcDialog(nullptr, true);
    QPointer<CKsCalcDialog> alive(dialog);
    ShowActive(dialog);
    Click(dialog, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(g_bCalcCancelled);
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(dialog->isVisible());
    delete dialog;
}

TEST_F(CalcDialogTest, EscapeWithoutButtonCancelsOnlyAfterYes)
{
    struct Case {
        const char* name;
        int answer;
        bool cancelled;
    };
    const Case cases[] = {
        {"No keeps the calculation running", KsMb::idNo, false},
        {"Yes cancels", KsMb::idYes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bCalcCancelled = false;
        messages.messages.clear();
        messages.answers = {c.answer};
        auto dialog = std::make_unique<CKsCalcDialog>(nullptr, false);
        QPointer<CKsCalcDialog> alive(dialog.get());
        ShowActive(dialog.get());
        PressEscape(dialog.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Datafilen blir korrupt hvis du avbryter beregningen. Du må avslutte "
                                             "programmet uten å lagre. Vil du avbryte?");
        EXPECT_EQ(messages.messages[0].type, KsMb::yesNo | KsMb::iconQuestion);
        EXPECT_EQ(g_bCalcCancelled, c.cancelled);
        EXPECT_EQ(dialog->isVisible(), !c.cancelled);
        EXPECT_FALSE(alive.isNull());
    }
}

class AboutDialogTest : public DialogTest {
protected:
    void TearDown() override { KsStringTable::ClearProgramTexts(); }
};

TEST_F(AboutDialogTest, FillsTheTexts)
{
    KsStringTable::SetProgramText(27020 + 21, "Testprogram");
    const std::string version = std::to_string(KsProgramInfo::Running().version);
    struct Case {
        const char* name;
        bool systemEdition;
        const char* module;
    };
    const Case cases[] = {
        {"ordinary edition", false, "Modul nummer 21"},
        {"system edition", true, "Modul nummer 21, systemversjon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDialog dialog(nullptr, 21, c.systemEdition, {});
        ShowActive(&dialog);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Om " + KsStringTable::Load(57344));
        EXPECT_EQ(Text(&dialog, 23153), KsStringTable::Load(27008));
        EXPECT_EQ(Text(&dialog, 23154), "Testprogram versjon " + version);
        EXPECT_EQ(Text(&dialog, 23155), KsStringTable::Load(27010));
        EXPECT_EQ(Text(&dialog, 23156), c.module);
        EXPECT_EQ(Text(&dialog, 23157), "Norsk");
        EXPECT_EQ(Text(&dialog, 23158), "Eurokode (NS-EN 1990, NS-EN 1993)");
        EXPECT_EQ(Text(&dialog, 23159), KsStringTable::Load(27011));
        EXPECT_NE(Control<QLabel>(&dialog, 23152), nullptr);
        // Its one button closes it, under the prompt that says so (not the standard OK's).
        auto* ok = Control<QAbstractButton>(&dialog, 23160);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text().toStdString(), "OK");
    }
}

TEST_F(AboutDialogTest, CreditsNeedCtrlRightDoubleClickAfterCtrlLeftDoubleClick)
{
    int credits = 0;
    CAboutDialog dialog(nullptr, 21, false, [&credits] { ++credits; });
    ShowActive(&dialog);
    auto doubleClick = [&dialog](Qt::MouseButton button, bool ctrl) {
        const QPointF at(10, 10);
        QMouseEvent event(QEvent::MouseButtonDblClick, at, dialog.mapToGlobal(at), button, button,
                          ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };

    struct Step {
        const char* name;
        Qt::MouseButton button;
        bool ctrl;
        int credits;   // calls so far
    };
    const Step steps[] = {
        {"Ctrl right, not armed", Qt::RightButton, true, 0},
        {"left without Ctrl does not arm", Qt::LeftButton, false, 0},
        {"Ctrl right, still not armed", Qt::RightButton, true, 0},
        {"Ctrl left arms", Qt::LeftButton, true, 0},
        {"Ctrl right opens the credits", Qt::RightButton, true, 1},
        {"second Ctrl right without a new arming", Qt::RightButton, true, 1},
        {"Ctrl left arms again", Qt::LeftButton, true, 1},
        {"right without Ctrl disarms", Qt::RightButton, false, 1},
        {"Ctrl right after the disarming", Qt::RightButton, true, 1},
        {"Ctrl left, twice", Qt::LeftButton, true, 1},
        {"Ctrl left, twice (2)", Qt::LeftButton, true, 1},
        {"Ctrl right", Qt::RightButton, true, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        doubleClick(step.button, step.ctrl);
        EXPECT_EQ(credits, step.credits);
    }
}

TEST_F(DialogTest, DialogCentresOnItsParentWindow)
{
    QWidget parent;
    parent.setGeometry(200, 150, 900, 700);
    parent.show();
    CFirmaDataDialog dialog(&parent);
    ShowActive(&dialog);
    const QPoint offset = dialog.frameGeometry().center() - parent.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4);
}

}
