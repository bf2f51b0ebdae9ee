// The critical factor of a member with unequal flanges searched as the member check searches it:
// first without mono-symmetry, then with it, the second search starting from the first one's mode
// and asked only whether it reaches a value that would count. The diagrams are a span's of a
// continuous beam, straight between nine sections (kinks at ξ = k/8), its load's parabola with
// either end hogging; z_j 0.2 where the larger flange is compressed and −0.25 where the smaller
// one is (0.4 and 0.5 of the flanges' distance, as a welded I's unequal flanges give them), each
// diagram either way up. The cosine series of the same member (snitra/tests/ElasticCriticalMoment.h,
// 30 terms) converges from above.

#include "CriticalMomentOfDiagram.h"
#include "../../snitra/tests/ElasticCriticalMoment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {
constexpr double pi = 3.14159265358979323846;

struct Span {
    double load, left, right;   // the parabola's middle ordinate and the end moments
};

// The span's moment at nine sections, straight between them, either way up.
std::function<double(double)> SectionsOf(const Span& span, double sign)
{
    std::vector<double> at;
    for (int k = 0; k <= 8; ++k) {
        const double xi = k / 8.0;
        at.push_back(sign * (4 * span.load * xi * (1 - xi) + span.left * (1 - xi) + span.right * xi));
    }
    return [at](double xi) {
        const int k = std::clamp(static_cast<int>(xi * 8), 0, 7);
        const double t = xi * 8 - k;
        return at[static_cast<std::size_t>(k)] * (1 - t) + at[static_cast<std::size_t>(k) + 1] * t;
    };
}

std::function<double(double)> SlopeOf(const std::function<double(double)>& m)
{
    // Within the segment holding ξ (to its right at a section), as the check's diagram answers it.
    return [m](double xi) {
        const int k = std::clamp(static_cast<int>(xi * 8), 0, 7);
        return (m((k + 1) / 8.0) - m(k / 8.0)) * 8;
    };
}
}  // namespace

// The search that starts from the plain mode reads the series, as the search from nothing does;
// asked whether it reaches a value, it answers +∞ only where the value it would find is at least
// that (never above it by more than the searches' tolerance), and where the value lies well above
// (twice) it does so without solving.
TEST(CriticalMomentSearch, AMonoSymmetricSearchFromThePlainModeReadsTheSeriesAndAnswersOnlyWhatHolds)
{
    const Span spans[] = {{1, 0, 0}, {1, -0.6, -0.6}, {1, -0.8, 0}, {0.3, -1, -0.8}};
    KsCriticalMoment::Member plain;
    plain.eiz = plain.git = plain.length = 1;
    plain.eiw = std::pow(0.667 / pi, 2);
    KsCriticalMoment::Member mono = plain;
    mono.zjPositive = 0.2;
    mono.zjNegative = -0.25;
    std::vector<double> kinks;
    for (int k = 1; k < 8; ++k)
        kinks.push_back(k / 8.0);
    for (const Span& span : spans)
        for (double sign : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << "span " << span.load << ", " << span.left << ", " << span.right
                                            << " sign " << sign);
            const auto m = SectionsOf(span, sign);
            const auto slope = SlopeOf(m);
            const double series = elasticlt::CriticalMomentMonosymmetric(1, 1, plain.eiw, 1, m, 1, 0.2, -0.25, 30);
            const double alone = KsCriticalMoment::CriticalFactor(mono, m, slope, kinks);
            KsCriticalMoment::Search search;
            const double elastic = KsCriticalMoment::CriticalFactor(plain, m, slope, kinks, search);
            EXPECT_NEAR(elastic, KsCriticalMoment::CriticalFactor(plain, m, slope, kinks), 1e-8 * elastic);
            KsCriticalMoment::Search first = search;
            const double own = KsCriticalMoment::CriticalFactor(mono, m, slope, kinks, first);
            EXPECT_NEAR(own, alone, 1e-8 * alone);
            EXPECT_LE(own, series * (1 + 1e-5));
            EXPECT_GE(own, series * (1 - 2e-4));
            for (double share : {0.5, 0.9, 0.99, 1 - 1e-7, 1 + 1e-7, 1.01, 2.0}) {
                SCOPED_TRACE(testing::Message() << "enough " << share << " of the value");
                KsCriticalMoment::Search asked = search;
                const double answer = KsCriticalMoment::CriticalFactor(mono, m, slope, kinks, asked, share * own);
                if (answer == std::numeric_limits<double>::infinity()) {
                    EXPECT_LE(share, 1.0);
                } else {
                    EXPECT_NEAR(answer, own, 1e-8 * own);
                }
                if (share == 0.5) {
                    EXPECT_EQ(answer, std::numeric_limits<double>::infinity());
                }
            }
        }
}

// Members of the same meshes (kinks alike) follow one another as the checks of a line's members
// do: each reads the uniform moment's closed form with its own stiffnesses and length, whichever
// member came before it.
TEST(CriticalMomentSearch, EachMemberOfTheSameMeshesReadsItsOwnStiffnesses)
{
    KsCriticalMoment::Member base;
    base.eiz = 1;
    base.git = 1;
    base.eiw = std::pow(0.667 / pi, 2);
    base.length = 1;
    std::vector<KsCriticalMoment::Member> members(5, base);
    members[1].eiz = 2;
    members[2].git = 3;
    members[3].eiw = 0.2;
    members[4].length = 1.5;
    const auto m = [](double) { return 1.0; };
    const auto slope = [](double) { return 0.0; };
    for (const std::vector<double>& kinks : {std::vector<double>{}, std::vector<double>{0.25, 0.5, 0.75}})
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < members.size(); ++i)
                for (std::size_t j : {std::size_t{0}, i}) {
                    SCOPED_TRACE(testing::Message() << "member " << j << " after " << i << ", " << kinks.size()
                                                    << " kinks");
                    const KsCriticalMoment::Member& member = members[j];
                    // π²EI_z/L²·√(EI_w/EI_z + L²GI_T/(π²EI_z)), computed here.
                    const double expected = pi * pi * member.eiz / (member.length * member.length) *
                                            std::sqrt(member.eiw / member.eiz +
                                                      member.length * member.length * member.git /
                                                          (pi * pi * member.eiz));
                    KsCriticalMoment::Search search;
                    EXPECT_NEAR(KsCriticalMoment::CriticalFactor(member, m, slope, kinks, search), expected,
                                1e-6 * expected);
                    EXPECT_NEAR(KsCriticalMoment::CriticalFactor(member, m, slope, kinks), expected, 1e-6 * expected);
                }
}
