#pragma once

#include "KsDocument.h"
#include "KsViewInterfaces.h"

#include <string>

class CStatBjelkKsRec;
class CKsRecordList;

// The document of the continuous-beam programs: gives a new document its model and annex from
// the application, builds the tree of input data groups and, after a calculation, of results,
// and supplies the calculation driver's hooks (settings dialog, input check, run, after-run).
// Owns, through the framework's document, the beam root record; the result change view belongs
// to the tree root's hierarchy.
class CBjelkeDocument : public CTovDocument {
    KS_DECLARE_SERIAL(CBjelkeDocument)
public:
    // Calculation-state bits (the settings record's run answers them).
    enum State : int { staticsValid = 0x2, displacementsValid = 0x4, bothPlanes = 0x1000, secondOrder = 0x2000 };
    static constexpr int summaryCommand = 32824;  // "Sammendrag s&nittkrefter"
    static constexpr int calcFailedId = 5173;     // "Kunne ikke utføre beregning."

    CBjelkeDocument();
    ~CBjelkeDocument() override;

    bool OffersSendMail() const override { return true; }

    // Gives the document its beam root (a new CStatBjelkKsRec unless one is given) with its lists
    // and defaults, as a template makes it before File New or Open.
    CStatBjelkKsRec* CreateRoot(CStatBjelkKsRec* root = nullptr);
    CStatBjelkKsRec* GetBeamRoot() const;
    const std::string& GetModelTitle() const { return m_strModelTitle; }
    CKsChangeView* GetResultChangeView() const { return m_pResultView; }

    // Asked by the beam root whenever it is read: false refuses the file.
    virtual bool AcceptsBeamRoot() { return true; }
    virtual bool IsDesignModel();
    // The result branch under the model item: answers the calculation state it was built for, 0
    // when nothing was added.
    virtual int AddResultTreeItems(KsTreeHost* tree, int previousState);
    virtual void RemoveResultTreeItems(KsTreeHost* tree);
    // Message 32790 in a tree: the old branch goes, and a non-zero state adds the new one (so
    // that its items follow the state's bits). Answers the tree's new handle.
    int UpdateResultTree(KsTreeHost* tree, int handle, int state);

    bool CanOpenModuleFile() override { return AcceptsBeamRoot(); }
    void Serialize(KsArchive& ar) override;
    bool OnNewDocument() override;
    bool ShowCalcSettings() override;
    int RunCalculation() override;
    void DiscardCalculation() override;
    void AfterCalculation(int result) override;
    void BuildTree(KsTreeHost* tree) override;
    bool IsInputComplete() override;
    // What the input still lacks before it can be calculated, in the user's words; empty when
    // nothing does.
    std::string GetMissingInput();

protected:
    CKsRecordList* RootList(int listId) const;

private:
    // An item for the change view under the parent; on the first build the view is also linked
    // under the parent's change view.
    KsTreeItem Insert(KsTreeHost* tree, const char* text, int image, CKsChangeView* view, KsTreeItem parent,
                      CKsChangeView* parentView, bool link);
    // The item's list node lists the records of the list, captioned by the field.
    void FillList(KsTreeHost* tree, KsTreeItem item, CKsRecordList* list, int captionField, int image, bool create,
                  int treeIndex, int mode);

    std::string m_strModelTitle;
    CKsChangeView* m_pResultView = nullptr;
};
