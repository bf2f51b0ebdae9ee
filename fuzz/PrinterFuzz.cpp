// The printer's replay of any bytes behind a valid header: every page up to the fifth, on the
// recording device, with the messages of damaged files recorded rather than shown.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KsFuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KsFuzz::RunPrinter(data, size);
    return 0;
}
