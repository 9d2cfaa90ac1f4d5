#include <QtTest>

#include <cmath>
#include <numbers>

#include "guide/camera_view.h"
#include "reference/vector_model.h"

// Every expectation here comes from the phone's axes built by hand for a pose described
// in words (which way the camera looks, how the phone is rolled and turned on its side),
// with the reference model's vector algebra in east-north-up (x east, y north, z up) and
// the satellites from its ellipsoid: never from the angles the code composes.

namespace {

using reference::Vector3;

constexpr long double kDegree = std::numbers::pi_v<long double> / 180;
const Vector3 kUp{0, 0, 1};

Vector3 towards(long double bearing, long double elevation)
{
    return {std::cos(elevation * kDegree) * std::sin(bearing * kDegree),
            std::cos(elevation * kDegree) * std::cos(bearing * kDegree), std::sin(elevation * kDegree)};
}

// A right-handed turn about the vertical by `degrees` (anticlockwise seen from above).
Vector3 turnedAboutUp(const Vector3& v, long double degrees)
{
    const long double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

guide::Enu enu(const Vector3& v)
{
    return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}

// The reference model's line of sight from a station in its east-north-up frame.
Vector3 satelliteSeen(const reference::Station& station, long double longitude)
{
    const reference::LocalFrame frame = reference::localFrame(station);
    const Vector3 d = reference::look(station, longitude).direction;
    return {reference::dot(d, frame.east), reference::dot(d, frame.north), reference::dot(d, frame.up)};
}

// A pose: the camera looks along `bearing` (true) and `elevation`; the phone is turned
// clockwise by `roll` as its user sees the screen; `screenAngle` 90 is the phone turned a
// quarter anticlockwise onto its side, the page upright again.
struct Pose {
    long double bearing = 0, elevation = 0, roll = 0, screenAngle = 0;
};

struct Axes {
    Vector3 right, up, forward;    // the picture's, as its user sees it
    Vector3 phoneX, phoneY, phoneZ;  // the phone's own
};

Axes axesOf(const Pose& pose)
{
    Axes axes;
    axes.forward = towards(pose.bearing, pose.elevation);
    const Vector3 levelRight = reference::normalised(reference::cross(axes.forward, kUp));
    const Vector3 levelUp = reference::cross(levelRight, axes.forward);
    // Rolled clockwise: the picture's right edge dips.
    const long double c = std::cos(pose.roll * kDegree), s = std::sin(pose.roll * kDegree);
    axes.right = c * levelRight + (-s) * levelUp;
    axes.up = s * levelRight + c * levelUp;
    // The phone on its side a quarter anticlockwise: its right edge (x) is the picture's
    // top and its top edge (y) the picture's left; by the angle in between.
    const long double ca = std::cos(pose.screenAngle * kDegree), sa = std::sin(pose.screenAngle * kDegree);
    axes.phoneX = ca * axes.right + sa * axes.up;
    axes.phoneY = (-sa) * axes.right + ca * axes.up;
    axes.phoneZ = -1.0L * axes.forward;  // the rear camera looks out of the back
    return axes;
}

// What the sensor reports for the phone's axes, its north `northShift` degrees clockwise
// of true north (declination, or declination less a compass error): the rotation matrix
// from the phone's axes to the sensor's east-north-up, decomposed into W3C's alpha in
// [0, 360), beta in [-180, 180), gamma in [-90, 90) by the inverse of
// Rz(a) Rx(b) Ry(g) = | ca cg - sa sb sg   -cb sa   cg sa sb + ca sg |
//                      | cg sa + ca sb sg    ca cb   sa sg - ca cg sb |
//                      | -cb sg              sb      cb cg            |
guide::DeviceOrientation sensorReading(const Axes& axes, long double northShift, long double screenAngle)
{
    const Vector3 x = turnedAboutUp(axes.phoneX, northShift);
    const Vector3 y = turnedAboutUp(axes.phoneY, northShift);
    const Vector3 z = turnedAboutUp(axes.phoneZ, northShift);
    // m[row][column], columns the phone's axes.
    const long double m01 = y.x, m11 = y.y, m20 = x.z, m21 = y.z, m22 = z.z;
    const long double sign = m22 < 0 ? -1 : 1;
    const long double cosBeta = sign * std::hypot(m20, m22);
    const long double beta = std::atan2(m21, cosBeta) / kDegree;
    const long double gamma = std::atan2(-m20 * sign, m22 * sign) / kDegree;
    long double alpha = std::atan2(-m01 * sign, m11 * sign) / kDegree;
    // Upright (beta ±90°) only alpha ± gamma is defined: the rest of the matrix gives it.
    if (std::fabs(cosBeta) < 1e-12L) {
        alpha = std::atan2(x.y, x.x) / kDegree;
        return {std::fmod(static_cast<double>(alpha) + 360, 360.0), beta > 0 ? 90.0 : -90.0, 0.0,
                static_cast<double>(screenAngle)};
    }
    double roundedBeta = static_cast<double>(beta);
    if (roundedBeta >= 180)
        roundedBeta -= 360;
    return {std::fmod(static_cast<double>(alpha) + 360, 360.0), roundedBeta, static_cast<double>(gamma),
            static_cast<double>(screenAngle)};
}

// The pinhole with the axes built by hand.
QPointF expectedPlace(const Vector3& target, const Axes& axes, double width, double height, long double focal)
{
    const long double forward = reference::dot(target, axes.forward);
    return {static_cast<double>(width / 2 + focal * reference::dot(target, axes.right) / forward),
            static_cast<double>(height / 2 - focal * reference::dot(target, axes.up) / forward)};
}

long double focalOf(long double fieldOfView, long double across) { return across / 2 / std::tan(fieldOfView / 2 * kDegree); }

const reference::Station kBeijing{116.46L, 39.92L};
const reference::Station kUrumqi{87.62L, 43.82L};
const reference::Station kSanya{109.51L, 18.25L};

}  // namespace

class CameraViewTest : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void behindIsNowhere();
    void directionAtIsThePinholeBackwards();
    void sunCalibration_data();
    void sunCalibration();
    void repeatedSunCalibrationStaysWithinHalfATurn();
    void turn_data();
    void turn();
    void horizon_data();
    void horizon();
    void arc_data();
    void arc();
    void iosCompassHeading();
};

