#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "guide/installer_guide.h"
#include "optics/dish.h"
#include "reference/vector_model.h"

using DishFactory = std::function<optics::DishOrError()>;
Q_DECLARE_METATYPE(DishFactory)

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The feed's distance against the geometric-optics reference.
constexpr double kDistanceTolerance = 0.03;

const optics::Dish& dishOf(const optics::DishOrError& result)
{
    if (const auto* error = std::get_if<optics::DishError>(&result))
        qFatal("unexpected dish error: %s", error->chinese.c_str());
    return std::get<optics::Dish>(result);
}

// East, north, up.
struct Vector {
    double x = 0, y = 0, z = 0;
};
Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector operator*(double s, Vector v) { return {s * v.x, s * v.y, s * v.z}; }
double dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vector v) { return std::sqrt(dot(v, v)); }

Vector lineOfSight(optics::SkyDirection direction)
{
    const double b = direction.trueBearing * kDegree, e = direction.elevation * kDegree;
    return {std::sin(b) * std::cos(e), std::cos(b) * std::cos(e), std::sin(e)};
}

// A satellite offAxis degrees from the main one at positionAngle, from up toward the
// right as seen from behind the dish: "up" is the vertical's part across the line of
// sight, "right" the horizontal unit vector across it, clockwise of the line of sight
// seen from above (east when facing north).
optics::SkyDirection besideMain(optics::SkyDirection main, double offAxis, double positionAngle)
{
    const Vector forward = lineOfSight(main);
    const Vector vertical{0, 0, 1};
    Vector up = vertical - dot(vertical, forward) * forward;
    up = (1 / length(up)) * up;
    const double b = main.trueBearing * kDegree;
    const Vector right{std::cos(b), -std::sin(b), 0};
    const double d = offAxis * kDegree, p = positionAngle * kDegree;
    const Vector other = std::cos(d) * forward + std::sin(d) * (std::cos(p) * up + std::sin(p) * right);
    double bearing = std::atan2(other.x, other.y) / kDegree;
    if (bearing < 0)
        bearing += 360;
    return {bearing, std::asin(std::clamp(other.z, -1.0, 1.0)) / kDegree};
}

// Rows of tests/data/feed_reference.txt (tools/feed-reference/generate.py).
struct ReferenceRow {
    std::string kind;
    double width = 0, focal = 0, alpha = 0, offAxis = 0, positionAngle = 0;
    double right = 0, up = 0;  // feed rows
    double gigahertz = 0, lossDb = 0;  // loss rows
};

const std::vector<ReferenceRow>& referenceRows(const QString& section)
{
    static std::map<QString, std::vector<ReferenceRow>> sections;
    if (sections.empty()) {
        QFile file(QStringLiteral(FEED_REFERENCE_FILE));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot open %s", FEED_REFERENCE_FILE);
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
            ReferenceRow row;
            row.kind = f[1].toStdString();
            row.width = f[2].toDouble();
            row.focal = f[3].toDouble();
            row.alpha = f[4].toDouble();
            row.offAxis = f[5].toDouble();
            row.positionAngle = f[6].toDouble();
            if (f[0] == u"feed") {
                row.right = f[7].toDouble();
                row.up = f[8].toDouble();
            } else {
                row.gigahertz = f[7].toDouble();
                row.lossDb = f[8].toDouble();
            }
            sections[f[0]].push_back(row);
        }
    }
    return sections[section];
}

optics::Dish referenceDish(const ReferenceRow& row)
{
    return row.kind == "prime" ? dishOf(optics::primeFocusFromFocalLength(row.focal, row.width))
                               : dishOf(optics::offsetFromFocalLength(row.width, row.alpha, row.focal));
}

// Two main-satellite directions, so nothing hangs on facing south.
const optics::SkyDirection kMainDirections[] = {{180.0, 40.0}, {221.0, 17.5}};

guide::Guide stationGuide(double main, double offset, double longitude, double latitude)
{
    guide::GuideInputs inputs;
    inputs.mainLongitude = main;
    inputs.offsetLongitude = offset;
    inputs.stationLongitude = longitude;
    inputs.stationLatitude = latitude;
    inputs.decimalYear = 2026.5;
    return guide::computeGuide(inputs);
}

optics::SkyDirection skyDirection(const guide::SatelliteGuide& satellite)
{
    return {satellite.trueBearing, satellite.elevation};
}

