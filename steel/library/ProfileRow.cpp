#include "ProfileRow.h"

#include "KsArchive.h"
#include "KsCodePage.h"
#include "KsGlobals.h"

KS_IMPLEMENT_SERIAL(CProLibProfil, CKsElemData, 510)

void CProLibProfil::DescribeFields(CKsDataExchange* pDX)
{
    CKsElemData::DescribeFields(pDX);
    AddStringField(pDX, &m_strName, fieldName, 0);
    AddStringField(pDX, &m_strText, fieldText, 0);
    AddIntField(pDX, &m_nInteger, fieldInteger, 0);
}

void CProLibProfil::CopyFrom(CKsRecord* source)
{
    if (source)
        CopyFieldsFrom(source, -1, false);
}

void CProLibProfil::Draw(CKsDrawing* drawing, int)
{
    if (GetSourceFlags() != 0)
        return;
    SetupDrawing(drawing, 0);
    DrawProfile(drawing, 0);
}

bool CProLibProfil::IsSameProfile(CKsRecord* other)
{
    return other && other->GetRuntimeClass() == GetRuntimeClass() && IsEqual(other, -1);
}

int CProLibProfil::ApplyTextLine(const std::string& name, const std::string& text, const std::string& values,
                                 std::int32_t integer)
{
    ChangeFieldString(name, KsChange::checkBefore | KsChange::checkAfter, nullptr, fieldName);
    SetFieldString(text, fieldText);
    SetFieldInt(integer, fieldInteger);
    return ParseTextLine(values);
}

int CProLibProfil::WriteTextLine(KsArchive& ar)
{
    // String 21507 "%s\n".
    const std::string line = KsCodePage::FromUtf8(FormatTextLine() + "\n");
    for (char c : line)
        ar.WriteByte(static_cast<std::uint8_t>(c));
    return 1;
}
