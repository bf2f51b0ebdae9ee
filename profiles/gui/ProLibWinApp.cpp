/*
 * Supplies the window side of the profile library: dialogs, the handling of document frames, the
 * clipboard formats and the profile menu. The frame functions share one lookup that collects the
 * child windows showing a given document, and they do nothing when there is no main window. The
 * menu holds two sets of commands: the application's go to the core, while the table's go to
 * whichever table is active when the command is run. One handler on the menu's aboutToShow signal
 * brings every state and text up to date, and other code refreshes the menu by emitting the same
 * signal.
 */
#include "ProLibWinApp.h"

#include "KsClipboard.h"
#include "KsStringTable.h"
#include "ProfileLibraryRoot.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString fileDialog(QWidget* parent, bool save, const std::string& filter)
{
    return KsAskFileName(parent, save, QString(), QString::fromStdString(filter));
}

// Dialog 312 "Velg tabelltype": the chosen radio button, -1 when cancelled.
int chooseTableType(QWidget* parent)
{
    // The position in this list is the button's id and so the function's answer: choosing
    // "Rør-profiler" returns 2. The order must therefore match what the callers take the number to
    // mean.
    static const char* const texts[KsTableTypeChoice::radioCount] = {
        "Symmetriske I-profiler", "Usymmetriske I-profiler", "Rør-profiler", "HUP-profiler", "U-profiler",
        "L-profiler", "Doble L-profiler", "T-profiler", "Hatte-profiler", "Generelle profiler",
    };
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dialog312"));
    dialog.setWindowTitle(QStringLiteral("Velg tabelltype"));
    // Wide enough that the title bar shows the whole title beside its buttons; the buttons keep
    // their own width, so a click beside a button's text chooses nothing.
    dialog.setMinimumWidth(320);
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QButtonGroup(&dialog);
    for (int i = 0; i < KsTableTypeChoice::radioCount; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(texts[i]), &dialog);
        radio->setObjectName(QStringLiteral("radio%1").arg(i));
        group->addButton(radio, i);
        layout->addWidget(radio, 0, Qt::AlignLeft);
    }
    // With one button checked from the start, OK has a choice to return, and -1 is left to mean
    // cancelled.
    group->button(0)->setChecked(true);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return group->checkedId();
}

// Returns a list of its own, so a caller may delete or hide frames while walking it. It is empty
// without a main window, which is why callers may use the main window once they have found a
// frame.
std::vector<CKsMDIChildWnd*> framesOf(CTovWinApp& app, CTovDocument* document)
{
    std::vector<CKsMDIChildWnd*> frames;
    if (CKsMDIFrameWnd* main = app.GetMainFrame())
        for (QMdiSubWindow* window : main->GetMdiArea()->subWindowList())
            if (auto* frame = dynamic_cast<CKsMDIChildWnd*>(window); frame && frame->GetDocument() == document)
                frames.push_back(frame);
    return frames;
}

CKsStalProfilDoc* activeTable(CTovWinApp& app)
{
    // Null when there is no main window, no active child frame, or the active frame shows
    // something other than a profile table.
    CKsMDIFrameWnd* main = app.GetMainFrame();
    CKsMDIChildWnd* frame = main ? main->GetActiveChildFrame() : nullptr;
    return frame ? dynamic_cast<CKsStalProfilDoc*>(frame->GetDocument()) : nullptr;
}
}

std::string KsProLibGui::AskOpenFile(QWidget* parent, const std::string& filter)
{
    return fileDialog(parent, false, filter).toStdString();
}

void KsProLibGui::HideFrames(CTovWinApp& app, CTovDocument* document, bool hide)
{
    // The area's window list holds hidden windows too, so the same lookup finds the frames again
    // when they are to be shown.
    for (CKsMDIChildWnd* frame : framesOf(app, document)) {
        frame->setEnabled(!hide);
        frame->setVisible(!hide);
    }
}

