#include "ProfileTextFile.h"

#include "KsCodePage.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsFiles.h"
#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "ProfileLibraryRoot.h"

#include <cstdio>
#include <filesystem>
#include <memory>

std::string KsProfileTextFile::Format(CProLibProfilKjoringRec& library)
{
    std::string text = KsStringTable::Load(KsProfileKey::idTextFileHeading);
    library.WriteText(text);
    return text;
}

void KsProfileTextFile::Write(CProLibProfilKjoringRec& library, const std::string& path)
{
    const std::string text = KsCodePage::FromUtf8(Format(library));
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    KsFiles::WriteAllReplacing(path, bytes);
}

KsProfileTextFile::ReadReport KsProfileTextFile::Apply(CProLibProfilKjoringRec& library, const std::string& text)
{
    ReadReport report;
    const KsOperationModeScope reading(ksModeReading);
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '!')
            continue;
        if (library.ReadTextLine(line)) {
            ++report.applied;
        } else if (report.refused++ == 0) {
            report.firstRefused = number;
        }
    }
    return report;
}

KsProfileTextFile::ReadReport KsProfileTextFile::Read(CProLibProfilKjoringRec& library, const std::string& path)
{
    const ReadReport report = Apply(library, KsCodePage::ToUtf8(KsFiles::ReadAll(path)));
    if (report.refused > 0) {
        const std::string format = KsStringTable::Load(KsProfileKey::idRefusedLines);
        char message[512];
        std::snprintf(message, sizeof message, format.c_str(), report.refused, report.firstRefused);
        KsMessageBox(message, KsMb::ok | KsMb::iconWarning);
    }
    return report;
}

namespace {
std::unique_ptr<CTovDocument>& standardDocument()
{
    static std::unique_ptr<CTovDocument> document;
    return document;
}
}

bool KsStandardProfileTable::Open(const std::string& path)
{
    Close();
    auto document = std::make_unique<CTovDocument>();
    auto* library = new CStalProfilKjoringRec;
    document->SetRootRecord(library);
    library->CreateSubLists();
    library->SetFieldInt(KsProfileKey::originStandard, CProLibProfilKjoringRec::fieldOrigin);
    try {
        KsProfileTextFile::Read(*library, path);
    } catch (const KsException&) {
        return false;
    }
    KsOpenProfileLibraries::Add(library);
    standardDocument() = std::move(document);
    return true;
}

bool KsStandardProfileTable::OpenBeside(const std::string& programPath)
{
    return Open((std::filesystem::path(programPath).parent_path() / fileName).string());
}

void KsStandardProfileTable::Close()
{
    if (CProLibProfilKjoringRec* library = Get())
        KsOpenProfileLibraries::Remove(library);
    standardDocument().reset();
}

CProLibProfilKjoringRec* KsStandardProfileTable::Get()
{
    const auto& document = standardDocument();
    return document ? dynamic_cast<CProLibProfilKjoringRec*>(document->GetRootRecord()) : nullptr;
}
