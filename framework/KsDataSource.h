#pragma once

#include "KsPtrList.h"
#include "KsRuntimeClass.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CKsChangeView;
class CKsDataDestination;
class CKsRecord;
class CKsRecordList;
class CKsSpreadInfo;
class CKsSpreadInfoCol;
class CKsUndoItem;
class CTovDocument;
class CTovTreeNode;
class KsArchive;
class KsDataObject;

// Base of everything that holds data in a document: records and record lists. Knows the table
// bindings that watch each field, the change views that place it in the document tree and its
// document; runs the detach protocol and the change notification. Owns its watch entries; does
// not own bindings, change views or the document.
class CKsDataSource : public KsObject {
    KS_DECLARE_SERIAL(CKsDataSource)
public:
    enum Flags : std::uint8_t { flagDying = 0x1, flagDetached = 0x2, flagReplacing = 0x4 };
    static constexpr int allFields = 0xFFFF;

    CKsDataSource();
    ~CKsDataSource() override;
    CKsDataSource(const CKsDataSource&) = delete;
    CKsDataSource& operator=(const CKsDataSource&) = delete;

    virtual bool IsRecord() const { return false; }
    virtual bool IsList() const { return false; }
    virtual CKsRecord* GetRecord(int index);
    virtual int GetCount() const { return 0; }
    virtual int GetMaxCount() const { return 1; }
    virtual bool CanAdd(int arg);
    virtual bool CanRemove(int arg);
    virtual bool CanRemoveAt(int index);
    virtual bool CanRemoveRecord(CKsRecord* record);
    virtual bool QueryRemove(int arg) { return CanRemove(arg); }
    virtual KsPosition GetPosition(int index);
    virtual CKsRecord* GetNext(KsPosition& position);
    virtual KsPosition InsertAt(int index, bool before, unsigned flags, CKsDataDestination* destination);
    virtual KsPosition Add(bool atTail, unsigned flags, CKsDataDestination* destination);
    virtual void RemoveAt(int index, unsigned flags, CKsDataDestination* destination);
    virtual void RemoveRange(int index, int count, unsigned flags, CKsDataDestination* destination);
    virtual void SelectRange(int first, int count, bool select, bool option1, bool option2,
                             CKsSpreadInfo* skip);
    // Tells the watchers of the field and of all fields; see the .cpp for the order.
    virtual int Notify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination,
                       int fieldId, int row, bool rejected);
    // Classes react to their own changes here. Base: nothing.
    virtual int AfterNotify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination,
                            int fieldId, int row);
    virtual bool RefreshViewsOnChange() { return false; }
    virtual bool IsRowEditable(int) { return true; }
    virtual void Detach();
    virtual void DetachChildren() {}
    virtual void OnAttach(bool reading);
    virtual void OnDetach(bool closing) { (void)closing; }
    virtual CKsChangeView* GetChangeView(int treeIndex, bool existingOnly);
    virtual bool CheckVersion(int& loadFlags);
    virtual int GetOldFieldOffset(int) { return 0; }
    virtual bool IsFieldStored(int) { return true; }
    virtual void ReadObsoleteField(int, KsArchive&) {}
    virtual bool IsChildStored(CKsRecordList*) { return true; }
    virtual void ConvertOldChild(CKsRecordList*) {}
    virtual CKsRecord* GetRoot();
    virtual CTovDocument* GetDocument() const { return m_pDocument; }
    virtual bool CanCopy(CKsChangeView*) { return IsCopyable(); }
    virtual bool IsCopyable() { return false; }
    virtual bool CanCut(CKsChangeView*) { return IsCuttable(); }
    virtual bool IsCuttable() { return false; }
    virtual CTovTreeNode* CreateTreeNode(int treeKind);
    virtual bool CanPaste(CKsChangeView* view) { return CanCopy(view); }
    virtual bool ValidateInput(CKsChangeView*) { return true; }
    virtual void RemoveChild(CKsDataSource*) {}
    virtual KsDataObject* CreateClipboardData() { return nullptr; }
    virtual void Paste(KsDataObject*) {}
    virtual CKsDataSource* GetParent() { return nullptr; }
    virtual int GetDataStatus(CKsChangeView*) { return GetCalcState(); }
    virtual int GetCalcState();
    virtual void AfterUndo(CKsUndoItem*, int itemKind) { (void)itemKind; }

    // Watches.
    void AddSpreadInfo(CKsSpreadInfo* binding);
    void RemoveSpreadInfo(CKsSpreadInfo* binding);
    bool IsWatchedBy(CKsSpreadInfo* binding) const;
    // The watch entries of the field id, or null when nobody watches it.
    const std::vector<std::unique_ptr<CKsSpreadInfoCol>>* FindFieldWatches(int fieldId) const;
    std::vector<std::unique_ptr<CKsSpreadInfoCol>>& GetFieldWatches(int fieldId);
    void AddFieldWatch(int fieldId, CKsSpreadInfo* binding, int column);
    void AddFieldWatchOnce(int fieldId, CKsSpreadInfo* binding, int column);
    void RemoveFieldWatch(int fieldId, CKsSpreadInfo* binding);
    void RemoveAllFieldWatches();
    void RemoveSpreadInfoWatches(CKsSpreadInfo* binding) { MoveSpreadInfoWatches(binding, nullptr); }
    void MoveSpreadInfoWatches(CKsSpreadInfo* binding, CKsDataSource* target);
    void DisconnectSpreadInfos();
    bool HasFieldWatches() const { return m_pFieldWatches != nullptr; }
    const std::vector<CKsSpreadInfo*>* GetSpreadInfos() const { return m_pSpreadInfos.get(); }

    // Change views.
    void SetChangeView(CKsChangeView* view, int index);
    int IndexOfChangeView(CKsChangeView* view) const;
    bool RemoveChangeView(CKsChangeView* view, bool deleteView);
    void RemoveAllChangeViews(bool deleteViews);
    void MoveChangeViews(CKsDataSource* target);
    void RefreshChangeViews(bool flag);
    int GetChangeViewCount() const { return static_cast<int>(m_ChangeViews.size()); }

    // Document.
    void SetDocument(CTovDocument* document) { m_pDocument = document; }
    int GetFileVersion() const;
    int IsOwnModuleFile() const;

    // Reading remembers the schema that came with the object's class tag; nothing is written.
    void Serialize(KsArchive& ar) override;
    // CheckVersion for a reader: a refusal shows 27372 when the file comes from a newer program
    // and throws the archive exception of a bad schema.
    void CheckVersionOrFail(KsArchive& ar, int& loadFlags);
    int GetObjectSchema() const { return m_nObjectSchema; }
    void SetObjectSchema(int schema) { m_nObjectSchema = schema; }

    std::uint8_t GetSourceFlags() const { return m_nFlags; }
    bool IsDying() const { return m_nFlags & flagDying; }
    bool IsDetached() const { return m_nFlags & flagDetached; }
    bool IsBeingReplaced() const { return m_nFlags & flagReplacing; }
    void SetSourceFlag(std::uint8_t flag, bool on)
    {
        m_nFlags = on ? std::uint8_t(m_nFlags | flag) : std::uint8_t(m_nFlags & ~flag);
    }

private:
    using WatchList = std::vector<std::unique_ptr<CKsSpreadInfoCol>>;
    void DropEmptyWatchList(std::uint16_t id);

protected:
    std::uint8_t m_nFlags = 0;
    std::unique_ptr<std::unordered_map<std::uint16_t, WatchList>> m_pFieldWatches;
    std::unique_ptr<std::vector<CKsSpreadInfo*>> m_pSpreadInfos;
    int m_nObjectSchema = -1;
    CTovDocument* m_pDocument = nullptr;
    std::vector<CKsChangeView*> m_ChangeViews;
};
