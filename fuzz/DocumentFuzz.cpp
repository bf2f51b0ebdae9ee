// The document reader over whole files: any bytes open or are refused with a message, and a
// refused file leaves nothing behind.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KsFuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KsFuzz::RunDocument(data, size);
    return 0;
}
