#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "data/gazetteer.h"
#include "geometry/angles.h"
#include "guide/installer_guide.h"
#include "guide/number_text.h"
#include "magnetic/world_magnetic_model.h"
#include "recording_view.h"
#include "reference/vector_model.h"
#include "calculator/text_rules.h"

using calculator::Field;

Q_DECLARE_METATYPE(geometry::FloatingPointFaultKind)

namespace {

// Largest differences from the vector model over the table below (measured by this
// test, printed at its end): bearing 0.029°, elevation 0.034° (sphere with 0.1513
// against the WGS84 ellipsoid), skew 0.33° (low satellites far off the station's
// meridian), feed direction 0.026°. The tolerances sit just above.
constexpr double kBearingTolerance = 0.035;
constexpr double kElevationTolerance = 0.04;
constexpr double kSkewTolerance = 0.35;
constexpr double kFeedDirectionTolerance = 0.03;
// The window shows lengths to two decimals: a smaller component has no sign to show.
constexpr double kDisplayResolution = 0.005;
// Below this an installer cannot use a satellite (terrain, buildings, noise).
constexpr double kLowestUsableElevation = 5.0;
constexpr double kDecimalYear = 2026.5;

constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;

const char* const kStations[] = {"北京", "上海", "广州", "乌鲁木齐", "喀什", "拉萨",
                                 "哈尔滨", "漠河", "三亚", "昆明", "成都"};

// Catalogue longitudes: offset east and west of the main satellite, higher and lower,
// near and far from the stations' meridians, near and wide spacings.
struct SatellitePair {
    double main, offset;
};
const SatellitePair kPairs[] = {{110.5, 115.5}, {115.5, 110.5}, {110.5, 125.0}, {100.5, 105.5}, {125.0, 134.0},
                                {138.0, 134.0}, {76.5, 87.5},   {87.5, 76.5},   {66.0, 70.5},   {49.0, 57.0},
                                {146.0, 154.0}, {113.0, 110.5}, {88.0, 83.0}};

struct Station {
    std::string longitudeText, latitudeText;
    long double longitude = 0, latitude = 0;
};

Station stationFromGazetteer(const char* name)
{
    const auto place = data::Gazetteer::builtIn().lookupPlace(name);
    if (!place)
        qFatal("%s is not in the gazetteer", name);
    Station station{std::string(place->longitude), std::string(place->latitude)};
    station.longitude = calculator::parseNumber(station.longitudeText, ".");
    station.latitude = calculator::parseNumber(station.latitudeText, ".");
    return station;
}

reference::Station modelStation(double longitude, double latitude) { return {longitude, latitude}; }

guide::GuideInputs dishInputs(long double main, long double offset, long double longitude, long double latitude)
{
    guide::GuideInputs inputs;
    inputs.mainLongitude = main;
    inputs.offsetLongitude = offset;
    inputs.stationLongitude = longitude;
    inputs.stationLatitude = latitude;
    inputs.diameter = 150;
    inputs.depth = 15;
    inputs.decimalYear = kDecimalYear;
    return inputs;
}

int signOf(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Difference of two directions in degrees, in [0, 180].
double angleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

struct Worst {
    double bearing = 0, elevation = 0, skew = 0, feedDirection = 0;
    int rows = 0, signsSkipped = 0, windowVerticalAgainstModel = 0;
};
Worst worst;

void addStationPairColumns()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("main");
    QTest::addColumn<double>("offset");
}

void addStationPairRows()
{
    for (const char* name : kStations) {
        const Station station = stationFromGazetteer(name);
        const auto model = modelStation(station.longitude, station.latitude);
        for (const SatellitePair& pair : kPairs) {
            if (reference::look(model, pair.main).elevation < kLowestUsableElevation
                || reference::look(model, pair.offset).elevation < kLowestUsableElevation)
                continue;
            QTest::addRow("%s %g/%g", name, pair.main, pair.offset)
                << static_cast<double>(station.longitude) << static_cast<double>(station.latitude) << pair.main
                << pair.offset;
        }
    }
}

void checkSatelliteAgainstModel(const guide::SatelliteGuide& satellite, const reference::Station& station,
                                double longitude)
{
    const reference::Look look = reference::look(station, longitude);
    const double bearingError = angleBetween(satellite.trueBearing, static_cast<double>(look.bearing));
    const double elevationError = std::fabs(satellite.elevation - static_cast<double>(look.elevation));
    const double modelSkew = static_cast<double>(reference::skewFromBehind(station, longitude));
    const double skewError = std::fabs(satellite.skewFromBehind - modelSkew);
    worst.bearing = std::max(worst.bearing, bearingError);
    worst.elevation = std::max(worst.elevation, elevationError);
    worst.skew = std::max(worst.skew, skewError);

    QVERIFY(satellite.trueBearing >= 0 && satellite.trueBearing < 360);
    QVERIFY2(bearingError <= kBearingTolerance, qPrintable(QString("bearing %1 against %2")
                                                               .arg(satellite.trueBearing)
                                                               .arg(static_cast<double>(look.bearing))));
    QVERIFY2(elevationError <= kElevationTolerance, qPrintable(QString("elevation %1 against %2")
                                                                   .arg(satellite.elevation)
                                                                   .arg(static_cast<double>(look.elevation))));
    if (std::fabs(modelSkew) >= kDisplayResolution)
        QCOMPARE(signOf(satellite.skewFromBehind), signOf(modelSkew));
    QVERIFY2(skewError <= kSkewTolerance,
             qPrintable(QString("skew %1 against %2").arg(satellite.skewFromBehind).arg(modelSkew)));
}

// The same component's sign in the guide and the model, unless either is too small
// to show.
bool signsAgreeOrTooSmall(double guideValue, double modelValue)
{
    if (std::fabs(guideValue) < kDisplayResolution || std::fabs(modelValue) < kDisplayResolution) {
        ++worst.signsSkipped;
        return true;
    }
    return signOf(guideValue) == signOf(modelValue);
}

std::string windowAngle(double radians) { return calculator::angleText(geometry::toDegrees(radians).value(), "."); }
std::string windowLength(double length) { return calculator::lengthText(length, "."); }

}  // namespace

