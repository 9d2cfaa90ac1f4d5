#pragma once
// The phone's camera as a window on the sky: where a satellite, the geostationary arc,
// the horizon and the Sun appear in the rear camera's picture, from the phone's
// orientation sensor. The page asks for this (through its engine) and only draws.
//
// Frames and signs (pinned by tests/test_camera_view.cpp against the reference vector
// model, with the phone's axes built by hand for each pose):
// - Directions are unit vectors in the station's east-north-up frame, north the true
//   north; bearing clockwise from true north seen from above in [0, 360), elevation
//   above the horizon plane, both in degrees.
// - The sensor (W3C DeviceOrientation, "deviceorientationabsolute"): the phone's own
//   axes x (right across the screen held in portrait), y (up the screen), z (out of the
//   screen) are turned from the sensor's east-north-up by R = Rz(alpha) Rx(beta)
//   Ry(gamma), intrinsic Z-X'-Y'', each a right-handed turn in degrees. Chromium checked
//   (its sensor override takes a quaternion): qz(30) qx(40) qy(20) arrives as alpha 30,
//   beta 40, gamma 20. A phone's absolute sensor takes its north from the magnetometer,
//   so the sensor's "north" is magnetic; northCorrection (the declination plus the Sun
//   calibration, east positive) turns it to the true one: R_true = Rz(-northCorrection) R.
// - The rear camera looks along -z. The picture's right and up as the screen shows them
//   are the phone's x and y turned by -screenAngle about z (screen.orientation.angle: 90
//   when the phone is turned a quarter anticlockwise and the page rotated to stay
//   upright; then the picture's up is the phone's +x).
// - The picture: a pinhole of focal length f pixels at the view's centre (cx, cy), x
//   right and y down as CSS pixels go: x = cx + f (d.right / d.forward),
//   y = cy - f (d.up / d.forward). f = (L / 2) / tan(fov / 2) for a field of view fov
//   across a length L of the picture (browsers do not tell the camera's; the page takes
//   about 63° across the picture's long side as shown, which the user can change).
//
// The arc is worked out by computeGuide, the answers' own look angles (the window's
// spherical model, within 0.035° of the ellipsoid: installer_guide.h), so the main
// satellite's marker lies on it.

#include <optional>
#include <string>
#include <vector>

namespace guide {

struct Enu {
    double east = 0, north = 0, up = 0;
};

// The unit vector at a bearing and elevation (degrees); its bearing (in [0, 360); 0
// straight up or down) and elevation back.
Enu directionOf(double bearingDegrees, double elevationDegrees);
double bearingOf(const Enu& direction);
double elevationOf(const Enu& direction);

struct DeviceOrientation {
    double alpha = 0, beta = 0, gamma = 0;  // degrees, W3C
    double screenAngle = 0;                 // screen.orientation.angle, degrees
};

// The alpha of an absolute reading: Safari on iOS gives webkitCompassHeading, the phone's
// heading clockwise from magnetic north, beside a relative alpha; then alpha = 360 -
// heading (the same heading the top edge has lying flat, and the camera has held
// upright). A compass heading that is not finite leaves alpha as it is.
double absoluteAlpha(double alpha, double webkitCompassHeading);

// The picture's axes in true east-north-up: right and up across it as the screen shows
// them, forward along the rear camera. Right-handed: right x up = -forward.
struct CameraFrame {
    Enu right, up, forward;
};
CameraFrame cameraFrame(const DeviceOrientation& orientation, double northCorrection);

struct ViewSize {
    double width = 0, height = 0;  // CSS pixels
    double focalPx = 0;
};
double focalLengthPx(double fieldOfViewDegrees, double acrossPx);

struct ScreenPoint {
    double x = 0, y = 0;
};
// Where a direction appears; empty when it is not in front of the camera (the plane of
// the picture through the lens, or behind it).
std::optional<ScreenPoint> screenPlace(const Enu& direction, const CameraFrame& frame, const ViewSize& size);
bool isInView(const ScreenPoint& point, const ViewSize& size);
// The direction seen at a point of the picture.
Enu directionAt(const ScreenPoint& point, const CameraFrame& frame, const ViewSize& size);

// Calibration by the Sun: `seen` is where the user saw it (the direction at the tapped
// point, or the picture's centre with the phone aimed at it), `expected` where the Sun
// is. The compass is wrong by a turn about the vertical, so the north correction grows
// by bearing(expected) - bearing(seen), in (-180, 180]. The compass's own deviation,
// what the page shows ("罗盘偏差 +6.4°"), is the opposite: how far clockwise of the
// truth the sensor's heading reads.
double sunCorrection(const Enu& seen, const Enu& expected);
// A further calibration on top of the one kept: the sum, back in (-180, 180], so that
// calibrating again and again never shows a deviation beyond half a turn.
double addedSunCorrection(double keptCorrection, const Enu& seen, const Enu& expected);
// "已按太阳校准，罗盘偏差 +6.4°": the deviation (-correction) with one decimal and its sign.
std::string sunCalibrationWords(double correctionDegrees);

// The turn that brings a direction to the picture's centre: right (clockwise seen from
// above) in (-180, 180] and raise in degrees; and the way to it on the screen, degrees
// clockwise from the screen's right (y down), for an arrow.
struct Turn {
    double right = 0, raise = 0;
    double screenAngle = 0;
};
Turn turnToward(const Enu& target, const CameraFrame& frame);
// "向右转 23°，抬高 12°", "向左转 3°，放低 5°", "向右转 8°", "抬高 2°", whole degrees
// rounded half away from zero, a part that rounds to 0° left out; "已对准" for none.
std::string turnWords(const Turn& turn);

// The horizon (elevation 0) as a line through the picture: two points far beyond the
// view on either side, and the unit screen vector toward the sky. Empty when the camera
// looks straight up or down (the horizon is not a line then) .
struct HorizonLine {
    ScreenPoint from, to;
    double skyX = 0, skyY = 0;
};
std::optional<HorizonLine> horizonLine(const CameraFrame& frame, const ViewSize& size);

// The geostationary arc from a station: the directions of every longitude from `first`
// to `last` degrees east by `step`, with the window's look angles (computeGuide). A
// longitude whose angles fault (a station on the equator under it) is left out.
struct ArcPoint {
    double longitude = 0;
    Enu direction;
    double bearing = 0, elevation = 0;
};
std::vector<ArcPoint> geostationaryArc(long double stationLongitude, long double stationLatitude,
                                       double first = 60, double last = 180, double step = 1);

// What the camera view shows, placed once per sensor reading.
struct SkyTarget {
    std::string id;     // the page's element: "camera-main", "camera-offset-1", ...
    std::string label;  // "主星 中星10R，仰角 43.4°"
    Enu direction;
};
struct CameraScene {
    std::vector<SkyTarget> satellites;  // the main satellite first
    std::vector<ArcPoint> arc;
    std::optional<Enu> sun;             // when it is above the horizon
};
struct CameraPicture {
    CameraFrame frame;
    double bearing = 0, elevation = 0;  // of the camera's axis
    std::vector<std::optional<ScreenPoint>> satellites, arc;
    std::optional<ScreenPoint> sun;
    std::optional<HorizonLine> horizon;
    bool mainInView = false;
    Turn towardMain;
};
CameraPicture cameraPicture(const CameraScene& scene, const CameraFrame& frame, const ViewSize& size);

}  // namespace guide
