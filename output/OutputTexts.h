#pragma once

// String ids of the output layer's texts (OutputTexts.inc).
namespace KsOutputText {
constexpr int invalidPrinterFile = 27880;   // "%i": the page
}
