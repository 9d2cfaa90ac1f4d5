#include "guide/camera_view.h"

#include <array>
#include <cmath>
#include <numbers>

#include "geometry/angles.h"
#include "geometry/extended.h"
#include "guide/installer_guide.h"
#include "guide/number_text.h"

namespace guide {

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

// A direction this close to the picture's plane through the lens has no place in it.
constexpr double kInFront = 1e-9;

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix product(const Matrix& a, const Matrix& b)
{
    Matrix out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                out[i][j] += a[i][k] * b[k][j];
    return out;
}

// Right-handed turns about the frame's axes.
Matrix aboutX(double degrees)
{
    const double c = std::cos(degrees * kRadian), s = std::sin(degrees * kRadian);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Matrix aboutY(double degrees)
{
    const double c = std::cos(degrees * kRadian), s = std::sin(degrees * kRadian);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Matrix aboutZ(double degrees)
{
    const double c = std::cos(degrees * kRadian), s = std::sin(degrees * kRadian);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

Enu apply(const Matrix& m, double x, double y, double z)
{
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
            m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

double dot(const Enu& a, const Enu& b) { return a.east * b.east + a.north * b.north + a.up * b.up; }

Enu normalised(const Enu& v)
{
    const double length = std::sqrt(dot(v, v));
    return {v.east / length, v.north / length, v.up / length};
}

// Through [0, 360), as the camera's turns always were.
using geometry::wrapped180Through360;

std::string wholeDegrees(double degrees) { return fixedText(std::round(std::fabs(degrees)), 0, ".") + "°"; }

}  // namespace

Enu directionOf(double bearingDegrees, double elevationDegrees)
{
    const double b = bearingDegrees * kRadian, e = elevationDegrees * kRadian;
    return {std::cos(e) * std::sin(b), std::cos(e) * std::cos(b), std::sin(e)};
}

double bearingOf(const Enu& direction)
{
    if (direction.east == 0 && direction.north == 0)
        return 0;
    return geometry::wrapped360(std::atan2(direction.east, direction.north) / kRadian);
}

double elevationOf(const Enu& direction)
{
    return std::atan2(direction.up, std::hypot(direction.east, direction.north)) / kRadian;
}

double absoluteAlpha(double alpha, double webkitCompassHeading)
{
    return std::isfinite(webkitCompassHeading) ? geometry::wrapped360(360.0 - webkitCompassHeading) : alpha;
}

CameraFrame cameraFrame(const DeviceOrientation& orientation, double northCorrection)
{
    const Matrix phone = product(aboutZ(-northCorrection),
                                 product(aboutZ(orientation.alpha),
                                         product(aboutX(orientation.beta), aboutY(orientation.gamma))));
    const double c = std::cos(orientation.screenAngle * kRadian), s = std::sin(orientation.screenAngle * kRadian);
    return {apply(phone, c, -s, 0), apply(phone, s, c, 0), apply(phone, 0, 0, -1)};
}

double focalLengthPx(double fieldOfViewDegrees, double acrossPx)
{
    return acrossPx / 2 / std::tan(fieldOfViewDegrees * kRadian / 2);
}

std::optional<ScreenPoint> screenPlace(const Enu& direction, const CameraFrame& frame, const ViewSize& size)
{
    const double forward = dot(direction, frame.forward);
    if (!(forward > kInFront))
        return std::nullopt;
    return ScreenPoint{size.width / 2 + size.focalPx * dot(direction, frame.right) / forward,
                       size.height / 2 - size.focalPx * dot(direction, frame.up) / forward};
}

bool isInView(const ScreenPoint& point, const ViewSize& size)
{
    return point.x >= 0 && point.x <= size.width && point.y >= 0 && point.y <= size.height;
}

Enu directionAt(const ScreenPoint& point, const CameraFrame& frame, const ViewSize& size)
{
    const double right = point.x - size.width / 2, up = size.height / 2 - point.y;
    return normalised({size.focalPx * frame.forward.east + right * frame.right.east + up * frame.up.east,
                       size.focalPx * frame.forward.north + right * frame.right.north + up * frame.up.north,
                       size.focalPx * frame.forward.up + right * frame.right.up + up * frame.up.up});
}

double sunCorrection(const Enu& seen, const Enu& expected)
{
    return wrapped180Through360(bearingOf(expected) - bearingOf(seen));
}

double addedSunCorrection(double keptCorrection, const Enu& seen, const Enu& expected)
{
    return wrapped180Through360(keptCorrection + sunCorrection(seen, expected));
}

std::string sunCalibrationWords(double correctionDegrees)
{
    const double deviation = -correctionDegrees;
    const std::string number = fixedText(deviation, 1, ".");
    const bool positive = number != "0.0" && number.front() != '-';
    return std::string("已按太阳校准，罗盘偏差 ") + (positive ? "+" : "") + number + "°";
}

Turn turnToward(const Enu& target, const CameraFrame& frame)
{
    // Looking straight up or down the axis has no bearing; the picture's up then points
    // the way the axis would tip toward the horizon.
    const Enu& axis = std::hypot(frame.forward.east, frame.forward.north) > 1e-9 ? frame.forward : frame.up;
    Turn turn;
    turn.right = wrapped180Through360(bearingOf(target) - bearingOf(axis));
    turn.raise = elevationOf(target) - elevationOf(frame.forward);
    const double right = dot(target, frame.right), up = dot(target, frame.up);
    turn.screenAngle = right == 0 && up == 0 ? 0 : std::atan2(-up, right) / kRadian;
    return turn;
}

std::string turnWords(const Turn& turn)
{
    std::string words;
    if (std::round(std::fabs(turn.right)) != 0)
        words = (turn.right > 0 ? "向右转 " : "向左转 ") + wholeDegrees(turn.right);
    if (std::round(std::fabs(turn.raise)) != 0) {
        if (!words.empty())
            words += "，";
        words += (turn.raise > 0 ? "抬高 " : "放低 ") + wholeDegrees(turn.raise);
    }
    return words.empty() ? "已对准" : words;
}

std::optional<HorizonLine> horizonLine(const CameraFrame& frame, const ViewSize& size)
{
    // The point (x, y) looks along f forward + X right + Y up, X = x - cx, Y = cy - y;
    // on the horizon where that has no up component: f forward.up + X right.up +
    // Y up.up = 0, a line with the normal (right.up, up.up) in (X, Y), i.e.
    // (right.up, -up.up) on the screen, pointing to the sky.
    const double nx = frame.right.up, ny = -frame.up.up;
    const double length = std::hypot(nx, ny);
    if (length < 1e-9)
        return std::nullopt;
    const double ux = nx / length, uy = ny / length;
    const double distance = -size.focalPx * frame.forward.up / length;  // from the centre, along the normal
    const double cx = size.width / 2 + distance * ux, cy = size.height / 2 + distance * uy;
    const double far = 4 * (size.width + size.height);
    return HorizonLine{{cx - far * uy, cy + far * ux}, {cx + far * uy, cy - far * ux}, ux, uy};
}

std::vector<ArcPoint> geostationaryArc(long double stationLongitude, long double stationLatitude, double first,
                                       double last, double step)
{
    std::vector<ArcPoint> arc;
    for (int i = 0; first + i * step <= last + 1e-9; ++i) {
        const double longitude = first + i * step;
        GuideInputs inputs;
        inputs.mainLongitude = longitude;
        inputs.stationLongitude = stationLongitude;
        inputs.stationLatitude = stationLatitude;
        try {
            const SatelliteGuide satellite = computeGuide(inputs).main;
            arc.push_back({longitude, directionOf(satellite.trueBearing, satellite.elevation), satellite.trueBearing,
                           satellite.elevation});
        } catch (const geometry::FloatingPointFault&) {
        }
    }
    return arc;
}

CameraPicture cameraPicture(const CameraScene& scene, const CameraFrame& frame, const ViewSize& size)
{
    CameraPicture picture;
    picture.frame = frame;
    picture.bearing = bearingOf(frame.forward);
    picture.elevation = elevationOf(frame.forward);
    for (const SkyTarget& target : scene.satellites)
        picture.satellites.push_back(screenPlace(target.direction, frame, size));
    for (const ArcPoint& point : scene.arc)
        picture.arc.push_back(screenPlace(point.direction, frame, size));
    if (scene.sun)
        picture.sun = screenPlace(*scene.sun, frame, size);
    picture.horizon = horizonLine(frame, size);
    if (!scene.satellites.empty()) {
        picture.mainInView = picture.satellites.front() && isInView(*picture.satellites.front(), size);
        picture.towardMain = turnToward(scene.satellites.front().direction, frame);
    }
    return picture;
}

}  // namespace guide
