#include "diagram/sun_extras.h"

#include "guide/number_text.h"
#include "guide/wording.h"
#include "sun/sun_text.h"
#include "calculator/text_rules.h"

namespace diagram {

std::optional<sun::SunSectionInputs> sunSectionInputs(const calculator::AnswerContent& content, bool offset, double ghz)
{
    const guide::SatelliteGuide& satellite = offset ? *content.guide.offset : content.guide.main;
    if (guide::isBelowHorizon(satellite))
        return std::nullopt;
    sun::SunSectionInputs inputs;
    // A successful 计算 has read these texts, and the diameter's, with the same rule.
    const auto number = [&](const std::string& text) {
        return static_cast<double>(calculator::parseNumber(text, content.decimalSeparator));
    };
    inputs.station = {number(content.stationLongitude), number(content.stationLatitude)};
    inputs.satellite = sun::satelliteDirection(satellite);
    const guide::CalendarDay today = guide::calendarDay(content.guide.magnetic.decimalYear);
    inputs.today = {today.year, today.month, today.day};
    if (!content.diameter.empty())
        inputs.diameterCm = number(content.diameter);
    inputs.ghz = ghz;
    inputs.decimalSeparator = content.decimalSeparator;
    return inputs;
}

SunSections sunSections(const calculator::AnswerContent& content, double ghz)
{
    SunSections sections;
    if (const auto inputs = sunSectionInputs(content, false, ghz))
        sections.main = sun::sunSection(*inputs);
    if (content.guide.offset)
        if (const auto inputs = sunSectionInputs(content, true, ghz))
            sections.offset = sun::sunSection(*inputs);
    return sections;
}

std::vector<std::string> sunLines(const sun::SunSection& section)
{
    std::vector<std::string> lines{"太阳"};
    lines.insert(lines.end(), section.aimingSentences.begin(), section.aimingSentences.end());
    lines.push_back(section.outageSentence);
    lines.push_back("（" + section.dishSentence + "）");
    if (section.dubiousYear)
        lines.push_back(sun::dubiousYearNote());
    return lines;
}

std::optional<ExtraRay> shadowRay(const sun::AimingDay& aiming, double shadowBearing)
{
    if (aiming.times.empty())
        return std::nullopt;
    std::string times;
    for (const sun::AimingTime& time : aiming.times)
        times += (times.empty() ? "" : "、") + sun::clockText(time.minutes);
    const std::string bearing = guide::bearingText(shadowBearing, 1, ".");
    const std::string label = "杆影 " + times;
    return ExtraRay{shadowBearing, kSunShadowColour, label,
                    "褐线为" + label + "：北京时间这时竖直杆的影子指真北方位 " + bearing + "°，背向卫星"};
}

SatelliteExtras sunExtras(const sun::SunSection& section)
{
    SatelliteExtras extras;
    extras.lines = sunLines(section);
    if (const auto ray = shadowRay(section.aiming, section.shadowBearing))
        extras.rays.push_back(*ray);
    return extras;
}

Extras sunExtras(const SunSections& sections)
{
    Extras extras;
    if (sections.main)
        extras.main = sunExtras(*sections.main);
    if (sections.offset)
        extras.offset = sunExtras(*sections.offset);
    return extras;
}

Extras shadowRays(const calculator::AnswerContent& content)
{
    Extras extras;
    for (const bool offset : {false, true}) {
        if (offset && !content.guide.offset)
            continue;
        const auto inputs = sunSectionInputs(content, offset, sun::kKuBandGhz);
        if (!inputs)
            continue;
        const sun::AimingDay aiming = sun::aimingTimes(inputs->station, inputs->satellite, inputs->today);
        if (const auto ray = shadowRay(aiming, sun::shadowBearing(inputs->satellite)))
            (offset ? extras.offset : extras.main).rays.push_back(*ray);
    }
    return extras;
}

}  // namespace diagram
