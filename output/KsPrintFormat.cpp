/*
 * Converts printer records to little-endian bytes and back, and renders such a file as text. A
 * record is an opcode followed by its operands, and one table of operand letters says which
 * operands each opcode has. PutRecord, Reader::Next and Dump walk those letters with a switch
 * each, so a new or changed letter has to be handled in all three. Dump reads the header first,
 * which leaves the target at the first record, then calls Reader::Next until opcode 0, the end of
 * the bytes or a fault. Reader works from the target's own position, so seeking the target moves
 * the reader too.
 */
#include "KsPrintFormat.h"

#include "KsCodePage.h"

#include <cstdio>
#include <cstring>

namespace KsPrint {

namespace {
// One row per opcode. An opcode without operands has an empty string here, not null, because
// callers take null to mean an unknown opcode. Changing a letter changes the byte layout for
// writing, reading and dumping at once.
struct OpInfo {
    const char* operands;
    const char* name;
};

// Indexed by opcode.
constexpr OpInfo opTable[lastOpcode + 1] = {
    {"", "Slutt"}, {"T", "Tekst"}, {"iiii", "DefinerKolonne"}, {"iisiii", "DefinerKolonneTekst"},
    {"i", "SlettKolonne"}, {"iiiii", "DefinerTab"}, {"iiiiii", "DefinerDesimalTab"},
    {"i", "SlettTab"}, {"ii", "Ubrukt8"}, {"iFii", "DefinerFont"}, {"siiii", "Innhold"},
    {"i", "NySideVedKapittel"}, {"i", "Ubrukt12"}, {"ii", "Marg"}, {"i", "FørsteSidenummer"},
    {"s", "SidenummerPrefiks"}, {"i", "VelgKolonne"}, {"ii", "Innrykk"}, {"i", "Linjebryting"},
    {"i", "Justering"}, {"i", "VelgFont"}, {"iK", "Ubrukt21"}, {"iK", "Ubrukt22"},
    {"", "GjentaStart"}, {"", "GjentaSlutt"}, {"", "GjentaFjern"}, {"", "TopptekstStart"},
    {"", "TopptekstSlutt"}, {"", "BunntekstStart"}, {"", "BunntekstSlutt"},
    {"ii", "HoldSammen"}, {"", "HoldSammenSlutt"}, {"iiiiffffi", "BildeStart"},
    {"", "BildeSlutt"}, {"", "UtskriftPå"}, {"", "UtskriftAv"}, {"i", "Ubrukt36"},
    {"i", "NyeLinjer"}, {"i", "Ubrukt38"}, {"", "Sideskift"}, {"i", "Ubrukt40"},
    {"i", "Ubrukt41"}, {"s", "Kommentar"}, {"", "Sidenummer"}, {"", "Ubrukt44"},
    {"", "Ubrukt45"}, {"", "Ubrukt46"}, {"isi", "Ubrukt47"}, {"i", "Ubrukt48"},
    {"ssiii", "Overskrift"}, {"ii", "Kapitteltittel"}, {"sii", "TekstVedTab"},
    {"i", "NullstillMåling"}, {"iisii", "MålTekst"}, {"iiiiii", "MålTabSpenn"},
    {"ii", "SetMapMode"}, {"", "RestoreMapMode"}, {"iii", "SetViewportOrg"},
    {"", "RestoreViewportOrg"}, {"ii", "SetTextAlign"}, {"", "RestoreTextAlign"},
    {"ii", "SetTextColor"}, {"", "RestoreTextColor"}, {"ii", "SetBkColor"},
    {"", "RestoreBkColor"}, {"ii", "SetBkMode"}, {"", "RestoreBkMode"},
    {"ii", "SetPolyFillMode"}, {"", "RestorePolyFillMode"}, {"i", "SetTickSize"},
    {"i", "SetArrowSize"}, {"iiii", "SelectPen"}, {"Pi", "SelectPenIndirect"},
    {"", "RestorePen"}, {"iiiiiBsi", "SelectFont"}, {"Fi", "SelectFontIndirect"},
    {"", "RestoreFont"}, {"ii", "SelectSolidBrush"}, {"iii", "SelectHatchBrush"},
    {"", "RestoreBrush"}, {"ffs", "TextOut"}, {"sffffi", "DrawText"}, {"ff", "MoveTo"},
    {"ff", "LineTo"}, {"ffff", "Rectangle"}, {"ffffff", "RoundRect"}, {"ffff", "Ellipse"},
    {"ffii", "EllipseAt"}, {"ffffffff", "Arc"}, {"ffffffff", "Chord"}, {"ffffffff", "Pie"},
    {"p", "Polyline"}, {"p", "Polygon"}, {"Np", "PolyPolygon"}, {"ffffii", "DrawColouredLine"},
    {"fffffsi", "DrawDimensionLine"}, {"ffffi", "DrawArrowLine"}, {"ffffsi", "DrawArrowLineText"},
    {"ffffffsi", "DrawScale"}, {"ffff", "DrawArrowSymbol"}, {"ffiiiii", "DrawPointMarker"},
    {"iiiii", "Linje"}, {"iiii", "Ubrukt102"}, {"iii", "Sideramme"}, {"", "BeginPath"},
    {"", "EndPath"}, {"ffffffff", "ArcTo"}, {"", "FlattenPath"}, {"", "FillPath"},
    {"", "StrokePath"}, {"", "StrokeAndFillPath"}, {"i", "SetArcDirection"},
};

// Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not shift
// into the sign of an int. FF FF FF FF comes back as -1.
std::int32_t getInt(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                     | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

// Stores the low byte first: 500 is 0x1F4 and becomes F4 01 00 00.
void setInt(std::uint8_t* p, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    p[0] = std::uint8_t(u), p[1] = std::uint8_t(u >> 8), p[2] = std::uint8_t(u >> 16), p[3] = std::uint8_t(u >> 24);
}
}

const char* Operands(int op)
{
    return op >= 0 && op <= lastOpcode ? opTable[op].operands : nullptr;
}

// The fallback is a real string, so Dump can append it to its error line for an unknown opcode.
const char* OpName(int op)
{
    return op >= 0 && op <= lastOpcode ? opTable[op].name : "?";
}

std::array<std::uint8_t, headerSize> Header::Encode() const
{
    // The braces zero the whole array, which settles bytes 17 to 19: no field is stored there, and
    // Decode does not read them.
    std::array<std::uint8_t, headerSize> b{};
    setInt(&b[0], magic);
    setInt(&b[4], version);
    setInt(&b[8], contentsFlag);
    setInt(&b[12], created);
    b[16] = static_cast<std::uint8_t>(decimalChar);
    return b;
}

// Checks nothing itself; the caller must supply at least 17 readable bytes and ask IsPrinterFile
// whether the magic and version fit.
Header Header::Decode(const std::uint8_t* b)
{
    Header h;
    h.magic = getInt(&b[0]);
    h.version = getInt(&b[4]);
    h.contentsFlag = getInt(&b[8]);
    h.created = getInt(&b[12]);
    h.decimalChar = static_cast<char>(b[16]);
    return h;
}

// Goes through setInt instead of writing the value's own memory, so the byte order in the file
// does not depend on the machine.
void PutInt(CKsPrintTarget& target, std::int32_t value)
{
    std::uint8_t b[4];
    setInt(b, value);
    target.Write(b, 4);
}

// Writes the bit pattern, not a converted number: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
// The copy through memcpy avoids reading a float through an integer pointer.
void PutFloat(CKsPrintTarget& target, float value)
{
    std::uint32_t u;
    std::memcpy(&u, &value, 4);
    PutInt(target, static_cast<std::int32_t>(u));
}

void PutString(CKsPrintTarget& target, const char* bytes, std::size_t length)
{
    if (!bytes) {
        PutInt(target, 0);
        return;
    }
    // The stored length counts the closing zero, so "AB" is written as 3, 'A', 'B', 0, seven bytes
    // in all. An empty but non-null text is written as 1 and a zero byte, which differs from the
    // lone 0 of an absent one.
    PutInt(target, static_cast<std::int32_t>(length + 1));
    target.Write(bytes, length);
    const std::uint8_t zero = 0;
    target.Write(&zero, 1);
}

// data() is not null even for an empty string, so this overload does not write the absent form.
void PutString(CKsPrintTarget& target, const std::string& bytes)
{
    PutString(target, bytes.data(), bytes.size());
}

// Reader::readString returns an empty string for this form as well, so a record that is read and
// written again with PutRecord gets length 1 here instead of 0.
void PutAbsentString(CKsPrintTarget& target)
{
    PutInt(target, 0);
}

// Each point takes 12 bytes, the reserved int included, and readPoints relies on that size for its
// limit. Two points give 4 + 24 = 28 bytes.
void PutPoints(CKsPrintTarget& target, const Point* points, int count)
{
    PutInt(target, count);
    for (int i = 0; i < count; ++i) {
        PutInt(target, 0);   // reserved
        PutFloat(target, points[i].x);
        PutFloat(target, points[i].y);
    }
}

// Operands missing from the record are filled in with zeros or empty strings, so the bytes still
// match the opcode's letters; surplus ones are ignored.
void PutRecord(CKsPrintTarget& target, const Record& r)
{
    PutInt(target, r.op);
    // One cursor per kind, since the record holds its operands sorted by kind. For opcode 53,
    // "iisii", the order written is ints[0], ints[1], strings[0], ints[2], ints[3].
    std::size_t ii = 0, fi = 0, si = 0, bi = 0;
    auto nextInt = [&] { return ii < r.ints.size() ? r.ints[ii++] : 0; };
    // Writes exactly n bytes, padding with zeros once r.bytes is used up, so the fixed-size blocks
    // keep their width.
    auto putBytes = [&](std::size_t n) {
        for (std::size_t k = 0; k < n; ++k, ++bi) {
            std::uint8_t b = bi < r.bytes.size() ? r.bytes[bi] : 0;
            target.Write(&b, 1);
        }
    };
    for (const char* c = Operands(r.op); c && *c; ++c) {
        switch (*c) {
        case 'i': PutInt(target, nextInt()); break;
        case 'f': PutFloat(target, fi < r.floats.size() ? r.floats[fi++] : 0.0f); break;
        case 's': PutString(target, si < r.strings.size() ? r.strings[si++] : std::string()); break;
        case 'p': PutPoints(target, r.points.data(), static_cast<int>(r.points.size())); break;
        case 'F': putBytes(60); break;
        case 'P': putBytes(16); break;
        case 'B': putBytes(8); break;
        // The first int says how many of the following ints are point counts. With ints {2, 3, 4}
        // this writes 2, 3, 4, and the point array that follows should hold 7 points.
        case 'N': {
            const std::int32_t n = nextInt();
            PutInt(target, n);
            for (std::int32_t k = 0; k < n; ++k)
                PutInt(target, nextInt());
            break;
        }
        case 'K': {
            const std::int32_t kind = nextInt();
            PutInt(target, kind);
            // The kind decides what follows: a string for 0, one int for 1 to 3, eight bytes for
            // 4, and nothing for other values. Reader::Next and Dump branch the same way.
            if (kind == 0)
                PutString(target, si < r.strings.size() ? r.strings[si++] : std::string());
            else if (kind >= 1 && kind <= 3)
                PutInt(target, nextInt());
            else if (kind == 4)
                putBytes(8);
            break;
        }
        case 'T': {
            // The conditional yields a temporary string in both cases, and binding it to the
            // reference keeps it alive to the end of this block.
            const std::string& text = r.strings.empty() ? std::string() : r.strings[0];
            target.Write(text.data(), text.size());
            const std::uint8_t zero = 0;
            target.Write(&zero, 1);
            break;
        }
        }
    }
}

// Relies on m_size, which Next sets before it reads anything. A position past the end gives 0, as
// the unsigned subtraction would otherwise wrap to a huge number.
std::uint64_t Reader::left() const
{
    const std::uint64_t pos = m_target.Position();
    return pos >= m_size ? 0 : m_size - pos;
}

// Returns false so that a caller can record the fault and report failure in one expression.
bool Reader::fail(const std::string& what)
{
    m_error = what;
    return false;
}

bool Reader::readInt(std::int32_t& v)
{
    std::uint8_t b[4];
    if (m_target.Read(b, 4) != 4)
        return fail("posten slutter før filen");
    v = getInt(b);
    return true;
}

bool Reader::readFloat(float& v)
{
    std::int32_t i;
    if (!readInt(i))
        return false;
    std::memcpy(&v, &i, 4);
    return true;
}

// Appends to out, so several byte operands of one record would stand after each other. The length
// is checked before the resize, so a block known to be cut short does not grow the record.
bool Reader::readBytes(std::size_t n, std::vector<std::uint8_t>& out)
{
    if (left() < n)
        return fail("posten slutter før filen");
    const std::size_t at = out.size();
    out.resize(at + n);
    return m_target.Read(out.data() + at, n) == n || fail("posten slutter før filen");
}

bool Reader::readString(std::string& s)
{
    std::int32_t n;
    if (!readInt(n))
        return false;
    if (n < 0)
        return fail("negativ strenglengde " + std::to_string(n));
    // Tested before the allocation below, so a damaged length cannot ask for more memory than the
    // file has bytes.
    if (static_cast<std::uint64_t>(n) > left())
        return fail("strenglengde " + std::to_string(n) + " er lenger enn resten av filen");
    s.assign(static_cast<std::size_t>(n), '\0');
    if (n && m_target.Read(s.data(), static_cast<std::size_t>(n)) != static_cast<std::size_t>(n))
        return fail("posten slutter før filen");
    // The characters end at the first zero byte (the terminating one).
    const std::size_t zero = s.find('\0');
    // With n = 3 and the bytes 'A', 'B', 0 the zero is at 2 and "AB" remains. Without a zero all n
    // bytes are kept. The target has moved past all n bytes either way, so an early zero does not
    // disturb the next operand.
    if (zero != std::string::npos)
        s.resize(zero);
    return true;
}

bool Reader::readPoints(std::vector<Point>& points)
{
    std::int32_t count;
    if (!readInt(count))
        return false;
    // Zero and negative counts both mean an empty list, and no point bytes follow.
    if (count <= 0)
        return true;
    // A point takes 12 bytes, so 30 bytes left allow at most 2. This also bounds the reserve
    // below.
    if (static_cast<std::uint64_t>(count) > left() / 12)
        return fail("punktantall " + std::to_string(count) + " er større enn resten av filen");
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t reserved;
        Point p;
        if (!readInt(reserved) || !readFloat(p.x) || !readFloat(p.y))
            return false;
        points.push_back(p);
    }
    return true;
}

ReadResult Reader::Next(Record& r)
{
    // Clears what the previous call left, since the operands below are appended. The size is
    // fetched anew for each record, and the position is taken before the opcode is read so that an
    // error can point to the record's start.
    r = Record{};
    m_error.clear();
    m_size = m_target.Size();
    r.position = m_target.Position();
    if (left() == 0)
        return ReadResult::end;
    std::int32_t op;
    if (!readInt(op))
        return ReadResult::bad;
    r.op = op;
    const char* operands = Operands(op);
    if (!operands) {
        fail("ukjent operasjonskode " + std::to_string(op));
        return ReadResult::bad;
    }
    // Stops at the first operand that fails; the operands read before it stay in the record.
    for (const char* c = operands; *c; ++c) {
        bool ok = true;
        switch (*c) {
        case 'i': {
            std::int32_t v;
            ok = readInt(v);
            r.ints.push_back(v);
            break;
        }
        case 'f': {
            float v;
            ok = readFloat(v);
            r.floats.push_back(v);
            break;
        }
        case 's':
            r.strings.emplace_back();
            ok = readString(r.strings.back());
            break;
        case 'p': ok = readPoints(r.points); break;
        case 'F': ok = readBytes(60, r.bytes); break;
        case 'P': ok = readBytes(16, r.bytes); break;
        case 'B': ok = readBytes(8, r.bytes); break;
        case 'N': {
            std::int32_t n;
            ok = readInt(n);
            r.ints.push_back(n);
            if (ok && n < 0)
                ok = fail("negativt polygonantall");
            // Each count takes 4 bytes, so a polygon count beyond a quarter of what is left is
            // refused before the loop starts.
            if (ok && static_cast<std::uint64_t>(n) > left() / 4)
                ok = fail("polygonantall " + std::to_string(n) + " er større enn resten av filen");
            for (std::int32_t k = 0; ok && k < n; ++k) {
                std::int32_t count;
                ok = readInt(count);
                r.ints.push_back(count);
                if (ok && count < 0)
                    ok = fail("negativt punktantall i polygon");
            }
            break;
        }
        case 'K': {
            std::int32_t kind;
            ok = readInt(kind);
            r.ints.push_back(kind);
            if (ok && kind == 0) {
                r.strings.emplace_back();
                ok = readString(r.strings.back());
            } else if (ok && kind >= 1 && kind <= 3) {
                std::int32_t v;
                ok = readInt(v);
                r.ints.push_back(v);
            } else if (ok && kind == 4) {
                ok = readBytes(8, r.bytes);
            }
            break;
        }
        // A text run has no length in front, so it is read in blocks until a zero byte turns up. A
        // short block is not taken as the end; only a read of 0 bytes is.
        case 'T': {
            std::string text;
            char buffer[256];
            for (;;) {
                const std::size_t n = m_target.Read(buffer, sizeof buffer);
                if (n == 0) {
                    ok = fail("teksten slutter uten nullbyte");
                    break;
                }
                const void* zero = std::memchr(buffer, 0, n);
                if (zero) {
                    const std::size_t used = static_cast<std::size_t>(static_cast<const char*>(zero) - buffer);
                    text.append(buffer, used);
                    // Gives back what was read beyond the zero, so the next record starts right
                    // after it. With n = 256 and the zero at index 10, the target moves back 245
                    // bytes, to just past the zero.
                    m_target.Seek(m_target.Position() - (n - used - 1));
                    break;
                }
                text.append(buffer, n);
            }
            r.strings.push_back(std::move(text));
            break;
        }
        }
        if (!ok)
            return ReadResult::bad;
    }
    // ints[0] is the number of polygons, so the sum starts at index 1: {2, 3, 4} needs 7 points.
    // The sum is 64-bit because several large counts could overflow 32 bits. It has to wait until
    // here, as the points are read after the counts.
    if (op == opPolyPolygon) {
        std::int64_t sum = 0;
        for (std::size_t k = 1; k < r.ints.size(); ++k)
            sum += r.ints[k];
        if (sum != static_cast<std::int64_t>(r.points.size())) {
            fail("polygonenes punktantall " + std::to_string(sum) + " stemmer ikke med punktlisten "
                 + std::to_string(r.points.size()));
            return ReadResult::bad;
        }
    }
    return ReadResult::ok;
}

namespace {
// Escapes line breaks so that a record stays on one line in the dump. Testing single bytes after
// the UTF-8 conversion works because the bytes of a multi-byte character are all 0x80 or higher
// and match none of these.
std::string quoted(const std::string& fileBytes)
{
    std::string out = "\"";
    for (char c : KsCodePage::ToUtf8(fileBytes)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\f')
            out += "\\f";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '"' || c == '\\')
            out += '\\', out += c;
        else
            out += c;
    }
    return out + "\"";
}

// The largest float has 39 digits before the decimal sign; with sign, decimal sign and three
// decimals that is 44 characters, which fits the buffer.
std::string floatText(float v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    return buffer;
}
}

