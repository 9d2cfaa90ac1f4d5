#include "magnetic/world_magnetic_model.h"

#include <chrono>
#include <vector>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Math.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>

#include "wmm2025_coefficients.h"

namespace magnetic {

namespace {

// One coefficient set in GeographicLib's layout: column-major by order m (all degrees of
// m = 0, then of m = 1, ...), the sine column of m = 0 left out.
struct HarmonicColumns {
    std::vector<double> cosine;
    std::vector<double> sine;
};

HarmonicColumns harmonicColumns(double wmm2025::GaussCoefficient::*cosine,
                                double wmm2025::GaussCoefficient::*sine)
{
    constexpr int n = wmm2025::kDegree;
    HarmonicColumns columns{std::vector<double>((n + 1) * (n + 2) / 2, 0.0),
                            std::vector<double>(n * (n + 1) / 2, 0.0)};
    for (const auto& c : wmm2025::kCoefficients) {
        const int index = c.order * n - c.order * (c.order - 1) / 2 + c.degree;
        columns.cosine[index] = c.*cosine;
        if (c.order > 0)
            columns.sine[index - (n + 1)] = c.*sine;
    }
    return columns;
}

// The main field with its secular variation as one Schmidt semi-normalised sum whose
// coefficients are g + t g-dot, h + t h-dot, t in years from the epoch.
class Wmm2025 {
public:
    Wmm2025()
        : field_(harmonicColumns(&wmm2025::GaussCoefficient::g, &wmm2025::GaussCoefficient::h)),
          change_(harmonicColumns(&wmm2025::GaussCoefficient::gDot, &wmm2025::GaussCoefficient::hDot)),
          sum_(field_.cosine, field_.sine, wmm2025::kDegree, change_.cosine, change_.sine,
               wmm2025::kDegree, wmm2025::kReferenceRadius, GeographicLib::SphericalHarmonic1::SCHMIDT)
    {
    }

    // Field in nT along the geocentric X, Y and Z axes.
    void field(double decimalYear, double x, double y, double z, double& bx, double& by,
               double& bz) const
    {
        // The sum leaves out the potential's leading factor a; the field is minus the
        // potential's gradient.
        sum_(decimalYear - wmm2025::kEpoch, x, y, z, bx, by, bz);
        bx *= -wmm2025::kReferenceRadius;
        by *= -wmm2025::kReferenceRadius;
        bz *= -wmm2025::kReferenceRadius;
    }

private:
    HarmonicColumns field_;
    HarmonicColumns change_;
    // Holds pointers into field_ and change_.
    GeographicLib::SphericalHarmonic1 sum_;
};

}  // namespace

double decimalYear(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const sys_days yearStart{std::chrono::year{year} / January / 1};
    const sys_days nextYearStart{std::chrono::year{year + 1} / January / 1};
    return year + double((date - yearStart).count()) / double((nextYearStart - yearStart).count());
}

bool isWithinValidity(double decimalYear)
{
    return decimalYear >= kValidFrom && decimalYear < kValidUntil;
}

double declination(double latitude, double longitude, double height, double decimalYear)
{
    static const Wmm2025 model;
    double x, y, z;
    // Row-major; its columns are the local east, north and up axes in geocentric X, Y, Z.
    std::vector<double> enuToGeocentric(9);
    GeographicLib::Geocentric::WGS84().Forward(latitude, longitude, height, x, y, z,
                                              enuToGeocentric);
    double bx, by, bz;
    model.field(decimalYear, x, y, z, bx, by, bz);
    const auto& m = enuToGeocentric;
    const double east = m[0] * bx + m[3] * by + m[6] * bz;
    const double north = m[1] * bx + m[4] * by + m[7] * bz;
    return GeographicLib::Math::atan2d(east, north);
}

}  // namespace magnetic
