// Numbers typed as the user types them, key by key into the focused widget, under the machine's
// Norwegian and C locales: into a cell of a load table and into a form's edit. A number is stored
// as typed, with a point or a comma, or refused with the program's message; never read ten or a
// thousand times off, nor rounded to the decimals it is shown with.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KsControls.h"
#include "KsCountrySettings.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "KsTableWidget.h"
#include "KsUserInterface.h"
#include "ColumnLayouts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <optional>
#include <string>

namespace {
// The machine's settings of a locale, read as the program reads them at start-up.
class MachineLocale {
public:
    explicit MachineLocale(const char* name)
    {
        if (const char* old = std::getenv("LC_ALL"))
            m_old = old;
        setenv("LC_ALL", name, 1);
        KsCountry().SetSource(nullptr);
        KsCountry().Reload();
    }
    ~MachineLocale()
    {
        if (m_old)
            setenv("LC_ALL", m_old->c_str(), 1);
        else
            unsetenv("LC_ALL");
        KsCountry().Reload();
    }
    MachineLocale(const MachineLocale&) = delete;
    MachineLocale& operator=(const MachineLocale&) = delete;

private:
    std::optional<std::string> m_old;
};

// Whether the machine has the locale; one it lacks is left out of the run.
bool Installed(const char* name)
{
    locale_t probe = newlocale(LC_NUMERIC_MASK, name, locale_t{});
    if (probe)
        freelocale(probe);
    return probe != locale_t{};
}

// Each key to whichever widget has the focus, as the keyboard sends it.
void TypeKeys(const std::string& keys)
{
    for (char key : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
}

// One typed text and what the record then holds: the value, or the old one with a message.
struct TypedCase {
    const char* typed;
    std::optional<float> stored;   // none: refused, the old value kept
    const char* message;           // the start of the message shown; empty when none
};

// Under both locales: a point or a comma marks the decimals, a blank groups thousands (typed in
// C it is refused at the key and the digits stay), letters are refused at the key, and a text
// that is no number gets "Kan ikke konvertere". A table cell and a form field say it of a refused
// key too.
const TypedCase floatCases[] = {
    {"7,5", 7.5f, ""},
    {"7.5", 7.5f, ""},
    {"1 000", 1000.0f, ""},
    {"-5", -5.0f, ""},
    {"1e3", 1000.0f, ""},
    {"12.5.", 12.5f, ""},
    {"abc", std::nullopt, ""},
    {"-", std::nullopt, "Kan ikke konvertere \"-\" til et tall."},
};

const char* const locales[] = {"nb_NO.UTF-8", "C"};

class TypedNumberTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        AddSpans({4000, 4000});
        loadCase = AddLoadCase("G");
        load = AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 2.0f);
        window.resize(700, 300);
        new QHBoxLayout(&window);
    }
    void TearDown() override
    {
        scope.reset();
        BeamTest::TearDown();
    }
    void ShowWindow()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    float Value() const { return load->GetFieldFloat(CEnkLastKsRec::fieldValue); }
    void Reset() { load->ChangeFieldFloat(2.0f, 0, nullptr, CEnkLastKsRec::fieldValue); }
    // The first message shown since the last look; empty when none.
    std::string TakeMessage()
    {
        const std::string text = messages.messages.empty() ? std::string() : messages.messages.front().text;
        messages.messages.clear();
        return text;
    }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CLastKBRec* loadCase = nullptr;
    CKsRecord* load = nullptr;
    CEnkLastKBInfo loads;   // outlives the window's table
    CKsSpreadInfo value;    // and its edit
    QWidget window;
};

void ExpectCase(const TypedCase& c, float value, const std::string& message)
{
    SCOPED_TRACE(c.typed);
    EXPECT_FLOAT_EQ(value, c.stored.value_or(2.0f));
    if (*c.message)
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    else
        EXPECT_EQ(message, "");
}
}

