#pragma once
// The Sun's answer (calculator/sun_answer.h) as Extras for the one SVG writer: the shadow
// of a vertical pole as a ray on each satellite's compass rose, labelled with its time(s),
// and the 太阳 section's lines under the satellite's column. Only words and drawing: the
// times, bearings and sentences are the core's.

#include <optional>

#include "diagram/words.h"
#include "calculator/sun_answer.h"

namespace diagram {

// The shadow's ray and its label.
inline constexpr const char* kSunShadowColour = "#8A5A00";

// The shadow's ray, labelled with the time(s); none on a day without an aiming time
// (then no shadow points that way by day) and none below the horizon.
std::optional<ExtraRay> shadowRay(const calculator::SatelliteSun& satellite);

// The rays and, where the answer has them, the lines.
SatelliteExtras sunExtras(const calculator::SatelliteSun& satellite);
Extras sunExtras(const calculator::SunAnswer& sun);

// One column's extras after another's: rays, then lines.
void append(Extras& extras, const Extras& more);

}  // namespace diagram
