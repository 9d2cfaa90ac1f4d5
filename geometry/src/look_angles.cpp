#include "geometry/look_angles.h"

#include "geometry/extended.h"

namespace geometry {

namespace {

Extended longitudeDifference(double satelliteLongitude, double stationLongitude)
{
    return (Extended(satelliteLongitude) - stationLongitude).toDouble();
}

double elevation(Extended dlon, Extended lat)
{
    const Extended cosProduct = cos(dlon) * cos(lat);
    return atan((cosProduct - 0.1513L) / sqrt(1.0L - square(cosProduct))).toDouble();
}

}  // namespace

LookAngles computeLookAngles(double satelliteLongitude, double stationLongitude,
                             double stationLatitude)
{
    const Extended lat = stationLatitude;
    const Extended dlon = longitudeDifference(satelliteLongitude, stationLongitude);

    LookAngles angles;
    angles.azimuth = atan(tan(dlon) / sin(lat)).toDouble();
    angles.elevation = elevation(dlon, lat);
    angles.polarisation = atan(sin(dlon) / tan(lat)).toDouble();
    return angles;
}

double lookElevation(double satelliteLongitude, double stationLongitude, double stationLatitude)
{
    return elevation(longitudeDifference(satelliteLongitude, stationLongitude), stationLatitude);
}

}  // namespace geometry
