#include "TovFeltNode.h"

#include <cstdio>

KS_IMPLEMENT_SERIAL(CTovFeltNode, CTovListNode, 1)

namespace {
constexpr const char* spanLabelFormat = "Feltnummer: %i";
}

std::string CTovFeltNode::SpanLabel(int row)
{
    char text[64];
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
    for (KsTreeItem child = m_pTree->GetChildItem(m_hItem); child; child = m_pTree->GetNextSiblingItem(child))
        if (CTovTreeNode* node = m_pTree->GetItemNode(child); node && node->GetRow() >= 0)
            m_pTree->SetItemText(child, SpanLabel(node->GetRow()));
}

int CTovFeltNode::OnRecordInserted(const CKsRecordRow& hint)
{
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
