#pragma once
// The phone as an inclinometer on the dish's rim: held with its back flat on a
// straightedge laid across the rim, top edge up, the screen facing out of the dish, the
// screen's normal is the face's normal. The face tilt is that normal's elevation above
// the horizon: 0° for a face standing upright, 90° for one lying on its back.
//
// Frames: beta and gamma of a DeviceOrientation reading (W3C DeviceOrientation Event):
// the device turned by alpha about the vertical, then beta about its x axis (toward the
// right edge), then gamma about its y axis (toward the top edge). The screen's normal
// then rises cos(beta)·cos(gamma) above the horizon, so the tilt reads 90° − beta while
// gamma is near 0.

#include <optional>
#include <string>

namespace guide {

// The face tilt in degrees, [-90, 90], from beta and gamma; empty for a value that is
// not finite.
std::optional<double> faceTiltFromOrientation(double betaDegrees, double gammaDegrees);

// How far gamma may lean before the reading says to hold the phone level across the rim.
inline constexpr double kInclinometerRollLimitDegrees = 10.0;

// A reading within this of the wanted tilt is 正好: a hand-held phone jitters that much.
inline constexpr double kFaceTiltToleranceDegrees = 0.3;

// What to do to reach the wanted tilt from the measured one: "再压低 2.1°" (the face
// points too high), "再抬高 0.8°", "正好" within kFaceTiltToleranceDegrees; one decimal.
std::string faceTiltWords(double measuredDegrees, double wantedDegrees);

// The phone laid along a polar mount's axis tube, its long side on the tube: the axis's
// elevation is that of the phone's long side (its y axis), which the rotations above
// raise by asin(sin beta) whatever gamma (the phone rolled about the tube) and alpha. The
// axis is a line: either end of the phone may point up it, and either face lie on it, so
// the elevation is that of the line, [0, 90]; empty for a beta that is not finite. Its
// words are faceTiltWords' against the mount's axis elevation: the axis stands too high,
// "再压低"; too low, "再抬高".
std::optional<double> axisElevationFromOrientation(double betaDegrees);

}  // namespace guide
