#pragma once
// Look angles of a geostationary satellite from a ground station.
//
// Model: spherical Earth; 0.1513 is the rounded ratio of the Earth's radius to the
// geostationary radius (deliberately not 6378.1 / 42164.6).
//   azimuth      = atan( tan(dlon) / sin(lat) )
//   elevation    = atan( (cos(dlon) cos(lat) - 0.1513) / sqrt(1 - cos²(dlon) cos²(lat)) )
//   polarisation = atan( sin(dlon) / tan(lat) )
// with dlon = satellite longitude - station longitude, rounded to a double.
// Units: radians in and out. Signs: east longitude and north latitude positive; the
// azimuth is the turn from due south, positive toward the east, folded into
// (-90°, 90°) since atan has no quadrant; polarisation positive clockwise; elevation
// positive above the horizon (a satellite below it is not rejected).
// Accuracy: extended-precision intermediates, each result rounded to a double; at two
// decimals of a degree the same as double arithmetic throughout.
// Faults: a station on the equator divides by zero in the azimuth (0/0, an invalid
// operation, when dlon is 0 too); see Extended.

namespace geometry {

struct LookAngles {
    double azimuth = 0;
    double elevation = 0;
    double polarisation = 0;
};

LookAngles computeLookAngles(double satelliteLongitude, double stationLongitude,
                             double stationLatitude);

}  // namespace geometry
