#pragma once
// Whether the caution on ERFA's leap-second table (sun_text.h: dubiousYearNote) is worth
// giving: only where a time shown to the minute could read another minute.
//
// ERFA 2.0's table (eraDat) holds the leap seconds announced before its release and is
// trusted to 2021 + 5 years: past 2026 ERFA calls a year dubious; before 1960 there was no
// UTC. A missing leap second leaves the clock the user reads (UTC, 北京时间) and the
// Earth's turning (UT1 = UTC, within 0.9 s) as they are; it puts TT out by a second, and
// with it the Sun's place along its path by about 1e-5°, which moves an aiming or outage
// time by hundredths of a second (more only on a day the Sun barely grazes the beam).
// The rule is cruder, so that it never hides a minute that could change:
//   - from 1960 to 2026 no leap second is missing;
//   - after 2026 one is assumed to come at most once a year (27 came from 1972 to 2016,
//     none since), so a time in year Y may lack Y - 2026 of them, each counted as a whole
//     second of the time shown;
//   - before 1960 any time may be off.
// A time is shown rounded to the nearest minute (clockText), so it could read another
// minute when it lies within that many seconds of a half minute, where the rounding
// turns. From 2056 on (30 s) every time is that close: the caution is always given.

namespace sun {

inline constexpr int kLeapSecondTableEnd = 2021 + 5;

// The seconds a time in `year` may lack: 0, year - 2026, or infinity before 1960.
double unknownLeapSeconds(int year);

// Whether `minutes` after a midnight (any real number, as clockText takes it) lies
// within `seconds` of a half minute.
bool nearMinuteBoundary(double minutes, double seconds);

// Both: whether the time shown for `minutes` of a day in `year` could read another minute.
bool leapSecondsMayChangeMinute(int year, double minutes);

}  // namespace sun
