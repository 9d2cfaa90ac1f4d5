#pragma once
// Placement of a second feed beside the focus of a dish aimed at a main satellite.
//
// Model (lengths in km for the orbit, in the user's unit for the dish):
//   Re = 6378.1, Rg = 42164.6, K = 2 Re Rg = 537860070.52, all extended precision.
//   g(s)  = sqrt((sin(lat) + (cos²(lat) + 6378.1 - 2 cos(lat) cos(s - lon))) * 6378.1)
//           a number near 6378 whose cosine is then taken as if it were an angle in
//           radians; this odd expression is the calibrated model and is kept as is.
//   chord = sqrt(Rg² * 2 (1 - cos(p - z)))        satellite-to-satellite distance
//   d(s)  = sqrt(Re² + Rg² - cos(g(s)) K)          station-to-satellite distance
//   separation = arccos((dz² + dp² - chord²) / (2 dz dp)), arccos(x) taken as
//                atan2(sqrt((1 + x)(1 - x)), x), in [0, pi]
//   footDistance = sqrt(f² 2 (1 - cos(separation)))   chord on a circle of radius f
//   vertical   = sqrt(f² 2 (1 - cos(el2 - el1)))
//   horizontal = sqrt(footDistance² - vertical²)
// Each named value is rounded to a double; work inside one line is extended.
// Signs: horizontalShift = -sign(az2 - az1) * horizontal and verticalShift =
// -sign(el2 - el1) * vertical, so, as on the window's status line, horizontal is
// positive from south toward east and vertical positive upward: the second feed moves
// opposite to its satellite. A zero difference gives a zero shift.
// Units: z, p, lon, lat and the look angles in radians; f and the lengths in the
// dish's unit (the unit of diameter and depth); separation in radians.
// Faults: depth 0 in focalLengthFromDish divides by zero (0/0 with diameter 0); an
// arccos argument outside [-1, 1] (satellites > ~116° apart, or longitudes differing
// by < 1e-8° without being equal) is an invalid operation.
// Derivation and accuracy, measured against the reference vector model (WGS84 station,
// satellites at 42164 km; reference/vector_model.h) by tools/accuracy-table over 13
// stations across China and the catalogue pairs 2° to 20° apart with both satellites
// at least 5° up, 8066 cases (docs/accuracy.md):
// - chord is exact for the orbit circle; d(s) is the law of cosines in the triangle
//   Earth centre, station, satellite with the calibrated g(s) in place of the central
//   angle; separation is then the law of cosines in the triangle station, satellite,
//   satellite. It reads high: +2.33 % on average, from -0.05 % to +5.05 % (北京 with
//   110.5° and 115.5°: 5.736° against 5.622°, +2.0 %).
// - footDistance is the chord that the separation cuts on a circle of radius f; a
//   paraboloid images an off-axis source at about f tan(angle). Against that:
//   1.65 % median, 5.9 % at most (the separation error included).
// - The horizontal sign is right: a negative horizontalShift puts the feed to the
//   right as seen from behind the dish (northern stations face south), in 8066 of 8066
//   cases. The vertical split follows the elevation difference, not the offset across
//   the beam, where the geostationary arc bends upward: its sign agrees with the
//   model's "up as seen from behind the dish" in 7498 of 8056 cases; the others are
//   offset satellites slightly lower than the main one, whose feed goes down while
//   verticalShift says up (北京, 110.5° and 125°: +0.70 where the feed goes 2.98 down).

#include "geometry/extended.h"
#include "geometry/look_angles.h"

namespace geometry {

inline constexpr long double kEarthRadius = 6378.1L;
inline constexpr long double kGeostationaryRadius = 42164.6L;
inline constexpr long double kTwiceRadiiProduct = 537860070.52L;

struct FeedGeometry {
    double separation = 0;
    double footDistance = 0;
    double horizontalShift = 0;
    double verticalShift = 0;
};

// f = (diameter / 2)² / (4 depth), rounded to a double.
double focalLengthFromDish(Extended diameter, Extended depth);

FeedGeometry computeFeedGeometry(double mainLongitude, double offsetLongitude,
                                 double stationLongitude, double stationLatitude,
                                 const LookAngles& mainAngles, const LookAngles& offsetAngles,
                                 double focalLength);

}  // namespace geometry
