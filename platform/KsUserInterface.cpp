#include "KsUserInterface.h"

namespace {
KsMessageSink* g_sink = nullptr;
}

int KsDefaultAnswer(unsigned type)
{
    switch (type & KsMb::buttonMask) {
    case KsMb::ok: return KsMb::idOk;
    case KsMb::yesNo: return KsMb::idNo;
    case KsMb::abortRetryIgnore: return KsMb::idAbort;
    default: return KsMb::idCancel;
    }
}

int KsRecordingMessageSink::MessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    messages.push_back({text, caption, type});
    if (answers.empty())
        return KsDefaultAnswer(type);
    int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

void KsSetMessageSink(KsMessageSink* sink) { g_sink = sink; }
KsMessageSink* KsGetMessageSink() { return g_sink; }

namespace {
long g_messageBoxCount = 0;
}

long KsMessageBoxCount() { return g_messageBoxCount; }

int KsMessageBox(const std::string& text, unsigned type, const std::string& caption)
{
    ++g_messageBoxCount;
    return g_sink ? g_sink->MessageBox(text, caption, type) : KsDefaultAnswer(type);
}

void KsSetStatusText(const std::string& text, bool immediate)
{
    if (g_sink)
        g_sink->SetStatusText(text, immediate);
}