// The parent paraboloid z = (x² + y²) / (4f) cut by the cylinder over the circle of
// diameter width about (0, yc); focus (0, 0, f).
struct ConstructedReflector {
    double f, yc, radius;
    double z(double x, double y) const { return (x * x + y * y) / (4 * f); }
    Vector rim(double t) const
    {
        const double x = radius * std::cos(t), y = yc + radius * std::sin(t);
        return {x, y, z(x, y)};
    }
};

}  // namespace

class TestDishOptics : public QObject {
    Q_OBJECT

private slots:
    void offsetFormulasMatchAConstructedReflector_data();
    void offsetFormulasMatchAConstructedReflector();
    void feedPlaceMatchesGeometricOptics_data();
    void feedPlaceMatchesGeometricOptics();
    void firstWorkedCase();
    void directionsAgreeWithTheVectorModel_data();
    void directionsAgreeWithTheVectorModel();
    void faceTiltOfTheOffsetCase();
    void focalLengthAloneAssumesTheDiameter();
    void badSizesNameTheirQuantity_data();
    void badSizesNameTheirQuantity();
    void sizesPastARealDish_data();
    void sizesPastARealDish();
    void gainLossAgreesWithGeometricOptics_data();
    void gainLossAgreesWithGeometricOptics();
};

void TestDishOptics::offsetFormulasMatchAConstructedReflector_data()
{
    QTest::addColumn<double>("focal");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("width");
    QTest::newRow("60 cm, 25°") << 36.0 << 25.0 << 60.0;
    QTest::newRow("55 cm, 22°, short") << 27.5 << 22.0 << 55.0;
    QTest::newRow("90 cm, 28°") << 60.0 << 28.0 << 90.0;
    QTest::newRow("70 cm, 12°") << 50.0 << 12.0 << 70.0;
    QTest::newRow("80 cm, 33°") << 44.0 << 33.0 << 80.0;
}

// What an installer measures on a reflector built from its parent paraboloid: the rim's
// width and height, and the greatest depth below a straightedge from the rim's top to
// its bottom, square to it. The dish from those must give back the paraboloid and the
// distance from the focus to where that depth was found.
void TestDishOptics::offsetFormulasMatchAConstructedReflector()
{
    QFETCH(double, focal);
    QFETCH(double, alpha);
    QFETCH(double, width);
    const ConstructedReflector reflector{focal, 2 * focal * std::tan(alpha * kDegree), width / 2};

    constexpr int kRimPoints = 1440;
    std::vector<Vector> rim;
    for (int i = 0; i < kRimPoints; ++i)
        rim.push_back(reflector.rim(2 * std::numbers::pi * i / kRimPoints));
    double least = 0, most = 0, height = 0;
    Vector top, bottom;
    for (std::size_t i = 0; i < rim.size(); ++i) {
        least = std::min(least, rim[i].x);
        most = std::max(most, rim[i].x);
        for (std::size_t j = i + 1; j < rim.size(); ++j) {
            if (const double chord = length(rim[i] - rim[j]); chord > height) {
                height = chord;
                top = rim[i];
                bottom = rim[j];
            }
        }
    }
    const double measuredWidth = most - least;

    // Along the straightedge's vertical plane (x = 0), the surface's greatest distance.
    const Vector along = (1 / height) * (bottom - top);
    double depth = 0;
    Vector deepest;
    constexpr int kProfilePoints = 20000;
    const double low = std::min(top.y, bottom.y), high = std::max(top.y, bottom.y);
    for (int i = 0; i <= kProfilePoints; ++i) {
        const double y = low + (high - low) * i / kProfilePoints;
        const Vector surface{0, y, reflector.z(0, y)};
        const Vector fromTop = surface - top;
        const double distance = length(fromTop - dot(fromTop, along) * along);
        if (distance > depth) {
            depth = distance;
            deepest = surface;
        }
    }
    const double focusToDeepest = length(deepest - Vector{0, 0, focal});

    const optics::Dish dish = dishOf(optics::offsetFromRim(measuredWidth, height, depth));
    QCOMPARE(dish.type, optics::DishType::offset);
    QVERIFY2(std::abs(dish.offsetAngle - alpha) < 0.01, qPrintable(QString::number(dish.offsetAngle)));
    QVERIFY2(std::abs(dish.focalLength / focal - 1) < 1e-3, qPrintable(QString::number(dish.focalLength)));
    QVERIFY2(std::abs(dish.focusToCentre / focusToDeepest - 1) < 1e-3,
             qPrintable(QString("%1 against %2").arg(dish.focusToCentre).arg(focusToDeepest)));
    // The middle of the straightedge is not above the deepest point's place.
    const Vector middle = 0.5 * (top + bottom);
    QVERIFY(std::abs(length(middle - Vector{0, 0, focal}) / focusToDeepest - 1) > 0.03);
}

