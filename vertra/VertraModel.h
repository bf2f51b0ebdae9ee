#pragma once

// The beam-and-column program's identity, its two calculation models and its private clipboard
// formats: what the core layers need to know of the program without its windows.
namespace KsVertra {
constexpr int moduleId = 23;
constexpr int standard = 2;
constexpr int programVersion = 623;
// Documents of the plane-beam program are opened and converted.
constexpr int beamProgramModule = 22;

// Whether the program opens a file of the module and program version: its own module's, and the
// plane-beam program's, whose version the document judges.
bool AcceptsModule(int module, int fileVersion);

// Model 0 is the beam layer's statics; 4 designs the steel. Ids 1 to 3 are not this program's.
constexpr int modelStatics = 0;
constexpr int modelDesign = 4;
// The model dialog's index k is model 0 for 0 and k + 3 otherwise; a model m is the index m below
// 4 and m − 3 from 4 on, so index 1 is model 4.
int ModelOfIndex(int index);
int IndexOfModel(int model);

// The program's private clipboard formats, in the order they are registered at start-up.
enum Format : int {
    materialFormat = 0,
    allSectionsFormat,
    oneSectionFormat,
    allColumnsFormat,
    oneColumnFormat,
    allCombinationsFormat,
    oneCombinationFormat,
    formatCount,
};
const char* FormatName(Format format);
// The registered id (the same name always gets the same id); registers on first use.
int FormatId(Format format);
// Registers all seven in order (the application's start-up).
void RegisterFormats();

// String ids of the model names.
constexpr int idModelStatics = 5073;  // "Statikk for kontinuerlig bjelke"
constexpr int idModelDesign = 5077;   // "Dimensjonering av stålbjelke"
}