class InstallerGuideTest : public QObject {
    Q_OBJECT

private slots:
    void referenceModelByHand_data();
    void referenceModelByHand();
    void referenceModelRotationSense();
    void issueFigures();
    void guideAgainstModel_data();
    void guideAgainstModel();
    void sameNumbersAsTheWindow_data();
    void sameNumbersAsTheWindow();
    void compassBearing_data();
    void ruleOfThumb_data();
    void ruleOfThumb();
    void compassBearing();
    void missingInputs();
    void faults_data();
    void faults();
    void numberTexts_data();
    void numberTexts();
    void roundedNumbers_data();
    void roundedNumbers();
    void cleanupTestCase();
};

void InstallerGuideTest::referenceModelByHand_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("satellite");
    QTest::addColumn<double>("bearing");
    QTest::addColumn<double>("elevation");  // NaN: no closed form at hand
    QTest::addColumn<double>("range");      // NaN likewise
    QTest::addColumn<double>("skew");

    const double a = static_cast<double>(reference::kWgs84SemiMajorAxis);
    const double r = static_cast<double>(reference::kGeostationaryRadius);
    const double nan = std::nan("");
    // On the satellite's meridian the satellite is due south, the local vertical and
    // the Earth's axis lie in one plane with the line of sight: no skew.
    QTest::newRow("due south, 40N") << 100.0 << 40.0 << 100.0 << 180.0 << nan << nan << 0.0;
    QTest::newRow("due south, 20N") << 87.5 << 20.0 << 87.5 << 180.0 << nan << nan << 0.0;
    // Due north from the southern hemisphere.
    QTest::newRow("due north, 30S") << 100.0 << -30.0 << 100.0 << 0.0 << nan << nan << 0.0;
    // Under the satellite: straight up, the range is the orbit radius less the
    // equatorial radius.
    QTest::newRow("under the satellite") << 100.0 << 0.0 << 100.0 << nan << 90.0 << r - a << nan;
    // On the equator 90° west of the satellite: due east, below the horizon by the
    // angle whose tangent is a / r.
    QTest::newRow("equator, satellite 90 deg east") << 0.0 << 0.0 << 90.0 << 90.0
                                          << -std::atan(a / r) * kRadiansToDegrees << std::hypot(a, r) << nan;
    QTest::newRow("equator, satellite 90 deg west") << 180.0 << 0.0 << 90.0 << 270.0
                                          << -std::atan(a / r) * kRadiansToDegrees << std::hypot(a, r) << nan;
}

