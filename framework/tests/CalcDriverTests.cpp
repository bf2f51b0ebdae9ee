#include "FrameworkFixture.h"

#include "KsExceptions.h"
#include "KsProgressHook.h"

#include <stdexcept>

namespace {
// The calculation dialog: counts the events it is given and cancels after a number of them.
class FakeDialog : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        ++events;
        if (cancelAfter > 0 && events >= cancelAfter)
            g_bCalcCancelled = true;
    }
    void SetProgressText(const std::string& text) override { texts.push_back(text); }
    int events = 0;
    int cancelAfter = 0;
    std::vector<std::string> texts;
};

// The program's windows as the calculation command sees them; logs into the shared log.
class FakeHost : public KsCalcHost {
public:
    explicit FakeHost(std::vector<std::string>& log) : m_log(log) {}
    void SetWaitCursor(bool on) override { m_log.push_back(on ? "wait on" : "wait off"); }
    void EnableMainWindow(bool on) override
    {
        m_log.push_back(on ? "enable" : "disable");
        enabled = on;
    }
    KsCalcProgress* CreateCalcDialog(bool withCancel) override
    {
        if (failDialog)
            throw KsMemoryException();
        m_log.push_back(withCancel ? "dialog with cancel" : "dialog");
        return &dialog;
    }
    bool DestroyCalcDialog(KsCalcProgress*) override
    {
        m_log.push_back("dialog gone");
        if (failDestroy)
            throw KsMemoryException();
        return focusInDialog;
    }
    bool enabled = true;
    bool failDialog = false;
    bool failDestroy = false;
    void FocusMainWindow() override { m_log.push_back("focus"); }
    void Beep() override { m_log.push_back("beep"); }
    int GetCancelSetting() override { return setting; }
    FakeDialog dialog;
    int setting = 2;
    bool focusInDialog = true;

private:
    std::vector<std::string>& m_log;
};

class ViewLog : public KsViewSink {
public:
    explicit ViewLog(std::vector<std::string>& log) : m_log(log) {}
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        m_log.push_back(std::to_string(static_cast<unsigned>(message)));
        if (static_cast<unsigned>(message) == throwOn)
            throw KsMemoryException();
        return 0;
    }
    unsigned throwOn = 0;

private:
    std::vector<std::string>& m_log;
};

// A document whose calculation stores a field of each record a number of times and whose
// undo list must stay untouched by it.
class CalcDocument : public CTovDocument {
public:
    explicit CalcDocument(std::vector<std::string>& log) : m_log(log) {}
    bool ShowCalcSettings() override
    {
        m_log.push_back("settings");
        return settingsOk;
    }
    int RunCalculation() override
    {
        m_log.push_back("run");
        suspendedDuring = GetUndoList()->IsSuspended();
        lockedDuring = !GetUndoList()->BeginAction(27446);
        for (int i = 0; i < stores; ++i)
            target->SetFieldInt(i, tfInt);
        if (throwWhat == 1)
            throw KsMemoryException();
        if (throwWhat == 2)
            throw std::runtime_error("not ours");
        if (failQuietly) {
            // A failure the layer reported itself: the state it set is not to be trusted.
            SetCalcState(0x6);
            return 0;
        }
        if (throwWhat == 3)
            target->GetFieldFloat(999);  // a field the record's class does not have
        SetCalcState(0x6);
        return 0x6;
    }
    void AfterCalculation(int result) override
    {
        m_log.push_back("after " + std::to_string(result));
        if (afterThrows)
            throw KsMemoryException();
    }
    void DiscardCalculation() override { m_log.push_back("discard"); }
    int GetWarningId(unsigned bit, int) override { return bit == 1 ? 27400 : bit == 2 ? 27401 : 0; }

    CTestRecord* target = nullptr;
    bool settingsOk = true;
    int stores = 3;
    int throwWhat = 0;
    bool failQuietly = false;
    bool afterThrows = false;
    bool suspendedDuring = false;
    bool lockedDuring = false;

private:
    std::vector<std::string>& m_log;
};

class CalcDriverTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        KsSetCalcHost(&host);
        calc.AddView(&view);
        auto* r = new CTestRoot;
        calc.SetRootRecord(r);
        r->CreateSubLists();
        calc.target = static_cast<CTestRecord*>(CKsRecordList::GetAt(r->m_list.AddTail(nullptr)));
        calc.SetCalcState(0x2);
        log.clear();
    }
    void TearDown() override
    {
        KsSetCalcHost(nullptr);
        calc.RemoveView(&view);
        FrameworkTest::TearDown();
    }
    void ExpectCleanEnd()
    {
        EXPECT_FALSE(calc.IsCalculationRunning());
        EXPECT_EQ(calc.GetUndoList()->m_nSuspendCount, 0);
        EXPECT_EQ(calc.GetUndoList()->m_nLockCount, 0);
        EXPECT_EQ(g_pCalcProgressWnd, nullptr);
        EXPECT_FALSE(g_bCalcCancelled);
    }

    std::vector<std::string> log;
    FakeHost host{log};
    ViewLog view{log};
    CalcDocument calc{log};
};

using Log = std::vector<std::string>;
}

TEST_F(CalcDriverTest, CalculationWithTheCancelDialog)
{
    EXPECT_EQ(calc.OnCalculate(), 0x6);
    // Twice 32790 and 32813 inside the run: the stored input made the state stale (0), then
    // the run set its own (0x6).
    EXPECT_EQ(log, (Log{"settings", "wait on", "32802", "disable", "dialog with cancel", "run", "32790", "32813",
                        "32790", "32813", "dialog gone", "enable", "focus", "32803", "32771", "wait off", "after 6"}));
    EXPECT_EQ(messages.statusTexts, (Log{"Beregning pågår...", "Beregning ferdig!"}));
    EXPECT_EQ(host.dialog.events, 3) << "one event per field store";
    EXPECT_TRUE(calc.suspendedDuring);
    EXPECT_TRUE(calc.lockedDuring) << "no undo action can begin during the calculation";
    EXPECT_FALSE(calc.CanUndo());
    ExpectCleanEnd();
}

