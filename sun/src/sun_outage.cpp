#include "sun/sun_outage.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/angles.h"
#include "geometry/extended.h"
#include "geometry/look_angles.h"
#include "one_dimensional_search.h"

namespace sun {

namespace {

constexpr double kSpeedOfLight = 299792458.0;
constexpr double kMinutesPerDay = 1440.0;
// Below the Sun's declination on 30 June and on 31 December (about 23.1°), the days
// past the solstice at a half-year's end.
constexpr double kTailDeclination = 22.5;
// The Sun's hour angle moves by 360° a solar day.
constexpr double kHourAngleDegreesPerMinute = 360.0 / kMinutesPerDay;

struct ClosestApproach {
    double minutes = 0;
    double separation = 0;  // degrees
};

struct SkyPlace {
    double hourAngle = 0;    // degrees, west positive
    double declination = 0;  // degrees
};

// Days from a fixed epoch (the modified Julian date).
int dayNumber(const CalendarDate& date)
{
    double start = 0, mjd = 0;
    if (eraCal2jd(date.year, int(date.month), int(date.day), &start, &mjd) != 0)
        throw std::invalid_argument("outageSeason: no such date");
    return int(mjd);
}

SkyPlace satelliteSkyPlace(const SatelliteDirection& satellite, double latitude)
{
    double hourAngle = 0, declination = 0;
    eraAe2hd(satellite.trueBearing * ERFA_DD2R, satellite.elevation * ERFA_DD2R, latitude * ERFA_DD2R, &hourAngle,
             &declination);
    return {geometry::wrapped180Through360(hourAngle * ERFA_DR2D), declination * ERFA_DR2D};
}

class DayOfSun {
public:
    DayOfSun(SunTracker& tracker, const SatelliteDirection& satellite, const CalendarDate& date)
        : tracker_(tracker), satellite_(satellite), date_(date)
    {
    }

    SolarPosition sun(double minutes) { return tracker_.at(beijingInstant(date_, minutes)); }

    double separationAt(double minutes)
    {
        const SolarPosition position = sun(minutes);
        return separation(position.azimuth, position.elevation, satellite_.trueBearing, satellite_.elevation);
    }

    // The moment of the day at which the Sun's hour angle is the satellite's, with the
    // Sun's declination then.
    std::pair<double, double> hourAngleMatch(const SkyPlace& target, double guess)
    {
        double minutes = guess;
        SolarPosition position{};
        for (int step = 0; step < 8; ++step) {
            position = sun(minutes);
            const double behind = geometry::wrapped180Through360(target.hourAngle - position.hourAngle);
            // Never wrapped into the day: a match just before or after midnight would
            // otherwise jump a day and the season search would lose or repeat one.
            minutes += behind / kHourAngleDegreesPerMinute;
            if (std::abs(behind) < 1e-4)
                break;
        }
        return {minutes, position.declination};
    }

    // The smallest separation on [low, high]: minutes and degrees.
    ClosestApproach minimum(double low, double high)
    {
        const double minutes = search::minimum([this](double at) { return separationAt(at); }, low, high);
        return {minutes, separationAt(minutes)};
    }

