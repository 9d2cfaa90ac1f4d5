#pragma once
// The Sun for one answer: a second answer of its own, computed only when a host asks for
// it (the 图示 window and the page once the first answer is on screen, the command line's
// `sun`), never as part of a 计算. Per satellite of the answer: the day's aiming time(s)
// by a vertical pole's shadow and the shadow's bearing, the 日凌 days for the dish and
// band, and the 太阳 section's sentences (sun/sun_text.h). Hosts word nothing here: they
// draw the shadow on the compass rose and put the lines under the satellite's column.
//
// Inputs come from the answer only: the station's and the satellites' numbers as the
// action read them, each satellite's direction from the answer's guide (its true bearing
// and elevation), and the dish's diameter when the answer knows it (未知 mode with a feed
// to place); none is read back from a displayed text. A satellite below the horizon gets
// neither aiming times nor outages, only its caution: no dish sees it.
//
// A 计算 that failed on the equator (failedOnEquator) has no guide, yet the Sun needs
// only each satellite's bearing and elevation, which exist there (sun::equatorDirection):
// its answer has them, with the sentence saying so; straight under the satellite it has
// no aiming time, only the 日凌 days.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculator/answer.h"
#include "calculator/answer_words.h"  // failedOnEquator
#include "guide/calendar.h"
#include "sun/sun_aiming.h"
#include "sun/sun_outage.h"
#include "sun/sun_section.h"

