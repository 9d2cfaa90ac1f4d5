#pragma once
// 日凌 (sun transit outage): the days of a season on which the Sun passes behind a
// geostationary satellite as seen from the station, close enough for the dish to look
// into it, with the daily start, peak and end in 北京时间.
//
// Model (the usual engineering rule of antenna handbooks and of the operators' and
// broadcasters' yearly sun-outage forecasts): the dish's half-power beamwidth HPBW ≈ 70 λ / D degrees (λ the wavelength
// c / f, D the diameter; 70 is the rule's constant for an edge-tapered feed at about
// 55 % efficiency, where a uniformly lit reflector would give about 58-59 λ / D), and the outage lasts while the angle between the Sun's centre and the
// satellite is below θ = HPBW / 2 + the Sun's apparent radius. The radius is its mean,
// 959.63″ (0.2666°; IAU 2015 nominal radius at 1 au); over the year it varies by ±0.0045°.
// Satellite: its true bearing and elevation exactly as the installer's guide computes
// them (guide::computeGuide: the window's spherical formula with the constant 0.1513,
// within 0.035° of an ellipsoid model). Sun: SunTracker (solar_position.h).
// Search: a season lies about the day the Sun's declination passes the satellite's as the
// station sees it (eraAe2hd of its bearing and elevation; not 0: from 北京 a satellite due
// south stands at about -6.3°, so the outages come in early March and October; from 69°S
// one due north stands at about +8.5°, with outages in mid-April and at the end of August,
// outside any fixed autumn from 1 September). Each day the Sun's topocentric hour angle is
// brought onto the satellite's (Newton steps on the hour angle); that day is found by
// bisection over the half-year, and the days are walked from it both ways until the
// declinations differ by more than θ + 0.1°, after which they only grow apart (the Sun's
// declination moves one way between the solstices; the few days past the solstice before
// a half-year's end, which only a beam of more than about 28° reaches, are walked from that
// end). On each day the separation's minimum is refined by golden-section search and the
// two crossings of θ by bisection, each to 0.001 minute; a beam that keeps the Sun for
// more than 30 minutes has each crossing bracketed first where spherical trigonometry
// puts it.
// Accuracy against the same model on astronomy-engine's Sun, searched by brute force
// (tests/test_sun.cpp, 9 seasons 1950-2099, two far south): the same days, start, peak
// and end within 0.013 minute, the minimum separation within 0.0011°. Against the
// forecast published for spring 2013 over 92.2°-138°E, with a 60 cm Ku dish: 广州
// 3月6日-3月14日 10:36-14:22 (announced 3月6日~3月15日，每天10:30~14:30), 六安 3月3日-3月11日
// (announced the same).

#include <optional>
#include <string_view>
#include <vector>

#include "guide/installer_guide.h"
#include "sun/solar_position.h"

namespace sun {

// Where the dish looks: degrees, true bearing from north clockwise and elevation.
struct SatelliteDirection {
    double trueBearing = 0;
    double elevation = 0;
};

SatelliteDirection satelliteDirection(const guide::SatelliteGuide& satellite);
// The guide run for this satellite alone (the upper 计算's geometry). Throws
// geometry::FloatingPointFault where the window's action would fail (on the equator).
SatelliteDirection satelliteDirection(double satelliteLongitude, const Station& station);

// On the equator (latitude 0) the window's azimuth and polarisation divide by zero, yet
// the Sun needs neither: the line of sight lies in the equatorial plane, so the
// satellite stands due east (bearing 90°) or due west (270°) at the window's elevation
// (geometry::lookElevation), and straight overhead on its own longitude (elevation 90°,
// no bearing: 0 is given, which the outage search ignores there, and no shadow to aim
// by); on the far side of the Earth, straight down. Empty off the equator.
struct EquatorDirection {
    SatelliteDirection direction;
    bool overhead = false;
};
std::optional<EquatorDirection> equatorDirection(double satelliteLongitude, const Station& station);

inline constexpr double kKuBandGhz = 11.95;
inline constexpr double kCBandGhz = 3.95;
inline constexpr double kDefaultDiameterCm = 60;
inline constexpr double kSunApparentRadius = 959.63 / 3600.0;

// Degrees; `ghz` and `diameterCm` positive.
double halfPowerBeamwidth(double ghz, double diameterCm);
double outageThreshold(double ghz, double diameterCm);

enum class Season { Spring, Autumn };
// The half of the calendar year a season's days are searched in: spring 1 January to 30
// June, autumn 1 July to 31 December. Only a beam wider than about 29° reaches a solstice
// from the equinox; then the two seasons meet and each day is in one of them.
CalendarDate seasonStart(int year, Season season);
CalendarDate seasonEnd(int year, Season season);
std::string_view seasonName(Season season);  // "spring", "autumn"

struct OutageDay {
    CalendarDate date;      // 北京时间, of the peak (two peaks fall on one date when
                            // both lie close to its two midnights)
    double start = 0;       // minutes from 00:00 北京时间 of `date`; below 0 on the day before
    double peak = 0;        // 0 to 1440
    double end = 0;         // above 1440 on the day after
    double minSeparation = 0;  // degrees
};

struct OutageSeason {
    Season season = Season::Spring;
    int year = 0;
    std::vector<OutageDay> days;
    bool dubiousYear = false;
};

// Throws std::invalid_argument for a year ERFA cannot place.
OutageSeason outageSeason(const Station& station, const SatelliteDirection& satellite, double threshold, int year,
                          Season season);

}  // namespace sun
