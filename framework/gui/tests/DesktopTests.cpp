// The programs on the Linux desktop: each registers its document type for the user at start-up,
// and a document opened from the desktop reaches the program through the entry's command line.

#include "GuiFixture.h"

#include "KjoringRecord.h"
#include "KsDesktopRegistration.h"
#include "KsDocument.h"
#include "KsMDIFrameWnd.h"
#include "KsProgramMain.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsWinApp.h"
#include "MenuClicks.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {
// The arguments of a desktop entry's Exec value, read as the desktop reads it: the value's
// escapes first, then the quoting, '%f' standing for the file.
QStringList ExecArguments(const QString& value, const QString& file)
{
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == QLatin1Char('s') ? QChar(' ') : next == QLatin1Char('t') ? QChar('\t') : next;
        } else {
            unescaped += value[i];
        }
    }
    QStringList arguments;
    QString current;
    bool quoted = false, any = false;
    for (int i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (c == QLatin1Char('%') && i + 1 < unescaped.size()) {
            // Field codes are expanded before the quoting is read.
            const QChar code = unescaped[++i];
            current += code == QLatin1Char('f') ? file : code == QLatin1Char('%') ? QStringLiteral("%") : QString();
            any = true;
        } else if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = any = true;
        } else if (c == QLatin1Char(' ')) {
            if (any)
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        arguments << current;
    return arguments;
}

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-desktop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        savedData = qEnvironmentVariable("XDG_DATA_HOME").toStdString();
        setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        saved = KsProgramInfo::Running();
    }
    void TearDown() override
    {
        app.reset();
        KsStringTable::ClearProgramTexts();
        KsProgramInfo::Running() = saved;
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
        fs::remove_all(dir);
    }
    QString Data() const { return QString::fromStdString(dir + "/data"); }

    std::string dir, savedData;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CTovWinApp> app;
};
}

// Each program's start-up writes its desktop entry and MIME type for the user, and the desktop's
// MIME database learns the type; an entry that says something else is written anew.
TEST_F(DesktopTest, EachProgramRegistersItsDocumentTypeAtStartup)
{
    struct Row {
        int moduleId;
        const char* name;
        const char* extension;
    } rows[] = {{23, "vertra", ".ksn"}, {22, "lastra", ".ksm"}, {21, "snitra", ".ksl"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app = KsMakeFamilyApp(*KsFindFamilyProgram(row.moduleId));
        ASSERT_TRUE(app->Startup({}));
        const QString entryPath = Data() + "/applications/" + row.name + ".desktop";
        const QString entry = Read(entryPath);
        EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
        EXPECT_TRUE(entry.contains("\nType=Application\n"));
        EXPECT_TRUE(entry.contains(QStringLiteral("\nName=") + QString::fromStdString(app->GetProgramName()) + "\n"));
        EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-") + row.name + ";\n"));
        EXPECT_TRUE(entry.contains("\nExec=" + KsDesktopExecLine(QCoreApplication::applicationFilePath()) + "\n"));
        const QString mime = Read(Data() + "/mime/packages/" + row.name + ".xml");
        EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"application/x-") + row.name + "\">"));
        EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*") + row.extension + "\"/>"));
        if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(Data() + "/mime/application/x-" + row.name + ".xml"))
                << "the desktop's MIME database knows the type";
        }

        // A stale entry (the program moved) is written anew at the next start.
        app.reset();
        QFile stale(entryPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("[Desktop Entry]\nExec=/gone/program %f\n");
        stale.close();
        app = KsMakeFamilyApp(*KsFindFamilyProgram(row.moduleId));
        ASSERT_TRUE(app->Startup({}));
        EXPECT_EQ(Read(entryPath), entry);
        app.reset();
        KsStringTable::ClearProgramTexts();
    }
    EXPECT_TRUE(messages.messages.empty());
}

// A document opened from the desktop: the entry's command line with the file put in, blanks and
// all, opens it in the program.
TEST_F(DesktopTest, ADocumentOpenedFromTheDesktopReachesTheProgram)
{
    KsProgramInfo::Running().moduleId = 23;
    KsProgramInfo::Running().standard = 2;
    const std::string path = dir + "/to felt $HOME.ksn";
    {
        CTovDocument d;
        auto* root = new CKjoringRecord;
        d.SetRootRecord(root);
        root->CreateSubLists();
        d.OnNewDocument();
        d.SetComment("fra skrivebordet");
        ASSERT_TRUE(d.OnSaveDocument(path));
    }
    app = KsMakeFamilyApp(*KsFindFamilyProgram(23));
    ASSERT_TRUE(app->Startup({}));
    const QString entry = Read(Data() + "/applications/vertra.desktop");
    const qsizetype at = entry.indexOf("\nExec=");
    ASSERT_GE(at, 0);
    const QString exec = entry.mid(at + 6, entry.indexOf('\n', at + 1) - at - 6);
    const QStringList command = ExecArguments(exec, QString::fromStdString(path));
    ASSERT_EQ(command.size(), 2);
    EXPECT_EQ(command[0], QCoreApplication::applicationFilePath());
    app.reset();

    app = KsMakeFamilyApp(*KsFindFamilyProgram(23));
    ASSERT_TRUE(app->Startup({command[1].toStdString()}));
    CTovDocument* document = app->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetComment(), "fra skrivebordet");
    EXPECT_EQ(document->GetPathName(), path);
}

