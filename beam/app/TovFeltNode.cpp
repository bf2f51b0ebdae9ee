/*
 * Shows the spans of a beam as numbered tree children and finds the change view behind a span
 * listed under a combination. Labels are built from the row alone, so an insertion or removal
 * first goes through the base node and then relabels the remaining children.
 */
#include "TovFeltNode.h"

#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "StavKsElem.h"

#include <cstdio>

KS_IMPLEMENT_SERIAL(CTovFeltNode, CTovListNode, 1)

namespace {
constexpr const char* spanLabelFormat = "Feltnummer: %i";
}

std::string CTovFeltNode::SpanLabel(int row)
{
    char text[64];
    // Rows count from 0, labels from 1: row 2 reads "Feltnummer: 3".
    std::snprintf(text, sizeof text, spanLabelFormat, row + 1);
    return text;
}

int CTovFeltNode::GetCaptionText(std::string& text, int, int row)
{
    text = SpanLabel(row);
    return 1;
}

void CTovFeltNode::Renumber()
{
    if (!m_pTree || !m_hItem)
        return;
    // Children without a node or with a negative row keep their text.
    for (KsTreeItem child = m_pTree->GetChildItem(m_hItem); child; child = m_pTree->GetNextSiblingItem(child))
        if (CTovTreeNode* node = m_pTree->GetItemNode(child); node && node->GetRow() >= 0)
            m_pTree->SetItemText(child, SpanLabel(node->GetRow()));
}

int CTovFeltNode::OnRecordInserted(const CKsRecordRow& hint)
{
    // The base goes first, so that Renumber walks the children as they stand after the insertion.
    const int done = CTovListNode::OnRecordInserted(hint);
    Renumber();
    return done;
}

int CTovFeltNode::OnRecordsRemoved(const CKsRecordRange& hint)
{
    const int done = CTovListNode::OnRecordsRemoved(hint);
    Renumber();
    return done;
}

CKsChangeView* CTovFeltNode::GetSourceChangeView(CKsDataSource* source, int treeIndex, bool existingOnly)
{
    if (treeIndex != -1)
        return CTovListNode::GetSourceChangeView(source, treeIndex, existingOnly);
    auto* span = dynamic_cast<CStavKsElem*>(source);
    CKsDataSource* own = m_pSpreadInfo ? m_pSpreadInfo->GetMainSource() : nullptr;
    CKsRecordList* summaries = span ? span->GetList(KsList::spanForces) : nullptr;
    if (!summaries || !own)
        return nullptr;
    // The summary is matched by its record field 0; without a match the answer is null.
    for (int i = 0; i < summaries->GetCount(); ++i)
        if (CKsRecord* summary = summaries->GetRecord(i); summary && summary->GetFieldRecord(0) == own)
            return summary->GetChangeView(1, existingOnly);
    return nullptr;
}
