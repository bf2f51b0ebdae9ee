/*
 * Draws the design results along a beam as a stack of figures, for one ultimate or fire
 * combination or for the extremes. Selections and calculation messages end in RebuildFigures,
 * which drops the old figures, has BuildFigures make those the current state allows and then sizes
 * the drawing. BuildFigures tests m_nShow, the view's own copy of the document's validity bit, so
 * a changed bit must be stored before the rebuild.
 */
#include "ResultGraphs.h"

#include "CapacityRecords.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsModelIds.h"
#include "KsViewInterfaces.h"
#include "StaalBjelkeKsRec.h"
#include "VertraModel.h"

#include <algorithm>

namespace {
// Shared by every view of this class. While it is empty, CreateMinMaxDialog does nothing.
CStalKBResultGrafView::DialogHook g_dialog;
}

void CStalKBResultGrafView::SetDialogHook(DialogHook hook)
{
    g_dialog = std::move(hook);
}

CStalKBResultGrafView::CStalKBResultGrafView(KsDrawViewHost* host) : CTKombKBSnittGrafView(host) {}

void CStalKBResultGrafView::InitialUpdate()
{
    // Nothing is drawn while the design results are not current, also in a view opened after
    // an input change.
    CTovDocument* document = GetDocument();
    // The mask leaves 8 or 0, the same form OnViewMessage compares with later.
    m_nShow = document ? document->GetCalcState() & designValid : 0;
    m_bInitialised = true;
    RebuildFigures();
}

bool CStalKBResultGrafView::SelectChangeView(CKsChangeView* view)
{
    // A selection may arrive before the first update; m_nShow would then still be 0 and no figure
    // would be built.
    if (!m_bInitialised)
        InitialUpdate();
    CKsDataSource* source = view ? view->GetDataSource() : nullptr;
    // Cleared first, so that the run record, which sets no combination below, gives the extremes.
    SetCombination(nullptr);
    if (auto* combination = dynamic_cast<CKombKBRec*>(source))
        SetCombination(combination);
    else if (auto* capacity = dynamic_cast<CStaalKapStavRec*>(source))
        SetCombination(capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination));
    else if (!dynamic_cast<CStaalBjelkeKsRec*>(source))
        return CTKombKBSnittGrafView::SelectChangeView(view);
    RebuildFigures();
    return true;
}

void CStalKBResultGrafView::CreateFigures()
{
    BuildFigures();
}

void CStalKBResultGrafView::BuildFigures()
{
    CTovDocument* document = GetDocument();
    auto* root = document ? dynamic_cast<CStaalBjelkeKsRec*>(document->GetRootRecord()) : nullptr;
    if (!root || root->GetModelId() != KsVertra::modelDesign || !(m_nShow & designValid))
        return;
    int listId = sectionExtremes;
    int index = 0;
    if (CKsRecord* combination = GetCombination()) {
        const int type = KsModel::CombinationType(combination);
        auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
        index = combinations ? combinations->GetUlsIndex(combination) : -1;
        // A combination of another type, or one without a place in the list, leaves the view empty
        // instead of falling back to the extremes.
        if ((type != KsCalcType::ultimate && type != KsCalcType::fire) || index < 0)
            return;
        listId = sectionResults;
    } else if (!root->HasUlsCombination() && !root->HasFireCombination()) {
        return;
    }
    const auto add = [&](CMinMaxFigure* figure) {
        AddFigure(figure);
        figure->AttachDocument(document);
    };
    add(new CMaxFriKnekkUtnyttFigure(listId, index));
    add(new CMaxBundetKnekkUtnyttFigure(listId, index));
    add(new CMaxVippUtnyttFigure(listId, index));
    add(new CMaxSpennUtnyttFigure(listId, index));
    add(new CMaxvonMisesFigure(listId, index));
}

void CStalKBResultGrafView::RebuildFigures()
{
    RemoveAllFigures();
    m_worldSize = {1000.0f, 0.0f};
    BuildFigures();
    FitFiguresToBeam();
    // The figures are stacked, so the widest one sets the width while the heights add up: five of
    // 50000 by 500 would give 50000 by 2500. Without figures both stay 0 and the drawing size is
    // left alone.
    float width = 0.0f, height = 0.0f;
    for (CKsFigure* figure : GetFigures()) {
        width = std::max(width, figure->GetSizeInView().width);
        height += figure->GetSizeInView().height;
    }
    if (width > 0.0f && height > 0.0f)
        SetDrawingSize(width, height, 1.0f, m_nMapMode);
    FitBeamToWindow();
    if (GetHost())
        GetHost()->Invalidate(true);
}

void CStalKBResultGrafView::CreateMinMaxDialog(CKsTverrElem* section, int spanIndex)
{
    if (!g_dialog)
        return;
    if (CKsRecord* combination = GetCombination())
        g_dialog(section, spanIndex, -1, combination);
    else
        g_dialog(section, spanIndex, 0, nullptr);
}

std::intptr_t CStalKBResultGrafView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Both calculation messages go on to CKsDrawView directly, past the handler of the immediate
    // base class.
    if (message == KsViewMsg::calcEnded) {
        RebuildFigures();
        return CKsDrawView::OnViewMessage(message, wParam, lParam);
    }
    if (message == KsViewMsg::calcStateChanged) {
        // For example, a wParam of 0x10B gives 0x0B after the first mask and 8 after the second.
        // An unchanged bit causes no rebuild.
        const int show = static_cast<int>(wParam & 0xff) & designValid;
        if (show != m_nShow) {
            m_nShow = show;
            BeginRedrawLock();
            RebuildFigures();
            EndRedrawLock();
            if (GetHost()) {
                GetHost()->Invalidate(true);
                GetHost()->UpdateNow();
            }
        }
        return CKsDrawView::OnViewMessage(message, wParam, lParam);
    }
    return CTKombKBSnittGrafView::OnViewMessage(message, wParam, lParam);
}
