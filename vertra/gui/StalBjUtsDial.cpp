#include "StalBjUtsDial.h"

#include "BjelkeDocument.h"
#include "KsModelIds.h"
#include "KsStaalBjelkeTreeCView.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsViewInterfaces.h"
#include "StaalBjelkeKsRec.h"
#include "TreeViewEx.h"

#include <string>

namespace {
std::string Fill(int id, const std::string& value)
{
    std::string text = KsStringTable::Load(id);
    for (const char* mark : {"%s", "%i"})
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}

// The items under a combination: the text and the column of the combination binding.
struct CombinationItem {
    int text;
    int column;
};
constexpr CombinationItem combinationItems[] = {
    {8722, 3},  // "Kurver for utnyttelse"
    {8701, 4},  // "Knekking om svak akse"
    {8702, 5},  // "Knekking om sterk akse"
    {8703, 6},  // "Torsjonsknekking"
    {8704, 8},  // "Vipping"
    {8705, 7},  // "Interaksjon"
    {8706, 9},  // "Plateknekking"
};
}  // namespace

CStalBjUtsDial::CStalBjUtsDial(CBjelkeDocument* document, QWidget* parent)
    : CStaBjeUtsDial(document, parent), m_pDesignDocument(document)
{
    // The program tree's pictures, so that "Utnyttelser" shows the design results' images; the
    // items' check marks are the tree's own check boxes.
    if (CTreeCtrlEx* tree = GetTree())
        tree->SetImageList(CKsStaalBjelkeTreeCView::MakeImages());
}

CStalBjUtsDial::~CStalBjUtsDial()
{
    // The items let go of the design bindings before these go.
    while (KsTreeItem item = GetTree() ? GetTree()->GetRootItem() : 0)
        GetTree()->DeleteItem(item);
}

KsTreeItem CStalBjUtsDial::AddItem(const std::string& text, KsTreeItem parent, CKsSpreadInfo* info, int column, int row,
                                   int image, int selectedImage)
{
    CTreeCtrlEx* tree = GetTree();
    const KsTreeItem item = KsInsertTreeItem(tree, text, image, selectedImage, nullptr, parent);
    tree->SetItemCheck(item, false);
    if (CTovTreeNode* node = tree->GetItemNode(item))
        node->BindToField(info, column, row);
    return item;
}

void CStalBjUtsDial::InitDialogData()
{
    CStaBjeUtsDial::InitDialogData();
    CStaalBjelkeKsRec* root =
        AsStaalBjelkeKsRec(m_pDesignDocument ? m_pDesignDocument->GetRootRecord() : nullptr);
    CTreeCtrlEx* tree = GetTree();
    const KsTreeItem top = tree ? tree->GetRootItem() : 0;
    if (!root || !root->IsDesignModel() || !top)
        return;
    m_DesignInfo.SetOwner(root);
    m_DesignCombinationInfo.SetOwner(root);
    CKsRecordList* members = root->GetList(KsList::spans);
    const int spans = members ? members->GetCount() : 0;
    const KsTreeItem utilisations =
        AddItem(KsStringTable::Load(utilisationsText), top, &m_DesignInfo, 0, 0, 3, 5);
    const int rows = m_DesignCombinationInfo.GetRowCount();
    for (int row = 0; row < rows; ++row) {
        std::int32_t type = -1;
        m_DesignCombinationInfo.GetCellInt(type, 1, row);
        if (type != KsCalcType::ultimate && type != KsCalcType::fire)
            continue;
        std::string name;
        m_DesignCombinationInfo.GetCellText(name, 0, row);
        const KsTreeItem item = AddItem(Fill(combinationText, name), utilisations, &m_DesignCombinationInfo, 2, row);
        for (const CombinationItem& c : combinationItems)
            AddItem(KsStringTable::Load(c.text), item, &m_DesignCombinationInfo, c.column, row);
        for (int n = 1; n <= spans; ++n)
            AddItem(Fill(spanStressesText, std::to_string(n)), item, &m_DesignCombinationInfo,
                    CStalBjKombUtsInfo::firstSpanColumn + n - 1, row);
    }
    KsRefreshTreeFromSource(tree);
    tree->expandAll();
}

void KsRegisterVertraPrintContentDialog()
{
    KsSetPrintContentDialog([](CBjelkeDocument& document, QWidget* parent) {
        CStalBjUtsDial dialog(&document, parent);
        dialog.exec();
    });
}
