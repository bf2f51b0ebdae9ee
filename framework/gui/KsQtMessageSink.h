#pragma once

#include "KsUserInterface.h"

#include <functional>

class QWidget;

// Message boxes and status texts on the screen: each box is a modal QMessageBox over the main
// window, with the program's title and Norwegian button texts.
class KsQtMessageSink : public KsMessageSink {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void SetStatusText(const std::string& text, bool immediate) override;

    // Where status texts go (the main frame installs it) and the parent of message boxes.
    std::function<void(const std::string&, bool)> statusHandler;
    std::function<QWidget*()> parentProvider;
};
