#include "mount/polar_mount.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "geometry/angles.h"

namespace mount {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kSemiMajorAxisKm = 6378.137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);

double hemisphere(const Station& station) { return station.latitude < 0 ? -1 : 1; }

// The prime-vertical radius N, km.
double primeVertical(double latitude)
{
    const double s = std::sin(latitude * kDegree);
    return kSemiMajorAxisKm / std::sqrt(1 - kEccentricitySquared * s * s);
}

// The line of sight (km) in the station's east, north and up.
struct Sight {
    double east = 0, north = 0, up = 0;
};

Sight sight(const Station& station, double satelliteLongitude)
{
    const double phi = station.latitude * kDegree;
    const double dL = (satelliteLongitude - station.longitude) * kDegree;
    const double n = primeVertical(station.latitude);
    // Earth-centred, x toward the station's meridian on the equator, y east, z north.
    const double x = kGeostationaryRadiusKm * std::cos(dL) - n * std::cos(phi);
    const double y = kGeostationaryRadiusKm * std::sin(dL);
    const double z = -n * (1 - kEccentricitySquared) * std::sin(phi);
    return {y, -std::sin(phi) * x + std::cos(phi) * z, std::cos(phi) * x + std::sin(phi) * z};
}

// The line of sight in the mount's frame: along the axis, and across it toward the
// meridian's beam and toward the east.
struct AxisFrame {
    double along = 0, beam = 0, east = 0;
};

AxisFrame onAxis(const Station& station, double axisElevation, double satelliteLongitude)
{
    const Sight d = sight(station, satelliteLongitude);
    const double s = hemisphere(station);
    const double c = std::cos(axisElevation * kDegree), e = std::sin(axisElevation * kDegree);
    return {s * c * d.north + e * d.up, -s * e * d.north + c * d.up, d.east};
}

// γ: the angle between the axis and the line of sight, degrees.
double axisAngle(const Station& station, double axisElevation, double satelliteLongitude)
{
    const AxisFrame d = onAxis(station, axisElevation, satelliteLongitude);
    return std::atan2(std::hypot(d.beam, d.east), d.along) / kDegree;
}

// The smallest of f over [lo, hi] by golden section (f unimodal there).
double goldenMinimum(const std::function<double(double)>& f, double lo, double hi, double tolerance)
{
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = lo, b = hi;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = f(c), fd = f(d);
    while (b - a > tolerance) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = f(d);
        }
    }
    return std::min({f(a), f(b), fc, fd});
}

// The least and the greatest γ over ΔL in [0, halfWidth] (γ is even in ΔL): a sampling,
// then each extreme refined between its neighbouring samples.
struct Spread {
    double least = 0, greatest = 0;
};

Spread axisAngleSpread(const Station& station, double axisElevation, double halfWidth)
{
    constexpr int kSamples = 120;
    const auto gammaAt = [&](double dL) { return axisAngle(station, axisElevation, station.longitude + dL); };
    int low = 0, high = 0;
    double least = gammaAt(0), greatest = least;
    for (int i = 1; i <= kSamples; ++i) {
        const double value = gammaAt(halfWidth * i / kSamples);
        if (value < least)
            least = value, low = i;
        if (value > greatest)
            greatest = value, high = i;
    }
    const auto bracket = [&](int i) {
        return std::pair{halfWidth * std::max(i - 1, 0) / kSamples, halfWidth * std::min(i + 1, kSamples) / kSamples};
    };
    const auto [lowFrom, lowTo] = bracket(low);
    const auto [highFrom, highTo] = bracket(high);
    least = std::min(least, goldenMinimum(gammaAt, lowFrom, lowTo, 1e-9));
    greatest = std::max(greatest, -goldenMinimum([&](double dL) { return -gammaAt(dL); }, highFrom, highTo, 1e-9));
    return {least, greatest};
}

}  // namespace


Look look(const Station& station, double satelliteLongitude)
{
    const Sight d = sight(station, satelliteLongitude);
    double bearing = std::atan2(d.east, d.north) / kDegree;
    if (bearing < 0)
        bearing += 360;
    if (bearing >= 360)
        bearing -= 360;
    return {bearing, std::atan2(d.up, std::hypot(d.east, d.north)) / kDegree};
}