void InstallerGuideTest::referenceModelByHand()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, satellite);
    QFETCH(double, bearing);
    QFETCH(double, elevation);
    QFETCH(double, range);
    QFETCH(double, skew);

    const auto station = modelStation(longitude, latitude);
    const reference::Look look = reference::look(station, satellite);
    if (!std::isnan(bearing))
        QVERIFY2(angleBetween(static_cast<double>(look.bearing), bearing) < 1e-9,
                 qPrintable(QString::number(static_cast<double>(look.bearing), 'g', 17)));
    if (!std::isnan(elevation))
        QVERIFY(std::fabs(static_cast<double>(look.elevation) - elevation) < 1e-9);
    if (!std::isnan(range))
        QVERIFY(std::fabs(static_cast<double>(look.range) - range) < 1e-9);
    if (!std::isnan(skew))
        QVERIFY(std::fabs(static_cast<double>(reference::skewFromBehind(station, satellite)) - skew) < 1e-9);
}

void InstallerGuideTest::referenceModelRotationSense()
{
    // A quarter turn from x to y is right-handed about z.
    const reference::Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    QVERIFY(std::fabs(static_cast<double>(reference::signedAngleAbout(x, y, z)) - 90.0) < 1e-12);
    QVERIFY(std::fabs(static_cast<double>(reference::signedAngleAbout(x, y, reference::Vector3{0, 0, -1})) + 90.0)
            < 1e-12);

    // Facing north with the zenith overhead, the right hand points east.
    const auto station = modelStation(0.0, 0.0);
    const reference::LocalFrame frame = reference::localFrame(station);
    const reference::Vector3 right = reference::cross(frame.north, frame.up);
    QVERIFY(reference::norm(right - frame.east) < 1e-15);

    // From 40N on the meridian of 100E the dish faces south; a satellite further east
    // is to the left, so its image, and the feed, lie to the right.
    const auto northern = modelStation(100.0, 40.0);
    const reference::FeedOffset feed = reference::feedOffset(northern, 100.0, 110.0, 100.0);
    QVERIFY(feed.right > 0);
    const double separation = static_cast<double>(reference::separation(northern, 100.0, 110.0));
    QVERIFY(std::fabs(static_cast<double>(feed.distance) - 100.0 * std::tan(separation / kRadiansToDegrees)) < 1e-9);
    QVERIFY(std::fabs(std::hypot(static_cast<double>(feed.right), static_cast<double>(feed.up))
                      - static_cast<double>(feed.distance))
            < 1e-9);
    // Swapping east and west about the meridian mirrors the offset.
    const reference::FeedOffset mirrored = reference::feedOffset(northern, 100.0, 90.0, 100.0);
    QVERIFY(std::fabs(static_cast<double>(mirrored.right + feed.right)) < 1e-9);
    QVERIFY(std::fabs(static_cast<double>(mirrored.up - feed.up)) < 1e-9);
    // One satellite: no offset.
    QCOMPARE(static_cast<double>(reference::feedOffset(northern, 100.0, 100.0, 100.0).distance), 0.0);
}

