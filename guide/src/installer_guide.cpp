#include "guide/installer_guide.h"

#include <cmath>
#include <numbers>

#include "geometry/angles.h"
#include "magnetic/world_magnetic_model.h"

namespace guide {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

double degrees(double radians) { return static_cast<double>(geometry::toDegrees(radians).value()); }

double unfoldedBearing(const geometry::LookAngles& angles, double satelliteLongitude, double stationLongitude,
                       double stationLatitude)
{
    const double dlon = satelliteLongitude - stationLongitude;
    const bool southHalf = std::sin(stationLatitude) * std::cos(dlon) > 0;
    const double azimuth = degrees(angles.azimuth);
    return geometry::wrapped360(southHalf ? 180.0 - azimuth : -azimuth);
}

SatelliteGuide satelliteGuide(const geometry::LookAngles& angles, double satelliteLongitude, double stationLongitude,
                              double stationLatitude, const Magnetic& magnetic)
{
    SatelliteGuide result;
    result.windowAngles = angles;
    result.trueBearing = unfoldedBearing(result.windowAngles, satelliteLongitude, stationLongitude, stationLatitude);
    result.compassBearing = geometry::wrapped360(result.trueBearing - magnetic.declination);
    result.elevation = degrees(result.windowAngles.elevation);
    result.skewFromBehind = -degrees(result.windowAngles.polarisation);
    return result;
}

Magnetic magneticAt(double stationLatitude, double stationLongitude, double decimalYear)
{
    return {magnetic::declination(stationLatitude, stationLongitude, 0.0, decimalYear), decimalYear,
            magnetic::isWithinValidity(decimalYear)};
}

// Position angle of the offset satellite seen from the main one on the sky, in radians
// from up toward the right as seen from behind the dish.
double positionAngle(const SatelliteGuide& main, const SatelliteGuide& offset)
{
    const double turn = (offset.trueBearing - main.trueBearing) / kDegreesPerRadian;
    const double el1 = main.windowAngles.elevation;
    const double el2 = offset.windowAngles.elevation;
    return std::atan2(std::sin(turn) * std::cos(el2),
                      std::cos(el1) * std::sin(el2) - std::sin(el1) * std::cos(el2) * std::cos(turn));
}

}  // namespace

Guide computeGuide(const GuideInputs& inputs)
{
    // Same conversions, same order as the lower 计算: main, station, then offset and dish.
    const double mainLongitude = geometry::toRadians(inputs.mainLongitude);
    const double stationLongitude = geometry::toRadians(inputs.stationLongitude);
    const double stationLatitude = geometry::toRadians(inputs.stationLatitude);
    WindowResults results;
    results.mainAngles = geometry::computeLookAngles(mainLongitude, stationLongitude, stationLatitude);
    if (!inputs.offsetLongitude)
        return computeGuide(inputs, results);
    const double offsetLongitude = geometry::toRadians(*inputs.offsetLongitude);
    results.offsetAngles = geometry::computeLookAngles(offsetLongitude, stationLongitude, stationLatitude);
    if (inputs.diameter && inputs.depth)
        results.focalLength = geometry::focalLengthFromDish(*inputs.diameter, *inputs.depth);
    else if (inputs.focalLength)
        results.focalLength = geometry::Extended(*inputs.focalLength).toDouble();
    else
        return computeGuide(inputs, results);
    results.feed = geometry::computeFeedGeometry(mainLongitude, offsetLongitude, stationLongitude, stationLatitude,
                                                 results.mainAngles, *results.offsetAngles, results.focalLength);
    return computeGuide(inputs, results);
}

Guide computeGuide(const GuideInputs& inputs, const WindowResults& results)
{
    const double mainLongitude = geometry::toRadians(inputs.mainLongitude);
    const double stationLongitude = geometry::toRadians(inputs.stationLongitude);
    const double stationLatitude = geometry::toRadians(inputs.stationLatitude);

    Guide guide;
    guide.magnetic = magneticAt(static_cast<double>(inputs.stationLatitude),
                                static_cast<double>(inputs.stationLongitude), inputs.decimalYear);

    guide.main = satelliteGuide(results.mainAngles, mainLongitude, stationLongitude, stationLatitude, guide.magnetic);
    if (!inputs.offsetLongitude || !results.offsetAngles)
        return guide;
    const double offsetLongitude = geometry::toRadians(*inputs.offsetLongitude);
    guide.offset
        = satelliteGuide(*results.offsetAngles, offsetLongitude, stationLongitude, stationLatitude, guide.magnetic);
    if (isBelowHorizon(guide.main) || isBelowHorizon(*guide.offset) || !results.feed)
        return guide;

    FeedGuide feed;
    feed.focalLength = results.focalLength;
    if (inputs.diameter && inputs.depth)
        feed.diameter = static_cast<double>(*inputs.diameter);
    feed.windowGeometry = *results.feed;
    const double angle = positionAngle(guide.main, *guide.offset);
    feed.right = -feed.windowGeometry.footDistance * std::sin(angle);
    feed.up = -feed.windowGeometry.footDistance * std::cos(angle);
    guide.feed = feed;
    return guide;
}

Guide guideAtDecimalYear(const Guide& guide, double stationLatitude, double stationLongitude, double decimalYear)
{
    Guide made = guide;
    made.magnetic = magneticAt(stationLatitude, stationLongitude, decimalYear);
    made.main.compassBearing = geometry::wrapped360(made.main.trueBearing - made.magnetic.declination);
    if (made.offset)
        made.offset->compassBearing = geometry::wrapped360(made.offset->trueBearing - made.magnetic.declination);
    return made;
}

}  // namespace guide
