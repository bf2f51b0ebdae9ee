#include "LastraInput.h"

#include <algorithm>

namespace lastra {

const std::vector<KindText>& SupportKinds()
{
    static const std::vector<KindText> kinds = {
        {0, "Utkrager"}, {1, "Fri"}, {3, "Søyle under"}, {4, "Søyle over"}, {5, "Søyle under/over"}, {6, "Innspent"},
    };
    return kinds;
}

const std::vector<KindText>& LoadKinds()
{
    static const std::vector<KindText> kinds = {
        {0, "Jevn last"}, {1, "Punktlast"}, {2, "Momentlast"}, {3, "Trapeslast"},
    };
    return kinds;
}

const std::vector<int>& GraphicToolBar()
{
    static const std::vector<int> commands = {
        2016, 26071, 26072, 26073, 0, 2017, 2018, 2019, 2020, 2021, 2022, 0, 2023, 0, 2028, 2029, 2030, 2031, 0, 0, 0,
    };
    return commands;
}

LoadDialogEnabling LoadDialogControls(int kind, bool existing)
{
    constexpr int uniform = 0, trapezoid = 3;
    return {!existing, !existing, kind != uniform, kind == trapezoid, kind == trapezoid};
}

LoadDialogValues LoadDialogOk(LoadDialogValues values, int spanCount)
{
    constexpr int uniform = 0, point = 1, moment = 2;
    values.span = std::clamp(values.span, 1, std::max(spanCount, 1));
    if (values.kind == uniform)
        values.distance = 0.0f;
    if (values.kind == uniform || values.kind == point || values.kind == moment)
        values.q2 = 0.0f;
    return values;
}

}  // namespace lastra