void KsProLibGui::ActivateFrames(CTovWinApp& app, CTovDocument* document)
{
    std::vector<CKsMDIChildWnd*> frames = framesOf(app, document);
    // Only the first frame is considered. A hidden one is left alone, so activating does not undo
    // HideFrames.
    if (!frames.empty() && frames.front()->isVisible())
        app.GetMainFrame()->GetMdiArea()->setActiveSubWindow(frames.front());
}

void KsProLibGui::BringToFront(CTovWinApp& app, CTovDocument* design)
{
    CKsMDIFrameWnd* main = app.GetMainFrame();
    QMdiSubWindow* active = main ? main->GetMdiArea()->activeSubWindow() : nullptr;
    // A visible active window keeps its place. The search goes on when there is no active window
    // as well as when the active one is hidden.
    if (active && active->isVisible())
        return;
    std::vector<CKsMDIChildWnd*> frames = framesOf(app, design);
    // The main window needs no test of its own here: without it the list of frames is empty.
    if (!frames.empty() && frames.front()->isVisible())
        main->GetMdiArea()->setActiveSubWindow(frames.front());
}

void KsProLibGui::DestroyFrames(CTovWinApp& app, CTovDocument* document)
{
    // Deleting a frame also takes it out of the area's window list; the loop runs over the
    // separate copy and is not disturbed. A deleted widget gets no close event, so nothing is
    // asked.
    for (CKsMDIChildWnd* frame : framesOf(app, document))
        delete frame;
}

std::array<int, 20> KsProLibGui::RegisterClipboardFormats()
{
    static const char* const shapes[10] = {"I", "Usymm. I", "ROR", "HUP", "U", "L", "DobbL", "T", "HATTE", "GENERELL"};
    std::array<int, 20> formats{};
    for (int i = 0; i < 10; ++i) {
        const std::string name = std::string("TOVW ZediVid ") + shapes[i] + "-profil";
        // Each shape takes two neighbouring places, the table format at the even index and the
        // single profile at the odd one. ROR, with i = 2, lands at 4 and 5.
        formats[2 * i] = KsClipboard::RegisterFormat(name + "tabell");
        formats[2 * i + 1] = KsClipboard::RegisterFormat(name);
    }
    return formats;
}

