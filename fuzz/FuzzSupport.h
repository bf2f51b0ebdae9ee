#pragma once

// What the fuzz targets share: a settings folder of their own, the running program they pose as,
// beam documents made as the tests make them, and the file header of such a document.

#include <cstddef>
#include <cstdint>
#include <string>

class CStatBjelkKsRec;
class CTovDocument;

namespace KsFuzz {

// Once per process: settings under a new temporary folder, the running program `Vertra` with
// its standard, no message sink (every question answers its declining button).
void Initialise();

// The folder made by Initialise; the targets write their files there.
const std::string& WorkDirectory();

// Gives the document a new beam root as File New makes it; returns the root.
CStatBjelkKsRec* StartBeam(CTovDocument& document);

// A beam of the given shape: spans of 4 to 7 m, a uniform and a point load per span in one or
// two load cases, an ultimate and a characteristic combination; shape 0 is the empty beam.
void BuildBeam(CStatBjelkKsRec* root, int shape);

// The bytes of a saved beam document of that shape.
std::string SavedBeam(int shape);

// The bytes of a document's header and calculation state, as every beam document starts.
std::string BeamHeader();

// Opens the bytes as a beam document (through a file, as File Open does) and, when asked and
// the open succeeds, validates and calculates it. True when the open succeeded.
bool OpenBeam(const std::uint8_t* data, std::size_t size, bool calculate);

// The entries of the fuzz targets (FuzzEntries.cpp), one per target, for any bytes:
// - RunDocument: the bytes as a whole document file, opened;
// - RunBeamBody: a valid beam header followed by the bytes, opened, validated and calculated;
// - RunArchive: the first byte chooses the form (lists of lists, a matrix, texts, times and
//   counts, matrix objects), the rest is read in it;
// - RunSettings: the bytes as the registry file and as a page-layout template, read by every
//   settings getter, and as a saved window placement;
// - RunNumbers: the first four bytes choose the country settings, the rest is a format (also a
//   date pattern) and a text parsed as every kind of number and formatted again.
void RunDocument(const std::uint8_t* data, std::size_t size);
void RunBeamBody(const std::uint8_t* data, std::size_t size);
void RunArchive(const std::uint8_t* data, std::size_t size);
void RunSettings(const std::uint8_t* data, std::size_t size);
void RunNumbers(const std::uint8_t* data, std::size_t size);
void RunPrinter(const std::uint8_t* data, std::size_t size);

}
