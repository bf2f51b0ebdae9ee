/*
 * Gives views and tables typed access to one field of a record, and keeps the process-wide hook
 * that opens the limits dialog. A cell built on a source that is not a record holds a null record,
 * and the reads, stores and queries test for that before they forward to the record. Reads report
 * success separately from the value, while stores pass on the result of the record's own change
 * method. The dialog hook is independent of the cells and has to be installed before it can be
 * run.
 */
#include "KsViewInterfaces.h"

#include "KsDataSource.h"
#include "KsRecord.h"

KS_IMPLEMENT_DYNAMIC(CKsDataDestination, KsObject)

CKsDataCell::CKsDataCell(CKsDataSource* source, int fieldId, int row)
    : m_pRecord(source && source->IsRecord() ? static_cast<CKsRecord*>(source) : nullptr),
      m_nFieldId(fieldId), m_nRow(row)
{
}

int CKsDataCell::GetRow() const
{
    // A kept row is not recomputed if the record later moves in its list; SetRow(-1) forces a new
    // lookup. Without a record the negative row is returned as it is.
    if (m_nRow < 0 && m_pRecord)
        m_nRow = m_pRecord->GetIndex();
    return m_nRow;
}

int CKsDataCell::GetType() const
{
    return m_pRecord ? m_pRecord->GetFieldType(m_nFieldId) : -1;
}

unsigned CKsDataCell::GetStateMask() const
{
    return m_pRecord ? m_pRecord->GetDeclaredStateMask(m_nFieldId) : 0u;
}

bool CKsDataCell::IsOverLimit() const
{
    return m_pRecord && m_pRecord->IsPercentOver100(m_nFieldId);
}

std::string CKsDataCell::Format(int mode, int textBase) const
{
    if (!m_pRecord)
        return {};
    std::string text;
    // Only bit 0x10 is tested here, so mode 0x11 acts like 0x10; without that bit the text base is
    // ignored and 0 is passed.
    unsigned formatFlags = (mode & 0x10) ? unsigned(CKsRecord::formatStringId) : 0u;
    m_pRecord->FormatField(text, m_nFieldId, formatFlags, (mode & 0x10) ? textBase : 0);
    return text;
}

int CKsDataCell::GetInt(std::int32_t& value) const
{
    if (!m_pRecord)
        return 0;
    const int type = m_pRecord->GetFieldType(m_nFieldId);
    if (type == ksTypeRecord) {
        // A reference reads as its target's 1-based position in its list, 0 without one, as a
        // position column shows it.
        CKsRecord* target = m_pRecord->GetFieldRecord(m_nFieldId);
        // A target at index 4 reads as 5 and the first record as 1, which leaves 0 free for a null
        // reference.
        value = target ? target->GetIndex() + 1 : 0;
        return 1;
    }
    // A byte field has its own getter and widens to 0..255; other non-reference types go through
    // the int getter.
    value = type == ksTypeByte ? m_pRecord->GetFieldByte(m_nFieldId) : m_pRecord->GetFieldInt(m_nFieldId);
    return 1;
}

int CKsDataCell::GetFloat(float& value) const
{
    if (!m_pRecord)
        return 0;
    value = m_pRecord->GetFieldFloat(m_nFieldId);
    return 1;
}

int CKsDataCell::GetDouble(double& value) const
{
    if (!m_pRecord)
        return 0;
    value = m_pRecord->GetFieldDouble(m_nFieldId);
    return 1;
}

int CKsDataCell::GetText(std::string& value) const
{
    if (!m_pRecord)
        return 0;
    // On the failing path above, the caller's string keeps its former content.
    value = m_pRecord->GetFieldString(m_nFieldId);
    return 1;
}

int CKsDataCell::GetRecordValue(CKsRecord*& value) const
{
    if (!m_pRecord)
        return 0;
    value = m_pRecord->GetFieldRecord(m_nFieldId);
    return 1;
}

int CKsDataCell::SetByte(std::uint8_t value, unsigned flags, CKsDataDestination* origin) const
{
    // A const cell can store because the change lands in the record, not in the cell.
    return m_pRecord ? m_pRecord->ChangeFieldByte(value, flags, origin, m_nFieldId) : 0;
}

int CKsDataCell::SetInt(std::int32_t value, unsigned flags, CKsDataDestination* origin) const
{
    return m_pRecord ? m_pRecord->ChangeFieldInt(value, flags, origin, m_nFieldId) : 0;
}

int CKsDataCell::SetLong(std::int32_t value, unsigned flags, CKsDataDestination* origin) const
{
    return m_pRecord ? m_pRecord->ChangeFieldLong(value, flags, origin, m_nFieldId) : 0;
}

int CKsDataCell::SetFloat(float value, unsigned flags, CKsDataDestination* origin) const
{
    return m_pRecord ? m_pRecord->ChangeFieldFloat(value, flags, origin, m_nFieldId) : 0;
}

int CKsDataCell::SetDouble(double value, unsigned flags, CKsDataDestination* origin) const
{
    return m_pRecord ? m_pRecord->ChangeFieldDouble(value, flags, origin, m_nFieldId) : 0;
}

int CKsDataCell::SetText(const std::string& value, unsigned flags, CKsDataDestination* origin) const
{
    return m_pRecord ? m_pRecord->ChangeFieldString(value, flags, origin, m_nFieldId) : 0;
}

int CKsDataCell::SetTime(const KsTime& value, unsigned flags, CKsDataDestination* origin) const
{
    return m_pRecord ? m_pRecord->ChangeFieldTime(value, flags, origin, m_nFieldId) : 0;
}

int CKsDataCell::SetReference(CKsRecord* value, unsigned flags, CKsDataDestination* origin) const
{
    return m_pRecord ? m_pRecord->ChangeFieldRecord(value, flags, origin, m_nFieldId) : 0;
}

namespace {
KsLimitsDialog& limitsDialog()
{
    // Built on first call, so a dialog can be installed even from another source file's static
    // initializer.
    static KsLimitsDialog dialog;
    return dialog;
}
}

void KsSetLimitsDialog(KsLimitsDialog dialog)
{
    // Replaces the former dialog; an empty function uninstalls it.
    limitsDialog() = std::move(dialog);
}

bool KsHasLimitsDialog()
{
    return static_cast<bool>(limitsDialog());
}

bool KsRunLimitsDialog(CKsRecord* record, int fieldId)
{
    // Calling an empty std::function would throw, hence the test. False can also mean not
    // confirmed; KsHasLimitsDialog tells the two apart.
    return limitsDialog() ? limitsDialog()(record, fieldId) : false;
}
