#pragma once

#include <string>

// The window of a running calculation, as the core sees it. While a calculation runs, every
// field store hands it one chance to process a pending event, so that the cancel dialog and
// painting stay live, and then reads the cancel flag.
//
// Contract of ProcessOneEvent: it may deliver only the cancel dialog's input and painting. No
// close, open, drop, menu or tool-bar command that touches a document or the main window may
// run inside it: a field store is not a place where the document may change under the caller.
// Such events wait until the calculation has ended.
class KsCalcProgress {
public:
    virtual ~KsCalcProgress() = default;
    virtual void ProcessOneEvent() = 0;
    // Shows the text in the dialog's progress line.
    virtual void SetProgressText(const std::string& text) = 0;
};
