#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "magnetic/world_magnetic_model.h"

namespace {

// Declinations computed by the npm package magvar (tools/wmm/generate.js).
struct ReferencePoint {
    QString place;
    double latitude;
    double longitude;
    double height;
    QString when;
    double decimalYear;
    double declination;
    double unrounded;
};

QList<ReferencePoint> readReferencePoints(QString& problem)
{
    QFile file(QStringLiteral(WMM_REFERENCE_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        problem = file.errorString();
        return {};
    }
    QList<ReferencePoint> points;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith('#'))
            continue;
        const QStringList f = line.split(' ');
        bool ok[7] = {};
        ReferencePoint p{f.value(0), f.value(1).toDouble(&ok[0]), f.value(2).toDouble(&ok[1]),
                         f.value(3).toDouble(&ok[2]), f.value(4), f.value(5).toDouble(&ok[3]),
                         f.value(6).toDouble(&ok[4]), f.value(7).toDouble(&ok[5])};
        ok[6] = f.size() == 8;
        if (std::find(std::begin(ok), std::end(ok), false) != std::end(ok)) {
            problem = "unreadable line: " + line;
            return {};
        }
        points.append(p);
    }
    return points;
}

// Difference of two angles in degrees, in [-180, 180].
double angleDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

}  // namespace

Q_DECLARE_METATYPE(ReferencePoint)

class MagneticModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void referencePoints_data();
    void referencePoints();
    void publishedTestValues_data();
    void publishedTestValues();
    void decimalYearOfDates_data();
    void decimalYearOfDates();
    void validityPeriod_data();
    void validityPeriod();

private:
    QList<ReferencePoint> points;
};

void MagneticModelTest::initTestCase()
{
    QString problem;
    points = readReferencePoints(problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(points.size() >= 20, qPrintable(QString::number(points.size())));
}

void MagneticModelTest::referencePoints_data()
{
    QTest::addColumn<ReferencePoint>("point");
    for (const ReferencePoint& p : points)
        QTest::newRow(qPrintable(p.place + " " + p.when)) << p;
}

void MagneticModelTest::referencePoints()
{
    QFETCH(ReferencePoint, point);
    // A date was given to magvar as that day at 00:00 UTC.
    double year = point.decimalYear;
    const QDate date = QDate::fromString(point.when, Qt::ISODate);
    if (date.isValid()) {
        year = magnetic::decimalYear(date.year(), unsigned(date.month()), unsigned(date.day()));
        QCOMPARE(year, point.decimalYear);
    }
    const double declination =
        magnetic::declination(point.latitude, point.longitude, point.height, year);
    const QString detail = QString("%1 against %2 (%3)")
                               .arg(declination, 0, 'f', 9)
                               .arg(point.declination)
                               .arg(point.unrounded, 0, 'f', 9);
    QVERIFY2(std::abs(angleDifference(declination, point.declination)) <= 0.01, qPrintable(detail));
    // The same model evaluated two ways agrees far below anything a compass shows; a day's
    // secular variation (about 0.0003 degrees) or a coefficient's last digit shows up here.
    QVERIFY2(std::abs(angleDifference(declination, point.unrounded)) <= 1e-6, qPrintable(detail));
}

void MagneticModelTest::publishedTestValues_data()
{
    // NOAA/NCEI's WMM2025_TEST_VALUES.txt: decimal year, height (km), latitude, longitude and
    // the declination, rounded to 0.01 degree.
    QTest::addColumn<double>("year");
    QTest::addColumn<double>("heightKm");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("declination");
    const double rows[][5] = {
        {2025.0, 0, 80, 0, 1.28},      {2025.0, 0, 0, 120, -0.16},     {2025.0, 0, -80, 240, 68.78},
        {2025.0, 100, 80, 0, 0.85},    {2025.0, 100, 0, 120, -0.15},   {2025.0, 100, -80, 240, 68.21},
        {2027.5, 0, 80, 0, 2.59},      {2027.5, 0, 0, 120, -0.24},     {2027.5, 0, -80, 240, 68.49},
        {2027.5, 100, 80, 0, 2.16},    {2027.5, 100, 0, 120, -0.23},   {2027.5, 100, -80, 240, 67.93},
    };
    for (const auto& r : rows)
        QTest::addRow("%.1f %gkm %g,%g", r[0], r[1], r[2], r[3]) << r[0] << r[1] << r[2] << r[3] << r[4];
}

void MagneticModelTest::publishedTestValues()
{
    QFETCH(double, year);
    QFETCH(double, heightKm);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, declination);
    const double computed = magnetic::declination(latitude, longitude, heightKm * 1000, year);
    QVERIFY2(std::abs(angleDifference(computed, declination)) <= 0.005 + 1e-9,
             qPrintable(QString::number(computed, 'f', 6)));
}

void MagneticModelTest::decimalYearOfDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<unsigned>("month");
    QTest::addColumn<unsigned>("day");
    QTest::addColumn<double>("expected");
    QTest::newRow("1 January") << 2025 << 1u << 1u << 2025.0;
    QTest::newRow("31 December") << 2025 << 12u << 31u << 2025 + 364.0 / 365;
    QTest::newRow("leap day") << 2028 << 2u << 29u << 2028 + 59.0 / 366;
    QTest::newRow("1 March, leap year") << 2028 << 3u << 1u << 2028 + 60.0 / 366;
    QTest::newRow("31 December, leap year") << 2028 << 12u << 31u << 2028 + 365.0 / 366;
    QTest::newRow("1 March 2100, no leap year") << 2100 << 3u << 1u << 2100 + 59.0 / 365;
    QTest::newRow("31 December 2000, leap year") << 2000 << 12u << 31u << 2000 + 365.0 / 366;
}

void MagneticModelTest::decimalYearOfDates()
{
    QFETCH(int, year);
    QFETCH(unsigned, month);
    QFETCH(unsigned, day);
    QFETCH(double, expected);
    QCOMPARE(magnetic::decimalYear(year, month, day), expected);
}

void MagneticModelTest::validityPeriod_data()
{
    QTest::addColumn<double>("year");
    QTest::addColumn<bool>("valid");
    QTest::newRow("first day") << 2025.0 << true;
    QTest::newRow("middle") << 2027.5 << true;
    QTest::newRow("last instant") << std::nextafter(2030.0, 0.0) << true;
    QTest::newRow("31 December 2029") << 2029 + 364.0 / 365 << true;
    QTest::newRow("just before") << std::nextafter(2025.0, 0.0) << false;
    QTest::newRow("1 January 2030 is outside") << 2030.0 << false;
    QTest::newRow("just after") << std::nextafter(2030.0, 3000.0) << false;
    QTest::newRow("a year before") << 2024.0 << false;
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << false;
}

void MagneticModelTest::validityPeriod()
{
    QFETCH(double, year);
    QFETCH(bool, valid);
    QCOMPARE(magnetic::isWithinValidity(year), valid);
}

QTEST_APPLESS_MAIN(MagneticModelTest)
#include "test_magnetic_model.moc"
