// ksprintdump FILE: a printer file as text, one record per line; at a damaged record it names the
// record and exits with 1.
#include "KsPrintFormat.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Bruk: ksprintdump FIL\n");
        return 2;
    }
    CKsDiskFile file;
    if (!file.OpenForReading(argv[1])) {
        std::fprintf(stderr, "Kan ikke åpne filen \"%s\".\n", argv[1]);
        return 2;
    }
    std::string text;
    bool ok = false;
    try {
        ok = KsPrint::Dump(file, text);
    } catch (const std::exception& e) {
        text += std::string("FEIL: ") + e.what() + "\n";
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return ok ? 0 : 1;
}
