#include "KsMessages.h"

#include "KsExceptions.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsText.h"

#include <cstdio>

namespace {
constexpr int idMemory = 27344;
constexpr int idNotSupported = 27345;
constexpr int idArchive = 27346;
constexpr int idFile = 27347;
constexpr int idArchiveCause0 = 27360;   // by cause 0..7
constexpr int idArchiveUnknown = 27361;
constexpr int idFileCause0 = 27168;      // by cause 0..14
constexpr int idFileUnknown = 27169;
}

int ShowMessageId(int stringId, unsigned type)
{
    return KsMessageBox(KsStringTable::Load(stringId), type);
}

std::string FormatMessageId(int stringId, const std::string& argument)
{
    std::string pattern = KsStringTable::Load(stringId);
    // Only the first placeholder takes the argument; the text is never used as a format.
    // At most 256 letters, never half of one.
    return KsUtf8Prefix(KsFillPlaceholders(pattern, {argument}), 256);
}

void ReportException(const std::exception& e)
{
    if (dynamic_cast<const KsUserException*>(&e))
        return;
    std::string text;
    if (dynamic_cast<const KsMemoryException*>(&e) || dynamic_cast<const std::bad_alloc*>(&e)) {
        text = KsStringTable::Load(idMemory);
    } else if (dynamic_cast<const KsNotSupportedException*>(&e)) {
        text = KsStringTable::Load(idNotSupported);
    } else if (auto* a = dynamic_cast<const KsArchiveException*>(&e)) {
        int cause = a->GetCause();
        text = KsStringTable::Load(idArchive) + "\n" +
               KsStringTable::Load(cause >= 0 && cause <= 7 ? idArchiveCause0 + cause : idArchiveUnknown);
    } else if (auto* f = dynamic_cast<const KsFileException*>(&e)) {
        int cause = f->GetCause();
        text = KsStringTable::Load(idFile) + "\n" +
               KsStringTable::Load(cause >= 0 && cause <= 14 ? idFileCause0 + cause : idFileUnknown);
    }
    KsMessageBox(text, KsMb::ok | KsMb::iconError);
}

void ReportSaveLoadException(const std::exception& e, int defaultId)
{
    if (dynamic_cast<const KsUserException*>(&e))
        return;
    if (dynamic_cast<const KsException*>(&e) || dynamic_cast<const std::bad_alloc*>(&e)) {
        ReportException(e);
        return;
    }
    KsMessageBox(KsStringTable::Load(defaultId), KsMb::ok | KsMb::iconError);
}