void CameraViewTest::place_data()
{
    QTest::addColumn<double>("stationLongitude");
    QTest::addColumn<double>("stationLatitude");
    QTest::addColumn<double>("satellite");
    QTest::addColumn<double>("turnRight");  // the camera's axis from the satellite's
    QTest::addColumn<double>("raise");
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("screenAngle");
    QTest::addColumn<double>("declination");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // Where the satellite must be against the centre: -1 left/up, 0 there, +1 right/down.
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("below");

    QTest::newRow("北京 110.5°: aimed, portrait") << 116.46 << 39.92 << 110.5 << 0. << 0. << 0. << 0. << -7.6 << 360. << 740. << 0 << 0;
    // Turned about the vertical, a satellite 43° up moves along its circle of
    // elevation, which bends up in the picture.
    QTest::newRow("turned 10° right: the satellite moves left") << 116.46 << 39.92 << 110.5 << 10. << 0. << 0. << 0. << -7.6 << 360. << 740. << -1 << -1;
    QTest::newRow("turned 10° left") << 116.46 << 39.92 << 110.5 << -10. << 0. << 0. << 0. << -7.6 << 360. << 740. << 1 << -1;
    QTest::newRow("tilted 8° up: the satellite moves down") << 116.46 << 39.92 << 110.5 << 0. << 8. << 0. << 0. << -7.6 << 360. << 740. << 0 << 1;
    QTest::newRow("tilted 8° down") << 116.46 << 39.92 << 110.5 << 0. << -8. << 0. << 0. << -7.6 << 360. << 740. << 0 << -1;
    QTest::newRow("aimed, rolled 25° clockwise") << 116.46 << 39.92 << 110.5 << 0. << 0. << 25. << 0. << -7.6 << 360. << 740. << 0 << 0;
    QTest::newRow("right of it, rolled") << 116.46 << 39.92 << 110.5 << 6. << 3. << -20. << 0. << -7.6 << 360. << 740. << -1 << 1;
    QTest::newRow("landscape, aimed") << 116.46 << 39.92 << 110.5 << 0. << 0. << 0. << 90. << -7.6 << 740. << 360. << 0 << 0;
    QTest::newRow("landscape, turned 10° right") << 116.46 << 39.92 << 110.5 << 10. << 0. << 0. << 90. << -7.6 << 740. << 360. << -1 << -1;
    QTest::newRow("landscape, tilted up") << 116.46 << 39.92 << 110.5 << 0. << 6. << 0. << 90. << -7.6 << 740. << 360. << 0 << 1;
    QTest::newRow("other landscape, tilted up") << 116.46 << 39.92 << 110.5 << 0. << 6. << 0. << 270. << -7.6 << 740. << 360. << 0 << 1;
    QTest::newRow("upside down, turned left") << 116.46 << 39.92 << 110.5 << -5. << 0. << 0. << 180. << -7.6 << 360. << 740. << 1 << -1;
    QTest::newRow("乌鲁木齐 134° low in the east") << 87.62 << 43.82 << 134.0 << 4. << -3. << 10. << 0. << 4.0 << 360. << 740. << -1 << -1;
    QTest::newRow("三亚 110.5° high, camera near the zenith") << 109.51 << 18.25 << 110.5 << 0. << 20. << 0. << 0. << -2.0 << 360. << 740. << 0 << 1;
    QTest::newRow("camera looking down at the roof") << 116.46 << 39.92 << 110.5 << 0. << -60. << 0. << 0. << -7.6 << 360. << 740. << 0 << -1;
}

