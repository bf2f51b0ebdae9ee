#include "VertraModel.h"

#include "KsClipboard.h"

namespace KsVertra {

bool AcceptsModule(int module, int fileVersion)
{
    (void)fileVersion;
    return module == moduleId || module == beamProgramModule;
}

int ModelOfIndex(int index) { return index == 0 ? 0 : index + 3; }
int IndexOfModel(int model) { return model < 4 ? model : model - 3; }

const char* FormatName(Format format)
{
    static const char* const names[formatCount] = {
        "TOVW StalBjelk_EU Materialdata for stål",
        "TOVW StalBjelk Alle profiltverrsnitt",
        "TOVW StalBjelk En profil-geometri",
        "TOVW StalBjelk Alle Stålsøyle-geometrier",
        "TOVW StalBjelk En Stålsøyle-geometri",
        "TOVW StalBjelk Alle stålkombinasjoner",
        "TOVW StalBjelk En stålkombinasjon",
    };
    return format >= 0 && format < formatCount ? names[format] : "";
}

int FormatId(Format format) { return format >= 0 && format < formatCount ? KsClipboard::RegisterFormat(FormatName(format)) : 0; }

void RegisterFormats()
{
    for (int f = 0; f < formatCount; ++f)
        FormatId(static_cast<Format>(f));
}

}  // namespace KsVertra
