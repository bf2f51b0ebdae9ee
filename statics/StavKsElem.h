#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <memory>

class CAppAdministrator;
class CEnkKombKsRec;
class CGenMatKsRec;
class CKsTverrElem;
class CStatikkStav;

// A member of the model (root list 111): material, kind, length, three factors and its end
// nodes, with its sections, segments, division settings, span forces, stiffness, end forces,
// span displacements and statics object. Owns its child lists and administrator; does not own
// its nodes or material. Load cases and combinations are passed as records.
class CStavKsElem : public CKsElemData {
    KS_DECLARE_SERIAL(CStavKsElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldMaterial = 0, fieldKind = 1, fieldLength = 2, fieldFactor1 = 3, fieldFactor2 = 4,
        fieldFactor3 = 5, fieldStartNode = 6, fieldEndNode = 7,
    };

    CStavKsElem();
    ~CStavKsElem() override;

    virtual int GetKindNumber() const { return 0; }

    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnReplaced(CKsRecord* old) override;

    // Length = √(Δx² + Δy² + Δz²) of the end nodes (mm), stored with after-store notification;
    // false when a node is missing or both ends are the same node.
    virtual bool UpdateLengthFromNodes();
    // Sections at m + 1 equal steps from 0 to the length, m even, 2 … 20; spacing ≤ 0 gives 20.
    virtual bool Subdivide(float spacing);
    // A section at x before the first section beyond x; the geometry given or the one at x.
    virtual CKsTverrElem* InsertSection(float x, CKsRecord* geometry);
    virtual void AddLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void RemoveLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void ClearLoadCaseResults();
    virtual void AddCombinationResults(CKsRecord* combination, int index);
    virtual void RetypeCombinationResults(CKsRecord* combination, int newType);
    virtual void RemoveCombinationResults(CKsRecord* combination, int index);
    virtual void ClearCombinationResults();
    virtual bool AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra);
    virtual bool AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra);
    virtual bool AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra);
    virtual bool AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra);
    virtual bool MergeIntoExtremes(int serviceability, CKsRecord* combination);
    // Hooks of the steel programs; the base does nothing.
    virtual bool DesignMember() { return true; }
    virtual bool CheckMember() { return true; }

    CKsRecord* GetGeometryAt(float x, bool preferNext);
    CGenMatKsRec* GetMaterial();
    CStatikkStav* GetStatikkStav();
    CKsRecordList* GetList(int listId) { return *GetListRef(listId); }

protected:
    std::unique_ptr<CAppAdministrator> m_pAdministrator;

private:
    template <class Op>
    bool AllSections(Op op);

    CKsRecordPtr m_material;
    std::int32_t m_nKind = 0;
    float m_fLength = 0;
    float m_fFactor1 = 1, m_fFactor2 = 1, m_fFactor3 = 1;
    CKsRecordPtr m_startNode;
    CKsRecordPtr m_endNode;

    CKsRecordList* m_pSections = nullptr;        // 113
    CKsRecordList* m_pSegments = nullptr;        // 121
    CKsRecordList* m_pDivision = nullptr;        // 123
    CKsRecordList* m_pSpanForces = nullptr;      // 124
    CKsRecordList* m_pStiffness = nullptr;       // 131
    CKsRecordList* m_pEndForces = nullptr;       // 132
    CKsRecordList* m_pSpanDisplacement = nullptr;  // 145
    CKsRecordList* m_pStatics = nullptr;         // 146
};
