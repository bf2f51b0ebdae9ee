/*
 * Supplies the choices and rules of the load and support dialogs, apart from any window code. The
 * load functions are pure rules on a kind and its values. SupportDialog works on the selected node
 * records: Initial and ColumnChoices fill the dialog, Controls tells which fields apply to a kind,
 * and Ok checks the limits and then stores everything as one undo action. The first node supplies
 * the values shown, while a chosen kind goes to all selected nodes.
 */
#include "LastraInput.h"

#include "GeometryTables.h"
#include "KnuteOpplKBElem.h"
#include "KsColInfo.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "SoylOpplKsElem.h"

#include <algorithm>

namespace lastra {

// The kind is the stored number, not the position in the list: there is no kind 2, so position 2
// holds kind 3. SupportDialog::Store refuses a kind that is not listed here.
const std::vector<KindText>& SupportKinds()
{
    static const std::vector<KindText> kinds = {
        {0, "Utkrager"}, {1, "Fri"}, {3, "Søyle under"}, {4, "Søyle over"}, {5, "Søyle under/over"}, {6, "Innspent"},
    };
    return kinds;
}

const std::vector<KindText>& LoadKinds()
{
    static const std::vector<KindText> kinds = {
        {0, "Jevn last"}, {1, "Punktlast"}, {2, "Momentlast"}, {3, "Trapeslast"},
    };
    return kinds;
}

const std::vector<int>& GraphicToolBar()
{
    static const std::vector<int> commands = {
        2016, 26071, 26072, 26073, 0, 2017, 2018, 2019, 2020, 2021, 2022, 0, 2023, 0, 2028, 2029, 2030, 2031, 0, 0, 0,
    };
    return commands;
}

// The result is filled by position, so the order must match the fields of LoadDialogEnabling. A
// new load of kind 1 gives true, true, true, false, false; for an existing load the first two
// become false.
LoadDialogEnabling LoadDialogControls(int kind, bool existing)
{
    constexpr int uniform = 0, trapezoid = 3;
    return {!existing, !existing, kind != uniform, kind == trapezoid, kind == trapezoid};
}

LoadDialogValues LoadDialogOk(LoadDialogValues values, int spanCount)
{
    constexpr int uniform = 0, point = 1, moment = 2;
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when the
    // upper bound lies below the lower. With no spans, span 4 becomes 1.
    values.span = std::clamp(values.span, 1, std::max(spanCount, 1));
    if (values.kind == uniform)
        values.distance = 0.0f;
    // Only a trapezoidal load keeps q2; point and moment loads keep their distance but lose q2.
    if (values.kind == uniform || values.kind == point || values.kind == moment)
        values.q2 = 0.0f;
    return values;
}

}  // namespace lastra

// Dialog 230 --------------------------------------------------------------------------------------

