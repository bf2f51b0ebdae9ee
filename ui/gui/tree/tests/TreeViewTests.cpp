// The document tree on real widgets (offscreen), over a small document: a list of named
// records under the document's item. The model is checked by QAbstractItemModelTester in every
// test. Leaves build/screenshots/tree.png.

#include "KjoringRecord.h"
#include "KsArchive.h"
#include "KsClipboard.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewRegistry.h"
#include "TreeViewEx.h"
#include "KsDesktopClipboard.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum : int { fieldName = 1, fieldLength = 2 };
constexpr int nameColumn = 0;
constexpr int lengthColumn = 1;
constexpr int listId = 100;

int RowsFormat()
{
    return KsClipboard::RegisterFormat("KsTreeTestRows");
}

// The binding that writes and reads the rows of the clipboard: name and length.
void SetRowColumns(CKsSpreadInfo& rows, CKsDataSource* source)
{
    rows.SetMainSource(source);
    rows.SetColumn(nameColumn, fieldName, -1, nullptr);
    rows.SetColumn(lengthColumn, fieldLength, -1, nullptr);
}

void SetUpView(CKsChangeView* view, int image, const char* form)
{
    view->AddClipboardFormat(RowsFormat());
    view->SetImage(image);
    view->SetFormViewClass(KsViewClass{form}, 0);
}

// A member: a name (its caption) and a length.
class CBeamRec : public CKsRecord {
    KS_DECLARE_SERIAL(CBeamRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        AddStringField(pDX, &m_name, fieldName, 0);
        AddIntField(pDX, &m_length, fieldLength, 0);
    }
    CTovTreeNode* CreateTreeNode(int) override { return new CTovListItemNode; }
    CKsChangeView* GetChangeView(int index, bool existingOnly) override
    {
        const bool had = CKsRecord::GetChangeView(index, true) != nullptr;
        CKsChangeView* view = CKsRecord::GetChangeView(index, existingOnly);
        if (view && !had)
            SetUpView(view, 8, "CBeamView");
        return view;
    }
    bool IsCopyable() override { return true; }
    bool IsCuttable() override { return true; }
    KsDataObject* CreateClipboardData() override
    {
        CKsSpreadInfo rows;
        SetRowColumns(rows, this);
        KsArchive ar;
        rows.WriteRows(ar);
        auto* data = new KsDataObject;
        data->SetData(RowsFormat(), ar.GetBytes());
        return data;
    }
    int GetDataStatus(CKsChangeView*) override { return status; }
    // A name may not begin with "!".
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination*, int id) override
    {
        return !(id == fieldName && (flags & KsChange::checkBefore) &&
                 static_cast<std::string*>(value)->rfind('!', 0) == 0);
    }

    std::string m_name;
    std::int32_t m_length = 0;
    int status = 0;
};
KS_IMPLEMENT_SERIAL(CBeamRec, CKsRecord, 510)

// The members: pasted rows are appended, read through the rows binding.
class CBeamList : public CKsRecordList {
public:
    CTovTreeNode* CreateTreeNode(int) override { return new CTovListNode; }
    CKsChangeView* GetChangeView(int index, bool existingOnly) override
    {
        const bool had = CKsRecordList::GetChangeView(index, true) != nullptr;
        CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
        if (view && !had)
            SetUpView(view, 5, "CBeamListView");
        return view;
    }
    bool IsCopyable() override { return true; }
    bool CanPaste(CKsChangeView*) override { return true; }
    void Paste(KsDataObject* data) override
    {
        const std::string* block = data ? data->GetData(RowsFormat()) : nullptr;
        if (!block)
            return;
        CKsSpreadInfo rows;
        SetRowColumns(rows, this);
        KsArchive ar(*block, "");
        rows.ReadRowsAppend(ar);
    }
};