namespace calculator {

// One satellite's aiming day as an earlier SunAnswer worked it out (knownAiming below).
struct KnownAiming {
    sun::Station station;
    sun::SatelliteDirection direction;
    sun::AimingDay day;
};

struct SunRequest {
    guide::CalendarDate date;  // 北京时间: the aiming day, and where the 日凌 search starts
    double ghz = sun::kKuBandGhz;
    // The installer's own dish; otherwise the answer's diameter where it has one, else
    // sun::kDefaultDiameterCm, said to be assumed.
    std::optional<double> diameterCm;
    // Empty: the next 日凌 window from the date on (the 太阳 section). A year: that year's
    // spring and autumn seasons day by day instead (the command line's `sun`).
    std::optional<int> seasonsOfYear;
    // False: the aiming times and the shadow only, no 日凌 search and no lines (the
    // shadow on a picture drawn before the 太阳 section is asked for).
    bool outages = true;
    // The upper 计算 was run for an offset satellite (the command line's `sun`, one upper
    // 计算 a satellite): its satellite is the offset one, and its caution says 偏星.
    bool upperAsOffset = false;
    // Aiming days already worked out (the picture's shadow, then the 太阳 section, for one
    // 计算): one whose station, satellite direction and date match is taken as it is.
    std::vector<KnownAiming> knownAiming;
};

struct SatelliteSun {
    bool offset = false;
    std::optional<double> longitude;  // degrees east, as the action read it
    bool belowHorizon = false;
    std::string belowHorizonCaution;  // guide::belowHorizonCaution, without the prefix
    // On the equator, where the window's 计算 fails: straight overhead (no bearing, no
    // shadow to aim by, no aiming times), and sun::equatorSentence, which also opens the
    // lines' aiming part. Empty and false elsewhere and below the horizon.
    bool overhead = false;
    std::string equatorSentence;
    sun::SatelliteDirection direction;
    sun::AimingDay aiming;      // date set, no times below the horizon
    double shadowBearing = 0;   // degrees true: the shadow points away from the satellite
    // Without seasonsOfYear: the window that has not ended by the date (this year's or
    // next year's), with its sentence.
    std::optional<sun::OutageWindow> nextOutage;
    // With seasonsOfYear: spring then autumn of that year (empty days below the horizon).
    std::vector<sun::OutageSeason> seasons;
    // Without seasonsOfYear, above the horizon: "太阳", the aiming sentence(s), the 日凌
    // sentence, the dish and band it was worked out for in brackets, and the note on the
    // leap-second table where it applies.
    std::vector<std::string> lines;
    bool dubiousYear = false;  // ERFA's flag on some time worked out
    // A time shown could read another minute for a missing leap second (sun/leap_seconds.h):
    // the note goes with them. Shown: the aiming times; the window's sentence, or with
    // seasonsOfYear every day's start, peak and end.
    bool leapSecondCaution = false;
};

struct SunAnswer {
    guide::CalendarDate date;
    double ghz = sun::kKuBandGhz;
    double diameterCm = sun::kDefaultDiameterCm;
    bool diameterAssumed = true;
    double hpbw = 0, threshold = 0;  // degrees
    // No 日凌 forecast: the beamwidth rule means nothing past a beam of 180°.
    bool dishTooSmall = false;
    // sun::publishedForecastNote for this dish and band; empty where the dish is too small.
    std::string forecastNote;
    std::vector<SatelliteSun> satellites;  // the main satellite, then the offset one
    bool dubiousYear = false;
    bool leapSecondCaution = false;  // for any satellite: the command line's note
};

// Empty for an answer without a guide (a failed 计算 but on the equator) or an impossible date. Throws
// std::invalid_argument for a year the astronomy library cannot place.
std::optional<SunAnswer> sunAnswer(const Answer& answer, const SunRequest& request);

// The aiming days `sun` worked out for `answer` (not those of a satellite below the
// horizon or overhead), for SunRequest::knownAiming.
std::vector<KnownAiming> knownAiming(const Answer& answer, const SunAnswer& sun);

// A section's lines in reading order, as SatelliteSun::lines has them.
std::vector<std::string> sunSectionLines(const sun::SunSection& section);

// The diameter the Sun takes from the answer's dish, in cm: the prime-focus dish's (in
// 已知 mode without a diameter the one f/D 0.4 gives, assumed), an offset dish's width.
// Empty without a dish (the upper 计算).
struct AnswerDiameter {
    double cm = 0;
    bool assumed = false;
};
std::optional<AnswerDiameter> answerDiameter(const Answer& answer);

// The band a dish for this answer most likely receives, for its lock lines, 日凌 and gain
// caution until the user chooses: the bands (C / Ku) of the current rows at the main
// satellite's longitude; only one of them: that one; both: C for a prime-focus dish
// whose diameter (answerDiameter) is at least kCBandDishCm, Ku otherwise; none: Ku. The
// sentence says which was assumed and why ("按 C 波段：该星只有 C 波段。").
inline constexpr double kCBandDishCm = 120;
struct BandChoice {
    std::string band;  // "c" or "ku"
    std::string sentence;
};
BandChoice defaultBand(const Answer& answer);

// As JSON, keys as `diexiangtong-cli sun --json` names the same things (role, longitude,
// bearing_true, elevation, aim {date, times [{time, sun_elevation}]}, outage {ghz,
// diameter_cm, hpbw, threshold}) and snake_case for the rest:
//   {"date": "2026-07-02", "band": "ku" | "c" | null, "ghz", "diameter_cm",
//    "diameter_assumed", "hpbw", "threshold", "dish_too_small", "forecast_note" (empty
//    where the dish is too small), "dubious_year",
//    "satellites": [{"role": "main" | "offset", "longitude": n | null,
//      "bearing_true", "elevation", "below_horizon", "caution": text | null,
//      "lines": [...], "shadow_bearing": n | null (below the horizon or overhead),
//      "aim": {"date", "times": [{"time": "12:30", "sun_elevation"}]},
//      "outage": {"ghz", "diameter_cm", "hpbw", "threshold",
//                 "next": {"first", "last", "start", "end", "across_year",
//                          "days": [{"date", "start", "peak", "end", "min_separation"}]}
//                         | null},
//      "dubious_year"}]}
// Times "HH:MM" 北京时间, dates "YYYY-MM-DD", angles in degrees rounded as the command
// line rounds them (bearings and elevations to 0.01, separations to 0.001). With
// `headings`, satellite i ends with "heading": headings[i] (the picture's column heading).
nlohmann::ordered_json sunAnswerJson(const SunAnswer& sun, std::span<const std::string> headings = {});

// `diexiangtong-cli sun --json`: one year's seasons day by day (sun from a request with
// seasonsOfYear; its satellites each from their own upper 计算), keys as sunAnswerJson's:
//   {"station": {"lon", "lat"}, "satellites": [{"role", "longitude", "bearing_true",
//    "elevation", "aim", "outage": {"ghz", "diameter_cm", "hpbw", "threshold",
//    "seasons": [{"season": "spring" | "autumn", "days": outageDaysJson}]}}]}
nlohmann::ordered_json sunSeasonsJson(double stationLongitude, double stationLatitude, const SunAnswer& sun);

// The 日凌 days, for every writer: [{"date", "start", "peak", "end", "min_separation"}],
// times "HH:MM" 北京时间, the least separation in degrees to 0.001.
nlohmann::ordered_json outageDaysJson(const std::vector<sun::OutageDay>& days);

}  // namespace calculator
