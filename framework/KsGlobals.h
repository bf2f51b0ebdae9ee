#pragma once

#include <string>

class KsCalcProgress;
class CKsDeletedRecords;

// What the framework is doing; records consult it (defaults, attach and detach, child lists).
enum KsOperationMode : int {
    ksModeNone = 0,
    ksModeReading = 1,
    ksModeSaving = 2,
    ksModeClosing = 3,
    ksModeUndoing = 4,
    ksModeSaveCommand = 5,
};

// Change flags passed through the validating setters, Notify and the list operations.
namespace KsChange {
enum : unsigned {
    typeMask = 0x01FF,       // the value's type bit: 1 << type code
    checkBefore = 0x0800,    // ask OnFieldChanged before the store; a refusal cancels it
    checkAfter = 0x1000,     // ask OnFieldChanged after the store
    fromView = 0x2000,       // the value comes from a view: negated fields, destination first
    pasted = 0x8000000,      // the value comes from the clipboard, read through a table binding
    undoRedo = 0x10000000,   // the change is an undo or a redo
    originTold = 0x40000000, // inside one delivery: the originating destination has heard it
};
}

// Load flags: how the object being read differs from the current file form.
namespace KsLoad {
enum : int {
    shortForm = 0x001,            // bool, int, list counters and reference indexes are 16-bit
    fieldByField = 0x002,         // fields that IsFieldStored denies are not in the file
    obsoleteHook = 0x004,         // ReadObsoleteField follows each field
    convertChildren = 0x040,      // ConvertOldChild after loading
    remapBackReferences = 0x100,  // back-reference field ids + GetOldFieldOffset
};
}

// Process-wide state of the framework (one program thread).
extern int g_nOperationMode;
extern bool g_bNotifyChanges;       // false: stores mark nothing modified and reach no table
extern KsCalcProgress* g_pCalcProgressWnd;
extern bool g_bCalcCancelled;
extern int g_nCancelChecksOff;      // > 0: stores neither pump events nor see a cancel
extern CKsDeletedRecords g_DeletedRecords;

// Registers the window of a running calculation (null when it ends) and clears the cancel flag.
void SetCalcProgressWindow(KsCalcProgress* window);
// The progress text: into the calculation window, or without one into the status line.
void ShowCalcProgress(const std::string& text);

// Turns the document bookkeeping of stores and list changes off for a scope.
class KsNotifyChangesOff {
public:
    KsNotifyChangesOff() : m_previous(g_bNotifyChanges) { g_bNotifyChanges = false; }
    ~KsNotifyChangesOff() { g_bNotifyChanges = m_previous; }
    KsNotifyChangesOff(const KsNotifyChangesOff&) = delete;
    KsNotifyChangesOff& operator=(const KsNotifyChangesOff&) = delete;

private:
    bool m_previous;
};

// Turns the cancel checks of stores off for a scope: a clean-up after a cancel stores into
// records too, and must not be cancelled again half-way.
class KsCancelChecksOff {
public:
    KsCancelChecksOff() { ++g_nCancelChecksOff; }
    ~KsCancelChecksOff() { --g_nCancelChecksOff; }
    KsCancelChecksOff(const KsCancelChecksOff&) = delete;
    KsCancelChecksOff& operator=(const KsCancelChecksOff&) = delete;
};

// Sets the operation mode for a scope and restores the previous one.
class KsOperationModeScope {
public:
    explicit KsOperationModeScope(int mode) : m_previous(g_nOperationMode) { g_nOperationMode = mode; }
    ~KsOperationModeScope() { g_nOperationMode = m_previous; }
    KsOperationModeScope(const KsOperationModeScope&) = delete;
    KsOperationModeScope& operator=(const KsOperationModeScope&) = delete;

private:
    int m_previous;
};
