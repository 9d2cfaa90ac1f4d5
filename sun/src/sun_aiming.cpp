#include "sun/sun_aiming.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "one_dimensional_search.h"

namespace sun {

namespace {

constexpr double kStep = 5;  // minutes

class AzimuthOffset {
public:
    AzimuthOffset(const Station& station, const SatelliteDirection& satellite, const CalendarDate& date)
        : tracker_(station), bearing_(satellite.trueBearing), date_(date)
    {
    }
    // The Sun's azimuth less the bearing, in (-180, 180].
    double operator()(double minutes) { return geometry::wrapped180Through360(sun(minutes).azimuth - bearing_); }
    SolarPosition sun(double minutes) { return tracker_.at(beijingInstant(date_, minutes)); }
    bool dubiousYear() const { return tracker_.dubiousYear(); }

    double root(double low, double high)
    {
        const bool lowNegative = (*this)(low) < 0;
        return search::boundary([&](double at) { return ((*this)(at) < 0) == lowNegative; }, low, high);
    }

    // The moment on [low, high] where the offset comes nearest to zero from the side of
    // `sign` (+1 or -1), or goes furthest past it. Not |offset|: if the azimuth crosses the
    // bearing and back, |offset| has two zeros and the search could settle on either,
    // leaving the sign unchanged at the "turn".
    double closest(double low, double high, double sign)
    {
        return search::minimum([this, sign](double minutes) { return sign * (*this)(minutes); }, low, high);
    }

private:
    SunTracker tracker_;
    double bearing_;
    CalendarDate date_;
};

bool crosses(double before, double after)
{
    // A change of sign through zero, not the jump from +180° to -180°.
    return (before < 0) != (after < 0) && std::abs(after - before) < 180.0;
}

}  // namespace

AimingDay aimingTimes(const Station& station, const SatelliteDirection& satellite, const CalendarDate& date)
{
    AzimuthOffset offset(station, satellite, date);
    std::vector<double> samples;
    const int count = int(1440 / kStep);
    for (int i = 0; i <= count; ++i)
        samples.push_back(offset(i * kStep));

    std::vector<double> roots;
    for (int i = 0; i < count; ++i) {
        if (samples[i] == 0) {
            roots.push_back(i * kStep);
        } else if (crosses(samples[i], samples[i + 1])) {
            roots.push_back(offset.root(i * kStep, (i + 1) * kStep));
        } else if (i > 0 && std::abs(samples[i]) < std::abs(samples[i - 1])
                   && std::abs(samples[i]) < std::abs(samples[i + 1]) && std::abs(samples[i]) < 90
                   && (samples[i - 1] < 0) == (samples[i] < 0) && (samples[i + 1] < 0) == (samples[i] < 0)) {
            // A dip towards zero: the azimuth may have reached the bearing and turned back
            // between two samples.
            const double low = (i - 1) * kStep, high = (i + 1) * kStep;
            const double turn = offset.closest(low, high, samples[i] < 0 ? -1.0 : 1.0);
            if ((offset(turn) < 0) != (samples[i] < 0)) {
                roots.push_back(offset.root(low, turn));
                roots.push_back(offset.root(turn, high));
            }
        }
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](double a, double b) { return std::abs(a - b) < 10 * search::kToleranceMinutes; }),
                roots.end());

    AimingDay day;
    day.date = date;
    for (const double minutes : roots) {
        const double elevation = offset.sun(minutes).elevation;
        if (elevation > 0)
            day.times.push_back({minutes, elevation});
    }
    day.dubiousYear = offset.dubiousYear();
    return day;
}

double shadowBearing(const SatelliteDirection& satellite) { return geometry::wrapped360(satellite.trueBearing + 180.0); }

}  // namespace sun
