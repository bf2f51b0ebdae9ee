// Writes a profile table file (".spr") from a table's text form: the build makes the delivered
// table beside each program this way. Usage: ksprofileconvert table.sd table.spr
#include "KsUserInterface.h"
#include "ProfileTableDocument.h"

#include <cstdio>
#include <string>

namespace {
// Whatever the reading says goes to the build's output.
class PrintingSink : public KsMessageSink {
public:
    int MessageBox(const std::string& text, const std::string&, unsigned type) override
    {
        std::fprintf(stderr, "ksprofileconvert: %s\n", text.c_str());
        return KsDefaultAnswer(type);
    }
    void SetStatusText(const std::string&, bool) override {}
};
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ksprofileconvert table.sd table.spr\n");
        return 2;
    }
    PrintingSink sink;
    KsScopedMessageSink scope(&sink);
    const long before = KsMessageBoxCount();
    if (!KsConvertProfileTextFile(argv[1], argv[2]) || KsMessageBoxCount() != before) {
        std::fprintf(stderr, "ksprofileconvert: %s was not written\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
