#pragma once
// The installer's guide: the window's answer turned into what a person behind the dish
// on a roof sets and sees. Computed from the same inputs as the two 计算 buttons, with
// the same look-angle and feed-geometry functions, so its lengths are the window's.
//
// Frames and signs (each pinned by tests against an independent 3-D vector model):
// - bearings in degrees from true north, clockwise seen from above, in [0, 360);
//   compass bearing = true bearing - declination (declination east positive);
// - elevation in degrees above the horizon (the window's value);
// - skew in degrees, positive clockwise as seen from behind the dish looking at the
//   satellite;
// - the second feed's offset from the main feed as seen from behind the dish:
//   right and up positive, in the dish's length unit.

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
    // (焦距已知), in the user's length unit.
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
    double right = 0;  // horizontal offset, + to the right seen from behind the dish
    double up = 0;     // vertical offset, + up
};

struct Guide {
    Magnetic magnetic;
    SatelliteGuide main;
    std::optional<SatelliteGuide> offset;
    std::optional<FeedGuide> feed;  // with the offset satellite and a dish
};

// Throws geometry::FloatingPointFault where the window's action would fail.
Guide computeGuide(const GuideInputs& inputs);

}  // namespace guide