class CBeamRoot : public CKjoringRecord {
    KS_DECLARE_SERIAL(CBeamRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override
    {
        CKjoringRecord::CreateSubLists();
        AddChildList(&m_list);
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        return list == &m_list ? new CBeamRec : CKjoringRecord::CreateListRecord(list, typeValue, fieldId);
    }
    CKsRecordList** GetListRef(int id) override { return id == listId ? &m_pList : CKjoringRecord::GetListRef(id); }
    int GetListId(CKsRecordList* list) override
    {
        return list == &m_list ? listId : CKjoringRecord::GetListId(list);
    }
    CKsChangeView* GetChangeView(int index, bool existingOnly) override
    {
        const bool had = CKjoringRecord::GetChangeView(index, true) != nullptr;
        CKsChangeView* view = CKjoringRecord::GetChangeView(index, existingOnly);
        if (view && !had)
            view->SetImage(2);
        return view;
    }
    CBeamList m_list;
    CKsRecordList* m_pList = &m_list;
};
KS_IMPLEMENT_SERIAL(CBeamRoot, CKjoringRecord, 510)

// A document with its members, and its tree: the document's item, the list's, one per member.
struct BeamDocument {
    explicit BeamDocument(std::vector<std::string> names)
    {
        root = new CBeamRoot;
        doc.SetRootRecord(root);
        root->CreateSubLists();
        for (const std::string& name : names) {
            auto* beam = static_cast<CBeamRec*>(CKsRecordList::GetAt(root->m_list.AddTail(nullptr)));
            beam->m_name = name;
            beam->m_length = 1000 * static_cast<int>(name.size());
        }
    }
    CBeamRec* Beam(int i) { return static_cast<CBeamRec*>(root->m_list.GetRecord(i)); }
    // The list's rows as the clipboard writes them.
    std::string Bytes()
    {
        CKsSpreadInfo rows;
        SetRowColumns(rows, &root->m_list);
        KsArchive ar;
        rows.WriteRows(ar);
        return ar.GetBytes();
    }
    CTovDocument doc;
    CBeamRoot* root = nullptr;
};

// A frame that shows the tree's selected text as its title.
class TitleFrame : public KsTreeFrame {
public:
    explicit TitleFrame(CTreeViewEx* tree) : m_pTree(tree) {}
    void ShowFormView(const KsViewClass& viewClass, unsigned, bool force, int) override
    {
        forms.push_back(viewClass.name + (force ? "!" : ""));
    }
    int ShowGraphicView(const KsViewClass&, unsigned, bool) override { return 1; }
    void ShowObject(CKsChangeView* view) override { shown.push_back(view); }
    std::vector<CKsChangeView*> shown;
    void RefreshTitle() override { m_pTree->GetSelectedItemText(title); }
    std::string title;
    std::vector<std::string> forms;

private:
    CTreeViewEx* m_pTree;
};

std::vector<QIcon> ImageList()
{
    // Three per kind (status, normal, selected): the document, the list, a member.
    const QColor colours[] = {Qt::red, Qt::gray, Qt::darkBlue, Qt::red, Qt::darkYellow, Qt::yellow,
                              Qt::red, Qt::darkGreen, Qt::green};
    std::vector<QIcon> icons;
    for (const QColor& colour : colours) {
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        icons.emplace_back(pixmap);
    }
    return icons;
}

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override { messageScope = std::make_unique<KsScopedMessageSink>(&messages); }
    void TearDown() override
    {
        testers.clear();
        views.clear();
        documents.clear();
        messageScope.reset();
    }
    // The documents outlive the trees that show them.
    BeamDocument& Doc(std::vector<std::string> names)
    {
        documents.push_back(std::make_unique<BeamDocument>(std::move(names)));
        return *documents.back();
    }

