#pragma once
// A dish on a polar mount (极轴座) or a motor (马达, DiSEqC 1.2 / USALS): one axis turned
// to follow the geostationary arc.
//
// Model: the station on the WGS84 ellipsoid at height 0 (a = 6378.137 km,
// 1/f = 298.257223563), geodetic latitude φ, longitude λ; the satellite on the equator
// at r = 42164 km, longitude λs; ΔL = λs − λ. The local horizon is the ellipsoid's
// (geodetic up), as an inclinometer on the mount measures it.
// - The axis lies in the station's meridian plane, raised above the horizon toward the
//   nearer pole (north on the equator). The plain mount's axis is parallel to the
//   Earth's: its elevation is |φ|.
// - The declination offset δ tilts the beam, at motor angle 0, below the plane square to
//   the axis, toward the equator. On the plain mount it hits the satellite on the
//   station's meridian: δ = atan(N (1 − e²) sin|φ| / (r − N cos φ)), N the
//   prime-vertical radius; the beam's elevation at 0 is 90° − |φ| − δ.
// - The motor angle θ turns the beam about the axis from the meridian; positive = east
//   (the beam swings toward satellites east of the meridian) in both hemispheres. On the
//   plain mount θ = atan2(r sin ΔL, r cos ΔL − N cos φ), what a USALS receiver computes.
// - The plain mount's error for a satellite: the angle between the swept beam and the
//   line of sight, |δs − δ| with δs = atan(N (1 − e²) |sin φ| /
//   hypot(r sin ΔL, r cos ΔL − N cos φ)) the satellite's angle below the plane square to
//   the axis; 0 on the meridian.
// - On any axis in the meridian plane the beam sweeps a cone; a satellite's error at its
//   best angle is |γ − 90° − δ|, γ the angle between the axis and the line of sight. The
//   modified mount (the installer's real setting) takes the axis elevation whose spread
//   of γ over the usable arc is least, and δ at the middle of that spread, which makes
//   the arc's largest error (half the spread) smallest for that axis.
// - The usable arc: every satellite longitude within 60° of the station's meridian whose
//   elevation is at least 5°; symmetric about the meridian.
// Sources: textbook spherical and vector geometry of the ellipsoid and the geostationary
// orbit (the ECEF position as reference/vector_model.h has it); no product's manual.
//
// Accuracy, measured by tests/test_polar_mount.cpp against a vector model of the mount
// (ECEF vectors from reference/vector_model.h, the beam turned about the axis by
// Rodrigues' rotation, the best angle found by a golden-section search): at 16 stations
// and satellites (三亚 to 漠河, 70° N, the southern hemisphere, the equator, across
// 180°) θ within 3.5e-10° and the plain error within 2e-13°; the modified mount's
// pointing within 1e-6°, its largest error within 1e-5° of the vector model's sampled
// every 0.01° of the arc (equal to the 5 decimals printed at 6 stations). The modified
// mount at those 6 stations: axis raised 0.43° (三亚) to 0.70° (哈尔滨), the largest
// error from 0.27-0.41° down to 0.0012-0.0017°; 北京 (116.46, 39.92): axis 40.618°,
// δ 5.535° (plain 6.235°), 0.0016° against 0.41°.

#include <optional>

namespace mount {

inline constexpr double kGeostationaryRadiusKm = 42164;
inline constexpr double kLowestElevation = 5;  // degrees: the usable arc's satellites
inline constexpr double kLargestArcAngle = 60;  // degrees of ΔL either side of the meridian

struct Station {
    double longitude = 0;  // degrees east
    double latitude = 0;   // degrees north, geodetic
};

// The direction of a satellite, degrees: true bearing in [0, 360) clockwise from north,
// elevation above the geodetic horizon.
struct Look {
    double trueBearing = 0;
    double elevation = 0;
};
Look look(const Station& station, double satelliteLongitude);

struct Mount {
    double axisElevation = 0;  // degrees above the horizon, toward the nearer pole
    double declination = 0;    // δ, degrees
    double beamElevationAtZero = 0;  // 90° − axisElevation − δ
};

// The plain polar mount: axis |φ|, δ exact for the meridian satellite.
Mount plainMount(const Station& station);

// θ of the plain mount, degrees in (−180, 180], + east.
double motorAngle(const Station& station, double satelliteLongitude);
// The plain mount's error at θ, degrees.
double plainError(const Station& station, double satelliteLongitude);

// A satellite on a mount at its own best angle: the angle about the axis (+ east) and
// the error there, degrees.
struct Pointing {
    double angle = 0;
    double error = 0;
};
Pointing pointing(const Station& station, const Mount& mount, double satelliteLongitude);

// The usable arc: ΔL within ±halfWidth (≤ 60°); west and east as longitudes in
// (−180, 180]. Empty where no satellite stands 5° or more above the horizon.
struct Arc {
    double halfWidth = 0;
    double west = 0;
    double east = 0;
};
std::optional<Arc> usableArc(const Station& station);
bool inArc(const Station& station, const Arc& arc, double satelliteLongitude);

// The largest error over the arc of a mount, each satellite at its best angle.
double largestError(const Station& station, const Mount& mount, const Arc& arc);

// The modified mount for the arc: its axis and δ, and the arc's largest error on it.
struct ModifiedMount {
    Mount mount;
    double largestError = 0;
    Arc arc;
};
std::optional<ModifiedMount> modifiedMount(const Station& station);

}  // namespace mount
