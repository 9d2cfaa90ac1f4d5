#pragma once
// What the 图示 window's 太阳 section shows for one satellite, worked out and worded
// without a toolkit: today's aiming time(s) with the shadow's bearing, and the next 日凌
// window for the dish and band. Hosts draw and place it; they do not word it.

#include <optional>
#include <string>
#include <vector>

#include "sun/solar_position.h"
#include "sun/sun_aiming.h"
#include "sun/sun_outage.h"

namespace sun {

struct SunSectionInputs {
    Station station;
    SatelliteDirection satellite;  // from the guide: satelliteDirection(guide.main)
    CalendarDate today;            // 北京时间
    // Unknown: kDefaultDiameterCm, said to be assumed. A diameter estimated from the
    // focal length (f/D 0.4) is given with diameterAssumed, and said to be assumed too.
    std::optional<double> diameterCm;
    bool diameterAssumed = false;
    double ghz = kKuBandGhz;  // the section's Ku/C choice: kKuBandGhz or kCBandGhz
    std::string decimalSeparator = ".";
    // aimingTimes(station, satellite, today) when already worked out: not worked out again.
    std::optional<AimingDay> aiming;
};

// The days of one season's outage, with the broadcasters' summary: first and last day,
// earliest start and latest end.
struct OutageWindow {
    Season season = Season::Spring;
    int year = 0;
    std::vector<OutageDay> days;
    CalendarDate first, last;
    double earliestStart = 0, latestEnd = 0;
};

struct SunSection {
    AimingDay aiming;
    double shadowBearing = 0;                  // degrees true, for the line on the compass rose
    std::vector<std::string> aimingSentences;  // one a time, or the one for none
    double diameterCm = kDefaultDiameterCm;
    bool diameterAssumed = false;
    double ghz = kKuBandGhz;
    double hpbw = 0, threshold = 0;            // degrees
    std::string dishSentence;                  // which diameter and band were used
    std::optional<OutageWindow> nextOutage;    // the current one while it lasts
    std::string outageSentence;
    bool dubiousYear = false;        // ERFA's flag, on some time it worked out
    bool leapSecondCaution = false;  // a time the section shows could read another minute
};

// The window of a season's days; empty when there are none.
std::optional<OutageWindow> outageWindow(const OutageSeason& season);

// Whether the times shown could read another minute for a missing leap second
// (leap_seconds.h), and so the caution goes with them: the day's aiming times; the window's
// earliest start and latest end, as its sentence has them; a season's window and every
// day's start, peak and end, as the command line's `sun` lists them.
bool leapSecondCaution(const AimingDay& aiming);
bool leapSecondCaution(const OutageWindow& window);
bool leapSecondCaution(const OutageSeason& season);
// The section's aiming times and its next window.
bool leapSecondCaution(const SunSection& section);

// Searches this year's and next year's seasons for the next outage that is not over.
SunSection sunSection(const SunSectionInputs& inputs);

}  // namespace sun
