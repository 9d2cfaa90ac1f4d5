#include "geometry/look_angles.h"

#include "geometry/extended.h"

namespace geometry {

LookAngles computeLookAngles(double satelliteLongitude, double stationLongitude,
                             double stationLatitude)
{
    const Extended lat = stationLatitude;
    const Extended dlon = (Extended(satelliteLongitude) - stationLongitude).toDouble();

    LookAngles angles;
    angles.azimuth = atan(tan(dlon) / sin(lat)).toDouble();
    const Extended cosProduct = cos(dlon) * cos(lat);
    angles.elevation = atan((cosProduct - 0.1513L) / sqrt(1.0L - square(cosProduct))).toDouble();
    angles.polarisation = atan(sin(dlon) / tan(lat)).toDouble();
    return angles;
}

}  // namespace geometry
