#include "sun/solar_position.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "geometry/angles.h"

namespace sun {

namespace {

constexpr double kRadiansPerDegree = ERFA_DD2R;
constexpr double kDegreesPerRadian = ERFA_DR2D;
// eraEpv00 every other TT day: the interpolation's error grows as the step's fourth power
// (solar_position.h: 0.001″ at two days, 0.02″ at four).
constexpr double kEarthStepDays = 2;

double degrees(double radians) { return radians * kDegreesPerRadian; }

// ERFA: -1 is an unacceptable date, +1 a dubious year.
bool checked(int status, const char* what)
{
    if (status < 0)
        throw std::invalid_argument(std::string(what) + ": date out of ERFA's range");
    return status > 0;
}

struct TerrestrialTime {
    double tt1 = 0, tt2 = 0;
    bool dubious = false;
};

TerrestrialTime terrestrialTime(const UtcInstant& instant)
{
    TerrestrialTime time;
    double tai1 = 0, tai2 = 0;
    time.dubious = checked(eraUtctai(instant.dayStart, instant.fraction, &tai1, &tai2), "eraUtctai");
    eraTaitt(tai1, tai2, &time.tt1, &time.tt2);
    return time;
}

// The Sun as ERFA's star: barycentric direction and parallax (arcseconds) from the
// Earth's barycentric and heliocentric places, both in au.
struct SunAsSource {
    double rightAscension = 0, declination = 0, parallax = 0;
};

SunAsSource sunAsSource(double barycentricEarth[2][3], double heliocentricEarth[2][3])
{
    double sun[3];
    for (int i = 0; i < 3; ++i)
        sun[i] = barycentricEarth[0][i] - heliocentricEarth[0][i];
    SunAsSource source;
    eraC2s(sun, &source.rightAscension, &source.declination);
    source.parallax = ERFA_DR2AS / eraPm(sun);
    return source;
}

SolarPosition fromObserved(double azimuth, double zenithDistance, double hourAngle, double declination)
{
    SolarPosition position;
    position.azimuth = geometry::wrapped360(degrees(azimuth));
    position.elevation = 90.0 - degrees(zenithDistance);
    position.hourAngle = geometry::wrapped180Through360(degrees(hourAngle));
    position.declination = degrees(declination);
    return position;
}

}  // namespace

CalendarDate addDays(const CalendarDate& date, int days)
{
    double start = 0, mjd = 0;
    if (eraCal2jd(date.year, int(date.month), int(date.day), &start, &mjd) != 0)
        throw std::invalid_argument("addDays: no such date");
    int year = 0, month = 0, day = 0;
    double fraction = 0;
    if (eraJd2cal(start, mjd + days, &year, &month, &day, &fraction) != 0)
        throw std::invalid_argument("addDays: out of range");
    return {year, unsigned(month), unsigned(day)};
}

bool isValidDate(const CalendarDate& date)
{
    double start = 0, mjd = 0;
    return eraCal2jd(date.year, int(date.month), int(date.day), &start, &mjd) == 0;
}

UtcInstant beijingInstant(const CalendarDate& date, double minutes)
{
    double start = 0, mjd = 0;
    if (eraCal2jd(date.year, int(date.month), int(date.day), &start, &mjd) != 0)
        throw std::invalid_argument("beijingInstant: no such date");
    const double utcMinutes = minutes - kBeijingOffsetMinutes;
    const double wholeDays = std::floor(utcMinutes / 1440.0);
    // Day and fraction kept apart: ERFA's leap-second days need the day's own start.
    return {start + mjd + wholeDays, (utcMinutes - wholeDays * 1440.0) / 1440.0};
}

SolarPosition solarPositionDirect(const Station& station, const UtcInstant& instant)
{
    const TerrestrialTime time = terrestrialTime(instant);
    double heliocentric[2][3], barycentric[2][3];
    const bool dubiousEphemeris = checked(eraEpv00(time.tt1, time.tt2, heliocentric, barycentric), "eraEpv00");
    const SunAsSource source = sunAsSource(barycentric, heliocentric);
    double azimuth = 0, zenithDistance = 0, hourAngle = 0, declination = 0, rightAscension = 0, equationOfOrigins = 0;
    const int status = eraAtco13(source.rightAscension, source.declination, 0, 0, source.parallax, 0, instant.dayStart,
                                 instant.fraction, 0.0, station.longitude * kRadiansPerDegree,
                                 station.latitude * kRadiansPerDegree, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &azimuth,
                                 &zenithDistance, &hourAngle, &declination, &rightAscension, &equationOfOrigins);
    const bool dubious = checked(status, "eraAtco13");
    SolarPosition position = fromObserved(azimuth, zenithDistance, hourAngle, declination);
    position.dubiousYear = time.dubious || dubiousEphemeris || dubious;
    return position;
}

SunTracker::SunTracker(const Station& station) : station_(station) {}

const SunTracker::EarthNode& SunTracker::earthNode(double day, double keep)
{
    for (const EarthNode& node : nodes_)
        if (node.day == day)
            return node;
    EarthNode& node = nodes_[0].day == keep ? nodes_[1] : nodes_[0];
    checked(eraEpv00(day, 0.0, node.heliocentric, node.barycentric), "eraEpv00");
    node.day = day;
    return node;
}

void SunTracker::earth(const double tt1, const double tt2, double heliocentric[2][3], double barycentric[2][3])
{
    // Cubic Hermite on the places and velocities at the nodes either side.
    const double start = kEarthStepDays * std::floor((tt1 + tt2) / kEarthStepDays);
    const double u = ((tt1 - start) + tt2) / kEarthStepDays;
    const EarthNode& a = earthNode(start, start + kEarthStepDays);
    const EarthNode& b = earthNode(start + kEarthStepDays, start);
    const double u2 = u * u, u3 = u2 * u, h = kEarthStepDays;
    const double p0 = 2 * u3 - 3 * u2 + 1, v0 = h * (u3 - 2 * u2 + u), p1 = 3 * u2 - 2 * u3, v1 = h * (u3 - u2);
    const double dp0 = (6 * u2 - 6 * u) / h, dv0 = 3 * u2 - 4 * u + 1, dp1 = -dp0, dv1 = 3 * u2 - 2 * u;
    const auto blend = [&](const double (*pa)[3], const double (*pb)[3], double (*out)[3]) {
        for (int i = 0; i < 3; ++i) {
            out[0][i] = p0 * pa[0][i] + v0 * pa[1][i] + p1 * pb[0][i] + v1 * pb[1][i];
            out[1][i] = dp0 * pa[0][i] + dv0 * pa[1][i] + dp1 * pb[0][i] + dv1 * pb[1][i];
        }
    };
    blend(a.heliocentric, b.heliocentric, heliocentric);
    blend(a.barycentric, b.barycentric, barycentric);
}

SolarPosition SunTracker::at(const UtcInstant& instant)
{
    const TerrestrialTime time = terrestrialTime(instant);
    double heliocentric[2][3], barycentric[2][3];
    earth(time.tt1, time.tt2, heliocentric, barycentric);
    // eraEpv00's own status: dubious more than 100 Julian years from J2000.
    const bool dubiousEphemeris = !(std::abs(((time.tt1 - ERFA_DJ00) + time.tt2) / ERFA_DJY) <= 100.0);

    const double ttDay = std::floor(time.tt1 + time.tt2 + 0.5);
    if (ttDay != cioDay_) {
        // The CIO locator moves by about 0.1 mas an hour: once a day is plenty. IAU 2000B
        // nutation (77 terms, its pole within 1 mas of 2000A's 1365 over 1900-2100) with the
        // IAU 2006 precession.
        double dpsi = 0, deps = 0, epsa = 0, rb[3][3], rp[3][3], rbp[3][3], rn[3][3], bpn[3][3];
        eraNut00b(ttDay, 0.0, &dpsi, &deps);
        eraPn06(ttDay, 0.0, dpsi, deps, &epsa, rb, rp, rbp, rn, bpn);
        eraBpn2xy(bpn, &cioX_, &cioY_);
        cioS_ = eraS06(ttDay, 0.0, cioX_, cioY_);
        cioDay_ = ttDay;
    }
    // UT1 = UTC.
    double ut11 = 0, ut12 = 0;
    checked(eraUtcut1(instant.dayStart, instant.fraction, 0.0, &ut11, &ut12), "eraUtcut1");
    const double earthRotation = eraEra00(ut11, ut12);

    eraASTROM astrom;
    eraApco(time.tt1, time.tt2, barycentric, heliocentric[0], cioX_, cioY_, cioS_, earthRotation,
            station_.longitude * kRadiansPerDegree, station_.latitude * kRadiansPerDegree, 0.0, 0.0, 0.0,
            eraSp00(time.tt1, time.tt2), 0.0, 0.0, &astrom);
    const SunAsSource source = sunAsSource(barycentric, heliocentric);
    double intermediateRa = 0, intermediateDec = 0;
    eraAtciq(source.rightAscension, source.declination, 0, 0, source.parallax, 0, &astrom, &intermediateRa,
             &intermediateDec);
    double azimuth = 0, zenithDistance = 0, hourAngle = 0, declination = 0, rightAscension = 0;
    eraAtioq(intermediateRa, intermediateDec, &astrom, &azimuth, &zenithDistance, &hourAngle, &declination,
             &rightAscension);

    SolarPosition position = fromObserved(azimuth, zenithDistance, hourAngle, declination);
    position.dubiousYear = time.dubious || dubiousEphemeris;
    dubiousYear_ = dubiousYear_ || position.dubiousYear;
    return position;
}

double separation(double azimuth1, double elevation1, double azimuth2, double elevation2)
{
    const auto unit = [](double azimuth, double elevation, double v[3]) {
        const double a = azimuth * kRadiansPerDegree, e = elevation * kRadiansPerDegree;
        v[0] = std::cos(e) * std::cos(a);
        v[1] = std::cos(e) * std::sin(a);
        v[2] = std::sin(e);
    };
    double a[3], b[3];
    unit(azimuth1, elevation1, a);
    unit(azimuth2, elevation2, b);
    // atan2 of the cross and dot products: no loss near 0 as with acos.
    return degrees(eraSepp(a, b));
}

}  // namespace sun
