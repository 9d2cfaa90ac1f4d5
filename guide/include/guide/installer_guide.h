#pragma once
// The installer's guide: the window's answer turned into what a person behind the dish
// on a roof sets and sees. Computed from the same inputs as the two 计算 buttons, with
// the same look-angle and feed-geometry functions, so its lengths are the window's.
//
// Frames and signs (each pinned by tests against an independent 3-D vector model, the
// reference model in reference/; the accuracies below are the largest differences from
// it over stations across China and catalogue satellites at least 5° up, from
// tests/test_installer_guide.cpp and docs/accuracy.md):
// - trueBearing: degrees from true north, clockwise seen from above, in [0, 360). The
//   window's azimuth is folded into ±90° from south (east positive) by a one-argument
//   arc tangent; on a sphere the satellite is in the southern half of the sky when
//   sin(lat) cos(dlon) > 0, and then bearing = 180° - azimuth, else bearing = -azimuth,
//   wrapped. Within 0.03° of the ellipsoid model.
// - compassBearing = trueBearing - declination, wrapped to [0, 360); declination from
//   the magnetic model at the station, height 0, east positive.
// - elevation: the window's value in degrees; within 0.035° of the model (sphere and
//   the rounded 0.1513 against the ellipsoid).
// - skewFromBehind: degrees, positive clockwise as seen from behind the dish looking at
//   the satellite, = -(the window's polarisation). The window's "顺时针为正" is thus
//   clockwise as seen from in front of the reflector. Sign always the model's; within
//   0.33° (largest for low satellites far off the station's meridian).
// - feed right/up: see FeedGuide.

#include <optional>

#include "geometry/feed_geometry.h"
#include "geometry/look_angles.h"

namespace guide {

struct GuideInputs {
    // Degrees as the window's number rule reads the field texts.
    long double mainLongitude = 0;
    std::optional<long double> offsetLongitude;  // empty for the upper 计算
    long double stationLongitude = 0;
    long double stationLatitude = 0;
    // The dish, for the lower 计算: diameter and depth (焦距未知) or the focal length
    // (焦距已知), in the user's length unit. With both diameter and depth given the
    // focal length is derived from them, as with 未知 checked; without a dish, no feed.
    std::optional<long double> diameter;
    std::optional<long double> depth;
    std::optional<long double> focalLength;
    // The date for the magnetic model.
    double decimalYear = 0;
};

struct Magnetic {
    double declination = 0;  // degrees, east positive
    double decimalYear = 0;
    bool withinValidity = true;
};

struct SatelliteGuide {
    geometry::LookAngles windowAngles;  // radians, exactly as the window shows them
    double trueBearing = 0;
    double compassBearing = 0;
    double elevation = 0;
    double skewFromBehind = 0;
};

struct FeedGuide {
    geometry::FeedGeometry windowGeometry;  // exactly as the window shows it
    double focalLength = 0;                 // the f the window used
    std::optional<double> diameter;         // for drawing the rim, when known
    // The second feed's place relative to the main feed in the focal plane, as seen from
    // behind the dish: right and up positive, in the dish's length unit. The length is
    // the window's 双焦距离 (hypot(right, up) = footDistance); its direction is opposite
    // to the offset satellite's position angle about the main one on the sky, taken
    // from up toward the right:
    //   pa = atan2(sin(dB) cos(el2), cos(el1) sin(el2) - sin(el1) cos(el2) cos(dB)),
    //   dB = trueBearing2 - trueBearing1, el the window's elevations (the spherical
    //   bearing formula with elevation as latitude); right = -footDistance sin(pa),
    //   up = -footDistance cos(pa).
    // Direction within 0.03° of the model's image of the offset satellite (pairs 2° to
    // 20° apart, docs/accuracy.md); the window's distance, a chord, differs from the
    // model's f tan(angle) by 1.65 % (median; 5.9 % at most).
    // Not the window's 偏焦平移/偏焦垂移: their right/left agrees with the model
    // (right = -horizontalShift), but the vertical shift follows the elevation
    // difference, while across the beam the geostationary arc bends upward, so for a
    // satellite slightly lower than the main one the window says up where the feed goes
    // down (北京, 110.5° and 125°: 偏焦垂移 +0.70, the feed goes 2.95 down).
    double right = 0;
    double up = 0;
};

struct Guide {
    Magnetic magnetic;
    SatelliteGuide main;
    std::optional<SatelliteGuide> offset;
    // With the offset satellite and a dish, and both satellites above the horizon: a
    // satellite below it cannot be received, so there is no second feed to place or
    // draw (the window still shows its numbers; guide/wording.h words the reason).
    std::optional<FeedGuide> feed;
};

// Below the horizon: the window's elevation under 0°.
inline bool isBelowHorizon(const SatelliteGuide& satellite) { return satellite.elevation < 0; }

// Throws geometry::FloatingPointFault where the window's action would fail.
Guide computeGuide(const GuideInputs& inputs);

// What the window's action computed from the same inputs (radians and the dish's unit),
// taken as they are instead of computed again: the action's own numbers go into the guide.
struct WindowResults {
    geometry::LookAngles mainAngles;
    std::optional<geometry::LookAngles> offsetAngles;  // the lower 计算
    std::optional<geometry::FeedGeometry> feed;        // the lower 计算, with:
    double focalLength = 0;                            // the f it used
};
Guide computeGuide(const GuideInputs& inputs, const WindowResults& results);

// The same guide at another date: the magnetic model at the station (degrees, as the
// inputs read them) and the compass bearings made again; every other number unchanged.
Guide guideAtDecimalYear(const Guide& guide, double stationLatitude, double stationLongitude, double decimalYear);

}  // namespace guide
