#pragma once
// Reference model for checking: rigorous 3-D vector geometry of a station on the WGS84
// ellipsoid and a geostationary satellite, used only by tests and tools to measure the
// program's formulas. It is not the program's model and the program never links it.
//
// Everything is plain long double vector algebra in Earth-centred, Earth-fixed
// coordinates (km): x toward longitude 0 on the equator, y toward 90° E, z toward the
// north pole. Angles in and out are degrees; lengths are km unless stated.

namespace reference {

struct Vector3 {
    long double x = 0, y = 0, z = 0;
};

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator*(long double s, const Vector3& v);
long double dot(const Vector3& a, const Vector3& b);
Vector3 cross(const Vector3& a, const Vector3& b);
long double norm(const Vector3& v);
Vector3 normalised(const Vector3& v);
// The part of v across the unit vector axis: v - (v·axis) axis.
Vector3 across(const Vector3& v, const Vector3& axis);
// Signed angle from a to b, both taken across the unit vector axis, in degrees in
// (-180, 180]; positive for a right-handed turn about axis (counter-clockwise as seen
// from the tip of axis looking back, clockwise as seen looking along it).
long double signedAngleAbout(const Vector3& a, const Vector3& b, const Vector3& axis);

// WGS84 (NIMA TR8350.2): a = 6378.137 km, 1/f = 298.257223563. The geostationary
// radius 42164 km (from GM and the sidereal day).
inline constexpr long double kWgs84SemiMajorAxis = 6378.137L;
inline constexpr long double kWgs84Flattening = 1.0L / 298.257223563L;
inline constexpr long double kGeostationaryRadius = 42164.0L;

// Geodetic coordinates on the ellipsoid, height 0; degrees, east and north positive.
struct Station {
    long double longitude = 0;
    long double latitude = 0;
};

// Station position: ((N cos lat cos lon), (N cos lat sin lon), N (1 - e²) sin lat), with
// the prime-vertical radius N = a / sqrt(1 - e² sin² lat), e² = f (2 - f).
Vector3 stationPosition(const Station& station);
// Satellite in the equatorial plane at its longitude, radius kGeostationaryRadius.
Vector3 satellitePosition(long double longitude);

// Local east-north-up frame with the geodetic (ellipsoid-normal) vertical:
// east = (-sin lon, cos lon, 0), north = (-sin lat cos lon, -sin lat sin lon, cos lat),
// up = (cos lat cos lon, cos lat sin lon, sin lat); right-handed, east × north = up.
struct LocalFrame {
    Vector3 east, north, up;
};
LocalFrame localFrame(const Station& station);

// Look at a satellite: line of sight d = satellite - station.
//   bearing   = atan2(d·east, d·north), degrees from true north, clockwise as seen from
//               above (north toward east), in [0, 360);
//   elevation = atan2(d·up, |d across up|), degrees above the geodetic horizon;
//   range     = |d| in km; direction = d / |d|.
struct Look {
    long double bearing = 0;
    long double elevation = 0;
    long double range = 0;
    Vector3 direction;
};
Look look(const Station& station, long double satelliteLongitude);

// Angle between two satellites as seen from the station: the angle between the two
// lines of sight, atan2(|d1 × d2|, d1·d2), degrees in [0, 180].
long double separation(const Station& station, long double firstLongitude, long double secondLongitude);

// Skew of the satellite's linear polarisation (E-vector parallel to the Earth's axis,
// the "vertical" polarisation of a geostationary satellite) against the local vertical,
// both taken across the line of sight d̂, in degrees in (-90, 90].
//   skew = signed angle about d̂ from across(up, d̂) to ±across(z, d̂), the sign of the
//          second chosen so that the two make less than 90° (a polarisation is a line).
// Viewpoint: positive is a right-handed turn about d̂, the station-to-satellite
// direction. A person behind the dish looks along d̂; a right-handed turn about the
// direction one looks along appears clockwise (right-hand rule: thumb away from the
// eye, fingers curl clockwise). So positive = clockwise as seen from behind the dish
// looking at the satellite.
long double skewFromBehind(const Station& station, long double satelliteLongitude);

// Second feed for an offset satellite, the dish aimed at the main one.
// A distant source at angle θ off the axis of a focusing reflector images at about
// f tan θ from the focus, on the side opposite to the source (a lens or mirror inverts
// the image), so the feed goes to
//   displacement = -f tan θ · ŵ,  ŵ = across(d̂2, d̂1) / |across(d̂2, d̂1)|,
// in the focal plane across the main beam d̂1. Its components in the installer's frame
// seen from behind the dish:
//   forward = d̂1, upHat = across(up, forward) normalised, rightHat = forward × upHat
//   (looking north with up overhead, forward × up points east: the right hand),
//   right = displacement · rightHat, up = displacement · upHat.
// focalLength in any unit; right, up and distance in the same unit, distance = f tan θ.
// Meaningful for θ well below 90° (a dish's field is a few degrees); zero for θ = 0.
struct FeedOffset {
    long double right = 0;
    long double up = 0;
    long double distance = 0;
};
FeedOffset feedOffset(const Station& station, long double mainLongitude, long double offsetLongitude,
                      long double focalLength);

}  // namespace reference