void CameraViewTest::place()
{
    QFETCH(double, stationLongitude);
    QFETCH(double, stationLatitude);
    QFETCH(double, satellite);
    QFETCH(double, turnRight);
    QFETCH(double, raise);
    QFETCH(double, roll);
    QFETCH(double, screenAngle);
    QFETCH(double, declination);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, side);
    QFETCH(int, below);

    const reference::Station station{stationLongitude, stationLatitude};
    const Vector3 target = satelliteSeen(station, satellite);
    const long double bearing = std::atan2(target.x, target.y) / kDegree;
    const long double elevation = std::asin(target.z) / kDegree;
    const Pose pose{bearing + turnRight, elevation + raise, roll, screenAngle};
    const Axes axes = axesOf(pose);
    const guide::DeviceOrientation reading = sensorReading(axes, declination, screenAngle);
    QVERIFY(reading.alpha >= 0 && reading.alpha < 360);
    QVERIFY(reading.beta >= -180 && reading.beta < 180);
    QVERIFY(reading.gamma >= -90 && reading.gamma < 90);

    const double fieldOfView = 63;
    const double across = std::max(width, height) * 1.2;  // the picture overflows the view
    const guide::ViewSize size{width, height, guide::focalLengthPx(fieldOfView, across)};
    QCOMPARE(size.focalPx, static_cast<double>(focalOf(fieldOfView, across)));

    const guide::CameraFrame frame = guide::cameraFrame(reading, declination);
    const auto place = guide::screenPlace(enu(target), frame, size);
    QVERIFY(place);
    const QPointF expected = expectedPlace(target, axes, width, height, focalOf(fieldOfView, across));
    QVERIFY2(std::fabs(place->x - expected.x()) < 1e-6 && std::fabs(place->y - expected.y()) < 1e-6,
             qPrintable(QStringLiteral("(%1, %2) vs (%3, %4)")
                            .arg(place->x).arg(place->y).arg(expected.x()).arg(expected.y())));
    const auto sideOf = [](double value, double centre) { return std::fabs(value - centre) < 1e-6 ? 0 : value < centre ? -1 : 1; };
    QCOMPARE(sideOf(place->x, width / 2), side);
    QCOMPARE(sideOf(place->y, height / 2), below);
    // The camera's axis, as bearing and elevation.
    const guide::CameraPicture picture = guide::cameraPicture(
        {{{"camera-main", "", enu(target)}}, {}, std::nullopt}, frame, size);
    QVERIFY(std::fabs(picture.elevation - static_cast<double>(pose.elevation)) < 1e-9);
    QVERIFY(std::fabs(std::remainder(picture.bearing - static_cast<double>(pose.bearing), 360.0)) < 1e-9);
    QCOMPARE(picture.mainInView, expected.x() >= 0 && expected.x() <= width && expected.y() >= 0 && expected.y() <= height);
}

