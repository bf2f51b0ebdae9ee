// The settings readers over any file contents: the registry file read through the program's
// user settings, the company data and the default page layout; a page-layout template; the
// text of a saved window placement.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KsFuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KsFuzz::RunSettings(data, size);
    return 0;
}
