#include "geometry/angles.h"

namespace geometry {

double toRadians(Extended degrees) { return (degrees * kDegreesToRadians).toDouble(); }

Extended toDegrees(double radians) { return Extended(radians) * kRadiansToDegrees; }

}  // namespace geometry
