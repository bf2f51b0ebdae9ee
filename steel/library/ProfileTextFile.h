#pragma once

// The text form of a profile library (".sd"): one line per row under comment lines that name the
// groups and tables. On disk the lines end with CR LF and the text is in the 8-bit code page; in
// memory it is UTF-8 with LF.

#include <string>

class CProLibProfilKjoringRec;

namespace KsProfileTextFile {
// What a read did: lines applied, lines refused (fewer than seven pieces, no key, no name, no
// table) and the number (from 1) of the first refused line, 0 when none was.
struct ReadReport {
    int applied = 0;
    int refused = 0;
    int firstRefused = 0;
};

// The whole file's text (UTF-8, LF): the heading line, then the library's groups.
std::string Format(CProLibProfilKjoringRec& library);
// Writes the text form to the path (replacing the file only when every byte is written);
// file failures raise KsFileException.
void Write(CProLibProfilKjoringRec& library, const std::string& path);

// Merges text (UTF-8; CR LF or LF) into the library: comment lines ("!") and blank lines carry
// nothing, rows of a known name are updated in place, others appended.
ReadReport Apply(CProLibProfilKjoringRec& library, const std::string& text);
// Reads a file into the library; when lines were refused, one message says how many and which
// was the first. File failures raise KsFileException.
ReadReport Read(CProLibProfilKjoringRec& library, const std::string& path);
}

// The standard table shipped with the programs (data/stalprofiler.sd, beside each program): read
// at start-up into a delivered library (origin 0) and kept open, so that the design documents
// find their profiles in it, until the program ends.
namespace KsStandardProfileTable {
constexpr const char* fileName = "stalprofiler.sd";
// Opens the file; false, and nothing opened, when it cannot be read. An open table is closed
// first.
bool Open(const std::string& path);
// The file beside the program whose path is given (its argv[0]).
bool OpenBeside(const std::string& programPath);
void Close();
CProLibProfilKjoringRec* Get();
}
