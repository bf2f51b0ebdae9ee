#include "PrintedTextRuns.h"

#include "KsDrawConstants.h"
#include "KsPrinter.h"
#include "RecordingDevice.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {
// The recording device that also keeps the runs drawn at the baseline, as the text engine draws.
class RunDevice : public RecordingDevice {
public:
    int SetTextAlign(int align) override
    {
        m_align = align;
        return RecordingDevice::SetTextAlign(align);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        if (m_align == KsDraw::AlignBaseline)
            runs.push_back({page, x, y, GetTextExtent(text).cx, text});
        RecordingDevice::TextOut(x, y, text);
    }
    void MoveTo(int x, int y) override
    {
        m_at = {x, y};
        RecordingDevice::MoveTo(x, y);
    }
    void LineTo(int x, int y) override
    {
        const KsDeviceMeasures m = GetMeasures();
        const bool down = x == m_at.x && std::abs(y - m_at.y) > m.heightPx / 2;
        const bool across = y == m_at.y && std::abs(x - m_at.x) > m.widthPx / 2;
        if (down || across) {
            const KsDeviceRect line{std::min(x, m_at.x), std::min(y, m_at.y), std::max(x, m_at.x), std::max(y, m_at.y)};
            auto [it, first] = frames.try_emplace(page, line);
            if (!first)
                it->second = {std::min(it->second.left, line.left), std::min(it->second.top, line.top),
                              std::max(it->second.right, line.right), std::max(it->second.bottom, line.bottom)};
        }
        m_at = {x, y};
        RecordingDevice::LineTo(x, y);
    }
    int page = 0;
    std::vector<KsPrintedRun> runs;
    std::map<int, KsDeviceRect> frames;

private:
    int m_align = 0;
    KsDevicePoint m_at;
};
}  // namespace

std::vector<KsPrintedRun> KsReplayTextRuns(CKsPrintFile& file, std::map<int, KsDeviceRect>* frames)
{
    CKsPrinter printer;
    RunDevice device;
    if (!printer.Open(file))
        return {};
    constexpr int pageLimit = 500;
    for (device.page = 1; device.page <= pageLimit; ++device.page) {
        device.Clear();
        if (printer.PrintPage(device, {device.page, false}) != CKsPrinter::PageResult::printed)
            break;
    }
    if (frames)
        *frames = std::move(device.frames);
    return device.runs;
}

std::vector<std::pair<KsPrintedRun, KsPrintedRun>> KsClashingRuns(const std::vector<KsPrintedRun>& runs,
                                                                   char decimalSeparator)
{
    std::map<std::pair<int, int>, std::vector<KsPrintedRun>> lines;
    for (const KsPrintedRun& run : runs)
        if (!run.text.empty() && run.text.find_first_not_of(' ') != std::string::npos)
            lines[{run.page, run.y}].push_back(run);
    std::vector<std::pair<KsPrintedRun, KsPrintedRun>> clashes;
    for (auto& [line, row] : lines) {
        std::stable_sort(row.begin(), row.end(), [](const KsPrintedRun& a, const KsPrintedRun& b) { return a.x < b.x; });
        for (std::size_t k = 1; k < row.size(); ++k) {
            const KsPrintedRun& before = row[k - 1];
            const KsPrintedRun& run = row[k];
            const bool decimals = run.text[0] == decimalSeparator && run.x == before.Right();
            // Trailing blanks of the run before are space, not text.
            const std::size_t end = before.text.find_last_not_of(' ');
            const int right = before.x + (before.text.empty() ? 0 : before.width * static_cast<int>(end + 1)
                                                                            / static_cast<int>(before.text.size()));
            if (!decimals && run.x <= right)
                clashes.emplace_back(before, run);
        }
    }
    return clashes;
}