TEST_F(TypedNumberTest, NumbersTypedIntoATableCell)
{
    CEnkLastKBInfo& info = loads;
    info.SetLoadCase(loadCase);
    auto* table = new CKsTableWidget(&window);
    window.layout()->addWidget(table);
    table->SetColumns({"Felt", "q1"});
    table->Control().SetSpreadInfo(&info);
    table->Control().SetColumnBinding(1, 0, 1);
    table->Control().SetColumnBinding(2, 0, 5);
    table->Control().Refresh();
    ShowWindow();
    const QModelIndex q1 = table->model()->index(0, 1);
    auto typeIntoCell = [&](const QModelIndex& cell, const std::string& keys) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(cell).center());
        TypeKeys(keys);
        PressKey(Qt::Key_Return);
    };
    for (const char* locale : locales) {
        if (!Installed(locale))
            continue;
        SCOPED_TRACE(locale);
        MachineLocale numbers(locale);
        for (const TypedCase& typed : floatCases) {
            // A key the cell refuses (a second decimal mark, a letter, a blank where the locale
            // groups with none) leaves the cell's value, and the user reads why: the text as typed
            // is no number.
            const std::string text = typed.typed;
            const bool refusedKey = text == "12.5." || text == "abc" || (text == "1 000" && std::string(locale) == "C");
            const std::string why = "Kan ikke konvertere \"" + text + "\" til et tall.\nUlovlig tegn.";
            const TypedCase c = refusedKey ? TypedCase{typed.typed, std::nullopt, why.c_str()} : typed;
            Reset();
            typeIntoCell(q1, c.typed);
            ExpectCase(c, Value(), TakeMessage());
            if (table->IsEditing()) {
                // Refused: the user is kept in the cell and types a number.
                PressKey(Qt::Key_A, Qt::ControlModifier);
                TypeKeys("2");
                PressKey(Qt::Key_Return);
            }
            EXPECT_FALSE(table->IsEditing()) << c.typed;
        }
        // A decimal number in a whole-number cell (the span's position) is refused, not read as 15.
        CKsRecord* span = load->GetFieldRecord(CEnkLastKsRec::fieldSpan);
        typeIntoCell(table->model()->index(0, 0), "1.5");
        EXPECT_EQ(TakeMessage().rfind("Kan ikke konvertere \"1.5\" til et heltall.", 0), 0u);
        EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), span);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeKeys("2");
        PressKey(Qt::Key_Return);
        EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(1));
        typeIntoCell(table->model()->index(0, 0), "1");

        // Letters never reach a number cell as keys; pasted, they get the message.
        Reset();
        QApplication::clipboard()->setText("abc");
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(q1).center());
        PressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(TakeMessage().rfind("Kan ikke konvertere \"abc\" til et tall.", 0), 0u);
        EXPECT_FLOAT_EQ(Value(), 2.0f);
    }
}

TEST_F(TypedNumberTest, NumbersTypedIntoAFormField)
{
    CKsSpreadInfo& info = value;
    info.SetMainSource(load);
    info.SetColumn(0, CEnkLastKsRec::fieldValue, -1, nullptr);
    auto* field = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    window.layout()->addWidget(field);
    window.layout()->addWidget(next);
    auto* edit = new CKsEdit(field);
    edit->Bind(&info, 0);
    ShowWindow();
    for (const char* locale : locales) {
        if (!Installed(locale))
            continue;
        SCOPED_TRACE(locale);
        MachineLocale numbers(locale);
        for (const TypedCase& typed : floatCases) {
            // A key the field refuses leaves the field's value, and the user reads why, as in a
            // cell: the text as typed is no number.
            const std::string text = typed.typed;
            const bool refusedKey = text == "12.5." || text == "abc" || (text == "1 000" && std::string(locale) == "C");
            const std::string why = "Kan ikke konvertere \"" + text + "\" til et tall.\nUlovlig tegn.";
            const TypedCase c = refusedKey ? TypedCase{typed.typed, std::nullopt, why.c_str()} : typed;
            Reset();
            QTest::mouseClick(field, Qt::LeftButton);
            PressKey(Qt::Key_A, Qt::ControlModifier);
            TypeKeys(c.typed);
            PressKey(Qt::Key_Tab);
            ExpectCase(c, Value(), TakeMessage());
            if (QApplication::focusWidget() == field) {
                // Refused: the focus stays in the field until it holds a number.
                PressKey(Qt::Key_A, Qt::ControlModifier);
                TypeKeys("2");
                PressKey(Qt::Key_Tab);
            }
            EXPECT_EQ(QApplication::focusWidget(), next) << c.typed;
        }
        // Letters never reach the field as keys; pasted, they get the message.
        Reset();
        QApplication::clipboard()->setText("abc");
        QTest::mouseClick(field, Qt::LeftButton);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(TakeMessage().rfind("Kan ikke konvertere \"abc\" til et tall.", 0), 0u);
        PressKey(Qt::Key_Tab);
        EXPECT_FLOAT_EQ(Value(), 2.0f);
    }
}

