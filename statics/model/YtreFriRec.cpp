#include "YtreFriRec.h"

#include "KsGlobals.h"

KS_IMPLEMENT_SERIAL(CYtreFriRec, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CKBYtreFriRec, CYtreFriRec, 510)

namespace {
// Rotation in the horizontal plane (Rz) is held only by a fixed support: a spring is typed for
// the vertical plane, and a column holds the beam's turn about the vertical axis only by its own
// torsion, which the column data do not give and which is small beside the beam's bending
// stiffness, so a pin is the safe reading there.
constexpr int g_lockTable[9][CYtreFriRec::freedomCount] = {
    {0, 0, 0, 0, 0, 0},  // 0 Utkrager
    {1, 1, 1, 1, 0, 0},  // 1 Fri
    {1, 1, 1, 1, 0, 0},  // 2 Fjær
    {1, 1, 1, 1, 0, 0},  // 3 Søyle under
    {1, 1, 1, 1, 0, 0},  // 4 Søyle over
    {1, 1, 1, 1, 0, 0},  // 5 Søyle under/over
    {1, 1, 1, 1, 1, 1},  // 6 Innspent
    {0, 1, 1, 1, 0, 0},  // 7 Rullelager
    {0, 0, 1, 1, 0, 0},  // 8 Sidestøtte
};
constexpr std::size_t displayLength = 16;
}

bool KsSupport::LockedFreedoms(int type, std::array<int, CYtreFriRec::freedomCount>& out)
{
    if (type < 0 || type > 8)
        return false;
    for (int i = 0; i < CYtreFriRec::freedomCount; ++i)
        out[static_cast<std::size_t>(i)] = g_lockTable[type][i];
    return true;
}

void CYtreFriRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddStringField(pDX, &m_strText, fieldText, 0);
    for (int i = 0; i < freedomCount; ++i)
        AddBoolField(pDX, &m_locked[static_cast<std::size_t>(i)], fieldFx + i, KsField::hasDefault, 0, 0);
}

CKBYtreFriRec::CKBYtreFriRec() : m_strDisplay("xxxxx") {}

void CKBYtreFriRec::OnAttach(bool reading)
{
    if (!reading)
        SetFieldString(allFree, fieldDisplay);
    CYtreFriRec::OnAttach(reading);
}

void CKBYtreFriRec::DescribeFields(CKsDataExchange* pDX)
{
    CYtreFriRec::DescribeFields(pDX);
    AddStringField(pDX, &m_strDisplay, fieldDisplay, 0);
}

bool CKBYtreFriRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if ((flags & KsChange::checkAfter) && id >= fieldFx && id <= fieldRy)
        ShowFreedom(id, GetFieldInt(id) != 0, flags, destination);
    return CYtreFriRec::OnFieldChanged(value, flags, destination, id);
}

void CKBYtreFriRec::RepairDisplay()
{
    if (GetFieldString(fieldDisplay).size() != displayLength)
        SetFieldString(allFree, fieldDisplay);
}

void CKBYtreFriRec::ShowFreedom(int id, bool locked, unsigned flags, CKsDataDestination* destination)
{
    RepairDisplay();
    std::string text = GetFieldString(fieldDisplay);
    text[static_cast<std::size_t>(3 * (id - fieldFx))] = locked ? 'X' : '_';
    // Only the after-store hook: the display follows and is never refused.
    ChangeFieldString(text, flags & ~static_cast<unsigned>(KsChange::checkBefore | KsChange::checkAfter), destination,
                      fieldDisplay);
}

void CKBYtreFriRec::SetFromSupportType(int type, unsigned flags)
{
    RepairDisplay();
    std::array<int, freedomCount> locked{};
    if (KsSupport::LockedFreedoms(type, locked)) {
        for (int i = 0; i < freedomCount; ++i) {
            const int id = fieldFx + i;
            ChangeFieldInt(locked[static_cast<std::size_t>(i)], flags, nullptr, id);
            // Without the after-store hook in the flags the display would fall behind.
            if (!(flags & KsChange::checkAfter))
                ShowFreedom(id, GetFieldInt(id) != 0, 0, nullptr);
        }
    } else if (type == 9 && flags == 0) {
        return;
    }
    m_nSuppressDialog = 0;
}