namespace lastra {
namespace {
using Node = CKnuteOpplKBElem;
// As a user's edit: checked before and after the store, the value as shown.
constexpr unsigned editFlags = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

// Null if the node, its root or the list slot is missing; the callers treat that as an empty list.
CKsRecordList* ColumnGeometries(CKsRecord* node)
{
    CKsRecord* root = node ? node->GetRoot() : nullptr;
    CKsRecordList** slot = root ? root->GetListRef(KsList::columnGeometries) : nullptr;
    return slot ? *slot : nullptr;
}

// No column gives the empty string, which is also the first entry of ColumnChoices, so a support
// without a column selects that entry.
std::string NameOf(CKsRecord* column)
{
    return column ? column->GetFieldString(CSoylOpplKsElem::fieldName) : std::string();
}
}  // namespace

// The dialog keeps plain pointers, so the records must exist for as long as it is used.
SupportDialog::SupportDialog(std::vector<CKsRecord*> nodes) : m_nodes(std::move(nodes)) {}

std::vector<std::string> SupportDialog::ColumnChoices() const
{
    std::vector<std::string> names{std::string()};
    CKsRecordList* columns = ColumnGeometries(m_nodes.empty() ? nullptr : m_nodes.front());
    for (int i = 0; columns && i < columns->GetCount(); ++i)
        names.push_back(NameOf(columns->GetRecord(i)));
    return names;
}

SupportDialogValues SupportDialog::Initial() const
{
    SupportDialogValues values;
    if (m_nodes.empty())
        return values;
    CKsRecord* node = m_nodes.front();
    values.kind = node->GetFieldInt(Node::fieldSupportType);
    values.below = NameOf(node->GetFieldRecord(Node::fieldColumnBelow));
    values.above = NameOf(node->GetFieldRecord(Node::fieldColumnAbove));
    values.width = node->GetFieldFloat(Node::fieldWidth);
    values.offset = node->GetFieldFloat(Node::fieldOffset);
    return values;
}

// Judges the kind passed in, which may differ from the stored one while the user is choosing. With
// several nodes selected every field is off.
SupportDialogEnabling SupportDialog::Controls(int kind) const
{
    const bool one = m_nodes.size() == 1;
    CKsRecord* node = m_nodes.empty() ? nullptr : m_nodes.front();
    CKsRecordList* list = node ? node->GetOwnerList() : nullptr;
    // An end node is the first or last in its owner list, compared by address: of four nodes,
    // numbers 0 and 3.
    const bool end = list && list->GetCount() > 0 &&
                     (list->GetRecord(0) == node || list->GetRecord(list->GetCount() - 1) == node);
    return {one && KsBeamTables::TakesColumnBelow(kind), one && KsBeamTables::TakesColumnAbove(kind),
            one && KsBeamTables::TakesWidth(kind), one && KsBeamTables::TakesOffset(kind, end)};
}

CKsRecord* SupportDialog::ColumnNamed(const std::string& name) const
{
    // The first column geometry of the name; none for the empty choice.
    CKsRecordList* columns = ColumnGeometries(m_nodes.empty() ? nullptr : m_nodes.front());
    for (int i = 0; columns && !name.empty() && i < columns->GetCount(); ++i)
        if (NameOf(columns->GetRecord(i)) == name)
            return columns->GetRecord(i);
    return nullptr;
}

// Stops at the first refused change and leaves the earlier ones in place; Ok then aborts the undo
// action.
bool SupportDialog::Store(const SupportDialogValues& values)
{
    if (std::none_of(SupportKinds().begin(), SupportKinds().end(),
                     [&](const KindText& k) { return k.kind == values.kind; }))
        return false;
    // The kind first: a new kind may reset the other fields.
    for (CKsRecord* node : m_nodes)
        if (node->GetFieldInt(Node::fieldSupportType) != values.kind &&
            !node->ChangeFieldInt(values.kind, editFlags, nullptr, Node::fieldSupportType))
            return false;
    // Width, offset and columns belong to a single support, so with several nodes only the kind is
    // stored.
    if (m_nodes.size() != 1)
        return true;
    CKsRecord* node = m_nodes.front();
    const SupportDialogEnabling on = Controls(values.kind);
    if (on.width && !node->ChangeFieldFloat(values.width, editFlags, nullptr, Node::fieldWidth))
        return false;
    if (on.offset && !node->ChangeFieldFloat(values.offset, editFlags, nullptr, Node::fieldOffset))
        return false;
    const std::pair<bool, std::pair<const std::string*, int>> references[] = {
        {on.below, {&values.below, Node::fieldColumnBelow}},
        {on.above, {&values.above, Node::fieldColumnAbove}},
    };
    for (const auto& [enabled, reference] : references) {
        CKsRecord* chosen = ColumnNamed(*reference.first);
        // An unchanged reference is not written again. The empty choice gives null, which removes
        // the column.
        if (enabled && chosen != node->GetFieldRecord(reference.second) &&
            !node->ChangeFieldRecord(chosen, editFlags, nullptr, reference.second))
            return false;
    }
    return true;
}

// Needs at least one node, which Ok tests first. It stops at the first value outside its limits,
// so the user gets one message at a time.
bool SupportDialog::WithinLimits(const SupportDialogValues& values) const
{
    CKsRecord* node = m_nodes.front();
    const SupportDialogEnabling on = Controls(values.kind);
    const std::pair<bool, std::pair<float, int>> checks[] = {
        {on.width, {values.width, Node::fieldWidth}},
        {on.offset, {values.offset, Node::fieldOffset}},
    };
    for (const auto& [enabled, check] : checks) {
        CKsColInfo* info = node->GetColInfo(check.second);
        // A disabled field is not stored, so its value must not block the dialog. A field without
        // column info has no limits to test.
        if (!enabled || !info || info->IsValidFloat(check.first))
            continue;
        std::string lower, upper;
        KsCountry().FormatFloat(info->GetEffFloatLower(), lower, "%.0f", false, 0);
        KsCountry().FormatFloat(info->GetEffFloatUpper(), upper, "%.0f", false, 0);
        KsMessageBox("Grensene for gyldige verdier er " + lower + " og " + upper + ".", KsMb::ok | KsMb::iconError);
        return false;
    }
    return true;
}

bool SupportDialog::Ok(const SupportDialogValues& values)
{
    // Every value is checked before anything is stored.
    if (m_nodes.empty() || !WithinLimits(values))
        return false;
    CTovDocument* document = m_nodes.front()->GetDocument();
    CKsUndoList* undo = document ? document->GetUndoList() : nullptr;
    const bool begun = undo && undo->BeginAction(actionName);
    bool stored = false;
    {
        // The inner braces end this scope before EndAction or AbortAction runs. Without a begun
        // action it gets null, and the values are still stored.
        KsUndoCounterScope lock(begun ? undo : nullptr, &CKsUndoList::m_nLockCount);
        stored = Store(values);
    }
    if (begun) {
        if (stored)
            undo->EndAction();
        else
            undo->AbortAction();
    }
    return stored;
}

}  // namespace lastra
