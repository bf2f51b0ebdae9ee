// Writes the shipped standard profile table from the published dimensions of each series, every
// constant computed from the section's outline. Usage: ksprofiletable data/stalprofiler.sd
#include "ProfileTableGenerator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ksprofiletable stalprofiler.sd\n");
        return 2;
    }
    std::string error;
    if (!KsProfileTableGenerator::Write(argv[1], error)) {
        std::fprintf(stderr, "ksprofiletable: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
