#pragma once

#include "StalBibKjorKsRec.h"

#include <cstdint>
#include <vector>

class CStaalMatAnalRec;
class CStalAnalKonsentrertLast;
class CStalAnalStavElem;
class CStalGeomAnalRec;
class CStalTverrsnitt;
class CStanalBerRec;
class CStanalUtsRec;

// The root record of a cross-section document: owns the calculation settings (1011), the print
// selection (1012), the material (114), the geometry (112) and the checked member (111), one
// record each; makes every record and list of the job; gives the steel records the program's
// formats; answers the national annex; validates the input before a calculation.
class CStalAnalyseKsRec : public CStalBibKjorKsRec {
    KS_DECLARE_SERIAL(CStalAnalyseKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldModelId = 14, fieldNationalAnnex = 15 };
    enum ListId : int {
        listCalcSettings = 1011, listPrintSelection = 1012, listMaterial = 114, listGeometry = 112, listMember = 111,
    };
    enum Annex : int { annexRecommended = 0, annexNorwegian = 1, annexSwedish = 2 };
    // Validation channels.
    enum Channel : int { channelAll = 0, channelMaterial = 11, channelGeometry = 14, channelForces = 41,
                         channelResults = 44 };
    static constexpr int msgNoProfile = 1689;
    static constexpr int msgNoForces = 1690;
    static constexpr int msgResultsInvalid = 1691;
    static constexpr int msgNoFactors = 22153;
    // A switched-on buckling or lateral-torsional check without its length.
    static constexpr int msgNoLengthY = 1692;
    static constexpr int msgNoLengthZ = 1693;
    static constexpr int msgNoLengthLT = 1695;
    static constexpr int msgNoLengthT = 1696;

    CStalAnalyseKsRec();

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void AfterLoad(const std::string& path) override;
    void GetStandardName(std::string& out) override;
    void SetupFieldFormats(CKsRecordInfo* info, CKsRecord* record, int recordType) override;
    CKsRecordList* CreateList(int listId) override;
    CAppAdministrator* GetAdministrator(int listId) override;
    bool UsesEurocodes() override { return true; }
    CStaalMatKsRec* GetMaterialRecord() override;

    // The ids of every failure of the channel, in order; on channel 0 each is shown in a box.
    bool Validate(int channel);
    std::vector<int> Collect(int channel);
    void SetModelAndDefaults(int modelId);
    void SetNationalAnnex(int annex, unsigned flags);
    int GetNationalAnnex() { return GetFieldInt(fieldNationalAnnex); }

    CKsRecordList* GetGeometryList() { return m_pLists[3]; }
    CStalGeomAnalRec* GetGeometry();
    CStalAnalStavElem* GetMember();
    CStaalMatAnalRec* GetAnalMaterial();
    CStanalBerRec* GetCalcSettings();
    CStanalUtsRec* GetPrintSelection();
    CStalAnalKonsentrertLast* GetConcentratedLoads();
    CStalTverrsnitt* GetSection();
    CKsRecordList* GetSectionForceList();
    CKsRecordList* GetSectionResultList();
    CKsRecordList* GetCapacityList();
    CKsRecordList* GetMemberResultList();
    bool IsFireDesign();
    bool UsesInteractionAnnexA();
    bool UsesInteractionAnnexAOrNone();

private:
    CKsRecordList* FirstList(int listId);
    CKsRecord* First(int listId);

    std::int32_t m_nModelId = 0;
    std::int32_t m_nAnnex = annexNorwegian;
    // 1011, 1012, 114, 112, 111.
    CKsRecordList* m_pLists[5] = {};
};
