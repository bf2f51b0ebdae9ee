#include "DesignCriticalLoads.h"

#include "KsCriticalLoad.h"
#include "StatBjelkKsRec.h"
#include "StavKopiKBElem.h"

#include <algorithm>
#include <cmath>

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
        // Every compressed member takes the line's lowest mode, N_cr = α_cr·N_Ed (EN 1993-1-1
        // 5.2.2 (8)): the factor of the line at its critical section, safe for every member
        // there. A rule of higher modes chosen by a member's share of a mode changes its value by
        // a step wherever the share passes its bound, and the member that governs the line can
        // be the one that steps.
        std::vector<std::array<double, 2>> forces(members.size(), {-1.0, -1.0});
        for (int plane = 0; plane < 2; ++plane) {
            KsCriticalLoad line(m_model.nodes, m_model.elements, shape, plane);
            KsCriticalMode lowest;
            if (!line.IsValid() || !line.Mode(1, lowest) || !(lowest.factor > 0.0))
                continue;
            for (std::size_t m = 0; m < members.size(); ++m)
                forces[m][static_cast<std::size_t>(plane)] =
                    compression[m] > 0.0 ? lowest.factor * compression[m] : 0.0;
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
