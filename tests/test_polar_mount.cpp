#include <QtTest>

#include <cmath>
#include <functional>
#include <numbers>

#include "mount/mount_text.h"
#include "mount/polar_mount.h"
#include "reference/vector_model.h"

namespace {

using reference::Vector3;
constexpr long double kDegree = std::numbers::pi_v<long double> / 180;
constexpr double kClosedFormTolerance = 1e-6;

// The mount as vectors: the axis in the meridian plane at its elevation toward the
// nearer pole, the beam at motor 0 δ below the plane square to it toward the equator,
// turned about the axis by Rodrigues' rotation; positive turns east (checked below).
struct VectorMount {
    reference::Station station;
    Vector3 axis, eastTurn, beamAtZero;

    VectorMount(double longitude, double latitude, double axisElevation, double declination)
        : station{longitude, latitude}
    {
        const reference::LocalFrame frame = reference::localFrame(station);
        const long double s = latitude < 0 ? -1 : 1, e = axisElevation * kDegree;
        axis = (s * std::cos(e)) * frame.north + std::sin(e) * frame.up;
        // A right-handed turn about a vector with a northward part swings the south east.
        eastTurn = s * axis;
        const Vector3 towardEquator = reference::normalised(reference::across(frame.up, axis));
        const long double d = declination * kDegree;
        beamAtZero = std::cos(d) * towardEquator - std::sin(d) * axis;
    }

    Vector3 beam(long double degrees) const
    {
        const long double t = degrees * kDegree;
        const Vector3& k = eastTurn;
        return std::cos(t) * beamAtZero + std::sin(t) * reference::cross(k, beamAtZero)
            + ((1 - std::cos(t)) * reference::dot(k, beamAtZero)) * k;
    }

    static long double angleBetween(const Vector3& a, const Vector3& b)
    {
        return std::atan2(reference::norm(reference::cross(a, b)), reference::dot(a, b)) / kDegree;
    }

    // The best motor angle by a golden-section search, and the error there.
    std::pair<long double, long double> search(double satelliteLongitude) const
    {
        const Vector3 sight = reference::look(station, satelliteLongitude).direction;
        const auto error = [&](long double t) { return angleBetween(beam(t), sight); };
        const long double g = (std::sqrt(5.0L) - 1) / 2;
        long double a = -120, b = 120;
        while (b - a > 1e-12L) {
            const long double c = b - g * (b - a), d = a + g * (b - a);
            if (error(c) < error(d))
                b = d;
            else
                a = c;
        }
        const long double t = (a + b) / 2;
        return {t, error(t)};
    }
};

struct Place {
    const char* name;
    double longitude, latitude;
};
// 三亚 to 漠河, 东 to 西 (coordinates rounded from the gazetteer's rows).
const Place kStations[] = {
    {"三亚", 109.51, 18.25}, {"广州", 113.26, 23.13}, {"拉萨", 91.11, 29.65},
    {"北京", 116.46, 39.92}, {"哈尔滨", 126.63, 45.75}, {"漠河", 122.54, 52.97},
};

}  // namespace

class PolarMountTest : public QObject {
    Q_OBJECT

private slots:
    void closedFormAgainstVectorModel_data();
    void closedFormAgainstVectorModel();
    void eastWestSymmetry();
    void meridianSatellite();
    void signAgainstAzimuth_data();
    void signAgainstAzimuth();
    void southernStation();
    void equator();
    void modifiedMountBelowPlain_data();
    void modifiedMountBelowPlain();
    void beijingFigures();
    void noSatelliteHighEnough();
    void sentences_data();
    void sentences();
};

