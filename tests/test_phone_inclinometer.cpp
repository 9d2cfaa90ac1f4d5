// The phone as an inclinometer on the rim (guide/phone_inclinometer.h): the face tilt
// from beta and gamma against the screen's normal turned by the W3C rotations in the
// vector model, and the words toward the wanted tilt; laid along a polar mount's axis,
// the axis elevation against the phone's long side turned the same way.
#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

#include "guide/phone_inclinometer.h"
#include "reference/vector_model.h"

namespace {

using reference::Vector3;

// v turned by `degrees` about the unit axis, counter-clockwise looking down the axis (Rodrigues).
Vector3 turned(const Vector3& v, const Vector3& axis, double degrees)
{
    const long double r = degrees * std::numbers::pi_v<long double> / 180;
    return std::cos(r) * v + std::sin(r) * cross(axis, v) + (1 - std::cos(r)) * dot(axis, v) * axis;
}

// The screen's normal in the earth's frame (x east, y north, z up) for a reading: the
// device's axes turned about z by alpha, then about the turned x by beta, then about the
// twice-turned y by gamma (intrinsic Z-X'-Y'').
struct DeviceAxes {
    Vector3 x, y, z;
};
DeviceAxes deviceAxes(double alpha, double beta, double gamma)
{
    Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    const Vector3 up{0, 0, 1};
    x = turned(x, up, alpha);
    y = turned(y, up, alpha);
    z = turned(z, up, alpha);
    y = turned(y, x, beta);
    z = turned(z, x, beta);
    x = turned(x, y, gamma);
    z = turned(z, y, gamma);
    return {x, y, z};
}
Vector3 screenNormal(double alpha, double beta, double gamma) { return deviceAxes(alpha, beta, gamma).z; }

double degrees(long double radians) { return double(radians * 180 / std::numbers::pi_v<long double>); }

}  // namespace

