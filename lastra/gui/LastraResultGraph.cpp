/*
 * Gives the check-result views and graph frame this program's titles, help numbers and dialog.
 * InstallResultGraph registers factories under the class names by which frames and views are
 * created, and sets the handler that opens the values dialog for a point on a graph. That handler
 * and the test hook meet in one file-wide variable, read each time a dialog is opened.
 */
#include "LastraResultGraph.h"

#include "KombinasjonerKBList.h"
#include "KombStlBjRec.h"
#include "KsControls.h"
#include "StalBjelkStavElem.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "KsViewRegistry.h"
#include "LastraDesignViews.h"
#include "StatBjelkKsRec.h"
#include "StatikkObject.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lastra {

namespace {
// Control id, label, field of the section result and unit; the two utilisations have no unit text
// here.
const ::CStlMinMaxDialog::Row rows[] = {
    {CStlMinMaxDialog::idLateral, "Utnyttelse for vipping", 19, ""},
    {CStlMinMaxDialog::idStress, "Spenningsutnyttelse", 9, ""},
    {CStlMinMaxDialog::idVonMises, "vonMises-spenning", 20, "MPa"},
};

std::function<void(CStlMinMaxDialog&)> g_dialogHook;
}  // namespace

std::unique_ptr<CTKombKBSnittGrafView> CStalKBResultGrafFrame::CreateDiagramView()
{
    return std::make_unique<CStalKBResultGrafView>();
}

CStlMinMaxDialog::CStlMinMaxDialog(CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination,
                                   QWidget* parent)
    : ::CStlMinMaxDialog(templateId, {std::begin(rows), std::end(rows)}, section, spanIndex, mode, combination, parent)
{
}

// Views --------------------------------------------------------------------------------------------

namespace {
// The window number is added to the help base, so the summary view's 25 becomes 0x20019. Titles
// are read as UTF-8.
template <class View>
void number(View* view, int windowNumber, const char* title)
{
    view->SetHelpContextId(0x20000 + windowNumber);
    view->setWindowTitle(QString::fromUtf8(title));
}
}  // namespace

CStalStavResView::CStalStavResView(QWidget* parent) : ::CStalStavResView(parent)
{
    number(this, DesignViews::summary, "Kapasitetsutnyttelser");
}

// Selects in the design tree the record behind the active row. Does nothing without a table, an
// active row or a data source.
void CStalStavResView::OnEdit()
{
    CKsTableWidget* table = GetResultTable();
    // The table counts rows from 1 and the source from 0: active row 2 is record 1. A missing
    // table gives -1, which the check below turns away.
    const int row = table ? table->GetActiveRow() - 1 : -1;
    CKsDataSource* rows = m_OwnLayout.GetMainSource();
    if (row < 0 || row >= m_OwnLayout.GetRowCount() || !rows)
        return;
    CKsRecord* member = rows->GetRecord(row);
    auto* steel = dynamic_cast<CStalBjelkStavElem*>(member);
    CKsRecord* combination = GetCombination();
    // With a combination chosen, a steel member leads to its capacity record for that combination;
    // otherwise the member itself is selected. A null capacity record selects nothing.
    CKsRecord* shown = combination && steel ? steel->GetCapacityRecord(combination) : member;
    if (KsRecordSelector* frame = KsFindRecordSelector(this); frame && shown)
        frame->SelectRecordInTree(shown, designTree);
}

CStalStavVippView::CStalStavVippView(QWidget* parent) : ::CStalStavVippView(parent)
{
    number(this, DesignViews::lateralTorsional, "Vippingskontroll");
}

CStalTverrSpennView::CStalTverrSpennView(QWidget* parent) : ::CStalTverrSpennView(parent)
{
    number(this, DesignViews::stresses, "Spenningskontroll");
}

CStalStavPlakneView::CStalStavPlakneView(QWidget* parent) : ::CStalStavPlakneView(parent)
{
    number(this, DesignViews::plateBuckling, "Plateknekkingskontroll");
}

// Each call replaces the previous hook, and a call without an argument clears it. A hook that
// captures local variables must be replaced before they go out of scope.
void InstallResultGraph(std::function<void(CStlMinMaxDialog&)> dialogHook)
{
    g_dialogHook = std::move(dialogHook);
    // The factories return plain pointers; a widget made with a parent is deleted by it, one made
    // with null belongs to the caller.
    KsViewRegistry::Register("CStalStavResView", [](QWidget* parent) { return new CStalStavResView(parent); });
    KsViewRegistry::Register("CStalStavVippView", [](QWidget* parent) { return new CStalStavVippView(parent); });
    KsViewRegistry::Register("CStalTverrSpennView", [](QWidget* parent) { return new CStalTverrSpennView(parent); });
    KsViewRegistry::Register("CStalStavPlakneView", [](QWidget* parent) { return new CStalStavPlakneView(parent); });
    KsViewRegistry::Register("CStalKBResultGrafFrame", [](QWidget* parent) { return new CStalKBResultGrafFrame(parent); });
    ::CStalKBResultGrafView::SetDialogHook([](CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination) {
        // The dialog lives on the stack, so a hook may use it only during the call and must not
        // keep the reference. Without a hook, exec() blocks until the user closes it.
        CStlMinMaxDialog dialog(section, spanIndex, mode, combination);
        if (g_dialogHook) {
            dialog.show();
            g_dialogHook(dialog);
            return;
        }
        dialog.exec();
    });
}

}  // namespace lastra
