// Writes the seed corpus of every fuzz target into the folder given: beam documents of several
// shapes (whole, and their bodies behind the header), archive and matrix forms, the registry
// and a page-layout template as the programs write them, and number texts.

#include "FuzzSupport.h"

#include "KsArchive.h"
#include "KsIniFile.h"
#include "KsMatrise.h"
#include "KsObList.h"
#include "KsPrintFile.h"
#include "KsProjectIniFile.h"
#include "KsSettingsFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <std::size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Bruk: ks_fuzz_seeds <mappe>\n");
        return 2;
    }
    const fs::path out = argv[1];
    KsFuzz::Initialise();

    const std::string header = KsFuzz::BeamHeader();
    for (int shape = 0; shape <= 4; ++shape) {
        const std::string file = KsFuzz::SavedBeam(shape);
        const std::string name = "beam-" + std::to_string(shape);
        Write(out / "document" / (name + ".ksn"), file);
        // The header of every beam written here has the same length (same user, no comment).
        if (file.size() >= header.size())
            Write(out / "beam_body" / (name + ".body"), file.substr(header.size()));
    }

    {
        KsArchive ar;
        KsObList inner, outer;
        outer.items = {&inner, &inner, nullptr};
        ar.WriteObject(&outer);
        Write(out / "archive" / "lists", std::string(1, '\0') + ar.GetBytes());
    }
    {
        CKsMatrise matrix(3, 2);
        KsArchive ar;
        matrix.Serialize(ar);
        Write(out / "archive" / "matrix", std::string(1, '\1') + ar.GetBytes());
        KsArchive objects;
        objects.WriteObject(&matrix);
        objects.WriteObject(&matrix);
        Write(out / "archive" / "matrix-objects", std::string(1, '\3') + objects.GetBytes());
    }
    {
        KsArchive ar;
        ar.WriteString("Bjelke på tre opplegg");
        ar.WriteTime(KsTime{946684800});
        ar.WriteCount(3);
        ar.WriteString(std::string(300, 'x'));
        ar.WriteTime(KsTime{0});
        ar.WriteCount(70000);
        Write(out / "archive" / "texts", std::string(1, '\2') + ar.GetBytes());
    }

    {
        KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\Vertra");
        CProjectIniFile defaults(nullptr);
        defaults.ResetToDefaults();
        CAppUserFile user;
        user.WriteRecentFile(0, "/tmp/bjelke.ksn");
        user.WriteWindowSetting(KsWindowPlacement{});
        user.WriteColor(0, 0x00FF00);
        Write(out / "settings" / "registry", ReadAll(KsSettingsFiles::Registry::FilePath()));
        const std::string path = KsFuzz::WorkDirectory() + "/mal.vpk";
        CProjectIniFile layout(path.c_str());
        layout.ResetToDefaults();
        layout.SetHeaderText("Prosjekt \"Bru\"");
        Write(out / "settings" / "template", ReadAll(path));
    }

    const std::string numbers[] = {
        Bytes(", \x02\x01%.2f"),                    // a format and nothing to parse
        Bytes(", \x82\x03%8.3f\0-12 345,678"),      // grouped, negative, three decimals
        Bytes(".,\x02\x00%i\0" "2147483648"),       // one past the largest int
        Bytes(", \x02\x05%.0f\0" "1e39"),           // beyond the largest float
        Bytes(", \x02\x01" "dd.MM.yyyy\0" "31"),       // a date pattern
        Bytes(",,\x02\x01%li\0" "1,2,3"),           // the same character for both
    };
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        Write(out / "numbers" / ("number-" + std::to_string(i)), numbers[i]);

    // A small report behind the printer file's header: a page frame, margins, a column with text,
    // a rule, a framed picture with a few drawing records, a page break and a heading.
    {
        CKsPrintFile::SetIntermediateFileSetting(3, 0);
        CKsPrintFile report;
        if (report.Open("", CKsPrintFile::flagMemory)) {
            const std::uint64_t start = report.Target()->Position();
            report.SetMargin(0, 250);
            report.SetMargin(2, 200);
            report.SetPageFrame(20, 50, 50);
            report.SelectColumn(report.DefineColumn(0, -13, -12));
            report.WriteHeading("Bjelke", 0);
            report.WriteText("Spenn 1: 6000 mm\n");
            report.WriteRule(-12, -13, 10, 0);
            report.SetWorldWindow(0, 600, 20, 20, 0.0f, 0.0f, 6000.0f, 600.0f, 0x1 | 0x20);
            report.Rectangle(0.0f, 0.0f, 6000.0f, 300.0f);
            report.TextOut(3000.0f, 400.0f, "q = 10 kN/m");
            report.EndPicture();
            report.WritePageBreak();
            report.WriteText("Side 2\n");
            report.Finish();
            std::string bytes(static_cast<std::size_t>(report.Target()->Size() - start), '\0');
            report.Target()->Seek(start);
            report.Target()->Read(bytes.data(), bytes.size());
            Write(out / "printer" / "report", bytes);
        }
    }

    fs::remove_all(KsFuzz::WorkDirectory());
    return 0;
}