    // The crossing of `threshold` between `inside` (below it) and a moment `direction`
    // minutes away and beyond. A wide beam keeps the Sun longer: the crossing is then
    // bracketed about where the hour angles differ as spherical trigonometry says, or
    // else by doubling the reach up to half a day (the Sun's far side).
    double crossing(double inside, double threshold, double direction, const SkyPlace& target)
    {
        double outside = inside + direction;
        if (separationAt(outside) < threshold) {
            const auto bracket = estimatedBracket(inside, threshold, direction, target);
            if (bracket) {
                std::tie(inside, outside) = *bracket;
            } else {
                const double peak = inside;
                for (const double reach : {2.0, 4.0, 8.0, 16.0, 24.0}) {
                    if (!(separationAt(outside) < threshold))
                        break;
                    inside = outside;
                    outside = peak + reach * direction;
                }
            }
        }
        return search::boundary([&](double at) { return separationAt(at) < threshold; }, inside, outside);
    }

private:
    // cos θ = sin δs sin δ + cos δs cos δ cos ΔH with the Sun's declination of `peak`:
    // two moments 2 minutes either side of that ΔH, inside and outside, or none.
    std::optional<std::pair<double, double>> estimatedBracket(double peak, double threshold, double direction,
                                                              const SkyPlace& target)
    {
        const SolarPosition atPeak = sun(peak);
        const double d = atPeak.declination * ERFA_DD2R, ds = target.declination * ERFA_DD2R;
        const double cosine
            = (std::cos(threshold * ERFA_DD2R) - std::sin(ds) * std::sin(d)) / (std::cos(ds) * std::cos(d));
        if (!(std::abs(cosine) < 1))
            return std::nullopt;
        const double sign = direction > 0 ? 1 : -1;
        const double apart = std::acos(cosine) * ERFA_DR2D;
        const double estimate
            = peak + (sign * apart - geometry::wrapped180Through360(atPeak.hourAngle - target.hourAngle)) / kHourAngleDegreesPerMinute;
        const double near = estimate - 2 * sign, far = estimate + 2 * sign;
        if ((near - peak) * sign <= 0 || !(separationAt(near) < threshold) || separationAt(far) < threshold)
            return std::nullopt;
        return std::pair{near, far};
    }

    SunTracker& tracker_;
    SatelliteDirection satellite_;
    CalendarDate date_;
};

}  // namespace

SatelliteDirection satelliteDirection(const guide::SatelliteGuide& satellite)
{
    return {satellite.trueBearing, satellite.elevation};
}

SatelliteDirection satelliteDirection(double satelliteLongitude, const Station& station)
{
    guide::GuideInputs inputs;
    inputs.mainLongitude = satelliteLongitude;
    inputs.stationLongitude = station.longitude;
    inputs.stationLatitude = station.latitude;
    inputs.decimalYear = 2025.0;  // the compass bearing is not used here
    return satelliteDirection(guide::computeGuide(inputs).main);
}

std::optional<EquatorDirection> equatorDirection(double satelliteLongitude, const Station& station)
{
    if (station.latitude != 0)
        return std::nullopt;
    const double east = geometry::wrapped180Through360(satelliteLongitude - station.longitude);
    EquatorDirection result;
    if (east == 0) {
        result.overhead = true;
        result.direction = {0, 90};
        return result;
    }
    result.direction.trueBearing = east > 0 ? 90 : 270;
    if (east == 180) {
        result.direction.elevation = -90;
        return result;
    }
    try {
        result.direction.elevation = static_cast<double>(
            geometry::toDegrees(geometry::lookElevation(geometry::toRadians(satelliteLongitude),
                                                        geometry::toRadians(station.longitude), 0))
                .value());
    } catch (const geometry::FloatingPointFault&) {
        // A difference of longitudes too small or too near 180° for the formula.
        result.direction.elevation = std::abs(east) < 90 ? 90 : -90;
    }
    return result;
}

double halfPowerBeamwidth(double ghz, double diameterCm)
{
    const double wavelength = kSpeedOfLight / (ghz * 1e9);
    return 70.0 * wavelength / (diameterCm / 100.0);
}

double outageThreshold(double ghz, double diameterCm)
{
    return halfPowerBeamwidth(ghz, diameterCm) / 2 + kSunApparentRadius;
}

CalendarDate seasonStart(int year, Season season) { return {year, season == Season::Spring ? 1u : 7u, 1}; }

CalendarDate seasonEnd(int year, Season season)
{
    return season == Season::Spring ? CalendarDate{year, 6, 30} : CalendarDate{year, 12, 31};
}

std::string_view seasonName(Season season) { return season == Season::Spring ? "spring" : "autumn"; }

OutageSeason outageSeason(const Station& station, const SatelliteDirection& satellite, double threshold, int year,
                          Season season)
{
    OutageSeason result;
    result.season = season;
    result.year = year;
    SunTracker tracker(station);
    const SkyPlace target = satelliteSkyPlace(satellite, station.latitude);
    // Minutes from 00:00 北京时间 of the half-year's first day, counted on without
    // wrapping: match n is n solar days after match 0, the one nearest that day's noon.
    const CalendarDate first = seasonStart(year, season);
    const CalendarDate last = seasonEnd(year, season);
    DayOfSun halfYear(tracker, satellite, first);
    const double firstMatch = halfYear.hourAngleMatch(target, kMinutesPerDay / 2).first;
    const int matches = dayNumber(last) - dayNumber(first) + 1;

    // How far the Sun's declination at match n lies past the satellite's, in the
    // direction the Sun moves this half-year.
    const double moving = season == Season::Spring ? 1 : -1;
    std::vector<std::optional<std::pair<double, double>>> known(std::size_t(matches) + 1);
    const auto match = [&](int n, double guess) {
        if (!known[std::size_t(n)])
            known[std::size_t(n)] = halfYear.hourAngleMatch(target, guess);
        return *known[std::size_t(n)];
    };
    const auto past = [&](int n, double guess) { return moving * (match(n, guess).second - target.declination); };
    const auto guessFor = [&](int n) { return firstMatch + n * kMinutesPerDay; };

    // The crossing, by bisection: the last match before the Sun's declination passes the
    // satellite's. The half-year's ends are taken to lie on either side, unevaluated (its
    // last day would already ask ERFA about the next year); for a declination the Sun does
    // not reach, the crossing lands at an end and the walks below still find every day.
    int low = 0, high = matches - 1;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (past(middle, guessFor(middle)) <= 0 ? low : high) = middle;
    }
    const int before = low;

