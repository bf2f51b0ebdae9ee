#pragma once

#include "ConcentratedLoads.h"
#include "PatchLoading.h"

class CStalAnalStavElem;

// The concentrated loads of the checked member: where and how the forces act on the web, and the
// forces (list 753) with the results of their patch-loading check. The lengths keep the layout the
// beam programs store: s_s field 3, a field 4, c field 5; field 6, which they leave at 0, is set
// when a force on one flange acts on the bottom flange.
class CStalAnalKonsentrertLast : public CStalKonsentrertLast {
    KS_DECLARE_SERIAL(CStalAnalKonsentrertLast)
    KS_DECLARE_RECORD_INFO()
public:
    // Raised when a load between stiffeners is wider than their spacing.
    static constexpr unsigned warnWiderThanPanel = 0x8000;
    // Raised when the forces of a fire run are checked at 20 °C.
    static constexpr unsigned warnPatchAtRoomTemperature = 0x10000;
    static constexpr int msgNoForces = 1690;
    // Description and (+ 2) symbol of field 6, the force on the bottom flange.
    static constexpr int textBottomFlange = 22170;

    void DescribeFields(CKsDataExchange* pDX) override;
    // Whether field 6 as stored says the bottom flange: 1 alone. Older files and pastes may hold
    // another number there, which never meant the bottom flange.
    static bool IsBottomFlange(float stored) { return stored == 1.0f; }
    // Field 6 shows as the switch it is: "Ja" or "Nei".
    void FormatField(std::string& out, int id, unsigned formatFlags, int idOffset) override;
    // Fields 0-6 and the forces' input under "TOVW Stålanalyse Konsentrerte"; a paste reads them
    // whole first.
    bool IsCopyable() override { return true; }
    KsDataObject* CreateClipboardData() override;
    void Paste(KsDataObject* data) override;
    int GetDataStatus(CKsChangeView* view) override;

    // The owning member's answer.
    bool CanCompute();
    bool ValidateInput() { return CanCompute(); }
    // 1690 when no force is given, else 0.
    int CheckForcesPresent();
    // The forces in list order; none after the first that fails. With selector −1 only the forces
    // whose reference leads to the given record are computed. True when none failed.
    bool CheckForces(CKsRecord* record, int selector);
    // One force: its results stored (checked setter) when computed.
    bool ComputeResistance(CStalKonsentrertKraft* force);
    // Every force's results "not applicable".
    void ClearResults();

    // The largest N-M utilisation η1 of the section's sets whose forces compress a flange that the
    // load acts on; 0 when none does.
    double GetCompressedFlangeUtilisation(const KsPatchLoading::Load& load);
    // Both flanges: the top one's width and thickness twice for a doubly symmetric I.
    bool GetSectionDimensions(KsPatchLoading::Section& section);
    bool GetMaterialValues(KsPatchLoading::Material& material);
    KsPatchLoading::Load GetLoadData();
    CStalAnalStavElem* GetMember();
};