void InstallerGuideTest::issueFigures()
{
    // 北京 with 鑫诺1号 110.5° and 中星6B号 115.5°.
    const auto beijing = modelStation(116.46, 39.92);
    const double modelSkew = static_cast<double>(reference::skewFromBehind(beijing, 110.5));
    const double modelSeparation = static_cast<double>(reference::separation(beijing, 110.5, 115.5));
    const guide::Guide guide = guide::computeGuide(dishInputs(110.5, 115.5, 116.46, 39.92));
    qInfo("北京 110.5: model skew %.3f (clockwise from behind), window polarisation %s, guide %.3f",
          modelSkew, windowAngle(guide.main.windowAngles.polarisation).c_str(), guide.main.skewFromBehind);
    qInfo("北京 110.5/115.5: model separation %.3f, window %s", modelSeparation,
          windowAngle(guide.feed->windowGeometry.separation).c_str());

    // "About 7.1° clockwise as seen from behind" while the window shows -7.07度: the
    // window's clockwise is seen from in front of the reflector.
    QVERIFY(std::fabs(modelSkew - 7.1) < 0.05);
    QCOMPARE(windowAngle(guide.main.windowAngles.polarisation), std::string("-7.07度"));
    QVERIFY(std::fabs(guide.main.skewFromBehind - modelSkew) < 0.1);
    // "About 5.62° from the model against the window's 5.74°".
    QVERIFY(std::fabs(modelSeparation - 5.62) < 0.005);
    QCOMPARE(windowAngle(guide.feed->windowGeometry.separation), std::string("5.74度"));
}

void InstallerGuideTest::guideAgainstModel_data()
{
    addStationPairColumns();
    addStationPairRows();
}

void InstallerGuideTest::guideAgainstModel()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, main);
    QFETCH(double, offset);

    const auto station = modelStation(longitude, latitude);
    const guide::Guide guide = guide::computeGuide(dishInputs(main, offset, longitude, latitude));
    ++worst.rows;

    checkSatelliteAgainstModel(guide.main, station, main);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(guide.offset);
    checkSatelliteAgainstModel(*guide.offset, station, offset);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(guide.feed);
    const guide::FeedGuide& feed = *guide.feed;
    const reference::FeedOffset model = reference::feedOffset(station, main, offset, feed.focalLength);
    const double modelRight = static_cast<double>(model.right);
    const double modelUp = static_cast<double>(model.up);
    const QString where = QString("guide right %1 up %2, model right %3 up %4")
                              .arg(feed.right)
                              .arg(feed.up)
                              .arg(modelRight)
                              .arg(modelUp);
    QVERIFY2(signsAgreeOrTooSmall(feed.right, modelRight), qPrintable(where));
    QVERIFY2(signsAgreeOrTooSmall(feed.up, modelUp), qPrintable(where));
    const double directionError = angleBetween(std::atan2(feed.right, feed.up) * kRadiansToDegrees,
                                               std::atan2(modelRight, modelUp) * kRadiansToDegrees);
    worst.feedDirection = std::max(worst.feedDirection, directionError);
    QVERIFY2(directionError <= kFeedDirectionTolerance, qPrintable(where));
    // The window's length, only turned into the installer's frame.
    QVERIFY(std::fabs(std::hypot(feed.right, feed.up) - feed.windowGeometry.footDistance) < 1e-9);

    // The window's vertical shift is the elevation difference, not the offset across
    // the beam: counted here to report how often its sign misleads.
    if (std::fabs(feed.windowGeometry.verticalShift) >= kDisplayResolution && std::fabs(modelUp) >= kDisplayResolution
        && signOf(feed.windowGeometry.verticalShift) != signOf(modelUp))
        ++worst.windowVerticalAgainstModel;
}

void InstallerGuideTest::sameNumbersAsTheWindow_data()
{
    addStationPairColumns();
    QTest::addColumn<bool>("weizhi");
    QTest::newRow("北京, diameter and depth") << 116.46 << 39.92 << 110.5 << 115.5 << true;
    QTest::newRow("喀什, focal length") << 75.99 << 39.47 << 87.5 << 76.5 << false;
    QTest::newRow("漠河, diameter and depth") << 122.54 << 52.97 << 138.0 << 134.0 << true;
}

