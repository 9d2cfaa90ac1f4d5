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
// Derivation, on a sphere, with the sub-satellite point S on the equator at dlon:
// - azimuth is the great-circle bearing from the station to S (the satellite stands
//   straight above S), tan(bearing from north) = sin(dlon) / (-sin(lat) cos(dlon)),
//   counted from south instead;
// - elevation is the triangle Earth centre, station, satellite with the central angle
//   cos(gamma) = cos(dlon) cos(lat): tan(el) = (cos(gamma) - Re/Rs) / sin(gamma);
// - polarisation is the angle at S between its meridian (the satellite's polarisation
//   plane, parallel to the Earth's axis) and the great circle to the station, by the
//   four-parts formula in the triangle pole, station, S: the skew seen from the
//   satellite, i.e. from in front of the reflector. Clockwise as seen from behind the
//   dish is therefore -polarisation.
// Measured against the reference vector model (WGS84 station, satellite at 42164 km;
// reference/vector_model.h) by tools/accuracy-table over 13 stations across China and
// every catalogue satellite at least 5° up, 572 cases (docs/accuracy.md): azimuth,
// unfolded to a bearing, within 0.029° (median 0.025°); elevation within 0.034°
// (median 0.024°, 0.023° low on average); -polarisation within 0.33° (median 0.16°,
// largest for low satellites far off the meridian) of the skew clockwise as seen from
// behind the dish, with the model's sign in 572 of 572 cases (北京, 110.5°: the model
// turns 7.12° clockwise seen from behind where polarisation is -7.07°).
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

// The elevation alone, as computeLookAngles has it: on the equator, where the azimuth
// and the polarisation divide by zero, it still exists except straight under the
// satellite (dlon 0, the zenith) and on the far side (dlon 180°), which divide by zero.
double lookElevation(double satelliteLongitude, double stationLongitude, double stationLatitude);

}  // namespace geometry
