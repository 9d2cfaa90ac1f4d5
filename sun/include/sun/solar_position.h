#pragma once
// The Sun's direction from a station on the ground: the apparent topocentric place of
// date, without refraction, by the IAU's SOFA routines in their ERFA edition (BSD-3).
//
// Map of the library: solar_position (this file: times and the Sun's direction) ->
// sun_outage (日凌: the Sun behind a satellite, season by season) and sun_aiming (the
// moment the Sun stands at the satellite's true bearing) -> sun_section (what the 图示
// window's 太阳 section shows) with its words in sun_text, the one home of the phrases;
// leap_seconds says when the caution on ERFA's leap-second table goes with a time shown.
//
// Model: UTC -> TAI -> TT (eraUtctai, eraTaitt; ERFA's leap-second table), the Earth's
// heliocentric and barycentric position and velocity (eraEpv00), the Sun as a source at
// its barycentric place with its parallax, then ERFA's ICRS-to-observed chain (light
// deflection, annual and diurnal aberration, IAU 2006/2000A precession-nutation, Earth
// rotation) with zero pressure, so no refraction: the same as eraAtco13, which the tests
// check it against. UT1 - UTC is taken as 0 (below 0.9 s: at most 0.004° of hour angle),
// polar motion as 0, the station at height 0 on the WGS84 ellipsoid.
// Frames and units: degrees; azimuth from true north, clockwise seen from above, in
// [0, 360); elevation of the Sun's centre above the horizon plane; hour angle and
// declination topocentric, hour angle west positive.
// Accuracy: within 0.0037° of the independent ephemeris astronomy-engine (481 places
// and times over 1900-2100, tests/test_sun.cpp against tests/data/sun_reference.txt,
// made by tools/sun/). SunTracker is within 1.3e-5° (0.047″) of eraAtco13 (60,000 random
// places and times), almost all of it from its CIO locator once a day; its two cheaper
// steps move the Sun by at most 0.0013″ (4e-7°, 0.1 ms of hour angle) from eraEpv00 at
// each call with IAU 2000A nutation (160,000 places and times, 1900-2099, random
// stations): the Earth interpolated between eraEpv00 calls two TT days apart (cubic
// Hermite on their places and velocities; the error grows as the step's fourth power:
// 7e-5″ at one day, 0.02″ at four), and the CIO locator from IAU 2000B nutation (ERFA: a
// pole within 1 mas of 2000A's over 1900-2100).
// Dubious years: ERFA's leap-second table ends (ERFA 2.0: 2021 + 5 years) and UTC began
// in 1960; outside, ERFA says "dubious year" and may miss some leap seconds. With
// UT1 = UTC the Earth's rotation does not depend on them; only TT shifts, and with it the
// Sun's place along its path: about 1e-4° for 10 s, under a second of outage or aiming
// time. It is a warning, kept in `dubiousYear`, never a failure; whether a time shown
// gets the caution is leap_seconds.h's rule.

#include <chrono>
#include <compare>

#include "guide/calendar.h"

namespace sun {

// A station: degrees, east and north positive (the window's fields).
struct Station {
    double longitude = 0;
    double latitude = 0;
};

// The program's one date type; days are dates in 北京时间.
using CalendarDate = guide::CalendarDate;

inline constexpr double kBeijingOffsetMinutes = std::chrono::minutes(guide::kBeijingOffset).count();

// A UTC instant as ERFA takes it: the Julian date of a day's 0h UTC and the fraction of
// that day in [0, 1).
struct UtcInstant {
    double dayStart = 0;
    double fraction = 0;
};

// `minutes` after 00:00 北京时间 of `date` (any real number, even beyond one day).
// Throws std::invalid_argument for a date ERFA cannot place (before -4799).
UtcInstant beijingInstant(const CalendarDate& date, double minutes);
CalendarDate addDays(const CalendarDate& date, int days);
bool isValidDate(const CalendarDate& date);

struct SolarPosition {
    double azimuth = 0;
    double elevation = 0;
    double hourAngle = 0;
    double declination = 0;
    bool dubiousYear = false;
};

// eraAtco13 itself, call by call: the reference route.
SolarPosition solarPositionDirect(const Station& station, const UtcInstant& instant);

// The same answer for many nearby instants at one station: the CIO locator (the slow
// precession-nutation series) is computed once per day of TT and reused, and the Earth's
// place and velocity (eraEpv00, the costliest step) are interpolated between nodes two TT
// days apart; everything else is computed anew at each call.
class SunTracker {
public:
    explicit SunTracker(const Station& station);
    SolarPosition at(const UtcInstant& instant);
    const Station& station() const { return station_; }
    // Whether any answer so far came from a dubious year.
    bool dubiousYear() const { return dubiousYear_; }

private:
    // eraEpv00 at a node (TT Julian date): the Earth's heliocentric and barycentric place and
    // velocity (au, au/day).
    struct EarthNode {
        double day = -1e9;
        double heliocentric[2][3] = {};
        double barycentric[2][3] = {};
    };
    const EarthNode& earthNode(double day, double keep);
    void earth(double tt1, double tt2, double heliocentric[2][3], double barycentric[2][3]);

    Station station_;
    EarthNode nodes_[2];  // the nodes either side of the last instant
    double cioDay_ = -1e9;  // TT Julian date the cache holds
    double cioX_ = 0, cioY_ = 0, cioS_ = 0;
    bool dubiousYear_ = false;
};

// The angle between two directions given by azimuth and elevation, in degrees;
// accurate at small angles.
double separation(double azimuth1, double elevation1, double azimuth2, double elevation2);

}  // namespace sun