QMenu* KsProLibGui::AddProfileMenu(CKsMDIFrameWnd* frame, CTovWinApp& app, CKsProLibAppCore& core)
{
    using C = CKsProLibAppCore;
    using D = CKsProLibProfilDoc;
    QMenu* menu = frame->AddLayerMenu(QStringLiteral("&Profil"));
    menu->setObjectName(QStringLiteral("profileMenu"));
    auto command = [&](int id, const char* text, std::function<void()> run) {
        return frame->AddLayerCommand(menu, id, QString::fromUtf8(text), std::move(run));
    };
    // The id is copied into the action, but the core is held by reference, so it must live as long
    // as the menu can run commands.
    auto run = [&core](int id) { return [&core, id] { core.OnCommand(id); }; };
    std::vector<std::pair<int, QAction*>> own;
    own.emplace_back(C::cmdNewTable, command(C::cmdNewTable, "&Ny", run(C::cmdNewTable)));
    own.emplace_back(C::cmdOpenTable, command(C::cmdOpenTable, "&Åpne...", run(C::cmdOpenTable)));
    own.emplace_back(C::cmdOpenText, command(C::cmdOpenText, "Åpne AS&CII...", run(C::cmdOpenText)));
    QAction* show = command(C::cmdShowTables, "&Profiltabeller", run(C::cmdShowTables));
    show->setCheckable(true);
    own.emplace_back(C::cmdShowTables, show);

    // The active table's own commands, while a table window is the active one.
    menu->addSeparator();
    std::vector<std::pair<int, QAction*>> table;
    auto tableCommand = [&](int id, const char* text, std::function<void(CKsStalProfilDoc*)> act) {
        // The table is looked up when the command runs, not when the menu is built, so one action
        // serves whichever table is active. With none active it does nothing.
        QAction* action = command(id, text, [&app, act] {
            if (CKsStalProfilDoc* document = activeTable(app))
                act(document);
        });
        table.emplace_back(id, action);
        return action;
    };
    tableCommand(D::cmdClose, "&Lukk", [&app](CKsStalProfilDoc* d) { app.OnFileClose(d); });
    tableCommand(D::cmdSave, "&Lagre", [&app](CKsStalProfilDoc* d) { app.OnFileSave(d); });
    tableCommand(D::cmdSaveAs, "Lagre &som...", [&app](CKsStalProfilDoc* d) { app.OnFileSaveAs(d); });
    tableCommand(D::cmdSaveText, "Lagre som ASC&II...", [&app, &core](CKsStalProfilDoc* d) {
        const std::string path = fileDialog(app.GetMainFrame(), true, core.GetTextFileFilter()).toStdString();
        // An empty path means the dialog was cancelled, and nothing is written.
        if (!path.empty())
            d->SaveText(path);
    });
    tableCommand(D::cmdReadText, "&Les inn ASCII i denne...", [](CKsStalProfilDoc* d) { d->ReadText(); });
    tableCommand(D::cmdEditing, "Tillat e&ditering", [](CKsStalProfilDoc* d) { d->ToggleEditing(); })->setCheckable(true);
    tableCommand(D::cmdNewTable, "Ny profil&liste", [](CKsStalProfilDoc* d) { d->NewTable(false); });

    // The design documents' commands.
    menu->addSeparator();
    own.emplace_back(C::cmdNewBuiltUpProfile, command(C::cmdNewBuiltUpProfile, "Nytt &oppsveist profil", run(C::cmdNewBuiltUpProfile)));
    own.emplace_back(C::cmdOpenBuiltUpTable, command(C::cmdOpenBuiltUpTable, "&Åpne eksisterende profiler", run(C::cmdOpenBuiltUpTable)));
    menu->addSeparator();
    std::vector<QAction*> recent;
    // The ids are consecutive, so the place in the list of recent actions is also the index passed
    // to RecentBuiltUpMenuText. The actions join the application's own list as well, which gives
    // them their enabled state.
    for (int id = C::cmdRecentBuiltUpFirst; id <= C::cmdRecentBuiltUpLast; ++id) {
        recent.push_back(command(id, "Siste profil", run(id)));
        own.emplace_back(id, recent.back());
    }

    // The three lists are locals and are copied into the handler, which outlives this function.
    // The application and the core are held by reference.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&app, &core, own, table, recent] {
        for (const auto& [id, action] : own) {
            action->setEnabled(core.IsCommandEnabled(id));
            action->setChecked(core.IsCommandChecked(id));
        }
        CKsStalProfilDoc* document = activeTable(app);
        for (const auto& [id, action] : table) {
            action->setVisible(document != nullptr);
            // Close is enabled for an active table without asking it; the other commands depend on
            // the document's answer. Without an active table the whole group is both hidden and
            // disabled.
            action->setEnabled(document && (id == CKsProLibProfilDoc::cmdClose || document->IsCommandEnabled(id)));
            action->setChecked(document && document->IsCommandChecked(id));
        }
        for (std::size_t i = 0; i < recent.size(); ++i) {
            const std::string text = core.RecentBuiltUpMenuText(static_cast<int>(i));
            recent[i]->setText(QString::fromStdString(text));
            // The first entry stays in the menu under its default text when there is nothing
            // recent, while later empty entries disappear.
            recent[i]->setVisible(!text.empty() || i == 0);
            if (text.empty() && i == 0)
                recent[i]->setText(QStringLiteral("Siste profil"));
        }
    });
    // The states are right before the menu is first opened too (a shortcut may ask).
    emit menu->aboutToShow();
    return menu;
}

void KsProLibGui::UpdateProfileMenu(QMenu* menu)
{
    // Runs the handler that AddProfileMenu connected, so a refresh from outside and a normal
    // opening give the same states.
    if (menu)
        emit menu->aboutToShow();
}

int KsProLibGui::ChooseTableType(QWidget* parent) { return chooseTableType(parent); }