void CameraViewTest::behindIsNowhere()
{
    const Axes axes = axesOf({200, 0, 0, 0});
    const guide::CameraFrame frame = guide::cameraFrame(sensorReading(axes, 0, 0), 0);
    const guide::ViewSize size{360, 740, 500};
    QVERIFY(!guide::screenPlace(enu(towards(20, -10)), frame, size));  // behind
    QVERIFY(!guide::screenPlace(enu(towards(290, 0)), frame, size));   // 90° off: in the lens's plane
    const auto far = guide::screenPlace(enu(towards(280, 0)), frame, size);  // 80° to the right
    QVERIFY(far && far->x > 360 && !guide::isInView(*far, size));
    // The way to a satellite behind the camera is still a turn, not a place.
    const guide::CameraPicture picture
        = guide::cameraPicture({{{"camera-main", "", enu(towards(30, 40))}}, {}, std::nullopt}, frame, size);
    QVERIFY(!picture.satellites.front());
    QVERIFY(!picture.mainInView);
    QVERIFY(std::fabs(picture.towardMain.right - (-170)) < 1e-9);
    QVERIFY(std::fabs(picture.towardMain.raise - 40) < 1e-9);
}

void CameraViewTest::directionAtIsThePinholeBackwards()
{
    const Pose pose{150, 35, -15, 90};
    const Axes axes = axesOf(pose);
    const guide::CameraFrame frame = guide::cameraFrame(sensorReading(axes, 5, 90), 5);
    const guide::ViewSize size{740, 360, 800};
    for (const QPointF point : {QPointF(0, 0), QPointF(370, 180), QPointF(700, 20), QPointF(-500, 900)}) {
        const guide::Enu direction = guide::directionAt({point.x(), point.y()}, frame, size);
        const Vector3 expected = reference::normalised(800.0L * axes.forward + (point.x() - 370) * axes.right
                                                       + (180 - point.y()) * axes.up);
        QVERIFY(std::fabs(direction.east - static_cast<double>(expected.x)) < 1e-12);
        QVERIFY(std::fabs(direction.north - static_cast<double>(expected.y)) < 1e-12);
        QVERIFY(std::fabs(direction.up - static_cast<double>(expected.z)) < 1e-12);
    }
}

void CameraViewTest::sunCalibration_data()
{
    QTest::addColumn<double>("compassError");  // how far clockwise of the truth the sensor reads
    QTest::addColumn<double>("sunBearing");
    QTest::addColumn<double>("sunElevation");
    QTest::addColumn<double>("screenAngle");
    QTest::addColumn<QString>("words");
    QTest::newRow("steel roof, morning sun") << 6.4 << 120.0 << 25.0 << 0.0 << "已按太阳校准，罗盘偏差 +6.4°";
    QTest::newRow("the other way, landscape") << -11.25 << 200.0 << 40.0 << 90.0 << "已按太阳校准，罗盘偏差 -11.3°";
    QTest::newRow("no error, low sun across north") << 0.0 << 355.0 << 4.0 << 0.0 << "已按太阳校准，罗盘偏差 0.0°";
    QTest::newRow("across north") << 3.0 << 358.5 << 10.0 << 0.0 << "已按太阳校准，罗盘偏差 +3.0°";
}

