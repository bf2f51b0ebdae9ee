#pragma once

#include <string>
#include <vector>

// Message boxes and the status line, reached from core code without a toolkit. The GUI layer
// installs its own sink; tests install a recording one.
namespace KsMb {
// Buttons and icons of a message box (combined by OR).
enum : unsigned {
    ok = 0x0,
    okCancel = 0x1,
    abortRetryIgnore = 0x2,
    yesNoCancel = 0x3,
    yesNo = 0x4,
    retryCancel = 0x5,
    buttonMask = 0xF,
    iconError = 0x10,
    iconQuestion = 0x20,
    iconWarning = 0x30,
    iconInformation = 0x40,
};
// Answers.
enum : int { idOk = 1, idCancel = 2, idAbort = 3, idRetry = 4, idIgnore = 5, idYes = 6, idNo = 7 };
}

class KsMessageSink {
public:
    virtual ~KsMessageSink() = default;
    // Shows the text and returns the button the user chose.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
    // Puts a text into the status line; immediate asks for it to be painted at once.
    virtual void SetStatusText(const std::string& text, bool immediate) = 0;
};

// Records every message and answers with a queue of set answers, then with the default answer.
class KsRecordingMessageSink : public KsMessageSink {
public:
    struct Message {
        std::string text;
        std::string caption;
        unsigned type;
    };
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void SetStatusText(const std::string& text, bool) override { statusTexts.push_back(text); }

    std::vector<Message> messages;
    std::vector<std::string> statusTexts;
    std::vector<int> answers;  // taken from the front, one per message box
};

// The answer given when no sink is installed or no answer is queued: OK alone, else the
// declining button (Cancel, or No for Yes/No), so that nothing runs unasked.
int KsDefaultAnswer(unsigned type);

// The installed sink (null: message boxes answer KsDefaultAnswer and show nothing).
void KsSetMessageSink(KsMessageSink* sink);
KsMessageSink* KsGetMessageSink();

int KsMessageBox(const std::string& text, unsigned type = KsMb::ok, const std::string& caption = {});
// How many message boxes were asked for so far: whether an operation told the user anything.
long KsMessageBoxCount();
void KsSetStatusText(const std::string& text, bool immediate);

// Installs a sink for the lifetime of a scope and restores the former one.
class KsScopedMessageSink {
public:
    explicit KsScopedMessageSink(KsMessageSink* sink) : m_previous(KsGetMessageSink()) { KsSetMessageSink(sink); }
    ~KsScopedMessageSink() { KsSetMessageSink(m_previous); }
    KsScopedMessageSink(const KsScopedMessageSink&) = delete;
    KsScopedMessageSink& operator=(const KsScopedMessageSink&) = delete;

private:
    KsMessageSink* m_previous;
};
