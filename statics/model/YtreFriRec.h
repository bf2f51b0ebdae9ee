#pragma once

#include "KsRecord.h"

#include <array>
#include <cstdint>
#include <string>

// External degrees of freedom of a support: fields 1 to 6 (Fx Fz Fy Rx Rz Ry), true = locked.
class CYtreFriRec : public CKsRecord {
    KS_DECLARE_SERIAL(CYtreFriRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldText = 0, fieldFx = 1, fieldFz = 2, fieldFy = 3, fieldRx = 4, fieldRz = 5, fieldRy = 6 };
    static constexpr int freedomCount = 6;
    void DescribeFields(CKsDataExchange* pDX) override;

private:
    std::string m_strText;
    std::array<std::int32_t, freedomCount> m_locked{};
};

// The beam's freedom record (node list 161): follows the node's support type and shows the six
// freedoms as text (field 7), "X" locked or "_" free at position 3·(i − 1).
class CKBYtreFriRec : public CYtreFriRec {
    KS_DECLARE_SERIAL(CKBYtreFriRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum : int { fieldDisplay = 7 };
    static constexpr const char* allFree = "_  _  _  _  _  _";

    CKBYtreFriRec();
    void OnAttach(bool reading) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    // Types 0 to 8 set the six freedoms from the support-type table; "Egendefinert" (9) leaves
    // them to the user; other types change nothing.
    void SetFromSupportType(int type, unsigned flags);
    void SetSuppressDialog(bool suppress) { m_nSuppressDialog = suppress ? 1 : 0; }
    bool IsDialogSuppressed() const { return m_nSuppressDialog != 0; }

private:
    void RepairDisplay();
    void ShowFreedom(int id, bool locked, unsigned flags, CKsDataDestination* destination);

    std::string m_strDisplay;
    int m_nSuppressDialog = 0;
};

namespace KsSupport {
// Locked (1) or free (0) per support type 0..8, in the order Fx Fz Fy Rx Rz Ry; false otherwise.
bool LockedFreedoms(int type, std::array<int, CYtreFriRec::freedomCount>& out);
}
