#pragma once

// String ids of the output layer's texts (OutputTexts.inc).
namespace KsOutputText {
constexpr int pageSetupCaption = 23148;   // the page-setup sheet
constexpr int templateExtension = 27200;
constexpr int templateFilter = 27201;
constexpr int writingReport = 27387;       // status text while the report is written
constexpr int sendingToPrinter = 27388;    // status text while the pages are printed
constexpr int unreadablePrinterFile = 27892;
constexpr int invalidPrinterFile = 27880;   // "%i": the page
// Labels of the report's header and front page.
constexpr int programModule = 27881;
constexpr int phone = 27882;
constexpr int fax = 27883;
constexpr int date = 27884;
constexpr int time = 27885;
constexpr int signature = 27886;
constexpr int programSystem = 27887;
constexpr int standard = 27888;
constexpr int document = 27889;
constexpr int contentsTitle = 27890;
constexpr int maker = 27891;
}
