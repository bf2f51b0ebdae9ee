/*
 * Reads and writes settings as section and key pairs in an ini file, under a registry key or, with
 * neither chosen, in the profile. Typed reads end in Read and typed writes in WriteString, and
 * these two with DeleteValue pick the store from m_nStoreKind and m_bKeyOpen, so a store must be
 * opened or a file located before values move. The derived classes fix the store, the sections and
 * the keys for their own settings. Two free functions at the end turn stored values and
 * environment variables into an install directory and a user id.
 */
#include "KsIniFile.h"

#include "KsCLocale.h"
#include "KsSettingsFiles.h"
#include "KsText.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>
#include <sstream>

namespace Files = KsSettingsFiles;

namespace {
constexpr std::size_t registryLimit = 256;  // a registry value this long reads as its default
constexpr std::size_t iniLimit = 256;       // characters an ini read returns

// Each of these classes keeps its file name in a static of its own, shared by its instances.
std::optional<std::string> g_tovFileName, g_klaroFileName, g_appUserFileName;

// The pointer reaches into the shared string, so it holds only until that name is set again or
// reset.
const char* nameOf(const std::optional<std::string>& name) { return name ? name->c_str() : nullptr; }
}

// Store --------------------------------------------------------------------------------------------

void CKsIniFile::SetFileName(const char* path)
{
    // A null path means no file name at all, while an empty one still counts as a name; the flag
    // keeps the two apart.
    m_bHasFileName = path != nullptr;
    m_strFileName = path ? path : "";
}

const char* CKsIniFile::GetFileName() const
{
    return m_bHasFileName ? m_strFileName.c_str() : nullptr;
}

// With openFirst an existing key is taken as it is and created only when absent; without it the
// call goes straight to CreateKey. The members change only on success, so a failed call leaves the
// previous store in force.
bool CKsIniFile::OpenRegistryKey(const std::string& keyPath, bool openFirst)
{
    bool opened = false;
    if (openFirst) {
        if (keyPath.empty())
            return false;
        opened = Files::Registry::KeyExists(keyPath);
    }
    if (!opened && (keyPath.empty() || !Files::Registry::CreateKey(keyPath)))
        return false;
    m_bFound = true;
    m_nStoreKind = storeRegistry;
    m_bKeyOpen = true;
    m_strKeyPath = keyPath;
    return true;
}

void CKsIniFile::CloseRegistryKey()
{
    m_bKeyOpen = false;
}

// Without a directory the name is tested as given, which leaves a relative name to the current
// directory.
bool CKsIniFile::FileExistsIn(const std::string& fileName, const char* directory)
{
    if (!directory || !*directory)
        return Files::FileExists(fileName);
    std::string dir = directory;
    if (dir.back() != '/' && dir.back() != '\\')
        dir += '/';
    return Files::FileExists(dir + fileName);
}

// Settles the full path once and returns true even when no file exists; m_bFound tells whether it
// does. The order is directory1, directory2, then the system directory or, without that, the bare
// name.
bool CKsIniFile::LocateFile(const std::string& fileName, const char* directory1, const char* directory2,
                            bool useSystemDirectory)
{
    // A name that is already set wins: no search is made and m_bFound keeps its value.
    if (GetFileName())
        return true;
    std::string chosen;
    bool haveChoice = false;
    if (directory1 && *directory1 && FileExistsIn(fileName, directory1)) {
        chosen = directory1, haveChoice = true, m_bFound = true;
    } else if (directory2 && *directory2 && FileExistsIn(fileName, directory2)) {
        chosen = directory2, haveChoice = true, m_bFound = true;
    } else if (useSystemDirectory) {
        // The system directory is chosen whether or not the file is there, so the path always has
        // a definite place.
        chosen = Files::SystemDirectory(), haveChoice = true;
        m_bFound = FileExistsIn(fileName, chosen.c_str());
    } else {
        m_bFound = Files::FileExists(fileName);
    }
    // Nothing was found and the system directory was not allowed: the name still gets the first
    // directory given, so that it points to a definite place.
    if (!m_bFound && !haveChoice) {
        if (directory1 && *directory1)
            chosen = directory1;
        else if (directory2 && *directory2)
            chosen = directory2;
    }
    // With chosen "C:/Data" and file "A.INI" the path becomes "C:/Data/A.INI"; a directory that
    // already ends in a separator gets no second one.
    std::string path = fileName;
    if (!chosen.empty())
        path = chosen + (chosen.back() == '/' || chosen.back() == '\\' ? "" : "/") + fileName;
    SetFileName(path.c_str());
    return true;
}