void PolarMountTest::closedFormAgainstVectorModel_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("satellite");
    QTest::newRow("三亚 → 134°E") << 109.51 << 18.25 << 134.0;
    QTest::newRow("三亚 → 51.5°E") << 109.51 << 18.25 << 51.5;
    QTest::newRow("北京 → 134°E") << 116.46 << 39.92 << 134.0;
    QTest::newRow("北京 → 76.5°E") << 116.46 << 39.92 << 76.5;
    QTest::newRow("北京 → 176°E") << 116.46 << 39.92 << 176.0;
    QTest::newRow("拉萨 → 66°E") << 91.11 << 29.65 << 66.0;
    QTest::newRow("漠河 → 163°E") << 122.54 << 52.97 << 163.0;
    QTest::newRow("漠河 → 87.5°E") << 122.54 << 52.97 << 87.5;
    QTest::newRow("乌鲁木齐 → 33°E") << 87.62 << 43.83 << 33.0;
    QTest::newRow("悉尼 → 156°E") << 151.21 << -33.87 << 156.0;
    QTest::newRow("悉尼 → 108.2°E") << 151.21 << -33.87 << 108.2;
    QTest::newRow("圣保罗 → 61°W") << -46.63 << -23.55 << -61.0;
    QTest::newRow("赤道 100°E → 130°E") << 100.0 << 0.0 << 130.0;
    QTest::newRow("赤道 100°E → 55°E") << 100.0 << 0.0 << 55.0;
    QTest::newRow("180° 两侧 170°E → 160°W") << 170.0 << 30.0 << -160.0;
    QTest::newRow("纬度 70° → 90°E") << 100.0 << 70.0 << 90.0;
}

void PolarMountTest::closedFormAgainstVectorModel()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, satellite);
    const mount::Station station{longitude, latitude};
    const mount::Mount plain = mount::plainMount(station);
    const auto [angle, error] = VectorMount(longitude, latitude, plain.axisElevation, plain.declination).search(satellite);
    const double theta = mount::motorAngle(station, satellite);
    QVERIFY2(std::abs(theta - angle) < kClosedFormTolerance, qPrintable(QString::number(theta - double(angle), 'g', 3)));
    QVERIFY2(std::abs(mount::plainError(station, satellite) - error) < kClosedFormTolerance,
             qPrintable(QString::number(mount::plainError(station, satellite) - double(error), 'g', 3)));
    // The general cone's answer on the plain axis is the closed form's.
    const mount::Pointing onPlain = mount::pointing(station, plain, satellite);
    qInfo("θ %+.9e°, error %+.9e° from the vector model", theta - double(angle),
          mount::plainError(station, satellite) - double(error));
    QVERIFY(std::abs(onPlain.angle - angle) < kClosedFormTolerance);
    QVERIFY(std::abs(onPlain.error - error) < kClosedFormTolerance);
    // And on the modified mount's axis.
    if (const std::optional<mount::ModifiedMount> modified = mount::modifiedMount(station)) {
        const auto [bestAngle, bestError]
            = VectorMount(longitude, latitude, modified->mount.axisElevation, modified->mount.declination).search(satellite);
        const mount::Pointing onModified = mount::pointing(station, modified->mount, satellite);
        QVERIFY(std::abs(onModified.angle - bestAngle) < kClosedFormTolerance);
        QVERIFY(std::abs(onModified.error - bestError) < kClosedFormTolerance);
    }
    // Elevation and bearing as the reference has them.
    const reference::Look look = reference::look({longitude, latitude}, satellite);
    QVERIFY(std::abs(mount::look(station, satellite).elevation - double(look.elevation)) < kClosedFormTolerance);
    const double bearingDifference = std::remainder(mount::look(station, satellite).trueBearing - double(look.bearing), 360);
    QVERIFY(std::abs(bearingDifference) < kClosedFormTolerance);
}

void PolarMountTest::eastWestSymmetry()
{
    for (const Place& place : kStations) {
        const mount::Station station{place.longitude, place.latitude};
        for (double offset : {5.0, 17.54, 33.0, 59.0}) {
            const double east = place.longitude + offset, west = place.longitude - offset;
            QCOMPARE_LT(std::abs(mount::motorAngle(station, east) + mount::motorAngle(station, west)), 1e-12);
            QCOMPARE_LT(std::abs(mount::plainError(station, east) - mount::plainError(station, west)), 1e-12);
            QVERIFY(mount::motorAngle(station, east) > offset);
        }
    }
}

