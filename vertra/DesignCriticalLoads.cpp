#include "DesignCriticalLoads.h"

#include "KsCriticalLoad.h"
#include "StatBjelkKsRec.h"
#include "StavKopiKBElem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void KsLineCriticalLoads::Reset()
{
    m_model = {};
    m_prepared = false;
    m_memberOf.clear();
    m_members.clear();
    m_found.clear();
}

bool KsLineCriticalLoads::Prepare(CStatBjelkKsRec* root)
{
    Reset();
    int message = 0;
    m_prepared = root && CKsAnalysisCopies::BuildSystem(root, m_model, message);
    return m_prepared;
}

double KsLineCriticalLoads::CompressionOf(std::size_t member, const std::vector<double>& axial) const
{
    double largest = 0.0;
    for (std::size_t k = 0; k < m_memberOf.size() && k < axial.size(); ++k)
        if (m_memberOf[k] == static_cast<int>(member) && std::isfinite(axial[k]))
            largest = std::max(largest, -axial[k]);
    return largest;
}

bool KsLineCriticalLoads::Analyse(const std::vector<CStavKsElem*>& members, const std::vector<double>& axial,
                                  std::vector<std::array<double, 2>>& ncr)
{
    ncr.assign(members.size(), {0.0, 0.0});
    const std::size_t count = m_model.elements.size();
    if (!m_prepared || axial.size() != count || count == 0)
        return false;
    if (members != m_members) {
        m_members = members;
        m_found.clear();
        m_memberOf.assign(count, -1);
        for (std::size_t k = 0; k < count; ++k) {
            CStavKsElem* span = m_model.elementCopies[k] ? m_model.elementCopies[k]->GetSourceSpan() : nullptr;
            const auto at = std::find(members.begin(), members.end(), span);
            if (at != members.end())
                m_memberOf[k] = static_cast<int>(at - members.begin());
        }
    }
    double largest = 0.0;
    for (double n : axial) {
        if (!std::isfinite(n))
            return false;
        largest = std::max(largest, -n);
    }
    if (!(largest > 0.0))
        return false;
    // The shape of the axial forces: each over the largest compression. N_cr = α·C of a member is
    // the same for every multiple of one shape (α scales inversely with the forces).
    std::vector<long long> key(count);
    std::vector<double> shape(count);
    for (std::size_t k = 0; k < count; ++k) {
        shape[k] = axial[k] / largest;
        key[k] = std::llround(shape[k] * 1e9);
    }
    auto found = m_found.find(key);
    if (found == m_found.end()) {
        // Each member's largest compression in the shape.
        std::vector<double> compression(members.size(), 0.0);
        for (std::size_t k = 0; k < count; ++k)
            if (m_memberOf[k] >= 0)
                compression[static_cast<std::size_t>(m_memberOf[k])] =
                    std::max(compression[static_cast<std::size_t>(m_memberOf[k])], -shape[k]);
        std::vector<std::array<double, 2>> forces(members.size(), {-1.0, -1.0});
        // Each member's length, as the sum of its elements'.
        std::vector<double> length(members.size(), 0.0);
        for (std::size_t k = 0; k < count; ++k)
            if (m_memberOf[k] >= 0)
                length[static_cast<std::size_t>(m_memberOf[k])] += m_model.elements[k].length;
        for (int plane = 0; plane < 2; ++plane) {
            // Each member's own Euler load between pins over its length, with its least EI (N).
            std::vector<double> euler(members.size(), -1.0);
            for (std::size_t k = 0; k < count; ++k) {
                if (m_memberOf[k] < 0)
                    continue;
                const std::size_t m = static_cast<std::size_t>(m_memberOf[k]);
                const SystemElement& el = m_model.elements[k];
                const double own =
                    std::numbers::pi * std::numbers::pi * el.modulus * el.inertia[plane] / (length[m] * length[m]);
                euler[m] = euler[m] < 0.0 ? own : std::min(euler[m], own);
            }
            KsCriticalLoad line(m_model.nodes, m_model.elements, shape, plane);
            if (!line.IsValid())
                continue;
            std::vector<char> open(members.size(), 0);
            std::size_t left = 0;
            for (std::size_t m = 0; m < members.size(); ++m)
                if (compression[m] > 0.0) {
                    open[m] = 1;
                    ++left;
                }
            double lowest = -1.0;
            // Each compressed member takes the lowest mode in which it takes part: its compression
            // drives the mode noticeably (it bends or sways in it), or it holds a noticeable share
            // of the mode's bending (a short member held at both ends does little work in a mode
            // that bends it hard). One that takes part in none of the modes looked at so takes the
            // lowest, the safe side.
            for (int k = 1; k <= modesLookedAt && left > 0; ++k) {
                KsCriticalMode mode;
                if (!line.Mode(k, mode))
                    break;
                if (k == 1)
                    lowest = mode.factor;
                std::vector<double> share(members.size(), 0.0), bending(members.size(), 0.0);
                for (std::size_t e = 0; e < count; ++e)
                    if (m_memberOf[e] >= 0) {
                        share[static_cast<std::size_t>(m_memberOf[e])] += mode.workShare[e];
                        bending[static_cast<std::size_t>(m_memberOf[e])] += mode.bendShare[e];
                    }
                for (std::size_t m = 0; m < members.size(); ++m)
                    if (open[m] && (share[m] >= bendsNoticeably || bending[m] >= bendsNoticeably)) {
                        // A higher mode, taken where the member does not bend in the lower ones,
                        // never lifts it above its own span between pins (nor below the lowest
                        // mode): a neighbour as compressed and no stiffer restrains it no more.
                        double force = mode.factor * compression[m];
                        if (k > 1 && euler[m] > 0.0 && std::isfinite(euler[m]))
                            force = std::min(force, std::max(lowest * compression[m], euler[m]));
                        forces[m][static_cast<std::size_t>(plane)] = force;
                        open[m] = 0;
                        --left;
                    }
            }
            for (std::size_t m = 0; m < members.size(); ++m)
                if (open[m] && lowest > 0.0)
                    forces[m][static_cast<std::size_t>(plane)] = lowest * compression[m];
            for (std::size_t m = 0; m < members.size(); ++m)
                if (!(compression[m] > 0.0))
                    forces[m][static_cast<std::size_t>(plane)] = 0.0;
        }
        found = m_found.emplace(std::move(key), std::move(forces)).first;
    }
    bool any = false;
    for (std::size_t m = 0; m < members.size(); ++m)
        for (std::size_t p = 0; p < 2; ++p) {
            ncr[m][p] = found->second[m][p];
            any = any || ncr[m][p] > 0.0;
        }
    return any;
}