    // A shown tree of the document, built as the document's tree builder does.
    CTreeViewEx* Show(BeamDocument& d)
    {
        auto view = std::make_unique<CTreeViewEx>();
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            view->GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        view->SetDocument(&d.doc);
        view->SetImageList(ImageList());
        auto frame = std::make_unique<TitleFrame>(view.get());
        view->SetFrame(frame.get());
        CKsChangeView* top = d.root->GetChangeView(0, false);
        top->SetOwnsChildren(true);
        d.doc.SetTreeRoot(top);
        const KsTreeItem topItem = KsInsertTreeItem(view.get(), "Bjelke", 1, 2, top, 0);
        CKsChangeView* listView = d.root->m_list.GetChangeView(0, false);
        top->InsertChild(listView, nullptr);
        const KsTreeItem listItem = KsInsertTreeItem(view.get(), "Staver", 4, 5, listView, topItem);
        auto* node = static_cast<CTovListNode*>(view->GetItemNode(listItem));
        node->CreateListSpreadInfo(d.root, &d.root->m_list);
        node->SetListCaptionColumn(fieldName, nameColumn);
        node->InsertChildItems(0, true, 0, 3);
        view->RefreshAllImages();
        view->expandAll();
        view->resize(260, 200);
        view->show();
        frames.push_back(std::move(frame));
        views.push_back(std::move(view));
        return views.back().get();
    }
    TitleFrame* Frame(int i = 0) { return frames[i].get(); }
    static KsTreeItem ListItem(CTreeViewEx* view) { return view->GetChildItem(view->GetRootItem()); }
    static KsTreeItem Member(CTreeViewEx* view, int i)
    {
        KsTreeItem item = view->GetChildItem(ListItem(view));
        while (i-- > 0)
            item = view->GetNextSiblingItem(item);
        return item;
    }
    static std::vector<std::string> Labels(CTreeViewEx* view)
    {
        std::vector<std::string> labels;
        for (KsTreeItem item = view->GetChildItem(ListItem(view)); item; item = view->GetNextSiblingItem(item))
            labels.push_back(view->GetItemText(item));
        return labels;
    }
    static void Settle() { QTest::qWait(20); }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> messageScope;
    std::vector<std::unique_ptr<BeamDocument>> documents;
    std::vector<std::unique_ptr<TitleFrame>> frames;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    std::vector<std::unique_ptr<CTreeViewEx>> views;
};

} // namespace

TEST_F(TreeViewTest, ALabelEditRenamesTheRecordAsOneUndoableActionAndAnEmptyOneChangesNothing)
{
    BeamDocument& d = Doc({"Bjelke 1", "Bjelke 2"});
    CTreeViewEx* view = Show(d);
    EXPECT_FALSE(view->EditLabel(view->GetRootItem())) << "the document's item has no label to edit";
    view->SelectItem(Member(view, 0));
    EXPECT_EQ(Frame()->forms, (std::vector<std::string>{"CBeamView!"})) << "the first object gets new views";
    EXPECT_EQ(Frame()->shown, (std::vector<CKsChangeView*>{d.Beam(0)->GetChangeView(0, true)}));
    ASSERT_TRUE(view->EditLabel(Member(view, 0)));
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Takbjelke");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();

    EXPECT_EQ(d.Beam(0)->m_name, "Takbjelke");
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"Takbjelke", "Bjelke 2"}));
    EXPECT_EQ(Frame()->title, "Staver: Takbjelke");
    CKsUndoList* undo = d.doc.GetUndoList();
    EXPECT_EQ(undo->GetUndoCount(), 1);
    EXPECT_EQ(undo->GetUndoNameId(), 27446);
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(view->grab().save(QString(KS_SCREENSHOT_DIR) + "/tree.png"));

    d.doc.OnEditUndo();
    EXPECT_EQ(d.Beam(0)->m_name, "Bjelke 1");
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"Bjelke 1", "Bjelke 2"}));

    view->OnEndLabelEdit(Member(view, 1), "!Bjelke");
    EXPECT_EQ(d.Beam(1)->m_name, "Bjelke 2");
    EXPECT_EQ(view->GetItemText(Member(view, 1)), "Bjelke 2") << "the label comes only from the data";

    view->OnEndLabelEdit(Member(view, 1), "");
    EXPECT_EQ(d.Beam(1)->m_name, "Bjelke 2");
    EXPECT_EQ(undo->GetUndoCount(), 0) << "neither a refused nor an empty label leaves an action";
}

