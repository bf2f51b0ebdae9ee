// The elastic critical moment of a member in pieces with their own constants (the lateral-torsional
// check of a member whose profiles differ) against solutions from outside the member check: pieces
// of one section against the cosine series of one section (snitra/tests/ElasticCriticalMoment.h),
// and a stiffer mono-symmetric middle against Rayleigh-Ritz over cubic Hermite elements with each
// part's own constants (vertra/tests/CantileverCriticalMoment.h, 200 elements, from above).

#include "CriticalMomentOfDiagram.h"
#include "../../snitra/tests/ElasticCriticalMoment.h"
#include "../../vertra/tests/CantileverCriticalMoment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
constexpr double pi = 3.14159265358979323846;

std::function<double(double)> SlopeOf(const std::function<double(double)>& m)
{
    return [m](double xi) {
        const double a = std::max(0.0, xi - 1e-7), b = std::min(1.0, xi + 1e-7);
        return (m(b) - m(a)) / (b - a);
    };
}
}  // namespace

// A unit member of one section cut into three pieces (at ξ 0.3 and 0.5, the second under the point
// load's kink) reads the series of the whole: a uniform load and a midspan point load above (z_g
// 0.4) and below the shear centre, either flange compressed (z_j ±0.3), k 1, 0.7 and 0.5. The
// series (30 terms) converges from above: the pieces lie at most 2e-4 below it and never above
// (1e-5), as the member of one section does.
TEST(SteppedCriticalMoment, PiecesOfOneSectionReadTheSeriesOfTheWhole)
{
    const double eiw = std::pow(0.667 / pi, 2);
    for (int type : {2, 4})
        for (double k : {1.0, 0.7, 0.5})
            for (double zj : {0.3, -0.3})
                for (double zg : {0.0, 0.4, -0.4}) {
                    SCOPED_TRACE(testing::Message() << "type " << type << " k " << k << " zj " << zj << " zg " << zg);
                    const auto m = elasticlt::MomentDiagram(type, 1);
                    elasticlt::Loads loads;
                    loads.zg = zg;
                    if (type == 2)
                        loads.q = [](double) { return 8.0; };
                    else
                        loads.points = {{0.5, 4.0}};
                    const double series = elasticlt::CriticalMomentMonosymmetric(1, 1, eiw, 1, m, k, zj, -zj, 30, loads);
                    KsCriticalMoment::SteppedMember member;
                    member.length = 1;
                    member.k = k;
                    for (double from : {0.0, 0.3, 0.5})
                        member.pieces.push_back({from, 1, 1, eiw, zj, -zj, zg});
                    const std::vector<double> kinks = type == 4 ? std::vector<double>{0.5} : std::vector<double>{};
                    const double own = KsCriticalMoment::CriticalFactor(member, m, SlopeOf(m), kinks);
                    EXPECT_LE(own, series * (1 + 1e-5));
                    EXPECT_GE(own, series * (1 - 2e-4));
                }
}

// A unit member on forks whose middle (ξ 0.3 to 0.7) is 2.5 times as stiff laterally, twice in
// torsion and 3.3 times in warping, and mono-symmetric (z_j 0.15 where m > 0, its larger flange then
// compressed), under a uniform load's parabola and end moments 1 and −0.5, each either way up (the
// moment compressing the smaller flange, and along ψ both flanges in turn). Rayleigh-Ritz of the
// same member lies above the exact value; the pieces lie at most 2e-4 below it and never above
// (1e-6), and the stiffer middle lifts the value above that of the outer pieces' section throughout.
TEST(SteppedCriticalMoment, AMonoSymmetricStiffMiddleReadsRayleighRitzEitherWayUp)
{
    const double eiwOuter = std::pow(0.667 / pi, 2), eiwMiddle = 3.3 * eiwOuter, zj = 0.15;
    cantileverlt::Beam beam;
    beam.length = 1;
    beam.forks = {0.0, 1.0};
    beam.parts = {{0.0, 1, 1, eiwOuter, 0}, {0.3, 2.5, 2, eiwMiddle, zj}, {0.7, 1, 1, eiwOuter, 0}};
    KsCriticalMoment::SteppedMember member;
    member.length = 1;
    member.pieces = {{0.0, 1, 1, eiwOuter, 0, 0, 0}, {0.3, 2.5, 2, eiwMiddle, zj, -zj, 0}, {0.7, 1, 1, eiwOuter, 0, 0, 0}};
    KsCriticalMoment::Member outer;
    outer.eiz = outer.git = outer.length = 1;
    outer.eiw = eiwOuter;
    const std::function<double(double)> diagrams[] = {[](double xi) { return 4 * xi * (1 - xi); },
                                                      [](double xi) { return 1 - 1.5 * xi; }};
    for (const auto& diagram : diagrams)
        for (double sign : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << "diagram at 0.5: " << diagram(0.5) << " sign " << sign);
            const std::function<double(double)> m = [&](double xi) { return sign * diagram(xi); };
            const double ritz = cantileverlt::CriticalFactor(beam, m, 0.0, 200);
            const double own = KsCriticalMoment::CriticalFactor(member, m, SlopeOf(m));
            EXPECT_LE(own, ritz * (1 + 1e-6));
            EXPECT_GE(own, ritz * (1 - 2e-4));
            EXPECT_GT(own, 1.2 * KsCriticalMoment::CriticalFactor(outer, m, SlopeOf(m)));
        }
}
