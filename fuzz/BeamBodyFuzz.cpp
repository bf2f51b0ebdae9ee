// A beam document with a valid header and a mutated body: opened, and when it opens, validated
// and calculated as the calculation command does.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KsFuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KsFuzz::RunBeamBody(data, size);
    return 0;
}