TEST_F(TreeViewTest, ACaptionChangedThroughATableRelabelsTheItemAndTheSelectedOnesTitle)
{
    BeamDocument& d = Doc({"A", "B"});
    CTreeViewEx* view = Show(d);
    CKsSpreadInfo table;
    SetRowColumns(table, &d.root->m_list);
    table.SetCellText("B2", 0x13800, nullptr, nameColumn, 1);
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"A", "B2"}));
    EXPECT_EQ(Frame()->title, "");
    view->SelectItem(Member(view, 1));
    EXPECT_EQ(Frame()->title, "Staver: B2");
    table.SetCellText("B3", 0x13800, nullptr, nameColumn, 1);
    EXPECT_EQ(Frame()->title, "Staver: B3");
    EXPECT_EQ(view->GetItemText(Member(view, 1)), "B3");
}

TEST_F(TreeViewTest, RemovingTheSelectedRecordSelectsTheListFirst)
{
    BeamDocument& d = Doc({"A", "B", "C"});
    CTreeViewEx* view = Show(d);
    view->SelectItem(Member(view, 1));
    Frame()->forms.clear();
    d.root->m_list.RemoveAtIndex(1);
    EXPECT_EQ(view->GetSelectedItem(), ListItem(view));
    EXPECT_EQ(Frame()->forms, (std::vector<std::string>{"CBeamListView"}));
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"A", "C"}));
}