void CameraViewTest::sunCalibration()
{
    QFETCH(double, compassError);
    QFETCH(double, sunBearing);
    QFETCH(double, sunElevation);
    QFETCH(double, screenAngle);
    QFETCH(QString, words);
    const double declination = -7.6;
    const Vector3 sun = towards(sunBearing, sunElevation);
    // The camera a little beside the Sun, as a user holds it; the sensor's north off by
    // the declination less the compass's error.
    const Axes axes = axesOf({sunBearing - 7, sunElevation + 4, 5, screenAngle});
    const guide::DeviceOrientation reading = sensorReading(axes, declination - compassError, screenAngle);
    const guide::ViewSize size{screenAngle == 0 ? 360. : 740., screenAngle == 0 ? 740. : 360., 600};
    const QPointF realSun = expectedPlace(sun, axes, size.width, size.height, 600);

    // Before: the marker is off by the compass's error.
    const guide::CameraFrame uncorrected = guide::cameraFrame(reading, declination);
    const guide::Enu seen = guide::directionAt({realSun.x(), realSun.y()}, uncorrected, size);
    const double correction = guide::sunCorrection(seen, enu(sun));
    QVERIFY2(std::fabs(correction + compassError) < 1e-9, qPrintable(QString::number(correction)));
    QCOMPARE(QString::fromStdString(guide::sunCalibrationWords(correction)), words);
    // After: the Sun's marker is where the user saw it.
    const guide::CameraFrame corrected = guide::cameraFrame(reading, declination + correction);
    const auto marker = guide::screenPlace(enu(sun), corrected, size);
    QVERIFY(marker);
    QVERIFY(std::fabs(marker->x - realSun.x()) < 1e-6 && std::fabs(marker->y - realSun.y()) < 1e-6);
}

void CameraViewTest::repeatedSunCalibrationStaysWithinHalfATurn()
{
    // Kept 170° and the Sun seen 20° further: -170°, not 190° ("罗盘偏差 +170.0°").
    const guide::Enu sun = enu(towards(100, 30));
    const guide::Enu seen = enu(towards(80, 30));
    const double correction = guide::addedSunCorrection(170, seen, sun);
    QVERIFY2(std::fabs(correction + 170) < 1e-9, qPrintable(QString::number(correction)));
    QCOMPARE(QString::fromStdString(guide::sunCalibrationWords(correction)), QString("已按太阳校准，罗盘偏差 +170.0°"));
    QVERIFY(std::fabs(guide::addedSunCorrection(-3, seen, sun) - 17) < 1e-9);
}

void CameraViewTest::turn_data()
{
    QTest::addColumn<double>("cameraBearing");
    QTest::addColumn<double>("cameraElevation");
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("targetBearing");
    QTest::addColumn<double>("targetElevation");
    QTest::addColumn<QString>("words");
    // Which way the arrow points on the screen: -1 left / up, +1 right / down, 0 neither.
    QTest::addColumn<int>("arrowRight");
    QTest::addColumn<int>("arrowDown");
    QTest::newRow("right and up") << 170. << 30. << 0. << 193. << 42. << "向右转 23°，抬高 12°" << 1 << -1;
    QTest::newRow("left and down") << 200. << 50. << 0. << 197.4 << 44.6 << "向左转 3°，放低 5°" << -1 << 1;
    QTest::newRow("across north, right") << 355. << 10. << 0. << 5. << 10. << "向右转 10°" << 1 << -1;
    QTest::newRow("only up") << 180. << 10. << 0. << 180.4 << 12.2 << "抬高 2°" << 1 << -1;
    QTest::newRow("on it") << 180. << 40. << 0. << 180.3 << 39.6 << "已对准" << 1 << 1;
    QTest::newRow("right, phone rolled 90°: the arrow points up") << 170. << 0. << 90. << 180. << 0. << "向右转 10°" << 0 << -1;
    QTest::newRow("behind") << 10. << 0. << 0. << 190. << 30. << "向右转 180°，抬高 30°" << 0 << -1;
}

