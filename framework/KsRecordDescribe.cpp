// The adders through which a record class declares its fields in DescribeFields.

#include "KsRecord.h"

namespace {
// A null descriptor is an id first declared with another type: the declaration is ignored.
template <class T>
void setNumeric(CKsColInfo* info, const char* format, T def, T fixLower, T fixUpper, T userLower, T userUpper)
{
    // Leaving before any write keeps the descriptor of the first declaration whole: format,
    // default and limits stay as that declaration set them.
    if (!info)
        return;
    // The downcast is unchecked, so T must be the value type behind the type code the caller
    // declared. Each caller pairs the two, and DeclareField and RedeclareField give null when the
    // id already has another type.
    auto* num = static_cast<KsNumColInfo<T>*>(info);
    num->SetFormat(format);
    // A repeated declaration overwrites the format, the default and all four limits, so the last
    // one to run wins.
    num->m_Default = def;
    num->m_FixLower = fixLower;
    num->m_FixUpper = fixUpper;
    num->m_UserLower = userLower;
    num->m_UserUpper = userUpper;
}
}

// Replaces the whole flag word instead of adding to it: a call with 1 followed by one with 2
// leaves 2. The record info stores 16 bits, so higher bits are lost.
void CKsRecord::SetInfoFlags(CKsDataExchange* pDX, unsigned flags)
{
    pDX->m_pRecordInfo->SetInfoFlags(flags);
}

// Gives the byte distance from this record to the member. It is stored once for the class and
// later added to the address of other records of that class, so the pointer must lead to a member
// inside the record itself, not to memory the record points at.
#define KS_MEMBER_POS(member) static_cast<int>(reinterpret_cast<char*>(member) - reinterpret_cast<char*>(this))

void CKsRecord::AddByteField(CKsDataExchange* pDX, std::uint8_t* member, int id, unsigned flags, unsigned stateMask,
                             const char* format, std::uint8_t def, std::uint8_t fixLower, std::uint8_t fixUpper,
                             std::uint8_t userLower, std::uint8_t userUpper)
{
    CKsColInfo* info = pDX->m_pRecordInfo->DeclareField(ksTypeByte, id, KS_MEMBER_POS(member), flags, stateMask);
    setNumeric(info, format, def, fixLower, fixUpper, userLower, userUpper);
}

// The value lives in 32 bits, not in a C++ bool, and applyDefault writes it back at that width.
// There are no limits or format to set, so it does not go through setNumeric.
void CKsRecord::AddBoolField(CKsDataExchange* pDX, std::int32_t* member, int id, unsigned flags, unsigned stateMask,
                             std::int32_t def)
{
    CKsColInfo* info = pDX->m_pRecordInfo->DeclareField(ksTypeBool, id, KS_MEMBER_POS(member), flags, stateMask);
    if (info)
        info->SetBoolDefault(def);
}

void CKsRecord::AddIntField(CKsDataExchange* pDX, std::int32_t* member, int id, unsigned flags, unsigned stateMask,
                            const char* format, std::int32_t def, std::int32_t fixLower, std::int32_t fixUpper,
                            std::int32_t userLower, std::int32_t userUpper)
{
    CKsColInfo* info = pDX->m_pRecordInfo->DeclareField(ksTypeInt, id, KS_MEMBER_POS(member), flags, stateMask);
    setNumeric(info, format, def, fixLower, fixUpper, userLower, userUpper);
}

// Stored like an int field, in 32 bits. Only the type code tells them apart, and FormatField then
// takes another branch for it.
void CKsRecord::AddLongField(CKsDataExchange* pDX, std::int32_t* member, int id, unsigned flags, unsigned stateMask,
                             const char* format, std::int32_t def, std::int32_t fixLower, std::int32_t fixUpper,
                             std::int32_t userLower, std::int32_t userUpper)
{
    CKsColInfo* info = pDX->m_pRecordInfo->DeclareField(ksTypeLong, id, KS_MEMBER_POS(member), flags, stateMask);
    setNumeric(info, format, def, fixLower, fixUpper, userLower, userUpper);
}

void CKsRecord::AddFloatField(CKsDataExchange* pDX, float* member, int id, unsigned flags, unsigned stateMask,
                              const char* format, float def, float fixLower, float fixUpper, float userLower,
                              float userUpper)
{
    CKsColInfo* info = pDX->m_pRecordInfo->DeclareField(ksTypeFloat, id, KS_MEMBER_POS(member), flags, stateMask);
    setNumeric(info, format, def, fixLower, fixUpper, userLower, userUpper);
}

void CKsRecord::AddStringField(CKsDataExchange* pDX, std::string* member, int id, unsigned flags, unsigned stateMask,
                               const char* defaultText)
{
    CKsColInfo* info = pDX->m_pRecordInfo->DeclareField(ksTypeText, id, KS_MEMBER_POS(member), flags, stateMask);
    // A null text leaves the descriptor's own default in place.
    if (info && defaultText)
        info->SetTextDefault(defaultText);
}

// A reference has no default or limits, and DeclareField forces its state mask to 0. Its id also
// goes into the list of reference ids.
void CKsRecord::AddRecordField(CKsDataExchange* pDX, CKsRecordPtr* member, int id, unsigned flags)
{
    pDX->m_pRecordInfo->DeclareField(ksTypeRecord, id, KS_MEMBER_POS(member), flags, 0);
}

// Takes no member pointer, because the position comes from the earlier declaration. The field must
// therefore have been added before as an int; otherwise RedeclareField gives null and nothing
// changes.
void CKsRecord::RedefineIntField(CKsDataExchange* pDX, int id, unsigned flags, unsigned stateMask, const char* format,
                                 std::int32_t def, std::int32_t fixLower, std::int32_t fixUpper,
                                 std::int32_t userLower, std::int32_t userUpper)
{
    if (CKsColInfo* info = pDX->m_pRecordInfo->RedeclareField(ksTypeInt, id, flags, stateMask))
        setNumeric(info, format, def, fixLower, fixUpper, userLower, userUpper);
}

void CKsRecord::RedefineFloatField(CKsDataExchange* pDX, int id, unsigned flags, unsigned stateMask,
                                   const char* format, float def, float fixLower, float fixUpper, float userLower,
                                   float userUpper)
{
    if (CKsColInfo* info = pDX->m_pRecordInfo->RedeclareField(ksTypeFloat, id, flags, stateMask))
        setNumeric(info, format, def, fixLower, fixUpper, userLower, userUpper);
}

// A null default text changes the flags and the state mask but keeps the default declared before.
void CKsRecord::RedefineStringField(CKsDataExchange* pDX, int id, unsigned flags, unsigned stateMask,
                                    const char* defaultText)
{
    if (CKsColInfo* info = pDX->m_pRecordInfo->RedeclareField(ksTypeText, id, flags, stateMask))
        if (defaultText)
            info->SetTextDefault(defaultText);
}
