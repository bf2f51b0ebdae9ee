#pragma once

// Whether the program comes to rest after a step of the user's: the event loop, run pass after
// pass, reaches a pass that delivers no event but a timer's. A window that answers each event by
// posting another never does; past a bound of events the posted ones are dropped, so that such a
// window fails its test instead of hanging it.

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

class EventTally : public QObject {
public:
    explicit EventTally(long bound) : m_bound(bound) { qApp->installEventFilter(this); }
    ~EventTally() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer || event->type() == QEvent::ZeroTimerEvent)
            return false;
        ++events;
        if (++m_total > m_bound && !spun) {
            spun = true;
            QCoreApplication::removePostedEvents(nullptr);
        }
        return false;
    }
    long events = 0;
    bool spun = false;

private:
    long m_bound;
    long m_total = 0;
};

inline ::testing::AssertionResult ComesToRest(int passes = 200, long bound = 200000)
{
    EventTally tally(bound);
    for (int pass = 0; pass < passes && !tally.spun; ++pass) {
        tally.events = 0;
        QApplication::processEvents();
        if (tally.events == 0 && !tally.spun)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << (tally.spun ? "the event loop spun past " : "still busy after ")
                                         << (tally.spun ? bound : passes) << (tally.spun ? " events" : " passes");
}
