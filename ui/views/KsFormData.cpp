/*
 * Keeps the registry of a window's wrapped child controls and carries messages between that window
 * and them. SubclassChildren fills two containers, a list for ordinary controls and a map for
 * spreadsheets; ReleaseControls empties both and sets toSubclass again, so the children can be
 * wrapped anew. Broadcasts walk the list first, then the map. Bits in m_nFlags are raised for the
 * length of a check or a store, and OnFormMessage reports them to a control that asks meanwhile.
 * The control factory and the prompt gate are shared by all instances.
 */
#include "KsFormData.h"

#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <utility>

namespace {
// A function-local static is built at its first use, so the factory can be installed even during
// another file's static initialisation.
CKsFormData::ControlFactory& factory()
{
    static CKsFormData::ControlFactory made;
    return made;
}

// An empty gate counts as permission. Callers test it first, because calling an empty
// std::function throws.
std::function<bool()>& promptGate()
{
    static std::function<bool()> gate;
    return gate;
}

// The idle text of the status bar.
constexpr int idleText = 57345;
// The texts of the standard buttons OK .. No (ids 1 to 7).
constexpr int buttonPromptBase = 27061;

// A flag set for a scope, the old state back afterwards.
class FlagScope {
public:
    // Remembers just its own bit, so changes to other bits inside the scope survive. With flags
    // 0x09 and flag 0x4 the scope runs at 0x0D; if 0x2 is set meanwhile (0x0F), the destructor
    // leaves 0x0B.
    FlagScope(unsigned& flags, unsigned flag, bool on) : m_flags(flags), m_old(flags & flag), m_flag(flag)
    {
        m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
    }
    ~FlagScope() { m_flags = (m_flags & ~m_flag) | m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    unsigned& m_flags;
    unsigned m_old;
    unsigned m_flag;
};
}

CKsFormData::~CKsFormData()
{
    ReleaseControls();
}

void CKsFormData::SetControlFactory(ControlFactory made)
{
    factory() = std::move(made);
}

void CKsFormData::SetPromptGate(std::function<bool()> gate)
{
    promptGate() = std::move(gate);
}

void CKsFormData::SubclassChildren(KsFormWindow* owner, KsViewSink* form)
{
    if (!HasFlag(toSubclass) || !owner)
        return;
    // Set before the loop, since SubclassControl, which the owner normally calls from
    // OnSubclassControl, reads both members.
    m_pOwner = owner;
    m_pForm = form;
    for (const auto& [window, id] : owner->GetChildWindows()) {
        if (id < 1)
            continue;
        KsFormControl control = owner->OnSubclassControl(id, window);
        if (!control.sink)
            continue;
        control.id = id;
        control.window = window;
        // Spreadsheets are keyed by the low 16 bits of the id, read as signed: id 40000 is stored
        // under -25536. LookupControl narrows the same way, so both must change together.
        if (control.spreadsheet)
            m_spreadsheets[static_cast<std::int16_t>(id)] = std::move(control);
        else
            m_controls.push_back(std::move(control));
    }
    // Children without a sink were skipped above and do not count here, so a form with one table
    // and some plain controls still qualifies.
    if (!owner->IsDialog() && m_spreadsheets.size() == 1 && m_controls.empty()) {
        SetFlag(singleTable, true);
        owner->MakeSingleTable(m_spreadsheets.begin()->second);
    }
    SetFlag(toSubclass, false);
}

KsFormControl CKsFormData::SubclassControl(int id, KsWindowHandle window)
{
    // The empty result has a null sink, which SubclassChildren takes as a child to leave
    // unwrapped.
    if (!factory() || !m_pOwner)
        return {};
    KsFormControl control = factory()(id, window, *m_pOwner, m_pForm);
    control.id = id;
    control.window = window;
    return control;
}

void CKsFormData::ReleaseControls()
{
    // Raised while the release callbacks run, so that code they reach can tell through IsReleasing
    // that the registry is being taken down.
    m_bReleasing = true;
    for (KsFormControl& control : m_controls)
        if (control.release)
            control.release();
    m_controls.clear();
    for (auto& [id, control] : m_spreadsheets)
        if (control.release)
            control.release();
    m_spreadsheets.clear();
    // The idle text replaces a prompt left by a released control. Without an owner nothing was
    // ever wrapped, and the status bar is left alone.
    if (m_pOwner && (!promptGate() || promptGate()()))
        KsSetStatusText(KsStringTable::Load(idleText), false);
    SetFlag(toSubclass, true);
    m_bReleasing = false;
}

KsViewSink* CKsFormData::FindControl(int id) const
{
    for (const KsFormControl& control : m_controls)
        if (control.id == id)
            return control.sink;
    return nullptr;
}

KsViewSink* CKsFormData::LookupControl(int id) const
{
    auto it = m_spreadsheets.find(static_cast<std::int16_t>(id));
    return it == m_spreadsheets.end() ? nullptr : it->second.sink;
}

bool CKsFormData::BindControl(int id, CKsSpreadInfo* info, int column)
{
    // An info that already has an owner window keeps it. This happens before the lookup, so it
    // holds even when no control has the id and the answer is false.
    if (info && !info->GetOwnerWindow())
        info->SetOwnerWindow(m_pForm);
    KsViewSink* control = FindControl(id);
    if (!control)
        control = LookupControl(id);
    if (!control)
        return false;
    control->OnViewMessage(KsViewMsg::bindControl, static_cast<std::uintptr_t>(column), reinterpret_cast<std::intptr_t>(info));
    return true;
}

std::intptr_t CKsFormData::SendCheckMessage(KsViewSink* control)
{
    // A control's check can lead back here, for instance through OnFormMessage. Answering 1 ends
    // the recursion, and CheckControls reads any nonzero answer as a failure.
    if (HasFlag(checking))
        return 1;
    if (!control)
        return 0;
    FlagScope running(m_nFlags, checking, true);
    return control->OnViewMessage(KsViewMsg::checkControl, HasFlag(storeOnCommit) ? 1 : 0, 0);
}

std::intptr_t CKsFormData::SendToControls(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Answers are added up; CheckControls relies on a sum of 0 to mean that the store was taken.
    std::intptr_t sum = 0;
    // A control's answer may change the registry (a release in between): walk copies of the sinks.
    std::vector<KsViewSink*> sinks;
    for (const KsFormControl& control : m_controls)
        sinks.push_back(control.sink);
    for (const auto& [id, control] : m_spreadsheets)
        sinks.push_back(control.sink);
    for (KsViewSink* sink : sinks)
        sum += sink->OnViewMessage(message, wParam, lParam);
    return sum;
}

bool CKsFormData::CheckControls(bool strict)
{
    // Every control is checked before any stores, so that one invalid value leaves all of them
    // unstored.
    std::vector<const KsFormControl*> all;
    for (const KsFormControl& control : m_controls)
        all.push_back(&control);
    for (const auto& [id, control] : m_spreadsheets)
        all.push_back(&control);
    for (const KsFormControl* control : all) {
        if (SendCheckMessage(control->sink) != 0) {
            if (control->focus)
                control->focus();
            return false;
        }
    }
    // With strict false the bit is cleared for the broadcast even if it was set before, and its
    // old state returns afterwards.
    FlagScope strictScope(m_nFlags, strictStore, strict);
    return SendToControls(KsViewMsg::checkInput) == 0;
}

void CKsFormData::ForwardMessage32790(std::uintptr_t state)
{
    // Capability bits arrive through fieldStateMask in OnFormMessage; until one is set, the
    // broadcast is skipped.
    if (m_nCapabilities != 0)
        SendToControls(KsViewMsg::calcStateChanged, state);
}

// The pointer leads into the registry itself, so it must not be kept across subclassing or
// release.
const KsFormControl* CKsFormData::ControlOfWindow(KsWindowHandle window) const
{
    for (const KsFormControl& control : m_controls)
        if (control.window == window)
            return &control;
    for (const auto& [id, control] : m_spreadsheets)
        if (control.window == window)
            return &control;
    return nullptr;
}

std::intptr_t CKsFormData::ForwardToFocus(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!m_pOwner)
        return 0;
    KsWindowHandle focus = m_pOwner->GetFocusWindow();
    if (!focus)
        return 0;
    if (!m_pOwner->IsDirectChild(focus)) {
        // The in-cell editor of a table, or another part of a control.
        for (const auto& [id, control] : m_spreadsheets)
            if (m_pOwner->Contains(control.window, focus))
                if (std::intptr_t answer = control.sink->OnViewMessage(message, wParam, lParam))
                    return answer;
        for (const KsFormControl& control : m_controls)
            if (m_pOwner->Contains(control.window, focus))
                return control.sink->OnViewMessage(message, wParam, lParam);
        return 0;
    }
    const KsFormControl* control = ControlOfWindow(focus);
    return control ? control->sink->OnViewMessage(message, wParam, lParam) : 0;
}