void TestDishOptics::feedPlaceMatchesGeometricOptics_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("focal");
    QTest::addColumn<double>("alpha");
    std::vector<std::tuple<std::string, double, double, double>> families;
    for (const ReferenceRow& row : referenceRows("feed")) {
        const auto family = std::make_tuple(row.kind, row.width, row.focal, row.alpha);
        if (std::find(families.begin(), families.end(), family) == families.end())
            families.push_back(family);
    }
    QVERIFY(families.size() >= 10);
    for (const auto& [kind, width, focal, alpha] : families) {
        const QString name = kind == "prime" ? QString("prime %1 cm, f/D %2").arg(width).arg(focal / width)
                                             : QString("offset %1 cm, f %2, α %3°").arg(width).arg(focal).arg(alpha);
        QTest::newRow(qPrintable(name)) << QString::fromStdString(kind) << width << focal << alpha;
    }
}

// Every separation and direction of the family against the reference: the distance within
// 3 %, each component's side the same, the direction close.
void TestDishOptics::feedPlaceMatchesGeometricOptics()
{
    QFETCH(QString, kind);
    QFETCH(double, width);
    QFETCH(double, focal);
    QFETCH(double, alpha);
    double worstDistance = 0, worstDirection = 0;
    int cases = 0;
    for (const ReferenceRow& row : referenceRows("feed")) {
        if (QString::fromStdString(row.kind) != kind || row.width != width || row.focal != focal || row.alpha != alpha)
            continue;
        const optics::Dish dish = referenceDish(row);
        const double expected = std::hypot(row.right, row.up);
        for (const optics::SkyDirection main : kMainDirections) {
            const optics::FeedPlace place
                = optics::feedPlace(dish, main, besideMain(main, row.offAxis, row.positionAngle));
            ++cases;
            const QString where = QString("Δ %1°, position angle %2°: right %3 up %4, reference %5 %6")
                                      .arg(row.offAxis).arg(row.positionAngle)
                                      .arg(place.right).arg(place.up).arg(row.right).arg(row.up);
            QVERIFY2(std::abs(place.offAxisAngle - row.offAxis) < 1e-9, qPrintable(where));
            const double error = place.distance / expected - 1;
            worstDistance = std::max(worstDistance, std::abs(error));
            QVERIFY2(std::abs(error) < kDistanceTolerance, qPrintable(where));
            for (const auto& [component, reference] : {std::pair(place.right, row.right), std::pair(place.up, row.up)})
                if (std::abs(reference) > 0.02 * expected)
                    QVERIFY2((component > 0) == (reference > 0), qPrintable(where));
            const double turn = std::remainder(std::atan2(place.right, place.up) - std::atan2(row.right, row.up),
                                               2 * std::numbers::pi) / kDegree;
            worstDirection = std::max(worstDirection, std::abs(turn));
            QVERIFY2(std::abs(turn) < 1.0, qPrintable(where));
        }
    }
    QCOMPARE(cases, kind == "prime" && width == 150 ? 16 : 128);
    qInfo("%d cases: distance within %.2f %%, direction within %.2f°", cases, 100 * worstDistance, worstDirection);
}

