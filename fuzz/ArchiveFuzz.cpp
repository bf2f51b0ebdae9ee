// The archive's own forms: object references and class tags, lists of objects, counted strings
// and times, and the matrix form, read from any bytes.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KsFuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KsFuzz::RunArchive(data, size);
    return 0;
}
