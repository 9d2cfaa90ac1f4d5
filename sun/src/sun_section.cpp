#include "sun/sun_section.h"

#include <algorithm>
#include <cmath>

#include "sun/leap_seconds.h"
#include "sun/sun_text.h"

namespace sun {

std::optional<OutageWindow> outageWindow(const OutageSeason& season)
{
    if (season.days.empty())
        return std::nullopt;
    OutageWindow window;
    window.season = season.season;
    window.year = season.year;
    window.days = season.days;
    window.first = season.days.front().date;
    window.last = season.days.back().date;
    // Each day's times are moved by whole days next to the first day's peak, so that a
    // window around midnight runs from the latest evening start to the earliest-morning end
    // instead of across the whole day.
    const double firstPeak = season.days.front().peak;
    window.earliestStart = season.days.front().start;
    window.latestEnd = season.days.front().end;
    for (const OutageDay& day : season.days) {
        const double shift = 1440.0 * std::round((firstPeak - day.peak) / 1440.0);
        window.earliestStart = std::min(window.earliestStart, day.start + shift);
        window.latestEnd = std::max(window.latestEnd, day.end + shift);
    }
    return window;
}

bool leapSecondCaution(const AimingDay& aiming)
{
    return std::any_of(aiming.times.begin(), aiming.times.end(), [&](const AimingTime& time) {
        return leapSecondsMayChangeMinute(aiming.date.year, time.minutes);
    });
}

bool leapSecondCaution(const OutageWindow& window)
{
    return leapSecondsMayChangeMinute(window.year, window.earliestStart)
        || leapSecondsMayChangeMinute(window.year, window.latestEnd);
}

bool leapSecondCaution(const OutageSeason& season)
{
    const std::optional<OutageWindow> window = outageWindow(season);
    return (window && leapSecondCaution(*window))
        || std::any_of(season.days.begin(), season.days.end(), [&](const OutageDay& day) {
               return leapSecondsMayChangeMinute(day.date.year, day.start)
                   || leapSecondsMayChangeMinute(day.date.year, day.peak)
                   || leapSecondsMayChangeMinute(day.date.year, day.end);
           });
}

bool leapSecondCaution(const SunSection& section)
{
    return leapSecondCaution(section.aiming) || (section.nextOutage && leapSecondCaution(*section.nextOutage));
}

SunSection sunSection(const SunSectionInputs& inputs)
{
    SunSection section;
    section.aiming = inputs.aiming ? *inputs.aiming : aimingTimes(inputs.station, inputs.satellite, inputs.today);
    section.shadowBearing = shadowBearing(inputs.satellite);
    for (const AimingTime& time : section.aiming.times)
        section.aimingSentences.push_back(aimingSentence(time.minutes));
    if (section.aiming.times.empty())
        section.aimingSentences.push_back(noAimingSentence());

    section.diameterAssumed = !inputs.diameterCm.has_value() || inputs.diameterAssumed;
    section.diameterCm = inputs.diameterCm.value_or(kDefaultDiameterCm);
    section.ghz = inputs.ghz;
    section.hpbw = halfPowerBeamwidth(section.ghz, section.diameterCm);
    section.threshold = outageThreshold(section.ghz, section.diameterCm);
    section.dishSentence = dishSentence(section.diameterCm, section.diameterAssumed, section.ghz,
                                        inputs.decimalSeparator);
    section.dubiousYear = section.aiming.dubiousYear;

    // The beamwidth rule means nothing past a beam of 180°: no outage is forecast then.
    const bool dishTooSmall = !(section.hpbw <= 180);
    for (int year = inputs.today.year; year <= inputs.today.year + 1 && !section.nextOutage && !dishTooSmall;
         ++year) {
        for (const Season season : {Season::Spring, Season::Autumn}) {
            if (seasonEnd(year, season) < inputs.today)
                continue;
            const OutageSeason found = outageSeason(inputs.station, inputs.satellite, section.threshold, year, season);
            section.dubiousYear = section.dubiousYear || found.dubiousYear;
            std::optional<OutageWindow> window = outageWindow(found);
            if (window && !(window->last < inputs.today)) {
                section.nextOutage = std::move(window);
                break;
            }
        }
    }
    section.outageSentence = dishTooSmall ? dishTooSmallSentence()
        : section.nextOutage
        ? outageSentence(section.nextOutage->first, section.nextOutage->last, section.nextOutage->earliestStart,
                         section.nextOutage->latestEnd, section.nextOutage->year != inputs.today.year)
        : noOutageSentence();
    section.leapSecondCaution = leapSecondCaution(section);
    return section;
}

}  // namespace sun
