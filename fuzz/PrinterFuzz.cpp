// The printer's replay of any bytes behind a valid header: every page up to the fifth, on the
// recording device, with the messages of damaged files recorded rather than shown.

#include "FuzzSupport.h"
#include "KsPrintFile.h"
#include "KsPrinter.h"
#include "KsUserInterface.h"
#include "RecordingDevice.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KsFuzz::Initialise();
    CKsPrintFile::SetIntermediateFileSetting(3, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KsRecordingMessageSink sink;
    KsScopedMessageSink scope(&sink);
    CKsPrintFile writer;
    if (!writer.Open("", CKsPrintFile::flagMemory))
        return 0;
    writer.Target()->Write(data, size);
    writer.Finish();
    CKsPrinter printer;
    if (!printer.Open(writer))
        return 0;
    RecordingDevice device;
    for (int page = 1; page <= 5; ++page) {
        device.Clear();
        if (printer.PrintPage(device, {page, true}) != CKsPrinter::PageResult::printed)
            break;
    }
    return 0;
}