void CKsFormData::ShowPrompt(int promptId, bool keep)
{
    (void)keep;
    if (promptGate() && !promptGate()())
        return;
    // Button ids 1 to 7 become 27062 to 27068; other ids are used unchanged. Id 0 or an id without
    // a string falls back to the idle text.
    const int id = promptId >= 1 && promptId <= 7 ? buttonPromptBase + promptId : promptId;
    std::string text = id != 0 && KsStringTable::Has(id) ? KsStringTable::Load(id) : KsStringTable::Load(idleText);
    // The prompt part: what stands before the last line break (a tip may follow it).
    const std::size_t cut = text.rfind('\n');
    if (cut != std::string::npos)
        text.erase(cut);
    KsSetStatusText(text, false);
}

std::intptr_t CKsFormData::OnFormMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled)
{
    // Kept apart from the answer because 0 is also a valid reply: the two source messages below
    // return 0 yet count as handled.
    handled = true;
    switch (message) {
    case KsViewMsg::checkControl: return SendCheckMessage(reinterpret_cast<KsViewSink*>(lParam));
    case KsViewMsg::isFormChecking: return HasFlag(checking);
    case KsViewMsg::isFormReadOnly: return HasFlag(storeOnCommit);
    case KsViewMsg::areUpdatesSuspended: return HasFlag(strictStore);
    case KsViewMsg::isFormModified: return HasFlag(modified);
    case KsViewMsg::setModified: SetFlag(modified, wParam != 0); return 1;
    case KsViewMsg::calcStateChanged: ForwardMessage32790(wParam); return 1;
    // Bits accumulate from all controls that report, so one control's mask does not erase
    // another's.
    case KsViewMsg::fieldStateMask: m_nCapabilities |= static_cast<unsigned>(wParam); return 1;
    case KsViewMsg::showDataAgain: return RefreshControls();
    case KsViewMsg::connectControl: return ConnectControls();
    case KsViewMsg::showPrompt: ShowPrompt(static_cast<int>(wParam), lParam == 1); return 1;
    case KsViewMsg::replaceMainSource:
    case KsViewMsg::sourceDisconnected: return 0;
    default: handled = false; return 0;
    }
}
