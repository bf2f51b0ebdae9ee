#pragma once

#include "KsRuntimeClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKsRecord;
class CKsUndoList;

// Messages a document sends synchronously to the window of every view.
namespace KsViewMsg {
enum : unsigned {
    showDataAgain = 32771,
    colorTableChanged = 32789,
    calcStateChanged = 32790,    // wParam: the new state
    calcBegins = 32802,
    calcEnded = 32803,
    replaceMainSource = 32804,
    bulkChangeEnded = 32811,
    bulkChangeBegins = 32812,
    refresh = 32813,             // wParam 1
};
}

// Who the running program is: what its documents are stamped with and checked against. The
// application sets it at start-up.
struct KsProgramInfo {
    int moduleId = 0;        // 21, 22 or 23
    int standard = 2;        // "EU"
    int language = 1043;
    int version = 623;       // the program version
    std::string userId;
    static KsProgramInfo& Running();
};

// A view of a document as the core sees it: something that receives the document's messages.
class KsViewSink {
public:
    virtual ~KsViewSink() = default;
    virtual std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// The framework's document: modified flag, views, file version and module checks, and the
// calculation operations that the product-line document drives.
class CKsDocument : public KsObject {
    KS_DECLARE_SERIAL(CKsDocument)
public:
    CKsDocument() = default;
    ~CKsDocument() override = default;
    CKsDocument(const CKsDocument&) = delete;
    CKsDocument& operator=(const CKsDocument&) = delete;

    virtual bool ShowCalcSettings() { return true; }
    virtual int RunCalculation() { return 0; }
    virtual void AfterCalculation(int) {}
    // Asked before the variable part of the header is read and by every data source loading.
    virtual bool GetLoadFlags(int& flags);
    virtual bool IsOwnModuleFile();

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    void AddView(KsViewSink* view);
    void RemoveView(KsViewSink* view);
    // Sends the message to every view in view-list order, passing over skip; returns the
    // answer of the last view sent to.
    std::intptr_t SendToAllViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                 KsViewSink* skip = nullptr);

    int GetFileVersion() const { return m_nFileVersion; }
    void SetFileVersion(int version) { m_nFileVersion = version; }
    int GetModuleId() const { return m_nModuleId; }
    void SetModuleId(int id) { m_nModuleId = id; }
    // The module id of the running program, set by the application at start-up.
    static void SetRunningModuleId(int id) { s_nRunningModuleId = id; }
    static int GetRunningModuleId() { return s_nRunningModuleId; }

protected:
    bool m_bModified = false;
    std::vector<KsViewSink*> m_Views;
    int m_nFileVersion = 0;
    int m_nModuleId = 0;
    static inline int s_nRunningModuleId = 0;
};

// The product-line document: the calculation state, the root record and the undo list.
// Owns the root record and the undo list.
class CTovDocument : public CKsDocument {
    KS_DECLARE_SERIAL(CTovDocument)
public:
    CTovDocument();
    ~CTovDocument() override;

    int GetCalcState() const { return m_nCalcState; }
    // Stores a changed state and tells the views (32790 with the state, then 32813).
    void SetCalcState(int state);
    void KeepCalcState(int mask) { SetCalcState(m_nCalcState & mask); }

    CKsUndoList* GetUndoList() const { return m_pUndoList.get(); }
    CKsRecord* GetRootRecord() const { return m_pRootRecord; }
    // Takes ownership of the root record.
    void SetRootRecord(CKsRecord* root);

protected:
    int m_nCalcState = 0;
    CKsRecord* m_pRootRecord = nullptr;
    std::unique_ptr<CKsUndoList> m_pUndoList;
};