void InstallerGuideTest::sameNumbersAsTheWindow()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, main);
    QFETCH(double, offset);
    QFETCH(bool, weizhi);

    const std::string mainText = QByteArray::number(main).toStdString();
    const std::string offsetText = QByteArray::number(offset).toStdString();
    const std::string longitudeText = QByteArray::number(longitude).toStdString();
    const std::string latitudeText = QByteArray::number(latitude).toStdString();
    RecordingView view;
    view.weizhiChecked = weizhi;
    calculator::SdiMainActions actions(view, ".");
    view.type(Field::ComboBox1, mainText);
    view.type(Field::ComboBox2, offsetText);
    view.type(Field::bendijingdu, longitudeText);
    view.type(Field::bendiweidu, latitudeText);
    view.type(Field::tianxiankoujing, "150");
    view.type(Field::tianxianshendu, "15");
    view.type(Field::tianxianjiaoju, "80.5");
    actions.sxjsClick();

    // The numbers as the window's number rule reads the same texts.
    const auto read = [](const std::string& text) { return calculator::parseNumber(text, "."); };
    guide::GuideInputs inputs = dishInputs(read(mainText), read(offsetText), read(longitudeText), read(latitudeText));
    if (!weizhi) {
        inputs.diameter.reset();
        inputs.depth.reset();
        inputs.focalLength = read("80.5");
    }
    const guide::Guide guide = guide::computeGuide(inputs);
    QVERIFY(guide.offset && guide.feed);
    QCOMPARE(windowAngle(guide.main.windowAngles.azimuth), view.text(Field::fangweijiao));
    QCOMPARE(windowAngle(guide.main.windowAngles.elevation), view.text(Field::yangjiao));
    QCOMPARE(windowAngle(guide.main.windowAngles.polarisation), view.text(Field::jihuajiao));
    QCOMPARE(windowAngle(guide.offset->windowAngles.azimuth), view.text(Field::fangweijiao2));
    QCOMPARE(windowAngle(guide.offset->windowAngles.elevation), view.text(Field::yangjiao2));
    QCOMPARE(windowAngle(guide.offset->windowAngles.polarisation), view.text(Field::jihuajiao2));
    const geometry::FeedGeometry& feed = guide.feed->windowGeometry;
    QCOMPARE(windowAngle(feed.separation), view.text(Field::liangxingjiajiao));
    QCOMPARE(windowLength(feed.footDistance), view.text(Field::shuangjiaojuli));
    QCOMPARE(windowLength(feed.horizontalShift), view.text(Field::pianjiaopingyi));
    QCOMPARE(windowLength(feed.verticalShift), view.text(Field::pianjiaochuiyi));
    QCOMPARE(calculator::formatFixed2(guide.feed->focalLength, "."), view.text(Field::tianxianjiaoju));
    QCOMPARE(guide.feed->diameter.has_value(), weizhi);
}

void InstallerGuideTest::compassBearing_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("satellite");
    QTest::addColumn<double>("decimalYear");
    QTest::addColumn<bool>("withinValidity");
    QTest::addColumn<bool>("wraps");

    for (const char* name : kStations) {
        const Station station = stationFromGazetteer(name);
        QTest::addRow("%s", name) << static_cast<double>(station.longitude) << static_cast<double>(station.latitude)
                                  << 110.5 << kDecimalYear << true << false;
    }
    // A bearing just east of north with a larger easterly declination: the compass
    // bearing wraps below 0 to just under 360.
    QTest::newRow("Wellington, wraps") << 174.78 << -41.29 << 180.0 << kDecimalYear << true << true;
    QTest::newRow("after the model's period") << 116.46 << 39.92 << 110.5 << 2031.0 << false << false;
    // Where "true bearing = 180° - azimuth" does not hold (ruleOfThumb): the guide's
    // bearing is still the model's.
    QTest::newRow("Perth, south of the equator") << 115.86 << -31.95 << 110.5 << kDecimalYear << true << false;
    QTest::newRow("喀什, 172E below the horizon") << 75.99 << 39.47 << 172.0 << kDecimalYear << true << false;
}