// 北京 with 110.5° and 115.5°, the prime-focus dish 150 cm across and 15 cm deep.
void TestDishOptics::firstWorkedCase()
{
    const guide::Guide guide = stationGuide(110.5, 115.5, 116.46, 39.92);
    const optics::Dish dish = dishOf(optics::primeFocusFromDiameterAndDepth(150, 15));
    QCOMPARE(dish.focalLength, 93.75);
    const optics::FeedPlace place = optics::feedPlace(dish, skyDirection(guide.main), skyDirection(*guide.offset));

    // The true separation, not the window's 5.74°.
    const double separation = static_cast<double>(reference::separation({116.46L, 39.92L}, 110.5L, 115.5L));
    QVERIFY2(std::abs(place.offAxisAngle - separation) < 0.03, qPrintable(QString::number(place.offAxisAngle)));

    const auto& rows = referenceRows("feed");
    const auto worked = std::find_if(rows.begin(), rows.end(), [](const ReferenceRow& row) { return row.width == 150; });
    QVERIFY(worked != rows.end());
    const double reference = std::hypot(worked->right, worked->up) * std::tan(place.offAxisAngle * kDegree)
                             / std::tan(worked->offAxis * kDegree);
    QVERIFY2(std::abs(place.distance / reference - 1) < kDistanceTolerance,
             qPrintable(QString("%1 cm against %2").arg(place.distance).arg(reference)));
    QVERIFY2(place.distance > 10.0 && place.distance < 10.2, qPrintable(QString::number(place.distance)));
    // 115.5° is east of 110.5°: seen from behind a dish facing south-west, to the left
    // of the beam; its feed goes right.
    QVERIFY(place.right > 0);
    qInfo("Δ %.3f°, feed %.2f cm (right %.2f, up %.2f), reference %.2f cm", place.offAxisAngle, place.distance,
          place.right, place.up, reference);
}

void TestDishOptics::directionsAgreeWithTheVectorModel_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("main");
    QTest::addColumn<double>("offset");
    QTest::newRow("北京 110.5 115.5") << 116.46 << 39.92 << 110.5 << 115.5;
    QTest::newRow("北京 115.5 110.5") << 116.46 << 39.92 << 115.5 << 110.5;
    // The offset satellite a little lower, yet its feed goes down: the arc bends upward.
    QTest::newRow("北京 110.5 125") << 116.46 << 39.92 << 110.5 << 125.0;
    QTest::newRow("乌鲁木齐 76.5 87.5") << 87.62 << 43.82 << 76.5 << 87.5;
    QTest::newRow("广州 125 138") << 113.27 << 23.13 << 125.0 << 138.0;
    QTest::newRow("三亚 138 134") << 109.51 << 18.25 << 138.0 << 134.0;
    QTest::newRow("喀什 66 70.5") << 75.99 << 39.47 << 66.0 << 70.5;
    QTest::newRow("哈尔滨 134 146") << 126.63 << 45.75 << 134.0 << 146.0;
}

// Right and up from the guide's bearings and elevations against the vector model's image
// of the offset satellite (WGS84 station, satellites at 42164 km), for both kinds of dish.
void TestDishOptics::directionsAgreeWithTheVectorModel()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, main);
    QFETCH(double, offset);
    const guide::Guide guide = stationGuide(main, offset, longitude, latitude);
    const reference::Station station{longitude, latitude};
    const long double angle = reference::separation(station, main, offset);
    for (const optics::Dish& dish : {dishOf(optics::primeFocusFromDiameterAndDepth(150, 15)),
                                     dishOf(optics::offsetFromFocusToCentre(60, 25, 45))}) {
        const optics::FeedPlace place = optics::feedPlace(dish, skyDirection(guide.main), skyDirection(*guide.offset));
        const reference::FeedOffset model = reference::feedOffset(station, main, offset, dish.focusToCentre);
        const QString where = QString("right %1 up %2, model %3 %4").arg(place.right).arg(place.up)
                                  .arg(double(model.right)).arg(double(model.up));
        QVERIFY2(std::abs(place.offAxisAngle - double(angle)) < 0.03, qPrintable(where));
        const double turn = std::remainder(std::atan2(place.right, place.up)
                                               - std::atan2(double(model.right), double(model.up)),
                                           2 * std::numbers::pi) / kDegree;
        QVERIFY2(std::abs(turn) < 0.1, qPrintable(where));
        for (const auto& [component, reference] : {std::pair(place.right, double(model.right)),
                                                   std::pair(place.up, double(model.up))})
            if (std::abs(reference) > 0.005)
                QVERIFY2((component > 0) == (reference > 0), qPrintable(where));
        // The image at r0 tan Δ, pushed out by the beam deviation factor.
        QVERIFY2(std::abs(place.distance * dish.beamDeviationFactor / double(model.distance) - 1) < 0.01,
                 qPrintable(where));
    }
}

