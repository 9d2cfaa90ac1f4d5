/*
 * Computes directions, angles and feed displacements by vector algebra in one Earth-fixed frame,
 * as a yardstick for formulas derived another way. look subtracts the station's position from the
 * satellite's and resolves the difference in the station's local frame. separation, skewFromBehind
 * and feedOffset start from the unit directions it returns and do not use its angles. Degrees are
 * converted to radians on entry and back on return, and no state is kept.
 */
#include "reference/vector_model.h"

#include <cmath>
#include <numbers>

namespace reference {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

long double radians(long double degrees) { return degrees * kPi / 180.0L; }
long double degrees(long double radiansValue) { return radiansValue * 180.0L / kPi; }

}  // namespace

Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 operator*(long double s, const Vector3& v) { return {s * v.x, s * v.y, s * v.z}; }
long double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

long double norm(const Vector3& v) { return std::sqrt(dot(v, v)); }
Vector3 normalised(const Vector3& v) { return (1.0L / norm(v)) * v; }
// Correct only for a unit axis, because the dot product is not divided by the axis's squared
// length.
Vector3 across(const Vector3& v, const Vector3& axis) { return v - dot(v, axis) * axis; }

long double signedAngleAbout(const Vector3& a, const Vector3& b, const Vector3& axis)
{
    const Vector3 aAcross = across(a, axis);
    const Vector3 bAcross = across(b, axis);
    // Both arguments carry the same product of lengths, so a and b need not be normalised. With a
    // along x, b along y and the axis along z, atan2(1, 0) gives +90°.
    return degrees(std::atan2(dot(axis, cross(aAcross, bAcross)), dot(aAcross, bAcross)));
}

Vector3 stationPosition(const Station& station)
{
    const long double lat = radians(station.latitude);
    const long double lon = radians(station.longitude);
    const long double e2 = kWgs84Flattening * (2.0L - kWgs84Flattening);
    // Grows from 6378.137 km at the equator to about 6399.594 km at the poles, where the factor 1
    // - e² brings z back to 6356.752 km.
    const long double n = kWgs84SemiMajorAxis / std::sqrt(1.0L - e2 * std::sin(lat) * std::sin(lat));
    return {n * std::cos(lat) * std::cos(lon), n * std::cos(lat) * std::sin(lon), n * (1.0L - e2) * std::sin(lat)};
}

Vector3 satellitePosition(long double longitude)
{
    const long double lon = radians(longitude);
    return {kGeostationaryRadius * std::cos(lon), kGeostationaryRadius * std::sin(lon), 0.0L};
}

LocalFrame localFrame(const Station& station)
{
    const long double lat = radians(station.latitude);
    const long double lon = radians(station.longitude);
    return {{-std::sin(lon), std::cos(lon), 0.0L},
            {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)},
            {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)}};
}

Look look(const Station& station, long double satelliteLongitude)
{
    // From longitude and latitude 0 to a satellite at longitude 0 this is 42164 - 6378.137 =
    // 35785.863 km straight up, an elevation of 90°.
    const Vector3 d = satellitePosition(satelliteLongitude) - stationPosition(station);
    const LocalFrame frame = localFrame(station);
    Look result;
    result.range = norm(d);
    result.direction = normalised(d);
    long double bearing = degrees(std::atan2(dot(d, frame.east), dot(d, frame.north)));
    // atan2 returns west-side bearings as negative values; -90° becomes 270°.
    if (bearing < 0)
        bearing += 360.0L;
    result.bearing = bearing;
    // atan2, not asin: asin loses half the digits near the zenith.
    result.elevation = degrees(std::atan2(dot(d, frame.up), std::hypot(dot(d, frame.east), dot(d, frame.north))));
    return result;
}

long double separation(const Station& station, long double firstLongitude, long double secondLongitude)
{
    const Vector3 first = look(station, firstLongitude).direction;
    const Vector3 second = look(station, secondLongitude).direction;
    // The cross product keeps closely spaced satellites accurate, where the cosine alone hardly
    // changes.
    return degrees(std::atan2(norm(cross(first, second)), dot(first, second)));
}

long double skewFromBehind(const Station& station, long double satelliteLongitude)
{
    const Vector3 lineOfSight = look(station, satelliteLongitude).direction;
    const Vector3 vertical = across(localFrame(station).up, lineOfSight);
    Vector3 polarisation = across(Vector3{0, 0, 1}, lineOfSight);
    // Leaves the two vectors at most 90° apart, so the signed angle cannot come out near 180° for
    // what is the same line.
    if (dot(polarisation, vertical) < 0)
        polarisation = -1.0L * polarisation;
    return signedAngleAbout(vertical, polarisation, lineOfSight);
}

FeedOffset feedOffset(const Station& station, long double mainLongitude, long double offsetLongitude,
                      long double focalLength)
{
    const Vector3 forward = look(station, mainLongitude).direction;
    const Vector3 toOffset = look(station, offsetLongitude).direction;
    // The main satellite must not stand at the zenith: up would then have no part across the beam
    // to normalise.
    const Vector3 upHat = normalised(across(localFrame(station).up, forward));
    const Vector3 rightHat = cross(forward, upHat);

    FeedOffset result;
    const Vector3 sideways = across(toOffset, forward);
    // toOffset is a unit vector, so this length is the sine of the angle off the beam.
    const long double sine = norm(sideways);
    // Coinciding directions keep the zero result and avoid dividing by sine below.
    if (sine == 0.0L)
        return result;
    const long double angle = std::atan2(sine, dot(toOffset, forward));
    // No beam deviation factor is applied: 93.75 cm at 5° gives 8.20 cm, where optics::feedPlace
    // gives 9.0 for a 150 cm dish. Directions can be compared between the two, lengths only after
    // allowing for that factor.
    result.distance = focalLength * std::tan(angle);
    // Dividing by sine turns sideways into a unit vector, and the minus sign moves the feed away
    // from the source's side.
    const Vector3 displacement = (-result.distance / sine) * sideways;
    result.right = dot(displacement, rightHat);
    result.up = dot(displacement, upHat);
    return result;
}

}  // namespace reference
