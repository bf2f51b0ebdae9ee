// The number parsers and formats of the country settings, and the date patterns.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KsFuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KsFuzz::RunNumbers(data, size);
    return 0;
}
