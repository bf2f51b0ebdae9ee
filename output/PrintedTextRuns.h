#pragma once

// What a report's text looks like on paper, for checks of its layout: the printer replays a
// finished printer file on a recording device and keeps each run of text that the text engine
// laid out, with its place and width on that device.

#include "KsGeometry.h"

#include <map>
#include <string>
#include <vector>

class CKsPrintFile;

struct KsPrintedRun {
    int page = 0;
    int x = 0;       // left end, device pixels
    int y = 0;       // baseline
    int width = 0;
    std::string text;
    int Right() const { return x + width; }
};

// The text runs of every page of the finished file, page by page in drawing order; pictures'
// texts are left out. With frames, each page's frame is kept too, by page: the box of the lines
// drawn longer than half the page across or down (pages without such lines have none).
std::vector<KsPrintedRun> KsReplayTextRuns(CKsPrintFile& file, std::map<int, KsDeviceRect>* frames = nullptr);

// Pairs of runs on one line where the second starts before the first has ended, or right where
// it ends, so that the two read as one. The decimals a number continues with at its decimal tab
// (a run that starts with the separator at the end of its integer part) are not a clash.
std::vector<std::pair<KsPrintedRun, KsPrintedRun>> KsClashingRuns(const std::vector<KsPrintedRun>& runs,
                                                                   char decimalSeparator);
