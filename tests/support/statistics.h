#pragma once
// Figures of repeated measurements: quantiles and the median.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace test_support {

// The value below which a share `q` of the values lie, between neighbours.
inline double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double place = q * double(values.size() - 1);
    const std::size_t below = std::size_t(place);
    const double above = below + 1 < values.size() ? values[below + 1] : values[below];
    return values[below] + (above - values[below]) * (place - double(below));
}

inline double median(const std::vector<double>& values) { return quantile(values, 0.5); }

}  // namespace test_support
