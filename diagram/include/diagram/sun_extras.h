#pragma once
// The 太阳 section of the 图示 for each satellite of one calculation, as Extras for the
// one SVG writer: the shadow of a vertical pole as a ray on the satellite's compass rose
// and the sun library's sentences under its column. The 图示 window and the page both
// take it from here; the sentences themselves are sun/sun_text.h's.
//
// Inputs: the station and each satellite's direction from the calculation's guide, the
// date the magnetic model took (the window's local calendar day), the diameter when the
// window knows it (none in 已知 mode or after the upper 计算: the section then says which
// diameter it assumed) and the band the host chose. A satellite below the horizon gets
// no section: it cannot be received, so there is nothing to aim at or to lose.

#include <optional>
#include <string>
#include <vector>

#include "diagram/words.h"
#include "sun/sun_section.h"
#include "calculator/answer_content.h"

namespace diagram {

// The shadow's ray and its label.
inline constexpr const char* kSunShadowColour = "#8A5A00";

struct SunSections {
    std::optional<sun::SunSection> main;
    std::optional<sun::SunSection> offset;  // empty after the upper 计算
};

// What the sun library is asked for one satellite; empty below the horizon.
std::optional<sun::SunSectionInputs> sunSectionInputs(const calculator::AnswerContent& content, bool offset, double ghz);

SunSections sunSections(const calculator::AnswerContent& content, double ghz);

// The section's lines in reading order: "太阳", the aiming sentence(s), the 日凌 sentence,
// the dish and band it was worked out for, and the note for a dubious year.
std::vector<std::string> sunLines(const sun::SunSection& section);

// The shadow's ray, labelled with the time(s); none on a day without an aiming time:
// then no shadow points that way by day.
std::optional<ExtraRay> shadowRay(const sun::AimingDay& aiming, double shadowBearing);

// The ray and the lines.
SatelliteExtras sunExtras(const sun::SunSection& section);
Extras sunExtras(const SunSections& sections);

// The rays alone, without the 日凌 search, for a host that shows the sentences apart
// from the picture (the page).
Extras shadowRays(const calculator::AnswerContent& content);

}  // namespace diagram