TEST_F(CalcDriverTest, DialogSettingsAndDeclinedSettings)
{
    struct Row {
        const char* name;
        int setting;
        bool focus;
        Log expected;
    } rows[] = {
        {"no dialog", 0, true,
         {"settings", "wait on", "32802", "run", "32790", "32813", "32790", "32813", "32803", "32771", "wait off",
          "after 6"}},
        {"dialog without cancel, focus elsewhere", 1, false,
         {"settings", "wait on", "32802", "disable", "dialog", "run", "32790", "32813", "32790", "32813",
          "dialog gone", "enable", "beep", "32803", "32771", "wait off", "after 6"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        calc.SetCalcState(0x2);
        log.clear();
        host.setting = row.setting;
        host.focusInDialog = row.focus;
        EXPECT_EQ(calc.OnCalculate(), 0x6);
        EXPECT_EQ(log, row.expected);
        ExpectCleanEnd();
    }
    log.clear();
    calc.settingsOk = false;
    messages.statusTexts.clear();
    EXPECT_EQ(calc.OnCalculate(), 0);
    EXPECT_EQ(log, Log{"settings"});
    // A run declined before it starts says so: the status of an earlier run does not stand.
    EXPECT_EQ(messages.statusTexts, Log{"Beregningen ble avbrutt."});
    ExpectCleanEnd();
}

TEST_F(CalcDriverTest, CancelAfterSomeStoresEndsTheCommandWithNothingValid)
{
    host.dialog.cancelAfter = 2;
    calc.stores = 5;
    {
        // The run's first store (0) changes the field: only a change makes the state stale.
        KsNotifyChangesOff quiet;
        calc.target->SetFieldInt(-1, tfInt);
    }
    EXPECT_EQ(calc.OnCalculate(), 0);
    EXPECT_EQ(host.dialog.events, 2);
    EXPECT_EQ(calc.target->GetFieldInt(tfInt), 1) << "stores up to the cancel stay made";
    EXPECT_EQ(calc.GetCalcState(), 0) << "nothing half-computed counts as valid";
    // The first store made the state stale; the rest of the run is thrown away once the dialog
    // has gone, before the views hear that the calculation ended.
    // A cancelled run is no failed one: the document is not asked to tell of its outcome.
    EXPECT_EQ(log, (Log{"settings", "wait on", "32802", "disable", "dialog with cancel", "run", "32790", "32813",
                        "dialog gone", "enable", "focus", "discard", "32803", "32771", "wait off"}));
    EXPECT_TRUE(messages.messages.empty()) << "a cancel is silent";
    EXPECT_EQ(messages.statusTexts, (Log{"Beregning pågår...", "Beregningen ble avbrutt."}));
    ExpectCleanEnd();
}

TEST_F(CalcDriverTest, ThrowingCalculationEndsTheCommandCleanly)
{
    struct Row {
        const char* name;
        int setting;
        int throwWhat;
        std::size_t messageCount;
    } rows[] = {
        {"memory, with the dialog: swallowed", 2, 1, 0},
        {"memory, without the dialog: reported", 0, 1, 1},
        {"a field the record does not have, with the dialog", 2, 3, 0},
        {"a field the record does not have, without the dialog", 0, 3, 1},
        {"a foreign exception, without the dialog", 0, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        calc.SetCalcState(0x2);
        log.clear();
        messages.messages.clear();
        messages.statusTexts.clear();
        host.setting = row.setting;
        calc.throwWhat = row.throwWhat;
        EXPECT_EQ(calc.OnCalculate(), 0);
        EXPECT_EQ(calc.GetCalcState(), 0);
        EXPECT_EQ(messages.statusTexts, (Log{"Beregning pågår...", "Beregningen ble ikke fullført."}));
        EXPECT_EQ(messages.messages.size(), row.messageCount);
        EXPECT_NE(std::find(log.begin(), log.end(), "32803"), log.end()) << "views hear the end";
        EXPECT_EQ(log.back(), "after 0");
        ExpectCleanEnd();
    }
    EXPECT_EQ(messages.messages[0].text, "") << "the last row's";
    calc.throwWhat = 1;
    messages.messages.clear();
    calc.OnCalculate();
    EXPECT_EQ(messages.messages[0].text, "Ikke nok minne.");
    calc.throwWhat = 3;
    messages.messages.clear();
    calc.OnCalculate();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Funksjon ikke supportert.");
}

TEST_F(CalcDriverTest, ACalculationThatAnswersZeroIsDiscardedLikeAThrowingOne)
{
    for (int setting : {0, 2}) {
        SCOPED_TRACE(setting);
        calc.SetCalcState(0x2);
        log.clear();
        host.setting = setting;
        calc.failQuietly = true;
        messages.statusTexts.clear();
        EXPECT_EQ(calc.OnCalculate(), 0);
        EXPECT_EQ(calc.GetCalcState(), 0) << "the state the failed run set is not kept";
        EXPECT_EQ(messages.statusTexts, (Log{"Beregning pågår...", "Beregningen ble ikke fullført."}))
            << "a failed run is not reported as finished";
        EXPECT_NE(std::find(log.begin(), log.end(), "discard"), log.end());
        EXPECT_EQ(log.back(), "after 0");
        ExpectCleanEnd();
    }
}

// Whatever throws around the calculation (a view told of its start or end, the dialog, the
// program layer's report of the outcome), the exception leaves the command, and the command
// leaves the program as it found it: not running, the main window taking input, no progress
// window, undo counters balanced, the wait cursor off.
TEST_F(CalcDriverTest, WhateverThrowsTheRunningFlagAndTheMainWindowAreRestored)
{
    struct Row {
        const char* name;
        unsigned viewThrowsOn;
        bool failDialog;
        bool failDestroy;
        bool afterThrows;
    } rows[] = {
        {"a view at the start", 32802, false, false, false},
        {"a view at the end", 32803, false, false, false},
        {"the dialog cannot be made", 0, true, false, false},
        {"the dialog cannot be destroyed", 0, false, true, false},
        {"the report of the outcome", 0, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        view.throwOn = row.viewThrowsOn;
        host.failDialog = row.failDialog;
        host.failDestroy = row.failDestroy;
        calc.afterThrows = row.afterThrows;
        try {
            calc.OnCalculate();
        } catch (const KsMemoryException&) {
        }
        EXPECT_TRUE(host.enabled);
        EXPECT_EQ(std::count(log.begin(), log.end(), "wait on"), std::count(log.begin(), log.end(), "wait off"));
        ExpectCleanEnd();
    }
    view.throwOn = 0;
}

TEST_F(CalcDriverTest, EachWarningIsShownOncePerIndexAndRun)
{
    calc.WarnOnce(1, false, 0);
    calc.WarnOnce(1, false, 0);
    calc.WarnOnce(1, true, 3);
    calc.WarnOnce(2, true, 0);
    calc.WarnOnce(4, false, 0);  // no text for this bit
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].text, "Ja");
    EXPECT_EQ(messages.messages[0].type, unsigned(KsMb::ok | KsMb::iconInformation));
    EXPECT_EQ(messages.messages[1].type, unsigned(KsMb::ok | KsMb::iconError));
    EXPECT_EQ(messages.messages[2].text, "Nei");
    calc.ClearShownWarnings();
    calc.WarnOnce(1, false, 0);
    EXPECT_EQ(messages.messages.size(), 4u) << "a new run shows it again";
    calc.EnableWarnings(false);
    calc.WarnOnce(2, false, 5);
    EXPECT_EQ(messages.messages.size(), 4u);
}

TEST_F(CalcDriverTest, UndoCommandsAndTheirMenuTexts)
{
    EXPECT_EQ(calc.GetUndoMenuText(), "Kan ikke Angre\tCtrl+Z");
    EXPECT_EQ(calc.GetRedoMenuText(), "Kan ikke Gjenopprett\tCtrl+Y");
    calc.GetUndoList()->BeginAction(27446);
    calc.target->ChangeFieldInt(5, 0, nullptr, tfInt);
    calc.GetUndoList()->EndAction();
    EXPECT_EQ(calc.GetUndoMenuText(), "Angre Skrive data\tCtrl+Z");
    log.clear();
    calc.OnEditUndo();
    EXPECT_EQ(calc.target->GetFieldInt(tfInt), 0);
    EXPECT_EQ(log.front(), "32812");
    EXPECT_EQ((Log{log.end() - 3, log.end()}), (Log{"32817", "32813", "32811"}));
    EXPECT_EQ(calc.GetRedoMenuText(), "Gjenopprett Skrive data\tCtrl+Y");
    calc.OnEditRedo();
    EXPECT_EQ(calc.target->GetFieldInt(tfInt), 5);
}

TEST_F(CalcDriverTest, SaveModifiedAsksOnlyForAModifiedDocument)
{
    calc.SetModifiedFlag(false);
    EXPECT_TRUE(calc.SaveModified());
    EXPECT_TRUE(messages.messages.empty());
    calc.SetModifiedFlag(true);
    calc.SetTitle("Bjelke1");
    messages.answers = {KsMb::idCancel, KsMb::idNo};
    EXPECT_FALSE(calc.SaveModified());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Vil du lagre endringene i Bjelke1?");
    EXPECT_TRUE(calc.SaveModified());

    // Yes for a document that has no file yet: Save As asks for one; cancelled there, the
    // document stays open and unsaved.
    int asked = 0;
    bool saved = false;
    KsSetSaveAsHandler([&](CTovDocument& document) {
        ++asked;
        EXPECT_EQ(&document, &calc);
        return saved;
    });
    messages.answers = {KsMb::idYes, KsMb::idYes};
    EXPECT_FALSE(calc.SaveModified());
    saved = true;
    EXPECT_TRUE(calc.SaveModified());
    EXPECT_EQ(asked, 2);
    KsSetSaveAsHandler(nullptr);
}
