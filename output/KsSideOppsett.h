#pragma once

#include "KsLogFont.h"
#include "KsPropertyInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKjoringRecord;
class CProjectIniFile;

// The page layout being edited: taken from a document's run record and written back to it, or
// loaded from and stored into a layout store (a template or the user's default layout). The two
// document headings belong to the document alone and never go to or from a store.
class CKsSideOppsettInfo : public CKsPropertyInfo {
public:
    struct Font {
        KsLogFont font;
        int pointSize = 0;   // tenths of a point
        KsColorRef colour = 0;
    };

    // Through the owner document's run record (its root record); false without one.
    bool LoadFromDocument() override;
    bool StoreToDocument() override;
    void LoadFromDocument(CKjoringRecord& run);
    // Fonts and blank lines go into the run record's entries, as many as both have; the
    // document is marked modified.
    void StoreToDocument(CKjoringRecord& run);
    // A store's fonts and blank lines are read up to the entries held; a negative count reads none.
    void LoadFromIni(CProjectIniFile& store);
    // Writes no counts: a new template has them from its reset.
    void StoreToIni(CProjectIniFile& store);
    void SetSwitch(std::int32_t bit, bool on) { switches = on ? switches | bit : switches & ~bit; }
    bool HasSwitch(std::int32_t bit) const { return (switches & bit) != 0; }

    std::int32_t switches = 0;
    float topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0, penWidth = 0;
    int firstPageNumber = 1;
    std::string pageNumberPrefix, firstPageProject, firstPageDocument, signature, lastPageText, headerProject,
        headerDocument, footerText;
    std::vector<Font> fonts;
    std::vector<std::uint16_t> blankLines;
};

// A layout template: its path and title.
class CKsProject {
public:
    virtual ~CKsProject() = default;
    // The title becomes the path's file title.
    virtual void SetPath(const std::string& path);
    void SetTitle(const char* title) { m_title = title ? title : ""; }
    virtual bool Save() { return false; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetTitle() const { return m_title; }

protected:
    std::string m_path, m_title;
};

// A template file (".vpk") with its store, open while the project has the path.
class CTovProject : public CKsProject {
public:
    explicit CTovProject(const std::string& path);
    ~CTovProject() override;
    void SetPath(const std::string& path) override;
    // A complete default layout with the project's title; the caller then stores the edited
    // layout over it.
    bool Save() override;
    CProjectIniFile* GetStore() { return m_store.get(); }

private:
    std::unique_ptr<CProjectIniFile> m_store;
};