    // From the crossing outwards, each way until the declinations lie more than θ + 0.1°
    // apart (at equal hour angles the separation is their difference, and it only grows
    // from there): the season whole, wherever it falls in the half-year.
    std::vector<OutageDay> days;
    const auto examine = [&](int n, double guess) {
        const auto [minutes, declination] = match(n, guess);
        if (std::abs(declination - target.declination) > threshold + 0.1)
            return;
        // The peak lies within 20 minutes of the match.
        const ClosestApproach closest = halfYear.minimum(minutes - 20, minutes + 20);
        if (closest.separation >= threshold)
            return;
        // Dated by the peak; the start or end may then fall on the day before or after.
        const double dayOffset = std::floor(closest.minutes / kMinutesPerDay);
        const CalendarDate date = addDays(first, int(dayOffset));
        if (date < first || last < date)
            return;
        const double shift = dayOffset * kMinutesPerDay;
        days.push_back({date, halfYear.crossing(closest.minutes, threshold, -30, target) - shift,
                        closest.minutes - shift, halfYear.crossing(closest.minutes, threshold, 30, target) - shift,
                        closest.separation});
    };
    double guess = guessFor(before);
    for (int n = before; n >= 0 && past(n, guess) >= -(threshold + 0.1); --n) {
        examine(n, guess);
        guess = match(n, guess).first - kMinutesPerDay;
    }
    std::reverse(days.begin(), days.end());
    guess = guessFor(before + 1);
    int stop = before + 1;
    for (; stop <= matches && past(stop, guess) <= threshold + 0.1; ++stop) {
        examine(stop, guess);
        guess = match(stop, guess).first + kMinutesPerDay;
    }
    // Past the solstice near the half-year's end the Sun turns back towards the
    // satellite's declination; only a beam of more than about 28° reaches it there.
    if (threshold + 0.1 + std::abs(target.declination) > kTailDeclination) {
        const std::ptrdiff_t walked = std::ssize(days);
        guess = guessFor(matches);
        for (int n = matches; n > stop && std::abs(past(n, guess)) <= threshold + 0.1; --n) {
            examine(n, guess);
            guess = match(n, guess).first - kMinutesPerDay;
        }
        std::reverse(days.begin() + walked, days.end());
    }
    result.days = std::move(days);
    result.dubiousYear = tracker.dubiousYear();
    return result;
}

}  // namespace sun