class PhoneInclinometerTest : public QObject {
    Q_OBJECT

private slots:
    void faceTilt_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("gamma");
        QTest::newRow("upright face") << 0.0 << 90.0 << 0.0;
        QTest::newRow("face 43.4° up, facing south") << 180.0 << 46.6 << 0.0;
        QTest::newRow("offset dish nearly upright") << 250.0 << 73.2 << 0.0;
        QTest::newRow("leaning past upright") << 10.0 << 97.0 << 0.0;
        QTest::newRow("rolled 8°") << 120.0 << 60.0 << 8.0;
        QTest::newRow("rolled the other way") << 120.0 << 60.0 << -8.0;
        QTest::newRow("lying on its back") << 0.0 << 0.0 << 0.0;
    }
    void faceTilt()
    {
        QFETCH(double, alpha);
        QFETCH(double, beta);
        QFETCH(double, gamma);
        const Vector3 normal = screenNormal(alpha, beta, gamma);
        const double elevation = double(std::asin(normal.z) * 180 / std::numbers::pi_v<long double>);
        const auto tilt = guide::faceTiltFromOrientation(beta, gamma);
        QVERIFY(tilt);
        QVERIFY2(std::fabs(*tilt - elevation) < 1e-9, qPrintable(QString::number(*tilt) + " vs " + QString::number(elevation)));
        if (gamma == 0 && beta >= 0 && beta <= 180)
            QVERIFY(std::fabs(*tilt - (90 - beta)) < 1e-9);
    }

    void notFinite()
    {
        QVERIFY(!guide::faceTiltFromOrientation(std::numeric_limits<double>::quiet_NaN(), 0));
        QVERIFY(!guide::faceTiltFromOrientation(30, std::numeric_limits<double>::infinity()));
        QCOMPARE(QString::fromStdString(guide::faceTiltWords(std::numeric_limits<double>::quiet_NaN(), 20)), QString());
        QVERIFY(!guide::axisElevationFromOrientation(std::numeric_limits<double>::infinity()));
    }

    // The phone laid along a mount's axis: the axis built on its own in the horizon's
    // frame (x east, y north, z up), raised `axis` degrees toward the north (a southern
    // station's toward the south); the phone's long side, turned by the reading, lies
    // along it, and the reading gives the axis elevation.
    void axisElevation_data()
    {
        QTest::addColumn<double>("axis");
        QTest::addColumn<bool>("towardSouth");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("gamma");
        QTest::newRow("北京's modified axis, top edge up the axis") << 40.618 << false << 0.0 << 40.618 << 0.0;
        QTest::newRow("rolled 30° on the tube") << 40.618 << false << 0.0 << 40.618 << 30.0;
        QTest::newRow("on its long edge beside the tube") << 40.618 << false << 0.0 << 40.618 << -85.0;
        QTest::newRow("top edge down the axis") << 40.618 << false << 180.0 << -40.618 << 12.0;
        QTest::newRow("screen down on the tube") << 40.618 << false << 180.0 << 139.382 << 0.0;
        QTest::newRow("漠河, steep") << 54.3 << false << 0.0 << 54.3 << 5.0;
        QTest::newRow("三亚, shallow") << 18.7 << false << 0.0 << 18.7 << 0.0;
        QTest::newRow("悉尼, rising toward the south") << 34.3 << true << 180.0 << 34.3 << -4.0;
        QTest::newRow("the equator, level") << 0.0 << false << 0.0 << 0.0 << 0.0;
    }
    void axisElevation()
    {
        QFETCH(double, axis);
        QFETCH(bool, towardSouth);
        QFETCH(double, alpha);
        QFETCH(double, beta);
        QFETCH(double, gamma);
        const long double e = axis * std::numbers::pi_v<long double> / 180;
        const Vector3 mountAxis{0, (towardSouth ? -1 : 1) * std::cos(e), std::sin(e)};
        const Vector3 longSide = deviceAxes(alpha, beta, gamma).y;
        QVERIFY2(std::fabs(std::fabs(dot(longSide, mountAxis)) - 1) < 1e-12, "the row's phone does not lie along the axis");
        const auto measured = guide::axisElevationFromOrientation(beta);
        QVERIFY(measured);
        QVERIFY2(std::fabs(*measured - axis) < 1e-9, qPrintable(QString::number(*measured, 'g', 12)));
        // Any reading: the elevation of the long side's line, whatever gamma.
        for (const double otherGamma : {-60.0, 0.0, 45.0})
            QVERIFY(std::fabs(*measured - std::fabs(degrees(std::asin(deviceAxes(alpha, beta, otherGamma).y.z)))) < 1e-9);
    }

    // An axis standing higher than the mount wants is lowered: the words as the rim's.
    void axisWords_data()
    {
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<QString>("words");
        QTest::newRow("at 北京's modified axis") << 40.7 << 40.618 << QStringLiteral("正好");
        QTest::newRow("at the latitude: 0.7° short") << 39.92 << 40.618 << QStringLiteral("再抬高 0.7°");
        QTest::newRow("too steep") << 42.0 << 40.618 << QStringLiteral("再压低 1.4°");
        QTest::newRow("top edge down, too steep") << -42.0 << 40.618 << QStringLiteral("再压低 1.4°");
    }
    void axisWords()
    {
        QFETCH(double, beta);
        QFETCH(double, wanted);
        QFETCH(QString, words);
        const double measured = *guide::axisElevationFromOrientation(beta);
        QCOMPARE(QString::fromStdString(guide::faceTiltWords(measured, wanted)), words);
        const double sign = beta < 0 ? -1 : 1;
        const long double now = std::fabs(deviceAxes(0, beta, 0).y.z), there = std::fabs(deviceAxes(0, sign * wanted, 0).y.z);
        if (words.startsWith(QStringLiteral("再压低")))
            QVERIFY(now > there);
        if (words.startsWith(QStringLiteral("再抬高")))
            QVERIFY(now < there);
    }

    // The face points too high (normal above the wanted one): 压低; too low: 抬高.
    void words_data()
    {
        QTest::addColumn<double>("measured");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<QString>("words");
        QTest::newRow("too high") << 45.5 << 43.4 << QStringLiteral("再压低 2.1°");
        QTest::newRow("too low") << 19.25 << 20.0 << QStringLiteral("再抬高 0.8°");
        QTest::newRow("within the jitter") << 43.6 << 43.4 << QStringLiteral("正好");
        QTest::newRow("just outside") << 43.0 << 43.4 << QStringLiteral("再抬高 0.4°");
        QTest::newRow("below the horizon wanted") << 2.0 << -1.5 << QStringLiteral("再压低 3.5°");
    }
    void words()
    {
        QFETCH(double, measured);
        QFETCH(double, wanted);
        QFETCH(QString, words);
        QCOMPARE(QString::fromStdString(guide::faceTiltWords(measured, wanted)), words);
        // The direction said moves the normal toward the wanted one in the vector model.
        if (words.startsWith(QStringLiteral("再压低")))
            QVERIFY(screenNormal(0, 90 - measured, 0).z > screenNormal(0, 90 - wanted, 0).z);
        if (words.startsWith(QStringLiteral("再抬高")))
            QVERIFY(screenNormal(0, 90 - measured, 0).z < screenNormal(0, 90 - wanted, 0).z);
    }
};

QTEST_APPLESS_MAIN(PhoneInclinometerTest)
#include "test_phone_inclinometer.moc"