// The single way to a stored value. No value means missing or unreadable, and callers then use
// their default; a stored empty string is a value and replaces the default. The limit cuts the
// text in bytes.
std::optional<std::string> CKsIniFile::Read(const std::string& section, const std::string& key, std::size_t limit)
{
    std::optional<std::string> value;
    // The store kind is tested before the open key, so an ini store is used even if a key was left
    // open.
    if (m_nStoreKind == storeIniFile) {
        if (!GetFileName())
            return std::nullopt;
        value = Files::Ini::GetValue(GetFileName(), section, key);
        if (value && value->size() > std::min(limit, iniLimit))
            value->resize(std::min(limit, iniLimit));
    } else if (m_bKeyOpen) {
        // A section is a subkey of the open key: key path "Software\Orvik" and section "KLARO"
        // give "Software\Orvik\KLARO".
        value = Files::Registry::GetValue(m_strKeyPath + "\\" + section, key);
        // A text of 255 characters is returned, one of 256 counts as missing. This comes before
        // the cut to limit, so a long value is not returned shortened.
        if (value && value->size() >= registryLimit)
            return std::nullopt;
        if (value && value->size() > limit)
            value->resize(limit);
    } else {
        value = Files::Profile::GetValue(section, key);
        if (value && value->size() > limit)
            value->resize(limit);
    }
    return value;
}

bool CKsIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (m_nStoreKind == storeIniFile)
        return GetFileName() && Files::Ini::SetValue(GetFileName(), section, key, value);
    if (m_bKeyOpen) {
        std::string subkey = m_strKeyPath + "\\" + section;
        // In the registry an empty value is stored by removing it. The result is true even if
        // there was nothing to remove, and a later read gives the caller's default.
        if (value.empty()) {
            Files::Registry::DeleteValue(subkey, key);
            return true;
        }
        return Files::Registry::SetValue(subkey, key, value);
    }
    return Files::Profile::SetValue(section, key, value);
}

int CKsIniFile::GetString(const std::string& section, const std::string& key, const char* def, std::string& out)
{
    std::optional<std::string> value = Read(section, key, std::string::npos);
    out = value ? *value : (def ? def : "");
    return static_cast<int>(out.size());
}

