#include <QtTest>

#include <cmath>
#include <optional>

#include "data/satellite_catalogue.h"
#include "geometry/angles.h"
#include "geometry/feed_geometry.h"
#include "geometry/look_angles.h"
#include "calculator/text_rules.h"

using namespace geometry;

Q_DECLARE_METATYPE(geometry::FloatingPointFaultKind)

namespace {

double radians(double degrees) { return toRadians(degrees); }

QString degreesText(double radiansValue)
{
    return QString::fromStdString(calculator::formatFixed2(toDegrees(radiansValue).value(), "."));
}

QString lengthText(double length) { return QString::fromStdString(calculator::formatFixed2(length, ".")); }

LookAngles anglesFor(double satellite, double stationLongitude, double stationLatitude)
{
    return computeLookAngles(radians(satellite), radians(stationLongitude), radians(stationLatitude));
}

FeedGeometry feedFor(double mainSatellite, double offsetSatellite, double stationLongitude,
                     double stationLatitude, double focalLength)
{
    const double z = radians(mainSatellite), p = radians(offsetSatellite);
    const double lon = radians(stationLongitude), lat = radians(stationLatitude);
    return computeFeedGeometry(z, p, lon, lat, computeLookAngles(z, lon, lat), computeLookAngles(p, lon, lat),
                               focalLength);
}

// The fault a computation ends with; nullopt when it runs through.
template <typename F> std::optional<FloatingPointFaultKind> faultOf(F&& computation)
{
    try {
        computation();
    } catch (const FloatingPointFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

}  // namespace

class GeometryTest : public QObject {
    Q_OBJECT

private slots:
    void lookAngles_data();
    void lookAngles();
    void lookAnglesFaults_data();
    void lookAnglesFaults();
    void faultMessages();
    void focalLengthFromDish_data();
    void focalLengthFromDish();
    void feedGeometry_data();
    void feedGeometry();
    void arcCosineOutsideRange_data();
    void arcCosineOutsideRange();
    void invariantsOverChina();
    void wrappedAngles_data();
    void wrappedAngles();
};

void GeometryTest::lookAngles_data()
{
    QTest::addColumn<double>("satellite");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("azimuth");
    QTest::addColumn<QString>("elevation");
    QTest::addColumn<QString>("polarisation");

    QTest::newRow("Beijing, 110.5E") << 110.5 << 116.46 << 39.92 << "-9.24" << "43.40" << "-7.07";
    QTest::newRow("folded azimuth, below horizon") << 49.0 << 150.0 << 40.0 << "82.88" << "-16.74" << "-49.48";
    QTest::newRow("southern station") << 166.0 << 151.21 << -33.87 << "-25.35" << "47.53" << "-20.82";
    // Due south: elevation atan((cos lat - 0.1513) / |sin lat|), the same at 40 N and S.
    QTest::newRow("due south, north") << 110.0 << 110.0 << 40.0 << "0.00" << "43.72" << "0.00";
    QTest::newRow("due south, south") << 110.0 << 110.0 << -40.0 << "0.00" << "43.72" << "0.00";
    QTest::newRow("Shanghai, 100.5E") << 100.5 << 121.48 << 31.22 << "-36.49" << "47.07" << "-30.57";
    QTest::newRow("Mohe, 125E") << 125.0 << 122.37 << 53.48 << "3.27" << "28.86" << "1.95";
}

void GeometryTest::lookAngles()
{
    QFETCH(double, satellite);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const LookAngles angles = anglesFor(satellite, longitude, latitude);
    QTEST(degreesText(angles.azimuth), "azimuth");
    QTEST(degreesText(angles.elevation), "elevation");
    QTEST(degreesText(angles.polarisation), "polarisation");
}

void GeometryTest::lookAnglesFaults_data()
{
    QTest::addColumn<double>("satellite");
    QTest::addColumn<double>("latitude");  // radians
    QTest::addColumn<FloatingPointFaultKind>("fault");

    QTest::newRow("equator") << 110.5 << 0.0 << FloatingPointFaultKind::DivisionByZero;
    QTest::newRow("equator, due south: 0/0") << 116.46 << 0.0 << FloatingPointFaultKind::InvalidOperation;
    // sin(lat) is not zero, but cos(0) cos(lat) rounds to 1: the elevation divides by 0.
    QTest::newRow("nearly equator, due south") << 116.46 << 1e-12 << FloatingPointFaultKind::DivisionByZero;
}

void GeometryTest::lookAnglesFaults()
{
    QFETCH(double, satellite);
    QFETCH(double, latitude);
    QFETCH(FloatingPointFaultKind, fault);
    QCOMPARE(faultOf([&] { computeLookAngles(radians(satellite), radians(116.46), latitude); }),
             std::optional(fault));
}

void GeometryTest::faultMessages()
{
    QCOMPARE(QString(FloatingPointFault(FloatingPointFaultKind::InvalidOperation).what()),
             QString("Invalid floating point operation"));
    QCOMPARE(QString(FloatingPointFault(FloatingPointFaultKind::DivisionByZero).what()),
             QString("Floating point division by zero"));
    QCOMPARE(QString(FloatingPointFault(FloatingPointFaultKind::Overflow).what()), QString("Floating point overflow"));
    // Beyond the double range only when stored.
    QCOMPARE(faultOf([] { toRadians(Extended(1e400L)); }), std::optional(FloatingPointFaultKind::Overflow));
    QCOMPARE(faultOf([] { (void)(Extended(1e4000L) * Extended(1e4000L)); }),
             std::optional(FloatingPointFaultKind::Overflow));
    QCOMPARE(faultOf([] { (void)sqrt(Extended(-1.0L)); }),
             std::optional(FloatingPointFaultKind::InvalidOperation));
    QCOMPARE(toRadians(Extended(180.0L)), M_PI);
}

void GeometryTest::focalLengthFromDish_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("focalLength");

    QTest::newRow("150 x 15") << 150.0 << 15.0 << 93.75;
    QTest::newRow("60 x 9") << 60.0 << 9.0 << 25.0;
    QTest::newRow("300 x 40") << 300.0 << 40.0 << 140.625;
    QTest::newRow("diameter 0") << 0.0 << 10.0 << 0.0;
    QTest::newRow("negative depth") << 60.0 << -9.0 << -25.0;
}

void GeometryTest::focalLengthFromDish()
{
    QFETCH(double, diameter);
    QFETCH(double, depth);
    QFETCH(double, focalLength);
    QCOMPARE(geometry::focalLengthFromDish(diameter, depth), focalLength);
}

void GeometryTest::feedGeometry_data()
{
    QTest::addColumn<double>("mainSatellite");
    QTest::addColumn<double>("offsetSatellite");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("focalLength");
    QTest::addColumn<QString>("separation");
    QTest::addColumn<QString>("footDistance");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");

    QTest::newRow("Beijing") << 110.5 << 115.5 << 116.46 << 39.92 << 93.75 << "5.74" << "9.38" << "-9.36" << "-0.66";
    QTest::newRow("Beijing, swapped") << 115.5 << 110.5 << 116.46 << 39.92 << 93.75 << "5.74" << "9.38" << "9.36"
                                      << "0.66";
    QTest::newRow("Shanghai") << 100.5 << 105.5 << 121.48 << 31.22 << 45.0 << "5.75" << "4.52" << "-4.03" << "-2.05";
    QTest::newRow("Mohe") << 125.0 << 122.0 << 122.37 << 53.48 << 140.625 << "3.39" << "8.32" << "8.32" << "-0.12";
    QTest::newRow("equal longitudes") << 110.0 << 110.0 << 116.46 << 39.92 << 93.75 << "0.00" << "0.00" << "0.00"
                                      << "0.00";
    QTest::newRow("symmetric station") << 110.5 << 115.5 << 113.0 << 28.21 << 93.75 << "5.79" << "9.47" << "-9.47"
                                       << "0.00";
    QTest::newRow("focal length 0") << 110.5 << 115.5 << 116.46 << 39.92 << 0.0 << "5.74" << "0.00" << "0.00"
                                    << "0.00";
    QTest::newRow("negative focal length") << 110.5 << 115.5 << 116.46 << 39.92 << -93.75 << "5.74" << "9.38"
                                           << "-9.36" << "-0.66";
}

void GeometryTest::feedGeometry()
{
    QFETCH(double, mainSatellite);
    QFETCH(double, offsetSatellite);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, focalLength);
    const FeedGeometry feed = feedFor(mainSatellite, offsetSatellite, longitude, latitude, focalLength);
    QTEST(degreesText(feed.separation), "separation");
    QTEST(lengthText(feed.footDistance), "footDistance");
    QTEST(lengthText(feed.horizontalShift), "horizontal");
    QTEST(lengthText(feed.verticalShift), "vertical");
}

