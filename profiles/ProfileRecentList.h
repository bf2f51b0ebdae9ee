#pragma once

#include <string>
#include <vector>

class CKsIniFile;

// A list of recently used profile tables kept in the user settings: a section with entries
// keyed by a format ("Profil" for one entry, "SveisProfil%d" from 1 for several), newest first.
class CKsProfileRecentList {
public:
    CKsProfileRecentList(std::string section, std::string keyFormat, int size);

    void Read(CKsIniFile& settings);
    void Write(CKsIniFile& settings) const;
    // The path goes on top; an entry of the same file moves up instead of appearing twice.
    void Add(const std::string& path);
    void Remove(int index);
    // The entry, empty beyond the list.
    std::string Get(int index) const;
    int GetSize() const { return static_cast<int>(m_Entries.size()); }
    const std::string& GetSection() const { return m_strSection; }
    std::string KeyOf(int index) const;

private:
    std::string m_strSection;
    std::string m_strKeyFormat;
    std::vector<std::string> m_Entries;
};

// Paths name the same file when their canonical forms agree (or, for files that do not exist,
// their absolute normal forms).
bool KsSameProfileFile(const std::string& a, const std::string& b);
// The path with its extension replaced by the given one, or the extension added when it has none.
std::string KsWithExtension(const std::string& path, const std::string& extension);
