#include "ProfileRecentList.h"

#include "KsIniFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

CKsProfileRecentList::CKsProfileRecentList(std::string section, std::string keyFormat, int size)
    : m_strSection(std::move(section)), m_strKeyFormat(std::move(keyFormat)), m_Entries(std::max(size, 1))
{
}

std::string CKsProfileRecentList::KeyOf(int index) const
{
    if (m_strKeyFormat.find("%d") == std::string::npos)
        return m_strKeyFormat;
    char key[64];
    std::snprintf(key, sizeof key, m_strKeyFormat.c_str(), index + 1);
    return key;
}

void CKsProfileRecentList::Read(CKsIniFile& settings)
{
    std::vector<std::string> read;
    for (int i = 0; i < GetSize(); ++i) {
        std::string path;
        settings.GetString(m_strSection, KeyOf(i), "", path);
        if (!path.empty())
            read.push_back(path);
    }
    std::fill(m_Entries.begin(), m_Entries.end(), std::string());
    std::copy(read.begin(), read.end(), m_Entries.begin());
}

void CKsProfileRecentList::Write(CKsIniFile& settings) const
{
    for (int i = 0; i < GetSize(); ++i)
        settings.WriteString(m_strSection, KeyOf(i), m_Entries[i]);
}

void CKsProfileRecentList::Add(const std::string& path)
{
    if (path.empty())
        return;
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                           [&](const std::string& entry) { return !entry.empty() && KsSameProfileFile(entry, path); });
    auto end = it == m_Entries.end() ? m_Entries.end() - 1 : it;
    std::move_backward(m_Entries.begin(), end, end + 1);
    m_Entries[0] = path;
}

void CKsProfileRecentList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_Entries.erase(m_Entries.begin() + index);
    m_Entries.emplace_back();
}

std::string CKsProfileRecentList::Get(int index) const
{
    return index >= 0 && index < GetSize() ? m_Entries[index] : std::string();
}

namespace {
std::filesystem::path canonicalOf(const std::string& path)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error)
        return std::filesystem::path(path).lexically_normal();
    return canonical;
}
}

bool KsSameProfileFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    return canonicalOf(a) == canonicalOf(b);
}

std::string KsWithExtension(const std::string& path, const std::string& extension)
{
    std::filesystem::path p(path);
    p.replace_extension(extension);
    return p.string();
}