void GeometryTest::arcCosineOutsideRange_data()
{
    QTest::addColumn<double>("mainSatellite");
    QTest::addColumn<double>("offsetSatellite");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");

    // The chord exceeds the sum of the two station distances.
    QTest::newRow("136 degrees apart") << 40.0 << 176.0 << 110.0 << 40.0;
    // The chord rounds to zero while the two distances differ in their last bits.
    QTest::newRow("1e-8 degrees apart") << 110.5 << 110.50000001 << 116.46 << 39.92;
}

void GeometryTest::arcCosineOutsideRange()
{
    QFETCH(double, mainSatellite);
    QFETCH(double, offsetSatellite);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QCOMPARE(faultOf([&] { feedFor(mainSatellite, offsetSatellite, longitude, latitude, 93.75); }),
             std::optional(FloatingPointFaultKind::InvalidOperation));
}

void GeometryTest::invariantsOverChina()
{
    // Stations over China against every catalogue pair: the shifts split the distance,
    // swapping the satellites flips both shifts, and the arc cosine never faults.
    std::vector<double> longitudes;
    for (const auto row : data::kSatelliteCatalogue)
        longitudes.push_back(std::stod(data::parseCatalogueLongitude(row)));
    int pairs = 0;
    for (double lon = 76.0; lon <= 134.0; lon += 14.5) {
        for (double lat = 18.0; lat <= 53.5; lat += 8.875) {
            for (std::size_t i = 0; i < longitudes.size(); i += 3) {
                for (std::size_t j = 0; j < longitudes.size(); j += 4) {
                    const FeedGeometry forward = feedFor(longitudes[i], longitudes[j], lon, lat, 93.75);
                    const FeedGeometry backward = feedFor(longitudes[j], longitudes[i], lon, lat, 93.75);
                    const double distance = forward.footDistance;
                    const double split = std::hypot(forward.horizontalShift, forward.verticalShift);
                    QVERIFY2(std::fabs(split - distance) <= 1e-9 * std::max(1.0, distance),
                             qPrintable(QString("%1 %2 at %3 %4").arg(longitudes[i]).arg(longitudes[j]).arg(lon).arg(lat)));
                    QCOMPARE(backward.separation, forward.separation);
                    QCOMPARE(backward.footDistance, forward.footDistance);
                    QCOMPARE(lengthText(backward.horizontalShift), lengthText(-forward.horizontalShift));
                    QCOMPARE(lengthText(backward.verticalShift), lengthText(-forward.verticalShift));
                    ++pairs;
                }
            }
        }
    }
    QVERIFY(pairs > 1000);
}