void InstallerGuideTest::ruleOfThumb_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("satellite");
    QTest::addColumn<bool>("holds");
    QTest::newRow("北京, 鑫诺1号") << 116.46 << 39.92 << 110.5 << true;
    QTest::newRow("喀什, 76.5E") << 75.99 << 39.47 << 76.5 << true;
    QTest::newRow("三亚, 134E") << 109.5 << 18.25 << 134.0 << true;
    QTest::newRow("Perth, south of the equator") << 115.86 << -31.95 << 110.5 << false;
    QTest::newRow("喀什, 172E below the horizon") << 75.99 << 39.47 << 172.0 << false;
}

void InstallerGuideTest::ruleOfThumb()
{
    // The README's "真北方位 = 180° - 方位角" holds north of the equator for a satellite
    // above the horizon (within 90° of south); elsewhere the guide's bearing is the one
    // to use, and it is the model's.
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, satellite);
    QFETCH(bool, holds);
    guide::GuideInputs inputs;
    inputs.mainLongitude = satellite;
    inputs.stationLongitude = longitude;
    inputs.stationLatitude = latitude;
    inputs.decimalYear = kDecimalYear;
    const guide::Guide guide = guide::computeGuide(inputs);
    const double azimuth = static_cast<double>(geometry::toDegrees(guide.main.windowAngles.azimuth).value());
    const double model = static_cast<double>(reference::look(modelStation(longitude, latitude), satellite).bearing);
    QCOMPARE(angleBetween(180.0 - azimuth, model) <= kBearingTolerance, holds);
    QVERIFY(angleBetween(guide.main.trueBearing, model) <= kBearingTolerance);
    QCOMPARE(holds, latitude > 0 && guide.main.elevation > 0);
}

void InstallerGuideTest::compassBearing()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, satellite);
    QFETCH(double, decimalYear);
    QFETCH(bool, withinValidity);
    QFETCH(bool, wraps);

    guide::GuideInputs inputs;
    inputs.mainLongitude = satellite;
    inputs.stationLongitude = longitude;
    inputs.stationLatitude = latitude;
    inputs.decimalYear = decimalYear;
    const guide::Guide guide = guide::computeGuide(inputs);

    const double declination = magnetic::declination(latitude, longitude, 0.0, decimalYear);
    QCOMPARE(guide.magnetic.declination, declination);
    QCOMPARE(guide.magnetic.decimalYear, decimalYear);
    QCOMPARE(guide.magnetic.withinValidity, withinValidity);
    const double compass = guide.main.compassBearing;
    QCOMPARE(guide.main.trueBearing - declination < 0, wraps);
    QVERIFY2(compass >= 0 && compass < 360, qPrintable(QString::number(compass)));
    // Turning the compass bearing by the declination gives the true bearing again.
    QVERIFY2(angleBetween(compass + declination, guide.main.trueBearing) < 1e-9,
             qPrintable(QString("%1 + %2 against %3").arg(compass).arg(declination).arg(guide.main.trueBearing)));
    QVERIFY(angleBetween(guide.main.trueBearing,
                         static_cast<double>(reference::look(modelStation(longitude, latitude), satellite).bearing))
            <= kBearingTolerance);
}

void InstallerGuideTest::missingInputs()
{
    // The upper 计算: one satellite, no feed.
    guide::GuideInputs single = dishInputs(110.5, 0, 116.46, 39.92);
    single.offsetLongitude.reset();
    const guide::Guide one = guide::computeGuide(single);
    QVERIFY(!one.offset);
    QVERIFY(!one.feed);

    // Two satellites without a dish: their angles, no feed.
    guide::GuideInputs noDish = dishInputs(110.5, 115.5, 116.46, 39.92);
    noDish.depth.reset();
    const guide::Guide two = guide::computeGuide(noDish);
    QVERIFY(two.offset);
    QVERIFY(!two.feed);

    // One satellite on both: no offset at all.
    const guide::Guide same = guide::computeGuide(dishInputs(110.5, 110.5, 116.46, 39.92));
    QVERIFY(same.feed);
    QCOMPARE(same.feed->right, 0.0);
    QCOMPARE(same.feed->up, 0.0);
}

