#pragma once

#include "KsRecordInfo.h"

#include <array>
#include <optional>
#include <string>

// Sections, keys and values over one of three stores: a private ini file (store kind 0), a
// registry key below the current user (kind 1 with a key open) or the application profile
// (kind 1 without a key). No failure reaches the user: a missing value reads as its default and
// a failed write answers false.
class CKsIniFile {
public:
    enum StoreKind { storeIniFile = 0, storeRegistry = 1 };
    // The most lines a multi-line value holds.
    static constexpr int maxTextLines = 1000;

    CKsIniFile() = default;
    virtual ~CKsIniFile() = default;
    CKsIniFile(const CKsIniFile&) = delete;
    CKsIniFile& operator=(const CKsIniFile&) = delete;

    virtual void SetFileName(const char* path);
    virtual const char* GetFileName() const;

    bool OpenRegistryKey(const std::string& keyPath, bool openFirst);
    void CloseRegistryKey();
    bool LocateFile(const std::string& fileName, const char* directory1, const char* directory2, bool useSystemDirectory);
    static bool FileExistsIn(const std::string& fileName, const char* directory);

    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    int GetString(const std::string& section, const std::string& key, const char* def, std::string& out);
    int GetStringBuffer(const std::string& section, const std::string& key, const char* def, char* buffer, int maxChars);
    int GetInt(const std::string& section, const std::string& key, int def);
    bool WriteInt(const std::string& section, const std::string& key, int value);
    double GetDouble(const std::string& section, const std::string& key, double def);
    bool WriteDouble(const std::string& section, const std::string& key, double value);
    bool DeleteValue(const std::string& section, const std::string& key);
    void Flush() {}
    // Multi-line values: "Count" and "Line1".."LineN", joined with CR LF.
    void GetText(const std::string& section, const char* def, std::string& out);
    // False when a line could not be stored; the count then covers the lines before it.
    bool WriteText(const std::string& section, const std::string& text);
    int GetQuotedString(const std::string& section, const std::string& key, const char* def, std::string& out);
    bool WriteQuotedString(const std::string& section, const std::string& key, const char* text);
    static std::string MakeNumberedKey(const std::string& prefix, int number, bool zeroBased);

    bool IsFound() const { return m_bFound; }
    int GetStoreKind() const { return m_nStoreKind; }
    bool HasRegistryKey() const { return m_bKeyOpen; }
    const std::string& GetRegistryKeyPath() const { return m_strKeyPath; }

protected:
    // The raw value of the store, or none.
    std::optional<std::string> Read(const std::string& section, const std::string& key, std::size_t limit);

    std::string m_strFileName;
    bool m_bHasFileName = false;
    std::string m_strKeyPath;
    bool m_bFound = false;
    int m_nStoreKind = storeIniFile;
    bool m_bKeyOpen = false;
};

// The eleven numbers of a saved window placement.
struct KsWindowPlacement {
    int length = 44, flags = 0, showCmd = 1;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string ToText() const;
    // Accepts ",", ";" and blanks as separators; fails unless all eleven numbers are there.
    static std::optional<KsWindowPlacement> FromText(const std::string& text);
};

// Base of the user settings: the application profile.
class CUserIniFile : public CKsIniFile {
public:
    CUserIniFile() { m_nStoreKind = storeRegistry; }
};

// The program's user settings with their accessors; also the store of the user limits.
class CAppUserFile : public CUserIniFile, public KsUserSettingsStore {
public:
    ~CAppUserFile() override;
    void SetFileName(const char* path) override;
    const char* GetFileName() const override;

    std::optional<KsWindowPlacement> ReadWindowSetting();
    bool WriteWindowSetting(const KsWindowPlacement& placement);
    std::optional<KsWindowPlacement> ReadWindowPlacementAt(int frameKind, int windowNumber);
    bool WriteWindowPlacementAt(int frameKind, int windowNumber, const KsWindowPlacement& placement);
    // "Mellomfil": the mode, and for mode 2 the size (0..65535).
    int GetIntermediateFileMode(int& size);
    std::string GetRecentFile(int index);  // index 0..3, 0 the most recent
    bool WriteRecentFile(int index, const std::string& path);
    int GetColor(int index, int def);      // colour-table entry from index 0
    bool WriteColor(int index, int rgb);
    int Get3DLook() { return GetInt("Oppsett", "3Dlook", 2); }
    int GetOpenLastFile() { return GetInt("Oppsett", "ÅpneSisteFil", 1); }
    int GetCancelCalculation() { return GetInt("Oppsett", "AvbrytBeregning", 1); }

    std::string GetString(const std::string& section, const std::string& key, std::size_t maxChars) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    using CKsIniFile::GetString;
};

// The company data of the family: registry key "Software\Orvik\KLARO".
class CKlaroIniFile : public CKsIniFile {
public:
    CKlaroIniFile();
    ~CKlaroIniFile() override;
    void SetFileName(const char* path) override;
    const char* GetFileName() const override;

    std::string GetName() { return Get("Navn"); }
    std::string GetAddress1() { return Get("Adresse1"); }
    std::string GetAddress2() { return Get("Adresse2"); }
    std::string GetPostalPlace() { return Get("Poststed"); }
    std::string GetPhone() { return Get("Telefon"); }
    std::string GetFax() { return Get("Telefaks"); }
    bool WriteName(const std::string& v) { return WriteString("Bruker", "Navn", v); }
    bool WriteAddress1(const std::string& v) { return WriteString("Bruker", "Adresse1", v); }
    bool WriteAddress2(const std::string& v) { return WriteString("Bruker", "Adresse2", v); }
    bool WritePostalPlace(const std::string& v) { return WriteString("Bruker", "Poststed", v); }
    bool WritePhone(const std::string& v) { return WriteString("Bruker", "Telefon", v); }
    bool WriteFax(const std::string& v) { return WriteString("Bruker", "Telefaks", v); }
    std::string GetUserVariable();
    int GetReportLogo() { return GetInt("Utskrift", "KlaroLogo", 0); }

private:
    std::string Get(const char* key);
};

// The family configuration: install directory and user id, in the registry key
// "Software\Orvik" or else in the file "KLARO.CFG".
class CKlaroCfgFile : public CKsIniFile {
public:
    CKlaroCfgFile();
    std::string GetInstallDirectory();
    std::string GetUserId();
};

// The product-line ini file "TOV_32.INI": in the start directory, else the install directory,
// else the system directory.
class CTovIniFile : public CKsIniFile {
public:
    CTovIniFile(const char* startDirectory, const char* installDirectory);
    ~CTovIniFile() override;
    void SetFileName(const char* path) override;
    const char* GetFileName() const override;
};

// The install directory (family configuration, else $KLARODIR), with a trailing separator.
std::string KsResolveInstallDirectory(CKlaroCfgFile& cfg);
// The user id (family configuration, else $KLAROUSER, else the variable the company data
// names), cut to its first three characters.
std::string KsResolveUserId(CKlaroCfgFile& cfg, CKlaroIniFile& company);