// More decimals typed than the load's value shows (one): the record holds what was typed, the
// cell and the edit show it with one decimal in the locale's decimal mark. The shown texts are
// printf's "%.1f" of the typed floats (0.125 is exact and rounds to even, 0.15f lies above 0.15).
TEST_F(TypedNumberTest, MoreDecimalsThanShownAreStoredAsTyped)
{
    CEnkLastKBInfo& rows = loads;
    rows.SetLoadCase(loadCase);
    auto* table = new CKsTableWidget(&window);
    window.layout()->addWidget(table);
    table->SetColumns({"Felt", "q1"});
    table->Control().SetSpreadInfo(&rows);
    table->Control().SetColumnBinding(1, 0, 1);
    table->Control().SetColumnBinding(2, 0, 5);
    table->Control().Refresh();
    CKsSpreadInfo& info = value;
    info.SetMainSource(load);
    info.SetColumn(0, CEnkLastKsRec::fieldValue, -1, nullptr);
    auto* field = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    window.layout()->addWidget(field);
    window.layout()->addWidget(next);
    auto* edit = new CKsEdit(field);
    edit->Bind(&info, 0);
    ShowWindow();
    const struct {
        const char* typed;
        const char* shown;   // with a point for the locale's decimal mark
        float stored;
    } cases[] = {
        {"0.125", "0.1", 0.125f}, {"0,125", "0.1", 0.125f}, {"2,125", "2.1", 2.125f},
        {"0.15", "0.2", 0.15f},   {"-1,25", "-1.2", -1.25f}, {"7.5", "7.5", 7.5f},
    };
    const QModelIndex q1 = table->model()->index(0, 1);
    for (const char* locale : locales) {
        if (!Installed(locale))
            continue;
        SCOPED_TRACE(locale);
        MachineLocale numbers(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            std::string shown = c.shown;
            std::replace(shown.begin(), shown.end(), '.', KsCountry().GetDecimalChar());
            Reset();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(q1).center());
            TypeKeys(c.typed);
            PressKey(Qt::Key_Return);
            EXPECT_FLOAT_EQ(Value(), c.stored) << "typed into the cell";
            EXPECT_EQ(table->GetShownText(2, 1), shown);
            Reset();
            QTest::mouseClick(field, Qt::LeftButton);
            PressKey(Qt::Key_A, Qt::ControlModifier);
            TypeKeys(c.typed);
            PressKey(Qt::Key_Tab);
            EXPECT_FLOAT_EQ(Value(), c.stored) << "typed into the edit";
            EXPECT_EQ(field->text().toStdString(), shown);
            EXPECT_EQ(TakeMessage(), "");
        }
    }
}

namespace {
// A message sink that notes what a widget shows at the moment each message box is up.
class ShownWhileAsked : public KsRecordingMessageSink {
public:
    explicit ShownWhileAsked(std::function<std::string()> shown) : m_shown(std::move(shown)) {}
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override
    {
        shownTexts.push_back(m_shown());
        return KsRecordingMessageSink::MessageBox(text, caption, type);
    }
    std::vector<std::string> shownTexts;

private:
    std::function<std::string()> m_shown;
};
}

// A letter typed among digits ("2l0000"): while the message names the typing, the form field and
// the table cell show that typing, not the number the refused key left ("20000"); afterwards
// they show the value kept.
TEST_F(TypedNumberTest, WhileALettersMessageIsUpTheFieldShowsWhatWasTyped)
{
    CEnkLastKBInfo& info = loads;
    info.SetLoadCase(loadCase);
    auto* table = new CKsTableWidget(&window);
    window.layout()->addWidget(table);
    table->SetColumns({"Felt", "q1"});
    table->Control().SetSpreadInfo(&info);
    table->Control().SetColumnBinding(1, 0, 1);
    table->Control().SetColumnBinding(2, 0, 5);
    table->Control().Refresh();
    CKsSpreadInfo& single = value;
    single.SetMainSource(load);
    single.SetColumn(0, CEnkLastKsRec::fieldValue, -1, nullptr);
    auto* field = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    window.layout()->addWidget(field);
    window.layout()->addWidget(next);
    auto* edit = new CKsEdit(field);
    edit->Bind(&single, 0);
    ShowWindow();
    const QModelIndex q1 = table->model()->index(0, 1);
    const struct {
        const char* where;
        std::function<void()> enter;
        Qt::Key leave;
        std::function<std::string()> shown;
    } places[] = {
        {"form field", [&] { QTest::mouseClick(field, Qt::LeftButton); PressKey(Qt::Key_A, Qt::ControlModifier); },
         Qt::Key_Tab, [&] { return field->text().toStdString(); }},
        {"table cell",
         [&] { QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(q1).center()); },
         Qt::Key_Return, [&] { return table->GetCellText(2, 1); }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        Reset();
        const std::string kept = place.shown();
        ShownWhileAsked sink(place.shown);
        KsScopedMessageSink scoped(&sink);
        place.enter();
        TypeKeys("2l0000");
        PressKey(place.leave);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text.rfind("Kan ikke konvertere \"2l0000\" til et tall.", 0), 0u) << sink.messages[0].text;
        EXPECT_EQ(sink.shownTexts[0], "2l0000");
        EXPECT_FLOAT_EQ(Value(), 2.0f);
        EXPECT_EQ(place.shown(), kept) << "the value kept is shown again";
    }
}