Mount plainMount(const Station& station)
{
    const double phi = station.latitude * kDegree;
    const double n = primeVertical(station.latitude);
    const double delta
        = std::atan(n * (1 - kEccentricitySquared) * std::abs(std::sin(phi)) / (kGeostationaryRadiusKm - n * std::cos(phi)))
        / kDegree;
    const double axis = std::abs(station.latitude);
    return {axis, delta, 90 - axis - delta};
}

double motorAngle(const Station& station, double satelliteLongitude)
{
    const double dL = (satelliteLongitude - station.longitude) * kDegree;
    const double n = primeVertical(station.latitude);
    return std::atan2(kGeostationaryRadiusKm * std::sin(dL),
                      kGeostationaryRadiusKm * std::cos(dL) - n * std::cos(station.latitude * kDegree))
        / kDegree;
}

double plainError(const Station& station, double satelliteLongitude)
{
    const double phi = station.latitude * kDegree;
    const double dL = (satelliteLongitude - station.longitude) * kDegree;
    const double n = primeVertical(station.latitude);
    const double across = std::hypot(kGeostationaryRadiusKm * std::sin(dL),
                                     kGeostationaryRadiusKm * std::cos(dL) - n * std::cos(phi));
    const double below = std::atan(n * (1 - kEccentricitySquared) * std::abs(std::sin(phi)) / across) / kDegree;
    return std::abs(below - plainMount(station).declination);
}

Pointing pointing(const Station& station, const Mount& mount, double satelliteLongitude)
{
    const AxisFrame d = onAxis(station, mount.axisElevation, satelliteLongitude);
    const double gamma = std::atan2(std::hypot(d.beam, d.east), d.along) / kDegree;
    return {std::atan2(d.east, d.beam) / kDegree, std::abs(gamma - 90 - mount.declination)};
}

std::optional<Arc> usableArc(const Station& station)
{
    const auto elevationAt = [&](double dL) { return look(station, station.longitude + dL).elevation; };
    if (!(elevationAt(0) >= kLowestElevation))
        return std::nullopt;
    double halfWidth = kLargestArcAngle;
    if (elevationAt(kLargestArcAngle) < kLowestElevation) {
        double lo = 0, hi = kLargestArcAngle;
        for (int i = 0; i < 60; ++i) {
            const double middle = (lo + hi) / 2;
            (elevationAt(middle) >= kLowestElevation ? lo : hi) = middle;
        }
        halfWidth = lo;
    }
    return Arc{halfWidth, geometry::wrapped180(station.longitude - halfWidth),
               geometry::wrapped180(station.longitude + halfWidth)};
}

bool inArc(const Station& station, const Arc& arc, double satelliteLongitude)
{
    return std::abs(geometry::wrapped180(satelliteLongitude - station.longitude)) <= arc.halfWidth + 1e-9;
}

double largestError(const Station& station, const Mount& mount, const Arc& arc)
{
    const Spread spread = axisAngleSpread(station, mount.axisElevation, arc.halfWidth);
    return std::max(std::abs(spread.least - 90 - mount.declination), std::abs(spread.greatest - 90 - mount.declination));
}

std::optional<ModifiedMount> modifiedMount(const Station& station)
{
    const std::optional<Arc> arc = usableArc(station);
    if (!arc)
        return std::nullopt;
    const auto halfSpread = [&](double axis) {
        const Spread spread = axisAngleSpread(station, axis, arc->halfWidth);
        return (spread.greatest - spread.least) / 2;
    };
    // The raise is well under a degree in practice; the grid spans more.
    constexpr double kStep = 0.05;
    const double from = std::max(0.0, std::abs(station.latitude) - 2), to = std::abs(station.latitude) + 4;
    double best = from, bestValue = halfSpread(from);
    for (double axis = from + kStep; axis <= to; axis += kStep)
        if (const double value = halfSpread(axis); value < bestValue)
            best = axis, bestValue = value;
    double lo = std::max(from, best - kStep), hi = best + kStep;
    const double g = (std::sqrt(5.0) - 1) / 2;
    while (hi - lo > 1e-9) {
        const double c = hi - g * (hi - lo), d = lo + g * (hi - lo);
        if (halfSpread(c) < halfSpread(d))
            hi = d;
        else
            lo = c;
    }
    const double axis = (lo + hi) / 2;
    const Spread spread = axisAngleSpread(station, axis, arc->halfWidth);
    const double delta = (spread.greatest + spread.least) / 2 - 90;
    const Mount mount{axis, delta, 90 - axis - delta};
    return ModifiedMount{mount, (spread.greatest - spread.least) / 2, *arc};
}

}  // namespace mount