// The Exec line holds any path the program may lie at as one argument that reads back unchanged;
// a path with a line break gets no entry.
TEST_F(DesktopTest, TheExecLineQuotesThePathOfTheProgram)
{
    for (const char* path : {"/opt/ks/vertra", "/home/ola nordmann/bin/vertra", "/x/\"sitat\"/vertra",
                             "/x/$(rm -rf ~)/`id`/vertra", "/x/back\\slash/vertra", "/x/100%/vertra"}) {
        SCOPED_TRACE(path);
        const QString line = KsDesktopExecLine(QString::fromUtf8(path));
        EXPECT_EQ(ExecArguments(line, "/fil.ksn"), (QStringList{QString::fromUtf8(path), "/fil.ksn"}));
    }
    EXPECT_TRUE(KsDesktopExecLine("/x/linje\nskift/vertra").isEmpty());
    KsDesktopType type{"Vertra", "d", ".ksn", "/x/linje\nskift/vertra"};
    EXPECT_FALSE(KsRegisterDocumentType(type));
    EXPECT_FALSE(QFileInfo::exists(Data() + "/applications/vertra.desktop"));
}

namespace {
// A design document of a program layer: one that offers to be sent by e-mail.
class MailDocument : public CTovDocument {
public:
    bool OffersSendMail() const override { return true; }
};

class MailApp : public CTovWinApp {
public:
    MailApp() : CTovWinApp(23, 2, CKsWinApp::fieldPrompts)
    {
        SetProgramVersion(623);
        AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, [] {
            auto document = std::make_unique<MailDocument>();
            auto* root = new CKjoringRecord;
            document->SetRootRecord(root);
            root->CreateSubLists();
            return std::unique_ptr<CTovDocument>(std::move(document));
        }));
    }
    std::string GetProgramName() const override { return "Vertra"; }
};

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The arguments the stub mail program was started with, one a line, once it has run.
QStringList StubArguments(const std::string& file)
{
    for (int i = 0; i < 500 && !QFileInfo::exists(QString::fromStdString(file)); ++i)
        Wait(10);
    QStringList lines = Read(QString::fromStdString(file)).split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}
}

// "Send med e-post" in the File menu hands the saved document to the desktop's mail program
// (xdg-email --attach, started without a shell): a changed document is saved first, an untitled
// one through Save As; a cancelled Save As sends nothing; without a mail program the program says
// so. A document that offers no mail leaves the command disabled.
TEST_F(DesktopTest, SendByMailHandsTheSavedDocumentToTheMailProgram)
{
    const std::string bin = dir + "/bin", args = dir + "/args";
    fs::create_directories(bin);
    {
        QFile stub(QString::fromStdString(bin + "/xdg-email"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args + ".part'\nmv '" + args +
                    ".part' '" + args + "'\n").c_str());
        stub.close();
        fs::permissions(bin + "/xdg-email", fs::perms::owner_all);
    }
    const std::string savedPath = qEnvironmentVariable("PATH").toStdString();
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    KsProgramInfo::Running().moduleId = 23;
    KsProgramInfo::Running().standard = 2;

    auto* mail = new MailApp;
    app.reset(mail);
    ASSERT_TRUE(app->Startup({}));
    CKsMDIFrameWnd* frame = app->GetMainFrame();
    QAction* send = frame->GetAction(KsMenuCommand::fileSendMail);
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->text(), "Send med e-post");
    QApplication::processEvents();   // the states follow when the program is idle
    EXPECT_FALSE(send->isEnabled()) << "no document";

    // An untitled document: Save As first, then the new file goes as the attachment.
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    CTovDocument* document = app->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(send->isEnabled());
    const std::string named = dir + "/--to felt; rm -rf ~.ksn";
    AnswerFileDialog(named);
    TriggerShown(send);
    EXPECT_EQ(StubArguments(args), (QStringList{"--attach", QString::fromStdString(named)}));
    EXPECT_EQ(document->GetPathName(), named);
    EXPECT_FALSE(document->IsModified());

    // A changed document is saved before it goes.
    fs::remove(args);
    document->SetComment("endret");
    document->SetModifiedFlag(true);
    TriggerShown(send);
    EXPECT_EQ(StubArguments(args), (QStringList{"--attach", QString::fromStdString(named)}));
    EXPECT_FALSE(document->IsModified());

    // A Save As the user cancels sends nothing.
    fs::remove(args);
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    AnswerFileDialog("");
    TriggerShown(send);
    Wait(200);
    EXPECT_FALSE(fs::exists(args));

    // Without a mail program on the desktop: the program's message, and the document stays.
    setenv("PATH", "/nowhere", 1);
    app->OpenDocumentFile(named);
    TriggerShown(send);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("e-postprogram"), std::string::npos);
    EXPECT_TRUE(fs::exists(named));

    // The tool there but no mail program behind it, as on a desktop without one: xdg-email ends
    // with 3 ("a required tool could not be found") or 4 ("the action failed"), and the user is
    // told in the program's words once it has ended.
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    for (const int code : {3, 4}) {
        SCOPED_TRACE(code);
        messages.messages.clear();
        fs::remove(args);
        QFile stub(QString::fromStdString(bin + "/xdg-email"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stub.write(("#!/bin/sh\ntouch '" + args + "'\nexit " + std::to_string(code) + "\n").c_str());
        stub.close();
        TriggerShown(send);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !messages.messages.empty(); }, 5000));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Fant ikke skrivebordets e-postprogram (xdg-email).\nDokumentet ble ikke sendt.");
        EXPECT_TRUE(fs::exists(args)) << "the tool was asked";
    }
    setenv("PATH", savedPath.c_str(), 1);
}