TEST_F(TreeViewTest, CutAndPasteAreOneActionEach)
{
    BeamDocument& d = Doc({"A", "B"});
    CTreeViewEx* view = Show(d);
    CKsUndoList* undo = d.doc.GetUndoList();
    view->SelectItem(Member(view, 0));
    ASSERT_TRUE(view->CanCut());
    view->OnEditCut();
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"B"}));
    EXPECT_EQ(undo->GetUndoCount(), 1);
    EXPECT_EQ(undo->GetUndoNameId(), 27458);

    ASSERT_TRUE(view->CanPaste());
    view->OnEditPaste();
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(d.Beam(1)->m_length, 1000);
    EXPECT_EQ(undo->GetUndoCount(), 2);
    EXPECT_EQ(undo->GetUndoNameId(), 27455);
    EXPECT_EQ(view->GetBulkDepth(), 0);

    d.doc.OnEditUndo();
    d.doc.OnEditUndo();
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TreeViewTest, ADropFromTheSameDocumentIsRefusedAndIntoAnotherPastesAsOneAction)
{
    BeamDocument& one = Doc({"A"});
    BeamDocument& two = Doc({"X"});
    CTreeViewEx* first = Show(one);
    CTreeViewEx* second = Show(two);
    std::unique_ptr<KsDataObject> data(one.Beam(0)->CreateClipboardData());
    std::unique_ptr<QMimeData> mime(KsClipboardMime::ToMime(*data));

    CTreeViewEx::SetDragDocument(&one.doc);  // as the drag from the first tree sets it
    QDragEnterEvent own(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first->viewport(), &own);
    EXPECT_FALSE(own.isAccepted());

    QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(second->viewport(), &other);
    EXPECT_TRUE(other.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(second->viewport(), &drop);
    CTreeViewEx::SetDragDocument(nullptr);

    EXPECT_EQ(Labels(second), (std::vector<std::string>{"X", "A"}));
    EXPECT_EQ(two.doc.GetUndoList()->GetUndoCount(), 1);
    EXPECT_EQ(two.doc.GetUndoList()->GetUndoNameId(), 27455);
    EXPECT_EQ(Labels(first), (std::vector<std::string>{"A"}));
    EXPECT_EQ(one.doc.GetUndoList()->GetUndoCount(), 0);
}

TEST_F(TreeViewTest, NoImageChangesDuringACalculationThenOneRefresh)
{
    BeamDocument& d = Doc({"A"});
    CTreeViewEx* view = Show(d);
    int image = 0, selected = 0;
    view->GetItemImage(Member(view, 0), image, selected);
    EXPECT_EQ(image, 7);
    EXPECT_EQ(selected, 8);
    const int refreshes = view->GetImageRefreshCount();

    d.doc.SendToAllViews(KsViewMsg::calcBegins, 0, 0);
    d.Beam(0)->status = 1;
    d.doc.SendToAllViews(KsViewMsg::refresh, 1, 0);
    d.doc.SendToAllViews(KsViewMsg::bulkChangeBegins, 0, 0);
    d.doc.SendToAllViews(KsViewMsg::bulkChangeEnded, 0, 0);
    view->GetItemImage(Member(view, 0), image, selected);
    EXPECT_EQ(image, 7) << "no image changes while the calculation runs";
    EXPECT_EQ(view->GetImageRefreshCount(), refreshes);

    d.doc.SendToAllViews(KsViewMsg::calcEnded, 0, 0);
    view->GetItemImage(Member(view, 0), image, selected);
    EXPECT_EQ(image, 6) << "the status image";
    EXPECT_EQ(view->GetImageRefreshCount(), refreshes + 1);
}

TEST_F(TreeViewTest, ATruncatedClipboardBlockShowsThePasteMessageAndChangesNothing)
{
    BeamDocument& d = Doc({"A", "B"});
    CTreeViewEx* view = Show(d);
    std::unique_ptr<KsDataObject> data(d.Beam(0)->CreateClipboardData());
    const std::string whole = *data->GetData(RowsFormat());
    KsDataObject truncated;
    truncated.SetData(RowsFormat(), whole.substr(0, whole.size() - 3));
    QApplication::clipboard()->setMimeData(KsClipboardMime::ToMime(truncated));
    const std::string before = d.Bytes();

    view->SelectItem(ListItem(view));
    view->OnEditPaste();

    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Dette gikk til @&* @@£$!");
    EXPECT_EQ(d.Bytes(), before);
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(d.doc.GetUndoList()->GetUndoCount(), 0);
    EXPECT_EQ(d.doc.GetUndoList()->GetCurrentAction(), nullptr) << "the action is closed";
    EXPECT_EQ(view->GetBulkDepth(), 0) << "the bulk change is closed";
}

TEST_F(TreeViewTest, AnUnselectableListPassesTheSelectionOnUnlessItsTargetWentMeanwhile)
{
    BeamDocument& d = Doc({"A", "B"});
    CTreeViewEx* view = Show(d);
    d.root->m_list.GetChangeView(0, true)->SetFormViewFlags(CKsChangeView::formUnselectable, true);
    view->SelectItem(view->GetRootItem());
    view->SelectItem(ListItem(view));
    EXPECT_EQ(view->GetSelectedItem(), view->GetRootItem()) << "refused at once";
    Settle();
    EXPECT_EQ(view->GetSelectedItem(), Member(view, 0)) << "the posted redirect";

    view->SelectItem(view->GetRootItem());
    view->SelectItem(ListItem(view));
    d.root->m_list.RemoveAtIndex(0);  // the redirect's target goes before the post arrives
    Settle();
    EXPECT_EQ(view->GetSelectedItem(), view->GetRootItem());
}

TEST_F(TreeViewTest, TheDialogTreeAnswersTheInputCheckWithZeroWhenEveryNodeStored)
{
    BeamDocument& d = Doc({"A"});
    CTreeCtrlEx tree;
    QAbstractItemModelTester tester(tree.GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    CKsSpreadInfo dialog;
    SetRowColumns(dialog, d.Beam(0));
    const KsTreeItem item = KsInsertTreeItem(&tree, "", 0, 0, nullptr, 0);
    tree.GetItemNode(item)->BindToField(&dialog, nameColumn, 0);
    tree.OnViewMessage(KsViewMsg::showDataAgain, 0, 0);
    EXPECT_EQ(tree.GetItemText(item), "A");
    tree.SetItemText(item, "Ny");
    EXPECT_EQ(tree.OnViewMessage(KsViewMsg::checkInput, 0, 0), 0);
    EXPECT_EQ(d.Beam(0)->m_name, "Ny");
}

TEST_F(TreeViewTest, AHeldDownArrowKeyMovesTheSelectionTwiceUntilItIsReallyReleased)
{
    BeamDocument& d = Doc({"A", "B", "C", "D", "E"});
    CTreeViewEx* view = Show(d);
    view->setFocus();
    view->SelectItem(Member(view, 0));
    auto press = [&](bool repeat) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(view, &down);
    };
    auto release = [&](bool repeat) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(view, &up);
    };
    press(false);
    for (int i = 0; i < 4; ++i) {
        release(true);  // the auto-repeat's releases do not end the key
        press(true);
    }
    EXPECT_EQ(view->GetSelectedItem(), Member(view, 2));
    release(false);
    press(false);
    EXPECT_EQ(view->GetSelectedItem(), Member(view, 3));
}

