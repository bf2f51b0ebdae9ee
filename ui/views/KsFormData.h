#pragma once

#include "KsDocument.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKsSpreadInfo;

// A child window as the form data sees it: an opaque handle the owner window gives out.
using KsWindowHandle = const void*;

// One subclassed child: the wrapper's message sink and how to let go of it and focus it. An
// entry without a sink is a child that stays a plain control.
struct KsFormControl {
    int id = 0;
    KsWindowHandle window = nullptr;
    KsViewSink* sink = nullptr;
    bool spreadsheet = false;
    std::function<void()> release;  // detaches and deletes the wrapper
    std::function<void()> focus;    // gives the control the keyboard focus
};

// What the form data needs of its owner window (a dialog, a form view): its children, the focus
// and the owner's own answer to a child that is to be subclassed (32779).
class KsFormWindow {
public:
    virtual ~KsFormWindow() = default;
    virtual bool IsDialog() const = 0;
    // The children to subclass, in z-order, with their control ids.
    virtual std::vector<std::pair<KsWindowHandle, int>> GetChildWindows() = 0;
    // 32779: the owner's wrapper of the child; normally CKsFormData::SubclassControl.
    virtual KsFormControl OnSubclassControl(int id, KsWindowHandle window) = 0;
    virtual KsWindowHandle GetFocusWindow() = 0;
    // Whether inner is outer or lies inside it.
    virtual bool Contains(KsWindowHandle outer, KsWindowHandle inner) = 0;
    // Whether the window is one of the children the owner subclasses (not a part of one).
    virtual bool IsDirectChild(KsWindowHandle window) = 0;
    // A single-table form: its table fills the form.
    virtual void MakeSingleTable(const KsFormControl& table) { (void)table; }
};

// The control registry of a dialog or a form: the wrappers of its children and the binding
// protocol broadcast to them, the window's input-state flags that the controls ask for, and the
// status-bar prompt of the focused control. Owns the wrappers from subclassing until release.
class CKsFormData {
public:
    enum Flag : unsigned {
        toSubclass = 0x1,
        modified = 0x2,
        checking = 0x4,
        option = 0x8,
        singleTable = 0x10,
        storeOnCommit = 0x20,  // the controls store only when the window stores them all
        strictStore = 0x40,
        stretchX = 0x80,
        stretchY = 0x100,
    };
    // Makes the wrapper of a child by its kind; installed by the user interface.
    using ControlFactory = std::function<KsFormControl(int id, KsWindowHandle window, KsFormWindow& owner,
                                                       KsViewSink* form)>;

    CKsFormData() = default;
    ~CKsFormData();
    CKsFormData(const CKsFormData&) = delete;
    CKsFormData& operator=(const CKsFormData&) = delete;

    static void SetControlFactory(ControlFactory factory);
    // Whether the program shows field prompts; without a hook it does.
    static void SetPromptGate(std::function<bool()> gate);

    unsigned GetFlags() const { return m_nFlags; }
    bool HasFlag(unsigned flag) const { return (m_nFlags & flag) != 0; }
    void SetFlag(unsigned flag, bool on) { m_nFlags = on ? (m_nFlags | flag) : (m_nFlags & ~flag); }
    unsigned GetCapabilityBits() const { return m_nCapabilities; }
    int GetTreeIndex() const { return m_nTreeIndex; }
    void SetTreeIndex(int index) { m_nTreeIndex = index; }
    bool IsReleasing() const { return m_bReleasing; }

    // Subclasses the owner's children once (until released); form is the sink the wrappers ask.
    void SubclassChildren(KsFormWindow* owner, KsViewSink* form);
    KsFormControl SubclassControl(int id, KsWindowHandle window);
    // Detaches and deletes every wrapper; the next subclassing wraps the children anew.
    void ReleaseControls();

    KsViewSink* FindControl(int id) const;
    KsViewSink* LookupControl(int id) const;
    const std::vector<KsFormControl>& GetControls() const { return m_controls; }
    const std::map<int, KsFormControl>& GetSpreadsheets() const { return m_spreadsheets; }
    // 32768 to the child of the id, binding it to the column of the info.
    bool BindControl(int id, CKsSpreadInfo* info, int column);

    // 32780 to the control with flag 0x20 as wParam; a nested check answers 1 at once.
    std::intptr_t SendCheckMessage(KsViewSink* control);
    std::intptr_t SendToControls(KsViewMsg message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    std::intptr_t RefreshControls() { return SendToControls(KsViewMsg::showDataAgain); }
    std::intptr_t ConnectControls() { return SendToControls(KsViewMsg::connectControl); }
    // Checks every control first (32780, nothing stored); the first that fails takes the focus
    // and the answer is false. Only when all pass are they stored (32773, flag 0x40 = strict);
    // true when every store was taken.
    bool CheckControls(bool strict);
    void ForwardMessage32790(std::uintptr_t state);
    // To the control that has the focus: a table whose part has it first.
    std::intptr_t ForwardToFocus(KsViewMsg message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    void ShowPrompt(int promptId, bool keep);

    // The answers of a dialog or form to its controls' questions (32770-32791); handled tells
    // whether the message was one of them.
    std::intptr_t OnFormMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled);

private:
    // The sink of the focused control (or of the table holding it).
    const KsFormControl* ControlOfWindow(KsWindowHandle window) const;

    unsigned m_nFlags = toSubclass | option;
    unsigned m_nCapabilities = 0;
    bool m_bReleasing = false;
    KsFormWindow* m_pOwner = nullptr;
    KsViewSink* m_pForm = nullptr;
    std::vector<KsFormControl> m_controls;
    std::map<int, KsFormControl> m_spreadsheets;
    int m_nTreeIndex = -1;
};