void PolarMountTest::meridianSatellite()
{
    for (const Place& place : kStations) {
        const mount::Station station{place.longitude, place.latitude};
        QCOMPARE(mount::motorAngle(station, place.longitude), 0.0);
        QCOMPARE_LT(mount::plainError(station, place.longitude), 1e-12);
        QCOMPARE(mount::motorWords(mount::motorAngle(station, place.longitude), "."), std::string("不用转"));
        // The beam at 0 stands due south at the meridian satellite's elevation.
        const mount::Mount plain = mount::plainMount(station);
        const reference::Look look = reference::look({place.longitude, place.latitude}, place.longitude);
        QCOMPARE_LT(std::abs(plain.beamElevationAtZero - double(look.elevation)), 1e-9);
        QCOMPARE_LT(std::abs(double(look.bearing) - 180), 1e-9);
    }
}

void PolarMountTest::signAgainstAzimuth_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    for (const Place& place : kStations)
        QTest::newRow(place.name) << place.longitude << place.latitude;
    QTest::newRow("悉尼") << 151.21 << -33.87;
    QTest::newRow("圣保罗") << -46.63 << -23.55;
}

void PolarMountTest::signAgainstAzimuth()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const mount::Station station{longitude, latitude};
    const mount::Mount plain = mount::plainMount(station);
    const VectorMount vectors(longitude, latitude, plain.axisElevation, plain.declination);
    const reference::LocalFrame frame = reference::localFrame({longitude, latitude});
    // A positive turn of the vector mount swings the beam east.
    QVERIFY(reference::dot(vectors.beam(1), frame.east) > 0);
    for (double offset = -55; offset <= 55; offset += 10) {
        const double satellite = longitude + offset;
        const long double bearing = reference::look({longitude, latitude}, satellite).bearing;
        // East of south in the north (bearing below 180°), east of north in the south.
        const bool east = latitude > 0 ? bearing < 180 : bearing < 90;
        QCOMPARE(mount::motorAngle(station, satellite) > 0, east);
        QCOMPARE(mount::motorWords(mount::motorAngle(station, satellite), ".").starts_with("向东"), east);
    }
}

void PolarMountTest::southernStation()
{
    const mount::Station sydney{151.21, -33.87};
    const mount::Mount plain = mount::plainMount(sydney);
    QCOMPARE(plain.axisElevation, 33.87);
    // δ as a northern station of the same latitude has it.
    QCOMPARE_LT(std::abs(plain.declination - mount::plainMount({151.21, 33.87}).declination), 1e-12);
    // The beam at 0 points north, at the meridian satellite.
    const VectorMount vectors(151.21, -33.87, plain.axisElevation, plain.declination);
    const reference::Look meridian = reference::look({151.21, -33.87}, 151.21);
    QCOMPARE_LT(VectorMount::angleBetween(vectors.beam(0), meridian.direction), 1e-9L);
    QCOMPARE_LT(std::abs(meridian.bearing), 1e-9L);
    const std::optional<mount::ModifiedMount> modified = mount::modifiedMount(sydney);
    QVERIFY(modified);
    QVERIFY(modified->mount.axisElevation > 33.87);
    QVERIFY(mount::mountSentence(sydney, modified->mount, ".").starts_with("极轴朝南仰"));
    QVERIFY(mount::beamSentence(sydney, plain, ".").starts_with("马达 0 位时波束朝正北"));
}