void InstallerGuideTest::faults_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("depth");
    QTest::addColumn<geometry::FloatingPointFaultKind>("kind");
    QTest::newRow("station on the equator") << 0.0 << 15.0 << geometry::FloatingPointFaultKind::DivisionByZero;
    QTest::newRow("depth 0") << 39.92 << 0.0 << geometry::FloatingPointFaultKind::DivisionByZero;
}

void InstallerGuideTest::faults()
{
    QFETCH(double, latitude);
    QFETCH(double, depth);
    QFETCH(geometry::FloatingPointFaultKind, kind);

    guide::GuideInputs inputs = dishInputs(110.5, 115.5, 116.46, latitude);
    inputs.depth = depth;
    try {
        guide::computeGuide(inputs);
        QFAIL("no fault");
    } catch (const geometry::FloatingPointFault& fault) {
        QCOMPARE(fault.kind(), kind);
    }
}

void InstallerGuideTest::cleanupTestCase()
{
    qInfo("largest differences from the vector model over %d station/pair rows: bearing %.4f, elevation %.4f, "
          "skew %.4f, feed direction %.4f degrees; %d feed signs too small to compare; the window's vertical "
          "shift has the other sign than the model's up in %d rows",
          worst.rows, worst.bearing, worst.elevation, worst.skew, worst.feedDirection, worst.signsSkipped,
          worst.windowVerticalAgainstModel);
}

void InstallerGuideTest::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("bearing");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("compass bearing") << 196.8453 << 1 << true << "." << "196.8";
    QTest::newRow("rounds half away from zero") << 196.875 << 2 << true << "." << "196.88";
    QTest::newRow("negative declination") << -7.5853 << 1 << false << "." << "-7.6";
    QTest::newRow("no minus zero") << -0.04 << 1 << false << "." << "0.0";
    QTest::newRow("bearing just below north reads 0") << 359.96 << 1 << true << "." << "0.0";
    QTest::newRow("bearing below that keeps its value") << 359.94 << 1 << true << "." << "359.9";
    QTest::newRow("a declination is not wrapped") << 359.96 << 1 << false << "." << "360.0";
    QTest::newRow("locale separator") << 189.2409 << 2 << true << "," << "189,24";
    QTest::newRow("multi-byte separator") << 4.1057 << 1 << false << "٫" << "4٫1";
    QTest::newRow("no declination beyond a pole") << std::nan("") << 1 << false << "." << "—";
    QTest::newRow("infinite") << HUGE_VAL << 1 << true << "." << "—";
}

void InstallerGuideTest::numberTexts()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, bearing);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    const std::string text = bearing ? guide::bearingText(value, decimals, separator.toStdString())
                                     : guide::fixedText(value, decimals, separator.toStdString());
    QCOMPARE(QString::fromStdString(text), expected);
}

// The number a JSON writer or a comparison takes: half away from zero, never -0.
void InstallerGuideTest::roundedNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    QTest::newRow("half away from zero") << 196.875 << 2 << 196.88;
    QTest::newRow("negative half away from zero") << -1.5 << 0 << -2.0;
    QTest::newRow("negative") << -7.5853 << 1 << -7.6;
    QTest::newRow("thousandths") << 12.3456 << 3 << 12.346;
    QTest::newRow("tenths") << 0.05 << 1 << 0.1;
    QTest::newRow("no minus zero") << -0.004 << 2 << 0.0;
}

void InstallerGuideTest::roundedNumbers()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    const double rounded = guide::rounded(value, decimals);
    QCOMPARE(rounded, expected);
    QCOMPARE(std::signbit(rounded), std::signbit(expected));
    QCOMPARE(QString::fromStdString(guide::degreesText(value, decimals, ",")),
             QString::fromStdString(guide::fixedText(value, decimals, ",")) + QStringLiteral("°"));
}

QTEST_APPLESS_MAIN(InstallerGuideTest)
#include "test_installer_guide.moc"