void CameraViewTest::turn()
{
    QFETCH(double, cameraBearing);
    QFETCH(double, cameraElevation);
    QFETCH(double, roll);
    QFETCH(double, targetBearing);
    QFETCH(double, targetElevation);
    QFETCH(QString, words);
    QFETCH(int, arrowRight);
    QFETCH(int, arrowDown);
    const Axes axes = axesOf({cameraBearing, cameraElevation, roll, 0});
    const guide::CameraFrame frame = guide::cameraFrame(sensorReading(axes, 0, 0), 0);
    const Vector3 target = towards(targetBearing, targetElevation);
    const guide::Turn turn = guide::turnToward(enu(target), frame);
    QCOMPARE(QString::fromStdString(guide::turnWords(turn)), words);
    // The arrow: from the centre toward the target's place, by the hand-built axes.
    const long double model = std::atan2(-reference::dot(target, axes.up), reference::dot(target, axes.right)) / kDegree;
    QVERIFY2(std::fabs(turn.screenAngle - static_cast<double>(model)) < 1e-9, qPrintable(QString::number(turn.screenAngle)));
    const auto sign = [](double v) { return std::fabs(v) < 1e-9 ? 0 : v < 0 ? -1 : 1; };
    QCOMPARE(sign(std::cos(turn.screenAngle * std::numbers::pi / 180)), arrowRight);
    QCOMPARE(sign(std::sin(turn.screenAngle * std::numbers::pi / 180)), arrowDown);
}

void CameraViewTest::horizon_data()
{
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("screenAngle");
    QTest::addColumn<bool>("visible");
    QTest::newRow("level, horizontal across the middle") << 0. << 0. << 0. << true;
    QTest::newRow("looking up 40°: below the picture") << 40. << 0. << 0. << false;
    QTest::newRow("looking up 20°, rolled 30°") << 20. << 30. << 0. << true;
    QTest::newRow("landscape, looking down 10°") << -10. << -15. << 90. << true;
}

void CameraViewTest::horizon()
{
    QFETCH(double, elevation);
    QFETCH(double, roll);
    QFETCH(double, screenAngle);
    QFETCH(bool, visible);
    const Axes axes = axesOf({135, elevation, roll, screenAngle});
    const guide::CameraFrame frame = guide::cameraFrame(sensorReading(axes, 0, screenAngle), 0);
    const guide::ViewSize size{screenAngle == 0 ? 360. : 740., screenAngle == 0 ? 740. : 360., 650};
    const auto line = guide::horizonLine(frame, size);
    QVERIFY(line);
    // Both ends look at the horizon, and the sky is where the line says.
    const auto elevationAt = [&](double x, double y) {
        const Vector3 d = 650.0L * axes.forward + (x - size.width / 2) * axes.right + (size.height / 2 - y) * axes.up;
        return static_cast<double>(std::atan2(d.z, std::hypot(d.x, d.y)) / kDegree);
    };
    QVERIFY(std::fabs(elevationAt(line->from.x, line->from.y)) < 1e-9);
    QVERIFY(std::fabs(elevationAt(line->to.x, line->to.y)) < 1e-9);
    const double midX = (line->from.x + line->to.x) / 2, midY = (line->from.y + line->to.y) / 2;
    QVERIFY(elevationAt(midX + 50 * line->skyX, midY + 50 * line->skyY) > 0);
    QVERIFY(elevationAt(midX - 50 * line->skyX, midY - 50 * line->skyY) < 0);
    // Whether it crosses the view: one of its corners on the other side.
    bool sky = false, ground = false;
    for (const auto& [x, y] : {std::pair{0., 0.}, {size.width, 0.}, {0., size.height}, {size.width, size.height}})
        (elevationAt(x, y) > 0 ? sky : ground) = true;
    QCOMPARE(sky && ground, visible);
    // Straight up there is no horizon line.
    const Axes zenith = axesOf({0, 90, 0, 0});
    QVERIFY(!guide::horizonLine(guide::cameraFrame(sensorReading(zenith, 0, 0), 0), size));
}

