#include "VertraFieldFormats.h"

#include "KsColInfo.h"
#include "KsRecordInfo.h"

#include <cstdint>
#include <initializer_list>

namespace {
using namespace KsField;

enum Kind { F, I, S };
constexpr float none = 0;

struct Row {
    int type;
    std::initializer_list<int> ids;
    Kind kind;
    unsigned flags;
    const char* format;
    float def = 0, fixLower = 0, fixUpper = 0, userLower = 0, userUpper = 0;
    unsigned state = 0;
};

constexpr unsigned lowerOnly = hasDefault | fixedLower | userLower | userUpper;
constexpr unsigned allLimits = lowerOnly | fixedUpper;
constexpr unsigned d = KsVertra::designState;

const Row rows[] = {
    {741, {1}, F, lowerOnly, "%.0f", 210000, 0.1f, none, 1, 1000000},
    {741, {2}, F, lowerOnly, "%.0f", 7850, 0, none, 100, 10000},
    {741, {3}, F, lowerOnly, "%.0f", 235, 100, none, 100, 1000},
    {741, {4}, F, lowerOnly, "%.2f", 1.1f, 0.1f, none, 1, 2},
    {741, {5}, F, lowerOnly, "%.0f", 80000, 0.1f, none, 1, 1000000},
    {741, {6}, I, allLimits, "%i", 1, 0, 26, 0, 26},
    {741, {7}, F, lowerOnly, "%.0f", 360, 100, none, 100, 1000},
    {742, {9, 10}, F, lowerOnly, "%.2f", 1.1f, 0.1f, none, 1, 2},
    {742, {11}, F, lowerOnly, "%.0f", 215, 100, none, 100, 1000},
    {742, {12}, F, lowerOnly, "%.0f", 360, 100, none, 100, 1000},
    {742, {13}, F, allLimits, "%.2f", 0.3f, 0, 0.5f, 0.2f, 0.5f},
    {742, {14}, F, allLimits, "%.3e", 1.2e-5f, 0, 1e-4f, 1e-6f, 1e-4f},
    {742, {15}, F, lowerOnly, "%.2f", 1, 0.1f, none, 1, 2},
    {781, {3, 4}, F, hasDefault, "%.2f", 1, 0, 0, 0, 0, d},
    {781, {5}, F, allLimits, "%.2f", 1, 0.01f, 5, 0.01f, 5},
    {781, {6, 7}, F, allLimits, "%.2f", 1, 0, 5, 0, 5},
    {781, {8}, F, hasDefault | userLower | userUpper, "%.0f", 0, 0, 0, -1000, 1000},
    {788, {17}, I, allLimits, "%i", 2, 0, 2, 0, 2},
    {788, {18}, F, allLimits, "%.2f", 1, -1, 1, -1, 1},
    {788, {19}, F, allLimits, "%.2f", 1, 0.6f, 1, 0.6f, 1},
    {788, {20, 21}, F, allLimits, "%.2f", 1, 0, 2, 0, 2},
    {782, {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 17, 18, 19, 27}, F, percent, "%.2f", 0, 0, 0, 0, 0, d},
    {782, {8}, I, 0, "%s", 0, 0, 0, 0, 0, d},
    {782, {15, 16, 28, 29}, F, 0, "%.2f", 0, 0, 0, 0, 0, d},
    {782, {20}, F, 0, "%.0f", 0, 0, 0, 0, 0, d},
    {782, {26}, I, percent, "%s", 0, 0, 0, 0, 0, d},
    {783, {1, 2}, I, stringId | hasDefault, "%s", 21406, 0, 0, 0, 0, d},
    {783, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 22, 23, 24, 25, 26, 27, 36, 37}, F, 0, "%.2f", 0, 0, 0, 0, 0, d},
    {783, {16, 32, 39}, F, 0, "%.0f", 0, 0, 0, 0, 0, d},
    // The check stores buckling resistances and critical forces as the positive capacities they are.
    {783, {17, 18, 19}, F, 0, "%.1f", 0, 0, 0, 0, 0, d},
    {783, {20, 21, 28, 29, 30, 31, 35}, F, percent, "%.2f", 0, 0, 0, 0, 0, d},
    {783, {33}, S, 0, nullptr, 0, 0, 0, 0, 0, d},
    {783, {34}, I, stringId, "%s", 0, 0, 0, 0, 0, d},
    {783, {38}, I, percent, "%s", 0, 0, 0, 0, 0, d},
    {786, {40, 41, 43, 44}, F, 0, "%.0f", 0, 0, 0, 0, 0, d},
    {786, {46, 47, 57, 58, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72}, F, 0, "%.2f", 0, 0, 0, 0, 0, d},
    {786, {48, 62}, I, stringId, "%s", 0, 0, 0, 0, 0, d},
    {786, {50, 52, 54, 55, 60}, F, 0, "%.1f", 0, 0, 0, 0, 0, d},
    {786, {56, 61}, F, percent, "%.2f", 0, 0, 0, 0, 0, d},
    {787, {38, 39, 40, 41, 42, 43}, F, 0, "%.0f", 0, 0, 0, 0, 0, d},
    {787, {44, 50, 51}, F, percent, "%.2f", 0, 0, 0, 0, 0, d},
    {787, {52}, I, percent, "%s", 0, 0, 0, 0, 0, d},
};

int typeCode(Kind kind)
{
    switch (kind) {
    case F: return ksTypeFloat;
    case I: return ksTypeInt;
    default: return ksTypeText;
    }
}

template <class T>
void applyNumber(CKsColInfo* col, const Row& row)
{
    auto* num = static_cast<KsNumColInfo<T>*>(col);
    num->SetFormat(row.format);
    num->m_Default = static_cast<T>(row.def);
    num->m_FixLower = static_cast<T>(row.fixLower);
    num->m_FixUpper = static_cast<T>(row.fixUpper);
    num->m_UserLower = static_cast<T>(row.userLower);
    num->m_UserUpper = static_cast<T>(row.userUpper);
}
}  // namespace

namespace {
KsFieldFormatAdjust g_adjust = nullptr;
}

void KsVertraSetFieldFormatAdjust(KsFieldFormatAdjust adjust) { g_adjust = adjust; }

void KsVertraSetupFieldFormats(CKsRecordInfo* info, int recordType)
{
    if (!info)
        return;
    for (const Row& row : rows) {
        if (row.type != recordType)
            continue;
        for (int id : row.ids) {
            // A field the class does not declare, or declares with another type, stays as it is.
            if (!info->GetColInfo(id) || info->GetColInfo(id)->GetType() != typeCode(row.kind))
                continue;
            unsigned flags = row.flags;
            if (g_adjust && !g_adjust(recordType, id, flags))
                continue;
            CKsColInfo* col = info->RedeclareField(typeCode(row.kind), id, flags, row.state);
            if (!col)
                continue;
            if (row.kind == F)
                applyNumber<float>(col, row);
            else if (row.kind == I)
                applyNumber<std::int32_t>(col, row);
        }
    }
}