// 北京, main 115.5° (about 43.8° up), an offset dish 60 cm wide with α 25°.
void TestDishOptics::faceTiltOfTheOffsetCase()
{
    const guide::Guide guide = stationGuide(115.5, 110.5, 116.46, 39.92);
    QVERIFY(std::abs(guide.main.elevation - 43.8) < 0.05);
    const optics::Dish sheet = dishOf(optics::offsetFromFocusToCentre(60, 25, 45));
    const optics::Dish measured = dishOf(optics::offsetFromRim(60, 60 / std::cos(25 * kDegree), 5));
    const optics::Dish prime = dishOf(optics::primeFocusFromDiameterAndDepth(150, 15));
    QVERIFY(std::abs(optics::faceTilt(sheet, guide.main.elevation) - 18.8) < 0.05);
    QVERIFY(std::abs(optics::faceTilt(measured, guide.main.elevation) - 18.8) < 0.05);
    QCOMPARE(optics::faceTilt(prime, guide.main.elevation), guide.main.elevation);
    QCOMPARE(optics::defaultFeedWidthCm(sheet), 4.0);
    QCOMPARE(optics::defaultFeedWidthCm(prime), 6.0);
}

void TestDishOptics::focalLengthAloneAssumesTheDiameter()
{
    const optics::Dish assumed = dishOf(optics::primeFocusFromFocalLength(60, std::nullopt));
    QVERIFY(assumed.diameterAssumed);
    QCOMPARE(assumed.width, 150.0);
    const optics::Dish given = dishOf(optics::primeFocusFromFocalLength(60, 150.0));
    QVERIFY(!given.diameterAssumed);
    QCOMPARE(given.beamDeviationFactor, assumed.beamDeviationFactor);
    QCOMPARE(dishOf(optics::primeFocusFromDiameterAndDepth(150, 15)).focalLength, 93.75);
}

void TestDishOptics::sizesPastARealDish_data()
{
    using optics::DishQuantity;
    QTest::addColumn<DishFactory>("make");
    QTest::addColumn<bool>("past");  // false: a real dish
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::addColumn<bool>("focalRatio");
    using namespace optics;
    const int depth = int(DishQuantity::depth), focal = int(DishQuantity::focalLength);
    const int diameter = int(DishQuantity::diameter), width = int(DishQuantity::width);
    const int height = int(DishQuantity::height), r0 = int(DishQuantity::focusToCentre);
    const auto real = [](DishFactory make) {
        return std::tuple{make, false, 0, 0.0, 0.0, false};
    };
    const auto add = [](const char* name, std::tuple<DishFactory, bool, int, double, double, bool> row) {
        const auto& [make, past, quantity, lowest, highest, ratio] = row;
        QTest::newRow(name) << make << past << quantity << lowest << highest << ratio;
    };
    add("150 x 15: f/D 0.625", real([] { return primeFocusFromDiameterAndDepth(150, 15); }));
    // Depth from D/24 (f/D 1.5) to D/3.2 (f/D 0.2), both ends a real dish.
    add("150 x 6.25: f/D 1.5", real([] { return primeFocusFromDiameterAndDepth(150, 6.25); }));
    add("150 x 46.875: f/D 0.2", real([] { return primeFocusFromDiameterAndDepth(150, 46.875); }));
    add("150 x 150", {[] { return primeFocusFromDiameterAndDepth(150, 150); }, true, depth, 6.25, 46.875, true});
    add("150 x 6.2", {[] { return primeFocusFromDiameterAndDepth(150, 6.2); }, true, depth, 6.25, 46.875, true});
    add("diameter 2000", {[] { return primeFocusFromDiameterAndDepth(2000, 200); }, true, diameter, 0.5, 2000, false});
    add("diameter 1e-300", {[] { return primeFocusFromDiameterAndDepth(1e-300, 1e-300); }, true, diameter, 0.5, 2000, false});
    add("depth 0.5", {[] { return primeFocusFromDiameterAndDepth(1, 0.5); }, true, depth, 0.5, 2000, false});
    add("focal 45 alone", real([] { return primeFocusFromFocalLength(45, std::nullopt); }));
    add("focal 1e300 alone", {[] { return primeFocusFromFocalLength(1e300, std::nullopt); }, true, focal, 0.5, 2000, false});
    add("focal 0.4 alone", {[] { return primeFocusFromFocalLength(0.4, std::nullopt); }, true, focal, 0.5, 2000, false});
    add("focal 20 on 150", {[] { return primeFocusFromFocalLength(20, 150.0); }, true, focal, 30, 225, true});
    add("offset 60 x 66.2 x 4.97", real([] { return offsetFromRim(60, 66.2, 4.97); }));
    // f = W³ / (16 d H) from 0.3 W to 1.5 W: d from W² / (24 H) to W² / (4.8 H).
    add("offset 60 x 66.2 x 999999", {[] { return offsetFromRim(60, 66.2, 999999); }, true, depth, 0.5, 2000, false});
    add("offset 60 x 72 x 12", {[] { return offsetFromRim(60, 72, 12); }, true, depth, 2.0833333333333335, 10.416666666666666, true});
    add("offset 1e-14 wide", {[] { return offsetFromRim(1e-14, 1.1e-14, 1e-15); }, true, width, 0.5, 2000, false});
    add("offset 2100 high", {[] { return offsetFromRim(1999, 2100, 100); }, true, height, 0.5, 2000, false});
    add("offset r0 50", real([] { return offsetFromFocusToCentre(60, 25, 50); }));
    add("offset r0 1e-300", {[] { return offsetFromFocusToCentre(60, 25, 1e-300); }, true, r0, 0.5, 2000, false});
    // r0 = f / cos² 25°, f from 18 to 90.
    add("offset r0 120", {[] { return offsetFromFocusToCentre(60, 25, 120); }, true, r0, 18 / std::pow(std::cos(25 * kDegree), 2), 90 / std::pow(std::cos(25 * kDegree), 2), true});
    add("offset f 17.9", {[] { return offsetFromFocalLength(60, 25, 17.9); }, true, focal, 18, 90, true});
    add("offset f 90", real([] { return offsetFromFocalLength(60, 25, 90); }));
}