void CameraViewTest::arc_data()
{
    QTest::addColumn<double>("stationLongitude");
    QTest::addColumn<double>("stationLatitude");
    QTest::newRow("北京") << 116.46 << 39.92;
    QTest::newRow("乌鲁木齐") << 87.62 << 43.82;
    QTest::newRow("三亚") << 109.51 << 18.25;
}

void CameraViewTest::arc()
{
    QFETCH(double, stationLongitude);
    QFETCH(double, stationLatitude);
    const reference::Station station{stationLongitude, stationLatitude};
    const auto arc = guide::geostationaryArc(stationLongitude, stationLatitude);
    QCOMPARE(arc.size(), std::size_t(121));
    QCOMPARE(arc.front().longitude, 60.0);
    QCOMPARE(arc.back().longitude, 180.0);
    double worst = 0;
    for (const guide::ArcPoint& point : arc) {
        const Vector3 model = satelliteSeen(station, point.longitude);
        const long double modelElevation = std::asin(model.z) / kDegree;
        // The window's sphere against the ellipsoid: close where the answers are
        // (installer_guide.h); below 5° it drifts further but keeps its side of the sky.
        const long double apart
            = std::acos(std::clamp(reference::dot(model, Vector3{point.direction.east, point.direction.north,
                                                                point.direction.up}),
                                   -1.0L, 1.0L))
              / kDegree;
        if (modelElevation >= 5) {
            worst = std::max(worst, static_cast<double>(apart));
            QVERIFY2(apart < 0.05, qPrintable(QString::number(point.longitude) + ": " + QString::number(double(apart))));
        } else {
            QVERIFY(apart < 0.5);
        }
        QVERIFY(std::fabs(guide::bearingOf(point.direction) - point.bearing) < 1e-9);
        QVERIFY(std::fabs(guide::elevationOf(point.direction) - point.elevation) < 1e-9);
    }
    qInfo("largest angle from the ellipsoid model, 5° up or more: %.4f°", worst);
    // Highest under the station's meridian; west of it to the south-west, east of it to
    // the south-east.
    const auto highest = std::max_element(arc.begin(), arc.end(),
                                          [](const auto& a, const auto& b) { return a.elevation < b.elevation; });
    QVERIFY(std::fabs(highest->longitude - stationLongitude) <= 0.5);
    for (const guide::ArcPoint& point : arc)
        if (point.elevation > 0)
            QVERIFY(point.longitude < stationLongitude ? point.bearing > 180 && point.bearing < 270
                                                       : point.bearing > 90 && point.bearing < 180);
    // On the equator the window's look angles fault under every longitude: no arc, no throw.
    QVERIFY(guide::geostationaryArc(110, 0).empty());
}

void CameraViewTest::iosCompassHeading()
{
    // The camera held upright in portrait toward 200° by Safari's heading, with a relative
    // alpha of no meaning beside it.
    const double alpha = guide::absoluteAlpha(123.0, 200.0);
    const guide::CameraFrame frame = guide::cameraFrame({alpha, 90, 0, 0}, 0);
    QVERIFY(std::fabs(guide::bearingOf(frame.forward) - 200) < 1e-9);
    QCOMPARE(guide::absoluteAlpha(123.0, std::nan("")), 123.0);
}

QTEST_APPLESS_MAIN(CameraViewTest)
#include "test_camera_view.moc"
