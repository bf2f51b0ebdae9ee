#pragma once

// A window drawing of one world unit per pixel over the recording device (A4 at 254 pixels per
// inch: 10 pixels per mm, so an arrow of A = 10 is 10 pixels and a tick of T = 20 is 20 pixels).
// World y = 0 is device row 2969.

#include "ClientDCDrawing.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <vector>

struct DeviceSegment {
    int x1, y1, x2, y2;
    bool operator==(const DeviceSegment&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const DeviceSegment& s)
{
    return os << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

// The strokes as MoveTo and LineTo drew them, each LineTo from the position before it.
inline std::vector<DeviceSegment> Strokes(const RecordingDevice& device)
{
    std::vector<DeviceSegment> strokes;
    int x = 0, y = 0;
    for (const KsRecordedCall& c : device.Calls()) {
        if (c.name == "MoveTo") {
            x = c.values[0], y = c.values[1];
        } else if (c.name == "LineTo") {
            strokes.push_back({x, y, c.values[0], c.values[1]});
            x = c.values[0], y = c.values[1];
        }
    }
    return strokes;
}

class WindowDrawingTest : public ::testing::Test {
protected:
    WindowDrawingTest()
    {
        device.Clear();   // the default font selected on attach
    }

    RecordingDevice device;
    CClientDCDrawing drawing{&device, false};
};