// Sizes no dish on sale has still make a dish, which says which size is past what
// limit, its numbers finite.
void TestDishOptics::sizesPastARealDish()
{
    QFETCH(DishFactory, make);
    QFETCH(bool, past);
    QFETCH(int, quantity);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    QFETCH(bool, focalRatio);
    const optics::DishOrError made = make();
    const optics::Dish& dish = dishOf(made);
    QCOMPARE(dish.pastLimit.has_value(), past);
    for (const double number : {dish.width, dish.height, dish.focalLength, dish.focusToCentre, dish.beamDeviationFactor})
        QVERIFY(std::isfinite(number));
    if (!past)
        return;
    QCOMPARE(int(dish.pastLimit->quantity), quantity);
    QCOMPARE(dish.pastLimit->lowest, lowest);
    QCOMPARE(dish.pastLimit->highest, highest);
    QCOMPARE(dish.pastLimit->focalRatio, focalRatio);
}

void TestDishOptics::badSizesNameTheirQuantity_data()
{
    QTest::addColumn<DishFactory>("make");
    QTest::addColumn<QString>("quantity");  // optics::quantityKey; empty: accepted
    QTest::addColumn<QString>("says");
    using namespace optics;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("width equal to height") << DishFactory([] { return offsetFromRim(60, 60, 5); }) << "width" << "偏馈天线的宽须小于高";
    QTest::newRow("width above height") << DishFactory([] { return offsetFromRim(66, 60, 5); }) << "width" << "须小于高";
    QTest::newRow("rim too round") << DishFactory([] { return offsetFromRim(60, 60.5, 5); }) << "width" << "偏馈角 7.4°";
    QTest::newRow("rim too long") << DishFactory([] { return offsetFromRim(60, 80, 5); }) << "width" << "不在 10.0° 至 35.0° 之间";
    QTest::newRow("rim width 0") << DishFactory([] { return offsetFromRim(0, 66, 5); }) << "width" << "须为正数";
    QTest::newRow("rim height negative") << DishFactory([] { return offsetFromRim(60, -66, 5); }) << "height" << "须为正数";
    QTest::newRow("rim depth negative") << DishFactory([] { return offsetFromRim(60, 66, -1); }) << "depth" << "天线深度";
    QTest::newRow("rim depth infinite") << DishFactory([=] { return offsetFromRim(60, 66, infinity); }) << "depth" << "须为正数";
    QTest::newRow("angle 9.9") << DishFactory([] { return offsetFromFocusToCentre(60, 9.9, 45); }) << "offset-angle" << "偏馈角须在 10.0° 至 35.0° 之间";
    QTest::newRow("angle 35.1") << DishFactory([] { return offsetFromFocalLength(60, 35.1, 30); }) << "offset-angle" << "须在";
    QTest::newRow("angle not a number") << DishFactory([=] { return offsetFromFocalLength(60, nan, 30); }) << "offset-angle" << "须在";
    QTest::newRow("angle 10 accepted") << DishFactory([] { return offsetFromFocusToCentre(60, 10, 45); }) << "" << "";
    QTest::newRow("angle 35 accepted") << DishFactory([] { return offsetFromFocalLength(60, 35, 30); }) << "" << "";
    QTest::newRow("sheet width negative") << DishFactory([] { return offsetFromFocalLength(-60, 25, 36); }) << "width" << "偏馈天线的宽";
    QTest::newRow("focus-to-centre 0") << DishFactory([] { return offsetFromFocusToCentre(60, 25, 0); }) << "focus-to-centre" << "焦点到盘心的距离";
    QTest::newRow("parent focal not a number") << DishFactory([=] { return offsetFromFocalLength(60, 25, nan); }) << "focal" << "天线焦距";
    QTest::newRow("prime depth 0") << DishFactory([] { return primeFocusFromDiameterAndDepth(150, 0); }) << "depth" << "天线深度须为正数";
    QTest::newRow("prime diameter 0") << DishFactory([] { return primeFocusFromDiameterAndDepth(0, 15); }) << "diameter" << "天线口径";
    QTest::newRow("prime focal 0") << DishFactory([] { return primeFocusFromFocalLength(0, std::nullopt); }) << "focal" << "天线焦距";
    QTest::newRow("prime focal, diameter negative") << DishFactory([] { return primeFocusFromFocalLength(90, -1.0); }) << "diameter" << "天线口径";
}

