// A calculation with its dialog up, as a user meets it: the run stores fields while the window
// system delivers the user's clicks and keys to the dialog's window.

#include "GuiFixture.h"

#include "KjoringRecord.h"
#include "KsCalcDialog.h"
#include "KsCalcGuard.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsIniFile.h"
#include "KsMDIFrameWnd.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "KsWinApp.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>

namespace {
class TestApp : public CTovWinApp {
public:
    TestApp() : CTovWinApp(23, 2, CKsWinApp::fieldPrompts) { SetProgramVersion(623); }
    std::string GetProgramName() const override { return "Vertra"; }
};

CKsCalcDialog* FindCalcDialog()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<CKsCalcDialog*>(top); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// A click on the widget as the window system brings it: posted to the top-level window
// (QWindow) that holds the widget, at the widget's centre in window coordinates.
void PostClick(QWidget* widget)
{
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at = widget->mapTo(top, widget->rect().center());
    const QPointF global = top->mapToGlobal(at);
    QCoreApplication::postEvent(
        window, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        window, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void PostEscape(QWidget* top)
{
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

// A document whose calculation works on a record of its own in the document (a working copy,
// as the program layers' runs have) and stores its field over and over. After its first store the
// user acts on the dialog; the run goes on storing until the events of the act have been
// delivered (a call queued behind them has run), and then ends as finished: a run the act
// cancels ends at a store before that. A run that is cancelled is thrown away.
class LoopDocument : public CTovDocument {
public:
    std::function<void(CKsCalcDialog*)> userActs;
    int stores = 0;
    int afterResult = -1;
    bool userActed = false;
    bool ranPastTheAct = false;

    int RunCalculation() override
    {
        CKsRecordList* list = GetRootRecord()->GetBlankLineList();
        auto* working = static_cast<CBlankeRecord*>(CKsRecordList::GetAt(list->AddTail(nullptr)));
        auto delivered = std::make_shared<bool>(false);
        // Waits as QTRY_* does, only far longer: a run the act never reaches fails the test
        // instead of hanging it.
        QDeadlineTimer giveUp(std::chrono::minutes(2));
        while (!*delivered && !giveUp.hasExpired()) {
            working->SetValue(++stores);
            if (!userActed) {
                userActed = true;
                if (CKsCalcDialog* dialog = FindCalcDialog(); dialog && userActs)
                    userActs(dialog);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [delivered] { *delivered = true; }, Qt::QueuedConnection);
            }
        }
        ranPastTheAct = true;
        SetCalcState(0x6);
        return 0x6;
    }
    void DiscardCalculation() override
    {
        CKsRecordList* list = GetRootRecord()->GetBlankLineList();
        while (list->GetCount() > CKjoringRecord::blankLineCount)
            list->RemoveAtIndex(list->GetCount() - 1);
    }
    void AfterCalculation(int result) override { afterResult = result; }
};

class CalcRunTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        document.reset();
        app.reset();
        g_bCalcCancelled = false;
    }
    // The program started, the cancel setting stored, a new document with its input.
    void Start(int cancelSetting, bool realMessageBoxes)
    {
        if (!realMessageBoxes)
            scope = std::make_unique<KsScopedMessageSink>(&messages);
        KsProgramInfo::Running().moduleId = 23;
        KsProgramInfo::Running().standard = 2;
        app = std::make_unique<TestApp>();
        ASSERT_TRUE(app->Startup({}));
        CAppUserFile user;
        user.WriteInt("Oppsett", "AvbrytBeregning", cancelSetting);
        document = std::make_unique<LoopDocument>();
        auto* root = new CKjoringRecord;
        document->SetRootRecord(root);
        root->CreateSubLists();
        document->OnNewDocument();
        root->SetFieldFloat(25.0f, CKjoringRecord::fieldTopMargin);
        document->SetModifiedFlag(false);
    }
    std::vector<int> BlankLines()
    {
        std::vector<int> values;
        CKsRecordList* list = document->GetRootRecord()->GetBlankLineList();
        for (int i = 0; i < list->GetCount(); ++i)
            values.push_back(static_cast<CBlankeRecord*>(list->GetRecord(i))->GetValue());
        return values;
    }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<LoopDocument> document;
};
}

TEST_F(CalcRunTest, TheUserEndsARunningCalculationThroughTheDialogsWindow)
{
    struct Row {
        const char* name;
        int setting;
        bool realBoxes;
        std::function<void(CKsCalcDialog*)> act;
    };
    const Row rows[] = {
        {"a click on Avbryt", 2, false, [](CKsCalcDialog* dialog) { PostClick(Control<QAbstractButton>(dialog, 2)); }},
        {"Escape with Avbryt shown", 2, false, [](CKsCalcDialog* dialog) { PostEscape(dialog); }},
        // Without the button, Escape asks first; the question is a real message box of the run,
        // answered with a click on "Ja" in its own window.
        {"Escape, then Ja in the question", 1, true,
         [](CKsCalcDialog* dialog) {
             auto* answer = new QTimer(dialog);
             answer->setInterval(10);
             QObject::connect(answer, &QTimer::timeout, [answer] {
                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 if (!box)
                     return;
                 answer->stop();
                 for (QAbstractButton* button : box->buttons())
                     if (button->text() == "Ja")
                         PostClick(button);
             });
             answer->start();
             PostEscape(dialog);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.setting, row.realBoxes);
        const std::vector<int> blankLines = BlankLines();
        ASSERT_EQ(blankLines.size(), std::size_t(CKjoringRecord::blankLineCount));
        document->userActs = row.act;

        EXPECT_EQ(document->OnCalculate(), 0);
        EXPECT_TRUE(document->userActed);
        EXPECT_FALSE(document->ranPastTheAct) << "the run ended at the cancel";
        EXPECT_GT(document->stores, 1);
        EXPECT_EQ(document->afterResult, -1) << "a cancelled run is not reported as failed";
        // Nothing of the cancelled run is left: the input as it was, no result counted valid.
        EXPECT_EQ(document->GetCalcState(), 0);
        EXPECT_EQ(BlankLines(), blankLines);
        EXPECT_EQ(document->GetRootRecord()->GetFieldFloat(CKjoringRecord::fieldTopMargin), 25.0f);
        // The program is back: the main window takes input, the dialog is gone.
        EXPECT_TRUE(app->GetMainFrame()->isEnabled());
        EXPECT_EQ(FindCalcDialog(), nullptr);
        EXPECT_FALSE(document->IsCalculationRunning());
        EXPECT_EQ(g_pCalcProgressWnd, nullptr);
        TearDown();
        scope.reset();
    }
}
