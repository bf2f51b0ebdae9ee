#include "ProfileRow.h"

#include "KsArchive.h"
#include "KsCodePage.h"
#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <cstdio>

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

std::string CProLibProfil::GetTextLine(int flagCode)
{
    std::string line = FormatTextLine();
    if (flagCode == 0)
        return line;
    // Piece 6 lies between the sixth and the seventh ";".
    std::size_t start = 0;
    for (int i = 0; i < 6 && start != std::string::npos; ++i) {
        start = line.find(';', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos)
        return line;
    const std::size_t end = line.find(';', start);
    char piece[16];
    std::snprintf(piece, sizeof piece, "\t%2i", flagCode);
    line.replace(start, end == std::string::npos ? std::string::npos : end - start, piece);
    return line;
}

int CProLibProfil::WriteTextLine(KsArchive& ar)
{
    // String 21507 "%s\n".
    const std::string line = KsCodePage::FromUtf8(FormatTextLine() + "\n");
    for (char c : line)
        ar.WriteByte(static_cast<std::uint8_t>(c));
    return 1;
}

bool CProLibProfil::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if ((flags & KsChange::checkBefore) && (id == fieldName || id == fieldText) && value &&
        !IsAcceptableText(*static_cast<const std::string*>(value))) {
        KsMessageBox(KsStringTable::Load(idSemicolonRefused));
        return false;
    }
    return CKsElemData::OnFieldChanged(value, flags, destination, id);
}