void PolarMountTest::equator()
{
    const mount::Station station{100, 0};
    const mount::Mount plain = mount::plainMount(station);
    QCOMPARE(plain.axisElevation, 0.0);
    QCOMPARE(plain.declination, 0.0);
    QCOMPARE(plain.beamElevationAtZero, 90.0);
    for (double satellite : {45.0, 100.0, 130.0, 160.0})
        QCOMPARE_LT(mount::plainError(station, satellite), 1e-12);
    const std::optional<mount::ModifiedMount> modified = mount::modifiedMount(station);
    QVERIFY(modified);
    QCOMPARE_LT(modified->mount.axisElevation, 1e-6);
    QCOMPARE_LT(std::abs(modified->mount.declination), 1e-6);
    QCOMPARE_LT(modified->largestError, 1e-6);
    QCOMPARE(mount::mountSentence(station, plain, "."), std::string("极轴水平（在赤道上，仰角 0°，朝南朝北均可），下倾角 0.0°"));
    QCOMPARE(mount::beamSentence(station, plain, "."), std::string("马达 0 位时波束朝天顶，对着头顶的卫星"));
}

void PolarMountTest::modifiedMountBelowPlain_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    for (const Place& place : kStations)
        QTest::newRow(place.name) << place.longitude << place.latitude;
}

void PolarMountTest::modifiedMountBelowPlain()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const mount::Station station{longitude, latitude};
    const std::optional<mount::ModifiedMount> modified = mount::modifiedMount(station);
    QVERIFY(modified);
    const double plainLargest = mount::largestError(station, mount::plainMount(station), modified->arc);
    QVERIFY(modified->largestError < plainLargest / 10);
    // The arc's largest error on the vector model, sampled every 0.01° of the arc.
    const VectorMount vectors(longitude, latitude, modified->mount.axisElevation, modified->mount.declination);
    long double sampled = 0;
    for (int i = -100 * int(modified->arc.halfWidth); i <= 100 * int(modified->arc.halfWidth); i += 1)
        sampled = std::max(sampled, vectors.search(longitude + i / 100.0).second);
    QVERIFY2(std::abs(double(sampled) - modified->largestError) < 1e-5,
             qPrintable(QString::number(double(sampled) - modified->largestError, 'g', 3)));
    qInfo("%s: arc ±%.2f°, plain δ %.3f° largest error %.4f°; modified axis %.3f° (+%.3f°) δ %.3f° largest error %.5f° "
          "(vector model's sampling %.5f°)",
          QTest::currentDataTag(), modified->arc.halfWidth, mount::plainMount(station).declination, plainLargest,
          modified->mount.axisElevation, modified->mount.axisElevation - std::abs(latitude), modified->mount.declination,
          modified->largestError, double(sampled));
}

void PolarMountTest::beijingFigures()
{
    const mount::Station beijing{116.46, 39.92};
    const mount::Mount plain = mount::plainMount(beijing);
    QCOMPARE(plain.axisElevation, 39.92);
    QCOMPARE(std::round(plain.declination * 100) / 100, 6.23);
    const double theta = mount::motorAngle(beijing, 134);
    QCOMPARE(std::round(theta * 10) / 10, 19.8);
    QCOMPARE(mount::motorWords(theta, "."), std::string("向东 19.8°"));
    QCOMPARE(std::round(mount::plainError(beijing, 134) * 100) / 100, 0.04);
    const std::optional<mount::ModifiedMount> modified = mount::modifiedMount(beijing);
    QVERIFY(modified);
    QCOMPARE(modified->arc.halfWidth, 60.0);
    // The least largest error is flat in the axis: 40.62°/5.53° within 0.01°.
    QCOMPARE_LT(std::abs(modified->mount.axisElevation - 40.62), 0.01);
    QCOMPARE_LT(std::abs(modified->mount.declination - 5.53), 0.01);
    QCOMPARE_LT(std::abs(modified->largestError - 0.002), 0.0005);
    QCOMPARE(std::round(mount::largestError(beijing, plain, modified->arc) * 100) / 100, 0.41);
    QCOMPARE(std::round(mount::pointing(beijing, modified->mount, 134).angle * 100) / 100, 19.77);
    QCOMPARE(modified->arc.west, 56.46);
    QCOMPARE_LT(std::abs(modified->arc.east - 176.46), 1e-9);
}