TEST_F(TreeViewTest, ViewClassesAreMadeByTheirRegisteredNames)
{
    KsViewRegistry::Register("CBeamView", [](QWidget* parent) {
        auto* label = new QLineEdit(parent);
        label->setObjectName("CBeamView");
        return label;
    });
    QWidget parent;
    QWidget* made = KsViewRegistry::Create(KsViewClass{"CBeamView"}, &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), "CBeamView");
    EXPECT_EQ(made->parent(), &parent);
    EXPECT_EQ(KsViewRegistry::Create(KsViewClass{"CUnknownView"}, &parent), nullptr);
    EXPECT_EQ(KsViewRegistry::Create(KsViewClass{}, &parent), nullptr);
}

namespace {
class MenuTree : public CTreeViewEx {
public:
    bool LoadContextMenu(QMenu* menu) override
    {
        menu->addAction("Klipp &ut\tCtrl+X");
        menu->addAction("&Kopier\tCtrl+C");
        return true;
    }
};
}

TEST_F(TreeViewTest, ARightClickOpensTheContextMenuOnlyWithTheFocusAndKeepsTheSelection)
{
    MenuTree tree;
    QAbstractItemModelTester tester(tree.GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const KsTreeItem first = KsInsertTreeItem(&tree, "Første", 0, 0, nullptr, 0);
    const KsTreeItem second = KsInsertTreeItem(&tree, "Andre", 0, 0, nullptr, 0);
    tree.resize(200, 100);
    tree.show();
    tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    tree.SelectItem(first);
    const QPoint onSecond = tree.visualRect(tree.GetModel()->IndexOf(second)).center();

    tree.clearFocus();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, onSecond);
    EXPECT_EQ(tree.GetContextMenu(), nullptr) << "without the focus no menu";

    tree.setFocus();
    ASSERT_TRUE(tree.hasFocus());
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, onSecond);
    ASSERT_NE(tree.GetContextMenu(), nullptr);
    EXPECT_EQ(tree.GetContextMenu()->actions().size(), 2);
    EXPECT_EQ(tree.GetSelectedItem(), first) << "the click does not move the selection";
    tree.GetContextMenu()->close();
}

TEST_F(TreeViewTest, AnItemWithoutAChangeViewEndsThePasteTargetSearchOfItsSiblings)
{
    BeamDocument& d = Doc({"A"});
    CTreeViewEx* view = Show(d);
    std::unique_ptr<KsDataObject> data(d.Beam(0)->CreateClipboardData());
    EXPECT_EQ(view->FindPasteTarget(*data), ListItem(view));
    KsInsertTreeItem(view, "Merknad", 0, 0, nullptr, view->GetRootItem(), view->GetRootItem());
    EXPECT_EQ(view->FindPasteTarget(*data), 0u) << "the plain item before the list ends the search";
    EXPECT_FALSE(view->PasteData(*data));
    EXPECT_EQ(d.root->m_list.GetCount(), 1);
    EXPECT_EQ(view->GetBulkDepth(), 0);
}

TEST(TreeMimeTest, OnlyTheProgramsOwnFormatsComeInFromADrop)
{
    const int rows = RowsFormat();
    KsDataObject data;
    data.SetData(rows, std::string("\x01\x00\x00\x00", 4));
    std::unique_ptr<QMimeData> mime(KsClipboardMime::ToMime(data));
    mime->setData(KsClipboardMime::TypeOf(rows) + "Fremmed", QByteArray("x"));
    mime->setData("text/plain", QByteArray("tekst"));
    std::unique_ptr<KsDataObject> back = KsClipboardMime::FromMime(mime.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFormats(), std::vector<int>{rows});
    EXPECT_EQ(*back->GetData(rows), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(KsClipboard::FindFormat("KsTreeTestRowsFremmed"), 0) << "nothing registered from outside";

    QMimeData foreign;
    foreign.setText("tekst");
    EXPECT_EQ(KsClipboardMime::FromMime(&foreign), nullptr);
}
