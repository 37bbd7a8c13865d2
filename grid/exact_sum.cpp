/*
 * Keeps a sum as partials ordered from small to large magnitude. add folds each value through the
 * list, and value() rounds it once from the largest down. Infinities and NaN go to m_nonFinite,
 * which then decides value() until reset().
 */
#include "grid/exact_sum.h"

#include <cmath>
#include <utility>

void ExactSum::add(double value) {
    if (!std::isfinite(value)) {
        m_nonFinite += value;
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_partials.size(); ++i) {
        double other = m_partials[i];
        // The larger operand must be in value, or low would not be the exact rounding error. 1e16
        // + 1 gives high 1e16 and low 1.
        if (std::fabs(value) < std::fabs(other)) std::swap(value, other);
        const double high = value + other;
        const double low = other - (high - value);
        // kept never passes i, so no unread partial is overwritten.
        if (low != 0.0) m_partials[kept++] = low;
        value = high;
    }
    m_partials.resize(kept);
    m_partials.push_back(value);
}

void ExactSum::reset() {
    m_partials.clear();
    m_nonFinite = 0;
}

double ExactSum::value() const {
    if (m_nonFinite != 0) return m_nonFinite; // also NaN
    size_t n = m_partials.size();
    if (n == 0) return 0.0;
    double high = m_partials[--n];
    double low = 0.0;
    while (n > 0) {
        const double x = high;
        const double y = m_partials[--n];
        high = x + y;
        low = y - (high - x);
        if (low != 0.0) break;
    }
    // Round half-way cases the way the exact sum demands, not the way the last addition happened to.
    if (n > 0 && ((low < 0 && m_partials[n - 1] < 0) || (low > 0 && m_partials[n - 1] > 0))) {
        const double twice = low * 2;
        const double x = high + twice;
        if (twice == x - high) high = x;
    }
    return high;
}
