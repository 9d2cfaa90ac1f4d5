/*
 * Turns a sun answer into extra rays and lines for the main and offset columns. One satellite
 * yields at most one ray, at its shadow bearing, while its lines are passed on even without a ray.
 * A second set of extras can then be appended after those already there.
 */
#include "diagram/sun_extras.h"

#include "guide/number_text.h"
#include "sun/sun_text.h"

namespace diagram {

std::optional<ExtraRay> shadowRay(const calculator::SatelliteSun& satellite)
{
    // The label is built from the aiming times, so without one there is no ray.
    if (satellite.belowHorizon || satellite.aiming.times.empty())
        return std::nullopt;
    std::string times;
    for (const sun::AimingTime& time : satellite.aiming.times)
        times += (times.empty() ? "" : "、") + sun::clockText(time.minutes);
    const std::string bearing = guide::bearingText(satellite.shadowBearing, 1, ".");
    const std::string label = "杆影 " + times;
    return ExtraRay{satellite.shadowBearing, kSunShadowColour, label,
                    "褐线为" + label + "：北京时间这时竖直杆的影子指真北方位 " + bearing + "°，背向卫星"};
}

SatelliteExtras sunExtras(const calculator::SatelliteSun& satellite)
{
    SatelliteExtras extras;
    extras.lines = satellite.lines;
    if (const auto ray = shadowRay(satellite))
        extras.rays.push_back(*ray);
    return extras;
}

Extras sunExtras(const calculator::SunAnswer& sun)
{
    Extras extras;
    // A later satellite with the same offset flag replaces the earlier one's extras.
    for (const calculator::SatelliteSun& satellite : sun.satellites)
        (satellite.offset ? extras.offset : extras.main) = sunExtras(satellite);
    return extras;
}

void append(Extras& extras, const Extras& more)
{
    for (auto [column, add] : {std::pair{&extras.main, &more.main}, std::pair{&extras.offset, &more.offset}}) {
        column->rays.insert(column->rays.end(), add->rays.begin(), add->rays.end());
        column->lines.insert(column->lines.end(), add->lines.begin(), add->lines.end());
    }
}

}  // namespace diagram
