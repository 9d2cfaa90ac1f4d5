#pragma once
// Degree/radian conversion with the factors held in extended precision. An input in
// degrees is converted once and the radian value kept as a double; results in radians
// are turned back into degrees only for display, without rounding to a double.

#include "geometry/extended.h"

namespace geometry {

inline constexpr long double kDegreesToRadians = 0.017453292519943295769L;
inline constexpr long double kRadiansToDegrees = 57.295779513082320877L;

// The product rounded to a double; throws FloatingPointFault (overflow) when the
// product does not fit a double, e.g. for 1e400 degrees.
double toRadians(Extended degrees);

Extended toDegrees(double radians);

// An angle in degrees by whole turns into [0, 360): a bearing, a heading.
double wrapped360(double degrees);

// An angle in degrees by whole turns into (−180, 180]: a longitude, a difference of two;
// a value already there is returned as it is.
double wrapped180(double degrees);

// The same by way of wrapped360 (−180 becomes 180): what the Sun's searches and the
// camera's turns were tuned on; it differs from wrapped180 in the last bits below 0.
double wrapped180Through360(double degrees);

}  // namespace geometry