// Writes at most maxChars characters and then a terminator, so the buffer must hold maxChars + 1
// bytes. Longer text is cut, and the result is the length copied.
int CKsIniFile::GetStringBuffer(const std::string& section, const std::string& key, const char* def, char* buffer,
                                int maxChars)
{
    if (!buffer || maxChars < 0)
        return 0;
    std::string text;
    GetString(section, key, def, text);
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(maxChars));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// The default serves only a missing value. Text that is present goes through strtol: "12abc" gives
// 12, and an empty or non-numeric text gives 0, not def.
int CKsIniFile::GetInt(const std::string& section, const std::string& key, int def)
{
    std::optional<std::string> value = Read(section, key, 33);
    std::string text = value ? *value : std::to_string(def);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

bool CKsIniFile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

double CKsIniFile::GetDouble(const std::string& section, const std::string& key, double def)
{
    std::optional<std::string> value = Read(section, key, 50);
    if (!value)
        return def;
    // A value that is present but does not parse yields 0.0; def is only for a missing one.
    return KsCNumber::ParseDouble(*value).value_or(0.0);
}

bool CKsIniFile::WriteDouble(const std::string& section, const std::string& key, double value)
{
    return WriteString(section, key, KsCNumber::Fixed(value, 6));
}

bool CKsIniFile::DeleteValue(const std::string& section, const std::string& key)
{
    if (m_nStoreKind == storeIniFile)
        return GetFileName() && Files::Ini::DeleteValue(GetFileName(), section, key);
    if (m_bKeyOpen)
        return Files::Registry::DeleteValue(m_strKeyPath + "\\" + section, key);
    return Files::Profile::DeleteValue(section, key);
}

// Joins Line1 to the counted last line with carriage return and line feed, whatever breaks the
// text had when written. A missing line reads as empty, and def applies only when the count is
// zero, negative or absent.
void CKsIniFile::GetText(const std::string& section, const char* def, std::string& out)
{
    // A count from a damaged or hand-edited store must not keep the program reading for minutes.
    int count = std::min(GetInt(section, "Count", 0), maxTextLines);
    if (count <= 0) {
        out = def ? def : "";
        return;
    }
    out.clear();
    for (int i = 1; i <= count; ++i) {
        std::string line;
        GetString(section, "Line" + std::to_string(i), nullptr, line);
        if (i > 1)
            out += "\r\n";
        out += line;
    }
}

// Lines end at a carriage return and line feed, a carriage return or a line feed. A line that
// cannot be stored ends the text there: the count covers only the lines that were written.
bool CKsIniFile::WriteText(const std::string& section, const std::string& text)
{
    // Read before anything is written, since the new count later replaces it and the surplus old
    // lines could no longer be found.
    const int oldCount = std::min(GetInt(section, "Count", 0), maxTextLines);
    int written = 0;
    bool complete = true;
    std::size_t start = 0;
    // Each pass stores one piece, and the piece after the last break counts too: "a\r\nb" gives
    // two lines, "a\n" gives "a" and an empty line, and an empty text gives one empty line.
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (written == maxTextLines || !WriteString(section, "Line" + std::to_string(written + 1), piece)) {
            complete = false;
            break;
        }
        ++written;
        if (end == std::string::npos)
            break;
        start = end + 1;
        // Steps over the line feed of a pair, which would otherwise yield an extra empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    // Removes lines left from a longer earlier text: with 5 old lines and 2 written, Line3 to
    // Line5 go.
    for (int i = written + 1; i <= oldCount; ++i)
        DeleteValue(section, "Line" + std::to_string(i));
    // The count goes last, after the lines it covers, and is stored even when the text was cut
    // short; the result is then false.
    return WriteInt(section, "Count", written) && complete;
}

// Takes off at most one quote at each end, from the default as well. The 256-character limit
// includes the quotes, so a value cut there has lost its closing one and only the opening quote is
// removed.
int CKsIniFile::GetQuotedString(const std::string& section, const std::string& key, const char* def, std::string& out)
{
    std::optional<std::string> value = Read(section, key, 256);
    out = value ? *value : (def ? def : "");
    if (!out.empty() && out.front() == '"')
        out.erase(0, 1);
    // The second emptiness test matters for a lone quote, which the first step has already turned
    // into an empty text.
    if (!out.empty() && out.back() == '"')
        out.pop_back();
    return static_cast<int>(out.size());
}

bool CKsIniFile::WriteQuotedString(const std::string& section, const std::string& key, const char* text)
{
    return WriteString(section, key, std::string("\"") + (text ? text : "") + "\"");
}

// Callers count from 0. With prefix "Fil" and number 0 the key is "Fil1", or "Fil0" when zeroBased
// is set.
std::string CKsIniFile::MakeNumberedKey(const std::string& prefix, int number, bool zeroBased)
{
    return prefix + std::to_string(zeroBased ? number : number + 1);
}

// Window placement ---------------------------------------------------------------------------------

std::string KsWindowPlacement::ToText() const
{
    // The order of these eleven numbers is the stored format; FromText assigns them by the same
    // positions, so the two must change together.
    int v[11] = {length, flags, showCmd, minX, minY, maxX, maxY, left, top, right, bottom};
    std::string text;
    for (int i = 0; i < 11; ++i)
        text += (i ? "," : "") + std::to_string(v[i]);
    return text;
}

// Accepts commas, semicolons, blanks and tabs in any mixture between the numbers. Fewer than
// eleven numbers, or something else where one is expected, gives no placement; text after the
// eleventh is ignored.
std::optional<KsWindowPlacement> KsWindowPlacement::FromText(const std::string& text)
{
    int v[11];
    int count = 0;
    const char* p = text.c_str();
    while (*p && count < 11) {
        while (*p == ',' || *p == ';' || *p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        char* end = nullptr;
        long n = std::strtol(p, &end, 10);
        // strtol did not move, so no number starts here and the whole text is rejected.
        if (end == p)
            return std::nullopt;
        v[count++] = static_cast<int>(n);
        p = end;
    }
    if (count < 11)
        return std::nullopt;
    KsWindowPlacement w;
    w.length = v[0], w.flags = v[1], w.showCmd = v[2], w.minX = v[3], w.minY = v[4], w.maxX = v[5];
    w.maxY = v[6], w.left = v[7], w.top = v[8], w.right = v[9], w.bottom = v[10];
    return w;
}

// User settings ------------------------------------------------------------------------------------

CAppUserFile::~CAppUserFile() { g_appUserFileName.reset(); }
void CAppUserFile::SetFileName(const char* path) { g_appUserFileName = path ? std::optional<std::string>(path) : std::nullopt; }
const char* CAppUserFile::GetFileName() const { return nameOf(g_appUserFileName); }

// A missing setting arrives as an empty text, which FromText turns into no placement.
std::optional<KsWindowPlacement> CAppUserFile::ReadWindowSetting()
{
    std::string text;
    GetString("Oppsett", "Vindu", nullptr, text);
    return KsWindowPlacement::FromText(text);
}

bool CAppUserFile::WriteWindowSetting(const KsWindowPlacement& placement)
{
    return CKsIniFile::WriteString("Oppsett", "Vindu", placement.ToText());
}

// Each frame kind has a section and each window a key: kind 2, window 1 is "Vindu1" in "Oppsett2".
// The numbers are used unchanged, unlike the indexes of recent files and colours.
std::optional<KsWindowPlacement> CAppUserFile::ReadWindowPlacementAt(int frameKind, int windowNumber)
{
    std::string text;
    GetString("Oppsett" + std::to_string(frameKind), "Vindu" + std::to_string(windowNumber), nullptr, text);
    return KsWindowPlacement::FromText(text);
}

bool CAppUserFile::WriteWindowPlacementAt(int frameKind, int windowNumber, const KsWindowPlacement& placement)
{
    return CKsIniFile::WriteString("Oppsett" + std::to_string(frameKind), "Vindu" + std::to_string(windowNumber),
                                   placement.ToText());
}

// Returns the first number of the setting, or 0 if there is none. The size is filled in only for
// mode 2: "2,500" gives mode 2 and size 500, "1,500" gives mode 1 and size 0.
int CAppUserFile::GetIntermediateFileMode(int& size)
{
    size = 0;
    std::optional<std::string> value = Read("Oppsett", "Mellomfil", 256);
    if (!value)
        return 0;
    std::vector<long> parts;
    const char* p = value->c_str();
    while (*p) {
        while (*p == ',' || *p == ';' || *p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        char* end = nullptr;
        long n = std::strtol(p, &end, 10);
        parts.push_back(n);
        // A word that is no number has been stored as 0 and keeps its position: "x,5" reads as 0
        // and 5. It must be skipped here by hand, or the loop would never advance.
        if (end == p)
            while (*p && *p != ',' && *p != ';' && *p != ' ' && *p != '\t')
                ++p;
        else
            p = end;
    }
    if (parts.empty())
        return 0;
    int mode = static_cast<int>(parts[0]);
    // The size is held within 0 to 65535, so "2,70000" gives 65535.
    if (mode == 2 && parts.size() > 1)
        size = static_cast<int>(std::clamp<long>(parts[1], 0, 65535));
    return mode;
}

std::string CAppUserFile::GetRecentFile(int index)
{
    std::string path;
    GetString("SisteFiler", MakeNumberedKey("Fil", index, false), nullptr, path);
    return path;
}

bool CAppUserFile::WriteRecentFile(int index, const std::string& path)
{
    return CKsIniFile::WriteString("SisteFiler", MakeNumberedKey("Fil", index, false), path);
}

// Index 0 is stored as "Farge1"; WriteColor builds the same key, so the two must stay in step.
int CAppUserFile::GetColor(int index, int def)
{
    return GetInt("Oppsett", MakeNumberedKey("Farge", index, false), def);
}

bool CAppUserFile::WriteColor(int index, int rgb)
{
    return WriteInt("Oppsett", MakeNumberedKey("Farge", index, false), rgb);
}

// Has no default: a missing value and an empty one both come back as an empty text, and longer
// text is cut to maxChars.
std::string CAppUserFile::GetString(const std::string& section, const std::string& key, std::size_t maxChars)
{
    std::optional<std::string> value = Read(section, key, maxChars);
    return value ? *value : std::string();
}

bool CAppUserFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    return CKsIniFile::WriteString(section, key, value);
}

// Company data -------------------------------------------------------------------------------------

CKlaroIniFile::CKlaroIniFile()
{
    // The sections "Bruker" and "Nett" read below are subkeys of this key.
    OpenRegistryKey("Software\\Orvik\\KLARO", false);
}

CKlaroIniFile::~CKlaroIniFile() { g_klaroFileName.reset(); }
void CKlaroIniFile::SetFileName(const char* path) { g_klaroFileName = path ? std::optional<std::string>(path) : std::nullopt; }
const char* CKlaroIniFile::GetFileName() const { return nameOf(g_klaroFileName); }

std::string CKlaroIniFile::Get(const char* key)
{
    std::string value;
    GetString("Bruker", key, nullptr, value);
    return value;
}

std::string CKlaroIniFile::GetUserVariable()
{
    std::string value;
    GetString("Nett", "Uservar", nullptr, value);
    return value;
}

// Family configuration -----------------------------------------------------------------------------

CKlaroCfgFile::CKlaroCfgFile()
{
    OpenRegistryKey("Software\\Orvik", true);
    std::string dir;
    GetString("KLARO", "Klaro", nullptr, dir);
    if (!dir.empty())
        return;
    CloseRegistryKey();
    m_nStoreKind = storeIniFile;
    LocateFile("KLARO.CFG", nullptr, nullptr, true);
    GetString("KLARO", "Klaro", nullptr, dir);
    if (!dir.empty())
        return;
    // The file name is dropped before the return to the registry; opening the key also switches
    // the store kind back, without which reads would still go to the ini file.
    SetFileName(nullptr);
    OpenRegistryKey("Software\\Orvik", true);
}

std::string CKlaroCfgFile::GetInstallDirectory()
{
    std::string value;
    GetString("KLARO", "Klaro", nullptr, value);
    return value;
}

std::string CKlaroCfgFile::GetUserId()
{
    std::string value;
    GetString("KLARO", "KlaroUser", nullptr, value);
    return value;
}

// Product-line ini file ----------------------------------------------------------------------------

CTovIniFile::CTovIniFile(const char* startDirectory, const char* installDirectory)
{
    // The start directory goes before the install directory, and the system directory is the last
    // resort.
    LocateFile("TOV_32.INI", startDirectory, installDirectory, true);
}

CTovIniFile::~CTovIniFile() { g_tovFileName.reset(); }
void CTovIniFile::SetFileName(const char* path) { g_tovFileName = path ? std::optional<std::string>(path) : std::nullopt; }
const char* CTovIniFile::GetFileName() const { return nameOf(g_tovFileName); }

// Install directory and user id --------------------------------------------------------------------

std::string KsResolveInstallDirectory(CKlaroCfgFile& cfg)
{
    std::string dir = cfg.GetInstallDirectory();
    if (dir.empty())
        if (const char* env = std::getenv("KLARODIR"))
            dir = env;
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/')
        dir += '/';
    return dir;
}

// Tries the stored id, then KLAROUSER, then the environment variable whose name the company data
// holds. If KLAROUSER is set, that last one is not consulted; if nothing matches, the id is empty.
std::string KsResolveUserId(CKlaroCfgFile& cfg, CKlaroIniFile& company)
{
    std::string id = cfg.GetUserId();
    if (id.empty()) {
        if (const char* env = std::getenv("KLAROUSER")) {
            id = env;
        } else {
            std::string variable = company.GetUserVariable();
            if (!variable.empty())
                if (const char* named = std::getenv(variable.c_str()))
                    id = named;
        }
    }
    // Three characters, not three bytes: the id may hold Norwegian letters.
    return KsUtf8Prefix(id, 3);
}
