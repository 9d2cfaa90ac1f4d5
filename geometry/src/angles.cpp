#include "geometry/angles.h"

#include <cmath>

namespace geometry {

double toRadians(Extended degrees) { return (degrees * kDegreesToRadians).toDouble(); }

Extended toDegrees(double radians) { return Extended(radians) * kRadiansToDegrees; }

double wrapped360(double degrees)
{
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

double wrapped180(double degrees)
{
    double value = std::fmod(degrees, 360.0);
    if (value <= -180)
        value += 360;
    else if (value > 180)
        value -= 360;
    return value;
}

double wrapped180Through360(double degrees)
{
    const double wrapped = wrapped360(degrees);
    return wrapped > 180.0 ? wrapped - 360.0 : wrapped;
}

}  // namespace geometry