// Whole turns taken away: a bearing into [0, 360), a longitude into (−180, 180], the
// latter returning a value already in range as it is (a satellite just west of the
// station stays exactly where it was); by way of [0, 360), as the Sun's searches and the
// camera's turns take it, one just below 0 loses its last bits.
void GeometryTest::wrappedAngles_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("to360");
    QTest::addColumn<double>("to180");
    QTest::addColumn<double>("through360");  // wrapped180Through360, exact
    QTest::newRow("in range") << 116.46 << 116.46 << 116.46 << 116.46;
    QTest::newRow("just west") << -0.1 << 359.9 << -0.1 << -0.10000000000002274;
    QTest::newRow("west") << -70.0 << 290.0 << -70.0 << -70.0;
    QTest::newRow("180") << 180.0 << 180.0 << 180.0 << 180.0;
    QTest::newRow("-180") << -180.0 << 180.0 << 180.0 << 180.0;
    QTest::newRow("a turn and a half") << 540.0 << 180.0 << 180.0 << 180.0;
    QTest::newRow("past 180") << 190.5 << 190.5 << -169.5 << -169.5;
    QTest::newRow("two turns west") << -725.0 << 355.0 << -5.0 << -5.0;
    QTest::newRow("360") << 360.0 << 0.0 << 0.0 << 0.0;
}

void GeometryTest::wrappedAngles()
{
    QFETCH(double, degrees);
    QFETCH(double, to360);
    QFETCH(double, to180);
    QCOMPARE(geometry::wrapped360(degrees), to360);
    QCOMPARE(geometry::wrapped180(degrees), to180);
    QFETCH(double, through360);
    QVERIFY2(geometry::wrapped180Through360(degrees) == through360, qPrintable(QString::number(degrees)));
    if (degrees > -180 && degrees <= 180)
        QVERIFY(geometry::wrapped180(degrees) == degrees);
}

QTEST_APPLESS_MAIN(GeometryTest)
#include "test_geometry.moc"
