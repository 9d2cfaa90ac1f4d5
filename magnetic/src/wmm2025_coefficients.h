#pragma once
// The WMM2025 coefficients compiled into the library (wmm2025_coefficients.cpp, written by
// tools/wmm/generate.js).

#include <array>

namespace magnetic::wmm2025 {

inline constexpr int kDegree = 12;
// Degrees n = 1..12, orders m = 0..n.
inline constexpr int kCoefficientCount = kDegree * (kDegree + 3) / 2;

// g and h in nT, their secular variation gDot and hDot in nT per year; h is 0 for m = 0.
struct GaussCoefficient {
    int degree;
    int order;
    double g;
    double h;
    double gDot;
    double hDot;
};

// Decimal year the secular variation counts from.
extern const double kEpoch;
// Radius of the expansion's reference sphere, metres.
extern const double kReferenceRadius;
extern const std::array<GaussCoefficient, kCoefficientCount> kCoefficients;

}  // namespace magnetic::wmm2025