void PolarMountTest::noSatelliteHighEnough()
{
    QVERIFY(mount::usableArc({116, 76}));
    for (double latitude : {77.0, 80.0, -85.0, 90.0}) {
        QVERIFY(!mount::usableArc({116, latitude}));
        QVERIFY(!mount::modifiedMount({116, latitude}));
    }
    QCOMPARE(mount::noArcSentence(), std::string("这里看不到仰角 5° 以上的同步卫星"));
    // Near the limit the arc narrows to where the elevation is 5°.
    const std::optional<mount::Arc> arc = mount::usableArc({116, 70});
    QVERIFY(arc && arc->halfWidth < 60);
    QCOMPARE_LT(std::abs(mount::look({116, 70}, 116 + arc->halfWidth).elevation - 5), 1e-9);
}

void PolarMountTest::sentences_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expected");
    const mount::Station beijing{116.46, 39.92};
    const std::optional<mount::ModifiedMount> modified = mount::modifiedMount(beijing);
    QTest::newRow("改进极轴座") << mount::mountSentence(beijing, modified->mount, ".")
                           << std::string("极轴仰角 40.6°（按纬度 39.9° 再抬高 0.7°），下倾角 5.5°");
    QTest::newRow("普通极轴座") << mount::mountSentence(beijing, mount::plainMount(beijing), ",")
                           << std::string("极轴仰角 39,9°（等于纬度），下倾角 6,2°");
    QTest::newRow("南半球") << mount::mountSentence({151.21, -33.87}, {34.5, 5.4, 50.1}, ".")
                         << std::string("极轴朝南仰，仰角 34.5°（按南纬 33.9° 再抬高 0.6°），下倾角 5.4°");
    QTest::newRow("向东") << mount::motorSentence(19.8049, ".") << std::string("马达向东转 19.8°");
    QTest::newRow("向西") << mount::motorSentence(-44.6, ".") << std::string("马达向西转 44.6°");
    QTest::newRow("不用转") << mount::motorSentence(-0.0499, ".") << std::string("马达不用转");
    QTest::newRow("0.05° 要转") << mount::motorWords(0.05, ".") << std::string("向东 0.1°");
    QTest::newRow("USALS 北京") << mount::usalsText(beijing) << std::string("116.5°E 39.9°N");
    QTest::newRow("USALS 圣保罗") << mount::usalsText({-46.63, -23.55}) << std::string("46.6°W 23.6°S");
    QTest::newRow("USALS 西经 200 写作东经") << mount::usalsText({200, 10}) << std::string("160.0°W 10.0°N");
    QTest::newRow("弧") << mount::arcSentence(modified->arc, ".")
                       << std::string("可用卫星弧 56.5°E 至 176.5°E（仰角 5° 以上，偏离本地子午线 60° 以内）");
    QTest::newRow("误差") << mount::errorSentence(0.4123, 0.00199, ".")
                        << std::string("普通极轴座在弧的两端偏 0.41°，改进后全弧最大偏 0.002°");
    QTest::newRow("偏馈盘面") << mount::offsetFaceSentence({40.62, 5.53, 43.85}, 26.5, ".")
                          << std::string("偏馈天线：马达 0 位时盘面仰角 17.4°（波束仰角 43.9° 减偏馈角 26.5°）");
    QTest::newRow("波束") << mount::beamSentence(beijing, {40.62, 5.53, 43.85}, ".")
                        << std::string("马达 0 位时波束朝正南，对着本地子午线上的卫星，仰角 43.9°");
}

void PolarMountTest::sentences()
{
    QFETCH(std::string, text);
    QFETCH(std::string, expected);
    QCOMPARE(text, expected);
}

QTEST_APPLESS_MAIN(PolarMountTest)
#include "test_polar_mount.moc"
