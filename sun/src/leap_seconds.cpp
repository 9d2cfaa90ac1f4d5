#include "sun/leap_seconds.h"

#include <cmath>
#include <limits>

namespace sun {

namespace {
constexpr int kUtcBegan = 1960;
}

double unknownLeapSeconds(int year)
{
    if (year < kUtcBegan)
        return std::numeric_limits<double>::infinity();
    return year > kLeapSecondTableEnd ? double(year - kLeapSecondTableEnd) : 0.0;
}

bool nearMinuteBoundary(double minutes, double seconds)
{
    const double fraction = minutes - std::floor(minutes);
    return std::abs(fraction - 0.5) * 60.0 < seconds;
}

bool leapSecondsMayChangeMinute(int year, double minutes)
{
    return nearMinuteBoundary(minutes, unknownLeapSeconds(year));
}

}  // namespace sun