void TestDishOptics::badSizesNameTheirQuantity()
{
    QFETCH(DishFactory, make);
    QFETCH(QString, quantity);
    QFETCH(QString, says);
    const optics::DishOrError result = make();
    const auto* error = std::get_if<optics::DishError>(&result);
    if (quantity.isEmpty()) {
        QVERIFY2(error == nullptr, error ? error->chinese.c_str() : "");
        return;
    }
    QVERIFY(error != nullptr);
    QCOMPARE(QString(optics::quantityKey(error->quantity)), quantity);
    // The quantities named, not how a host asks for them.
    const QString chinese = QString::fromStdString(error->chinese);
    QVERIFY2(chinese.contains(says) && !chinese.contains("--"), qPrintable(chinese));
    QVERIFY(!QString::fromStdString(error->english).contains("--"));
}

void TestDishOptics::gainLossAgreesWithGeometricOptics_data()
{
    QTest::addColumn<int>("row");
    const auto& rows = referenceRows("loss");
    QVERIFY(rows.size() >= 40);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ReferenceRow& r = rows[i];
        QTest::addRow("%s %g/%g α %g, Δ %g° at %g°, %g GHz", r.kind.c_str(), r.width, r.focal, r.alpha, r.offAxis,
                      r.positionAngle, r.gigahertz)
            << int(i);
    }
}

// The estimate (parabolic taper on a pedestal, feed at the formula's place) against the
// reference's loss at its best point (its own feed pattern): close, and on the same side
// of the 3 dB caution unless near it.
void TestDishOptics::gainLossAgreesWithGeometricOptics()
{
    QFETCH(int, row);
    const ReferenceRow& r = referenceRows("loss")[std::size_t(row)];
    const optics::Dish dish = referenceDish(r);
    const optics::SkyDirection main = kMainDirections[0];
    const optics::FeedPlace place = optics::feedPlace(dish, main, besideMain(main, r.offAxis, r.positionAngle));
    const double loss = optics::gainLossDb(dish, place, r.gigahertz);
    const QString what = QString("%1 dB against %2").arg(loss).arg(r.lossDb);
    QVERIFY2(std::abs(loss - r.lossDb) < 0.1 * r.lossDb + 0.01, qPrintable(what));
    if (std::abs(r.lossDb - optics::kGainLossCautionDb) > 0.5)
        QCOMPARE(loss > optics::kGainLossCautionDb, r.lossDb > optics::kGainLossCautionDb);
}

QTEST_APPLESS_MAIN(TestDishOptics)
#include "test_dish_optics.moc"