// Appends to out without clearing it, and moves the target, which is not put back afterwards.
bool Dump(CKsPrintTarget& target, std::string& out)
{
    target.Seek(0);
    std::uint8_t head[headerSize];
    if (target.Read(head, headerSize) != headerSize) {
        out += "FEIL: filen er kortere enn hodet\n";
        return false;
    }
    const Header h = Header::Decode(head);
    out += "hode magisk=" + std::to_string(h.magic) + " versjon=" + std::to_string(h.version)
        + " innhold=" + std::to_string(h.contentsFlag) + " tid=" + std::to_string(h.created)
        + " desimaltegn=" + quoted(std::string(1, h.decimalChar)) + "\n";
    // Tested after the header line is written, so the dump shows the values that were refused.
    if (!h.IsPrinterFile()) {
        out += "FEIL: ikke en utskriftsfil\n";
        return false;
    }
    Reader reader(target);
    Record r;
    for (;;) {
        const ReadResult result = reader.Next(r);
        // Running out of bytes is a failure here, because a complete file ends with an opcode 0
        // record.
        if (result == ReadResult::end) {
            out += "FEIL: filen slutter uten operasjonskode 0\n";
            return false;
        }
        if (result == ReadResult::bad) {
            out += "FEIL ved posisjon " + std::to_string(r.position) + ": operasjonskode "
                + std::to_string(r.op) + " " + OpName(r.op) + ": " + reader.Error() + "\n";
            return false;
        }
        std::string line = std::to_string(r.op) + " " + OpName(r.op);
        // The cursors need no bounds checks below: when Next returns ok, it has stored a value for
        // each letter that this loop visits.
        std::size_t ii = 0, fi = 0, si = 0, bi = 0;
        auto bytesText = [&](std::size_t n) {
            std::string s = " [";
            char hex[4];
            for (std::size_t k = 0; k < n && bi < r.bytes.size(); ++k, ++bi) {
                std::snprintf(hex, sizeof hex, "%02x", r.bytes[bi]);
                s += (k ? " " : "") + std::string(hex);
            }
            return s + "]";
        };
        for (const char* c = Operands(r.op); *c; ++c) {
            switch (*c) {
            case 'i': line += " " + std::to_string(r.ints[ii++]); break;
            case 'f': line += " " + floatText(r.floats[fi++]); break;
            case 's': line += " " + quoted(r.strings[si++]); break;
            case 'T': line += " " + quoted(r.strings[si++]); break;
            case 'F': line += bytesText(60); break;
            case 'P': line += bytesText(16); break;
            case 'B': line += bytesText(8); break;
            // Opcode 93 with ints {2, 3, 4} comes out as "93 PolyPolygon 2 {3 4} 7 [(...", the 7
            // being the size of the point list.
            case 'N': {
                const std::int32_t n = r.ints[ii++];
                line += " " + std::to_string(n) + " {";
                for (std::int32_t k = 0; k < n; ++k)
                    line += (k ? " " : "") + std::to_string(r.ints[ii++]);
                line += "}";
                break;
            }
            case 'K': {
                const std::int32_t kind = r.ints[ii++];
                line += " " + std::to_string(kind);
                if (kind == 0)
                    line += " " + quoted(r.strings[si++]);
                else if (kind >= 1 && kind <= 3)
                    line += " " + std::to_string(r.ints[ii++]);
                else if (kind == 4)
                    line += bytesText(8);
                break;
            }
            case 'p':
                line += " " + std::to_string(r.points.size()) + " [";
                for (std::size_t k = 0; k < r.points.size(); ++k)
                    line += (k ? " (" : "(") + floatText(r.points[k].x) + " " + floatText(r.points[k].y) + ")";
                line += "]";
                break;
            }
        }
        out += line + "\n";
        // The end record's own line is already in the dump at this point; bytes after it are not
        // read.
        if (r.op == opEnd)
            return true;
    }
}
}
