// The sun library against an ephemeris independent of ERFA (astronomy-engine, through
// tools/sun/generate.js into tests/data/sun_reference.txt), against the published 2013
// forecast, and the shadow's direction against the reference vector model.

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

#include "geometry/angles.h"
#include "reference/vector_model.h"
#include "sun/leap_seconds.h"
#include "sun/solar_position.h"
#include "sun/sun_aiming.h"
#include "sun/sun_outage.h"
#include "sun/sun_section.h"
#include "sun/sun_text.h"

namespace {

struct PositionRow {
    QString place;
    sun::Station station;
    sun::CalendarDate date;
    double minutes = 0, azimuth = 0, elevation = 0;
};

struct ReferenceDay {
    sun::CalendarDate date;
    bool in = false;
    double start = 0, peak = 0, end = 0, minSeparation = 0;
};

struct OutageCase {
    QString place;
    sun::Station station;
    double satelliteLongitude = 0, ghz = 0, diameterCm = 0;
    int year = 0;
    sun::Season season = sun::Season::Spring;
    double bearing = 0, elevation = 0, threshold = 0;
    QList<ReferenceDay> days;
};

struct AimingCase {
    QString place;
    sun::Station station;
    double satelliteLongitude = 0;
    sun::CalendarDate date;
    double bearing = 0, elevation = 0;
    QList<std::pair<double, double>> times;  // minutes, Sun's elevation
};

struct Reference {
    QList<PositionRow> positions;
    QList<OutageCase> outages;
    QList<AimingCase> aimings;
};

sun::CalendarDate parseDate(const QString& text)
{
    const QStringList parts = text.split('-');
    return {parts.value(0).toInt(), parts.value(1).toUInt(), parts.value(2).toUInt()};
}

const Reference& referenceData()
{
    static const Reference loaded = [] {
        Reference r;
        QFile file(QStringLiteral(SUN_REFERENCE_FILE));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot open %s", SUN_REFERENCE_FILE);
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(' ', Qt::SkipEmptyParts);
            if (f.isEmpty() || f[0].startsWith('#'))
                continue;
            if (f[0] == "position") {
                r.positions.append({f[1], {f[2].toDouble(), f[3].toDouble()}, parseDate(f[4]), f[5].toDouble(),
                                    f[6].toDouble(), f[7].toDouble()});
            } else if (f[0] == "outage") {
                r.outages.append({f[1], {f[2].toDouble(), f[3].toDouble()}, f[4].toDouble(), f[5].toDouble(),
                                  f[6].toDouble(), f[7].toInt(),
                                  f[8] == "spring" ? sun::Season::Spring : sun::Season::Autumn, f[9].toDouble(),
                                  f[10].toDouble(), f[11].toDouble(), {}});
            } else if (f[0] == "day") {
                r.outages.last().days.append({parseDate(f[1]), f[2] == "in", f[3].toDouble(), f[4].toDouble(),
                                              f[5].toDouble(), f[6].toDouble()});
            } else if (f[0] == "aiming") {
                r.aimings.append({f[1], {f[2].toDouble(), f[3].toDouble()}, f[4].toDouble(), parseDate(f[5]),
                                  f[6].toDouble(), f[7].toDouble(), {}});
            } else if (f[0] == "time") {
                r.aimings.last().times.append({f[1].toDouble(), f[2].toDouble()});
            }
        }
        return r;
    }();
    return loaded;
}

QString dateQText(const sun::CalendarDate& date) { return QString::fromStdString(sun::isoDateText(date)); }

// The published forecast's satellites, 2013 (亚太7号 76.5 is not among them).
constexpr double kForecastSatellites[] = {92.2, 105.5, 115.5, 125, 134, 138};

}  // namespace

Q_DECLARE_METATYPE(sun::CalendarDate)

class TestSun : public QObject {
    Q_OBJECT

private slots:
    void referenceFileIsComplete();
    void positionsAgreeWithTheIndependentEphemeris();
    void trackerAgreesWithEraAtco13_data();
    void trackerAgreesWithEraAtco13();
    void dubiousYearsAreWarningsNotFailures();
    void satelliteDirectionIsTheGuides();
    void equatorDirectionAgreesWithTheReferenceModel_data();
    void equatorDirectionAgreesWithTheReferenceModel();
    void overheadOutagesPeakWithTheSunAtTheZenith();
    void outageSeasonsAgreeWithTheIndependentSearch_data();
    void outageSeasonsAgreeWithTheIndependentSearch();
    void outagesNearMidnightMatchABruteForceScan_data();
    void outagesNearMidnightMatchABruteForceScan();
    void aBeamReachingTheSolsticeMatchesABruteForceScan();
    void beamwidthAndThreshold();
    void crossingsLieOnTheThreshold_data();
    void crossingsLieOnTheThreshold();
    void aimingTimesAgreeWithTheIndependentSearch_data();
    void aimingTimesAgreeWithTheIndependentSearch();
    void aimingFindsTwoCrossingsWithinOneStep();
    void aimingNearTheTurnMatchesAFineScan_data();
    void aimingNearTheTurnMatchesAFineScan();
    void shadowPointsAwayFromTheSatellite();
    void publishedForecastGuangzhou2013();
    void publishedForecastLuan2013();
    void sectionFindsTheNextOutage();
    void sectionWordsTheAnswer();
    void leapSecondRule_data();
    void leapSecondRule();
    void sectionCautionsOnlyNearAMinute_data();
    void sectionCautionsOnlyNearAMinute();
    void textRules_data();
    void textRules();
};

void TestSun::referenceFileIsComplete()
{
    QVERIFY(referenceData().positions.size() > 400);
    QCOMPARE(referenceData().outages.size(), 9);
    QCOMPARE(referenceData().aimings.size(), 8);
}

void TestSun::positionsAgreeWithTheIndependentEphemeris()
{
    double worst = 0;
    QString worstRow;
    for (const PositionRow& row : referenceData().positions) {
        sun::SunTracker tracker(row.station);
        const sun::SolarPosition position = tracker.at(sun::beijingInstant(row.date, row.minutes));
        const double off = sun::separation(position.azimuth, position.elevation, row.azimuth, row.elevation);
        if (off > worst) {
            worst = off;
            worstRow = row.place + ' ' + dateQText(row.date) + ' ' + QString::number(row.minutes);
        }
    }
    qInfo("largest difference from astronomy-engine: %.5f° (%s)", worst, qPrintable(worstRow));
    QVERIFY2(worst < 0.01, qPrintable(QString::number(worst) + "° at " + worstRow));
}

void TestSun::trackerAgreesWithEraAtco13_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("year");
    // Minutes spread over a day and over the next: the CIO cache is reused across them.
    QTest::newRow("北京 2026") << 116.46 << 39.92 << 2026;
    QTest::newRow("悉尼 1901") << 151.21 << -33.87 << 1901;
    QTest::newRow("漠河 2099") << 122.54 << 52.97 << 2099;
    QTest::newRow("leap second day 2016") << 87.62 << 43.79 << 2016;
}

void TestSun::trackerAgreesWithEraAtco13()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(int, year);
    const sun::Station station{longitude, latitude};
    sun::SunTracker tracker(station);
    const sun::CalendarDate date{year, 12, 31};
    double worst = 0;
    for (double minutes = 0; minutes < 2 * 1440; minutes += 97.3) {
        const sun::UtcInstant instant = sun::beijingInstant(date, minutes);
        const sun::SolarPosition cached = tracker.at(instant);
        const sun::SolarPosition direct = sun::solarPositionDirect(station, instant);
        worst = std::max(worst, sun::separation(cached.azimuth, cached.elevation, direct.azimuth, direct.elevation));
        QCOMPARE(cached.dubiousYear, direct.dubiousYear);
    }
    QVERIFY2(worst < 1e-5, qPrintable(QString::number(worst)));
}

void TestSun::dubiousYearsAreWarningsNotFailures()
{
    const sun::Station beijing{116.46, 39.92};
    QVERIFY(!sun::solarPositionDirect(beijing, sun::beijingInstant({2013, 3, 10}, 720)).dubiousYear);
    // Before UTC began, and past ERFA's leap-second table: answered, and flagged.
    QVERIFY(sun::solarPositionDirect(beijing, sun::beijingInstant({1950, 3, 10}, 720)).dubiousYear);
    QVERIFY(sun::solarPositionDirect(beijing, sun::beijingInstant({2100, 3, 10}, 720)).dubiousYear);
    const sun::OutageSeason season = sun::outageSeason(beijing, sun::satelliteDirection(115.5, beijing),
                                                       sun::outageThreshold(sun::kKuBandGhz, 60), 2100,
                                                       sun::Season::Spring);
    QVERIFY(season.dubiousYear);
    QVERIFY(!season.days.empty());
    // The leap-second rule's last year is the linked ERFA's (which flags 31 December too:
    // it looks at the next day for a leap second at the day's end).
    QVERIFY(!sun::solarPositionDirect(beijing, sun::beijingInstant({2026, 12, 30}, 720)).dubiousYear);
    QVERIFY(sun::solarPositionDirect(beijing, sun::beijingInstant({2027, 1, 1}, 720)).dubiousYear);
    QCOMPARE(sun::kLeapSecondTableEnd, 2026);
}

void TestSun::satelliteDirectionIsTheGuides()
{
    for (const OutageCase& c : referenceData().outages) {
        const sun::SatelliteDirection direction = sun::satelliteDirection(c.satelliteLongitude, c.station);
        QVERIFY2(std::abs(direction.trueBearing - c.bearing) < 1e-8, qPrintable(c.place));
        QVERIFY2(std::abs(direction.elevation - c.elevation) < 1e-8, qPrintable(c.place));
    }
}

void TestSun::equatorDirectionAgreesWithTheReferenceModel_data()
{
    QTest::addColumn<double>("station");
    QTest::addColumn<double>("satellite");
    QTest::newRow("under the satellite") << 110.5 << 110.5;
    QTest::newRow("east") << 100.0 << 134.0;
    QTest::newRow("west") << 134.0 << 100.0;
    QTest::newRow("east across 0°") << 350.0 << 10.0;
    QTest::newRow("west across 0°") << -170.0 << 170.0;
    QTest::newRow("low in the east") << 40.0 << 115.0;
    QTest::newRow("below the horizon") << 0.0 << 134.0;
    QTest::newRow("the far side") << 116.46 << 296.46;
}

void TestSun::equatorDirectionAgreesWithTheReferenceModel()
{
    QFETCH(double, station);
    QFETCH(double, satellite);
    const std::optional<sun::EquatorDirection> direction = sun::equatorDirection(satellite, {station, 0});
    QVERIFY(direction);
    const reference::Look look = reference::look({station, 0}, satellite);
    // The window's spherical model: within 0.04° of the ellipsoid's elevation.
    QVERIFY2(std::abs(direction->direction.elevation - double(look.elevation)) < 0.04,
             qPrintable(QString::number(direction->direction.elevation) + " " + QString::number(double(look.elevation))));
    QCOMPARE(direction->overhead, std::abs(double(look.elevation) - 90) < 1e-9);
    // In the equatorial plane: due east or due west, wherever a bearing exists.
    if (std::abs(double(look.elevation)) < 89.9)
        QVERIFY2(std::abs(direction->direction.trueBearing - double(look.bearing)) < 1e-9,
                 qPrintable(QString::number(double(look.bearing))));
    // Off the equator the guide answers.
    QVERIFY(!sun::equatorDirection(satellite, {station, 0.01}));
    QVERIFY(!sun::equatorDirection(satellite, {station, -1e-9}));
}

void TestSun::overheadOutagesPeakWithTheSunAtTheZenith()
{
    // Straight overhead the satellite has no bearing; each day's smallest separation is
    // then the Sun's distance from the zenith at the peak, whatever bearing is given.
    const sun::Station station{110.5, 0};
    const std::optional<sun::EquatorDirection> overhead = sun::equatorDirection(110.5, station);
    QVERIFY(overhead && overhead->overhead);
    const double threshold = sun::outageThreshold(sun::kKuBandGhz, 60);
    sun::SunTracker tracker(station);
    for (const sun::Season season : {sun::Season::Spring, sun::Season::Autumn}) {
        const sun::OutageSeason found = sun::outageSeason(station, overhead->direction, threshold, 2026, season);
        QVERIFY(found.days.size() >= 6 && found.days.size() <= 12);
        for (const sun::OutageDay& day : found.days) {
            const sun::SolarPosition position = tracker.at(sun::beijingInstant(day.date, day.peak));
            QVERIFY2(std::abs((90 - position.elevation) - day.minSeparation) < 1e-6, qPrintable(dateQText(day.date)));
        }
        sun::SatelliteDirection turned = overhead->direction;
        turned.trueBearing = 123;
        const sun::OutageSeason again = sun::outageSeason(station, turned, threshold, 2026, season);
        QCOMPARE(again.days.size(), found.days.size());
    }
}

void TestSun::outageSeasonsAgreeWithTheIndependentSearch_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < referenceData().outages.size(); ++i) {
        const OutageCase& c = referenceData().outages[i];
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 %4").arg(c.place).arg(c.satelliteLongitude).arg(c.year).arg(
                          c.season == sun::Season::Spring ? "spring" : "autumn")))
            << i;
    }
}

void TestSun::outageSeasonsAgreeWithTheIndependentSearch()
{
    QFETCH(int, index);
    const OutageCase& c = referenceData().outages[index];
    const double threshold = sun::outageThreshold(c.ghz, c.diameterCm);
    QVERIFY(std::abs(threshold - c.threshold) < 1e-9);
    const sun::OutageSeason season
        = sun::outageSeason(c.station, sun::satelliteDirection(c.satelliteLongitude, c.station), threshold, c.year,
                            c.season);
    QVERIFY(!season.days.empty());

    std::map<sun::CalendarDate, const sun::OutageDay*> ours;
    for (const sun::OutageDay& day : season.days)
        ours[day.date] = &day;
    std::map<sun::CalendarDate, const ReferenceDay*> theirs;
    for (const ReferenceDay& day : c.days)
        theirs[day.date] = &day;

    double worstMinutes = 0, worstSeparation = 0;
    for (const ReferenceDay& day : c.days) {
        const auto found = ours.find(day.date);
        if (!day.in) {
            // Not an outage day there: none here either, unless within 0.02° of θ.
            QVERIFY2(found == ours.end() || day.minSeparation - threshold < 0.02, qPrintable(dateQText(day.date)));
            continue;
        }
        if (found == ours.end()) {
            QVERIFY2(threshold - day.minSeparation < 0.02, qPrintable(dateQText(day.date) + " missing"));
            continue;
        }
        const sun::OutageDay& mine = *found->second;
        worstMinutes = std::max({worstMinutes, std::abs(mine.start - day.start), std::abs(mine.peak - day.peak),
                                 std::abs(mine.end - day.end)});
        worstSeparation = std::max(worstSeparation, std::abs(mine.minSeparation - day.minSeparation));
    }
    // The reference lists every day whose separation comes within θ + 0.1°: each of ours is
    // among them.
    for (const sun::OutageDay& day : season.days)
        QVERIFY2(theirs.count(day.date) == 1, qPrintable(dateQText(day.date)));
    qInfo("%d days; start/peak/end within %.3f min, minimum separation within %.5f°", int(season.days.size()),
          worstMinutes, worstSeparation);
    QVERIFY(worstMinutes < 1.0);
    QVERIFY(worstSeparation < 0.01);
    // Listed in date order, each peak inside its day and start < peak < end.
    for (std::size_t i = 0; i < season.days.size(); ++i) {
        const sun::OutageDay& day = season.days[i];
        QVERIFY(day.start < day.peak && day.peak < day.end);
        QVERIFY(day.peak >= 0 && day.peak < 1440);
        if (i > 0)
            QVERIFY(season.days[i - 1].date < day.date);
    }
}

void TestSun::outagesNearMidnightMatchABruteForceScan_data()
{
    // Stations far west see the satellite's outage around midnight 北京时间.
    QTest::addColumn<double>("stationLongitude");
    QTest::addColumn<double>("stationLatitude");
    QTest::addColumn<double>("satelliteLongitude");
    QTest::addColumn<int>("season");
    QTest::newRow("-60 10, -58.0 spring") << -60.0 << 10.0 << -58.0 << int(sun::Season::Spring);
    QTest::newRow("-60 10, -57.8 spring") << -60.0 << 10.0 << -57.8 << int(sun::Season::Spring);
    QTest::newRow("-64 12, -61.0 autumn") << -64.0 << 12.0 << -61.0 << int(sun::Season::Autumn);
}

void TestSun::outagesNearMidnightMatchABruteForceScan()
{
    QFETCH(double, stationLongitude);
    QFETCH(double, stationLatitude);
    QFETCH(double, satelliteLongitude);
    QFETCH(int, season);
    const sun::Station station{stationLongitude, stationLatitude};
    const sun::SatelliteDirection satellite = sun::satelliteDirection(satelliteLongitude, station);
    const double threshold = sun::outageThreshold(sun::kKuBandGhz, 60);
    const sun::Season which = sun::Season(season);
    const sun::OutageSeason found = sun::outageSeason(station, satellite, threshold, 2026, which);

    // Every local minimum on a minute grid over three weeks about the equinox, refined on a
    // grid of 0.01 minute, kept when below θ and dated by its own 北京时间 day.
    sun::SunTracker tracker(station);
    const sun::CalendarDate scanStart{2026, which == sun::Season::Spring ? 3u : 9u,
                                      which == sun::Season::Spring ? 6u : 16u};
    const int scanDays = 22;
    const auto separationAt = [&](double minutes) {
        const sun::SolarPosition position = tracker.at(sun::beijingInstant(scanStart, minutes));
        return sun::separation(position.azimuth, position.elevation, satellite.trueBearing, satellite.elevation);
    };
    struct Peak {
        sun::CalendarDate date;
        double minutes, separation;
    };
    QList<Peak> peaks;
    double before = separationAt(-1), here = separationAt(0);
    for (int minute = 0; minute < scanDays * 1440; ++minute) {
        const double after = separationAt(minute + 1);
        if (here <= before && here < after) {
            double best = here, bestMinutes = minute;
            for (double fine = minute - 1; fine <= minute + 1; fine += 0.01) {
                if (const double value = separationAt(fine); value < best) {
                    best = value;
                    bestMinutes = fine;
                }
            }
            const double day = std::floor(bestMinutes / 1440);
            if (best < threshold)
                peaks.append({sun::addDays(scanStart, int(day)), bestMinutes - day * 1440, best});
        }
        before = here;
        here = after;
    }
    QVERIFY(peaks.size() >= 7);
    QVERIFY2(std::size_t(peaks.size()) == found.days.size(),
             qPrintable(QStringLiteral("scan %1, library %2").arg(peaks.size()).arg(found.days.size())));
    for (int i = 0; i < peaks.size(); ++i) {
        const sun::OutageDay& day = found.days[std::size_t(i)];
        const QString where = dateQText(peaks[i].date);
        // Dated by the peak: the grid's minimum may lie across midnight from the true one.
        const bool sameDate = day.date == peaks[i].date;
        const bool acrossMidnight = (day.peak > 1439.98 && sun::addDays(day.date, 1) == peaks[i].date)
            || (day.peak < 0.02 && sun::addDays(peaks[i].date, 1) == day.date);
        QVERIFY2(sameDate || acrossMidnight, qPrintable(where + " dated " + dateQText(day.date)));
        const double apart = std::remainder(day.peak - peaks[i].minutes, 1440.0);
        QVERIFY2(std::abs(apart) < 0.02, qPrintable(where));
        // The Sun moves 0.0025° in 0.01 minute.
        QVERIFY2(day.minSeparation <= peaks[i].separation + 1e-9, qPrintable(where));
        QVERIFY2(peaks[i].separation - day.minSeparation < 0.002, qPrintable(where));
        QVERIFY2(day.start < day.peak && day.peak < day.end && day.end - day.start < 20, qPrintable(where));
        QVERIFY2(std::abs(sun::separation(tracker.at(sun::beijingInstant(day.date, day.start)).azimuth,
                                          tracker.at(sun::beijingInstant(day.date, day.start)).elevation,
                                          satellite.trueBearing, satellite.elevation)
                          - threshold)
                     < 0.001,
                 qPrintable(where));
    }
    // The daily window is a few minutes around midnight, not the whole day.
    const std::optional<sun::OutageWindow> window = sun::outageWindow(found);
    QVERIFY(window && window->latestEnd - window->earliestStart < 30);
}

void TestSun::aBeamReachingTheSolsticeMatchesABruteForceScan()
{
    // θ = 16.95° from 北京 for 中星6B号 (declination -6.27°): in December the Sun's declination
    // comes within θ of the satellite's until mid-month, moves beyond it about the
    // solstice and comes back within it at the year's end.
    const sun::Station beijing{116.46, 39.92};
    const sun::SatelliteDirection satellite = sun::satelliteDirection(115.5, beijing);
    const double threshold = 16.95;
    const sun::OutageSeason season = sun::outageSeason(beijing, satellite, threshold, 2026, sun::Season::Autumn);
    std::map<sun::CalendarDate, double> ours;
    for (const sun::OutageDay& day : season.days)
        ours[day.date] = day.minSeparation;
    sun::SunTracker tracker(beijing);
    QStringList in;
    for (unsigned date = 1; date <= 31; ++date) {
        const sun::CalendarDate day{2026, 12, date};
        const auto separationAt = [&](double minutes) {
            const sun::SolarPosition position = tracker.at(sun::beijingInstant(day, minutes));
            return sun::separation(position.azimuth, position.elevation, satellite.trueBearing, satellite.elevation);
        };
        double best = 180, bestMinutes = 0;
        for (double minutes = 0; minutes < 1440; minutes += 4)
            if (const double value = separationAt(minutes); value < best)
                best = value, bestMinutes = minutes;
        for (double minutes = bestMinutes - 4; minutes <= bestMinutes + 4; minutes += 0.01)
            best = std::min(best, separationAt(minutes));
        if (best < threshold)
            in.append(QString::number(date));
        QCOMPARE(ours.count(day) == 1, best < threshold);
    }
    QCOMPARE(in.join(' '), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 30 31"));
}

void TestSun::beamwidthAndThreshold()
{
    // 70 λ / D: λ = c / 11.95 GHz = 2.5087 cm, over 60 cm.
    QVERIFY(std::abs(sun::halfPowerBeamwidth(11.95, 60) - 2.92688) < 1e-4);
    QVERIFY(std::abs(sun::halfPowerBeamwidth(3.95, 180) - 2.95158) < 1e-4);
    QVERIFY(std::abs(sun::outageThreshold(11.95, 60) - (2.92688 / 2 + 0.26656)) < 1e-4);
    // A bigger dish or a higher frequency: a narrower beam, a shorter outage.
    QVERIFY(sun::outageThreshold(11.95, 120) < sun::outageThreshold(11.95, 60));
    QVERIFY(sun::outageThreshold(11.95, 60) < sun::outageThreshold(3.95, 60));
}

void TestSun::crossingsLieOnTheThreshold_data()
{
    QTest::addColumn<double>("threshold");
    QTest::newRow("Ku, 60 cm") << sun::outageThreshold(sun::kKuBandGhz, 60);
    QTest::newRow("C, 45 cm") << sun::outageThreshold(sun::kCBandGhz, 45);
    // A beam of almost 180°: the Sun stays inside for most of the day.
    QTest::newRow("60°") << 60.0;
}

void TestSun::crossingsLieOnTheThreshold()
{
    QFETCH(double, threshold);
    const sun::Station beijing{116.46, 39.92};
    const sun::SatelliteDirection satellite = sun::satelliteDirection(115.5, beijing);
    const sun::OutageSeason season = sun::outageSeason(beijing, satellite, threshold, 2026, sun::Season::Autumn);
    QVERIFY(!season.days.empty());
    sun::SunTracker tracker(beijing);
    const auto separationAt = [&](const sun::CalendarDate& date, double minutes) {
        const sun::SolarPosition position = tracker.at(sun::beijingInstant(date, minutes));
        return sun::separation(position.azimuth, position.elevation, satellite.trueBearing, satellite.elevation);
    };
    for (const sun::OutageDay& day : season.days) {
        QVERIFY2(std::abs(separationAt(day.date, day.start) - threshold) < 0.001, qPrintable(dateQText(day.date)));
        QVERIFY2(std::abs(separationAt(day.date, day.end) - threshold) < 0.001, qPrintable(dateQText(day.date)));
        QVERIFY(std::abs(separationAt(day.date, day.peak) - day.minSeparation) < 1e-9);
    }
}

void TestSun::aimingTimesAgreeWithTheIndependentSearch_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < referenceData().aimings.size(); ++i) {
        const AimingCase& c = referenceData().aimings[i];
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 (%4)")
                                     .arg(c.place)
                                     .arg(c.satelliteLongitude)
                                     .arg(dateQText(c.date))
                                     .arg(c.times.size())))
            << i;
    }
}

void TestSun::aimingTimesAgreeWithTheIndependentSearch()
{
    QFETCH(int, index);
    const AimingCase& c = referenceData().aimings[index];
    const sun::SatelliteDirection direction = sun::satelliteDirection(c.satelliteLongitude, c.station);
    QVERIFY(std::abs(direction.trueBearing - c.bearing) < 1e-8);
    const sun::AimingDay day = sun::aimingTimes(c.station, direction, c.date);
    QCOMPARE(int(day.times.size()), int(c.times.size()));
    for (int i = 0; i < c.times.size(); ++i) {
        QVERIFY2(std::abs(day.times[i].minutes - c.times[i].first) < 1.0,
                 qPrintable(QString::number(day.times[i].minutes) + " against " + QString::number(c.times[i].first)));
        QVERIFY(std::abs(day.times[i].sunElevation - c.times[i].second) < 0.01);
        // At that moment the Sun stands at the bearing.
        sun::SunTracker tracker(c.station);
        const sun::SolarPosition sunThen = tracker.at(sun::beijingInstant(c.date, day.times[i].minutes));
        QVERIFY(std::abs(geometry::wrapped180Through360(sunThen.azimuth - direction.trueBearing)) < 0.01);
    }
}

void TestSun::aimingFindsTwoCrossingsWithinOneStep()
{
    // 三亚 at the June solstice: the Sun rises north of east, turns furthest east at
    // about 75° and swings back through north at noon. A bearing just short of that
    // turn is reached twice, a few minutes apart.
    const sun::Station sanya{109.51, 18.25};
    const sun::CalendarDate solstice{2026, 6, 21};
    sun::SunTracker tracker(sanya);
    double turn = 0, furthest = 0;
    for (double minutes = 6 * 60; minutes < 12 * 60; minutes += 0.01) {
        const double azimuth = tracker.at(sun::beijingInstant(solstice, minutes)).azimuth;
        if (azimuth < 180 && azimuth > furthest)
            furthest = azimuth, turn = minutes;
    }
    QVERIFY(furthest > 74 && furthest < 76);
    const sun::SatelliteDirection justShort{furthest - 0.0001, -40};
    const sun::AimingDay day = sun::aimingTimes(sanya, justShort, solstice);
    QCOMPARE(day.times.size(), std::size_t(2));
    QVERIFY(day.times[0].minutes < turn && turn < day.times[1].minutes);
    QVERIFY(day.times[1].minutes - day.times[0].minutes < 2);
    for (const sun::AimingTime& time : day.times) {
        const double azimuth = tracker.at(sun::beijingInstant(solstice, time.minutes)).azimuth;
        QVERIFY(std::abs(azimuth - justShort.trueBearing) < 1e-4);
    }
    // Just beyond the turn: never reached.
    QVERIFY(sun::aimingTimes(sanya, {furthest + 0.002, -40}, solstice).times.empty());
}

void TestSun::aimingNearTheTurnMatchesAFineScan_data()
{
    QTest::addColumn<sun::CalendarDate>("date");
    QTest::addColumn<bool>("morning");
    QTest::addColumn<double>("inside");  // degrees short of the turn
    for (const unsigned day : {1u, 21u})
        for (const bool morning : {true, false})
            for (const double inside : {0.001, 0.0004, 0.0001})
                QTest::addRow("06-%02u %s %g", day, morning ? "morning" : "afternoon", inside)
                    << sun::CalendarDate{2026, 6, day} << morning << inside;
}

void TestSun::aimingNearTheTurnMatchesAFineScan()
{
    // 三亚 in June: the Sun's azimuth turns back north of east in the morning and north
    // of west in the afternoon. A bearing just inside a turn is reached twice, once on
    // each side of it.
    QFETCH(sun::CalendarDate, date);
    QFETCH(bool, morning);
    QFETCH(double, inside);
    const sun::Station sanya{109.51, 18.25};
    sun::SunTracker tracker(sanya);
    const auto azimuthAt = [&](double minutes) { return tracker.at(sun::beijingInstant(date, minutes)).azimuth; };
    // The turn, on a minute grid and then on a grid of 0.01 minute.
    const auto further = [&](double a, double b) { return morning ? a > b : a < b; };
    double turn = 0, furthest = morning ? 0 : 360;
    for (double minutes = morning ? 360 : 780; minutes < (morning ? 720 : 1200); minutes += 1) {
        const double azimuth = azimuthAt(minutes);
        if ((morning ? azimuth < 180 : azimuth > 180) && further(azimuth, furthest))
            furthest = azimuth, turn = minutes;
    }
    const double coarseTurn = turn;
    for (double minutes = coarseTurn - 1; minutes <= coarseTurn + 1; minutes += 0.01)
        if (const double azimuth = azimuthAt(minutes); further(azimuth, furthest))
            furthest = azimuth, turn = minutes;
    const double bearing = morning ? furthest - inside : furthest + inside;
    // On each side of the turn the azimuth is monotonic: one crossing there, bisected.
    const auto crossing = [&](double low, double high) {
        const bool lowBefore = std::abs(geometry::wrapped180Through360(azimuthAt(low) - furthest)) > inside;
        while (high - low > 1e-5) {
            const double middle = (low + high) / 2;
            (std::abs(geometry::wrapped180Through360(azimuthAt(middle) - furthest)) > inside) == lowBefore ? low = middle : high = middle;
        }
        return (low + high) / 2;
    };
    const double expected[] = {crossing(turn - 5, turn), crossing(turn, turn + 5)};

    const sun::AimingDay day = sun::aimingTimes(sanya, {bearing, -40}, date);
    QList<double> found;
    for (const sun::AimingTime& time : day.times)
        if (std::abs(time.minutes - turn) < 5)
            found.append(time.minutes);
    QCOMPARE(found.size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(std::abs(found[i] - expected[i]) < 0.003,
                 qPrintable(QStringLiteral("%1 against %2").arg(found[i]).arg(expected[i])));
}

void TestSun::shadowPointsAwayFromTheSatellite()
{
    // At each aiming time of the independent ephemeris its Sun stands at the guide's
    // bearing. The shadow of a vertical pole's tip lies opposite the Sun's horizontal
    // direction: built here in the reference model's east-north-up frame, it must match
    // the bearing shown and point away from the satellite's line of sight in that model.
    int checked = 0;
    for (const AimingCase& c : referenceData().aimings) {
        if (c.times.isEmpty() || c.elevation < 0)
            continue;
        const reference::Station station{c.station.longitude, c.station.latitude};
        const reference::LocalFrame frame = reference::localFrame(station);
        const long double sunAzimuth = c.bearing * M_PI / 180;
        const reference::Vector3 shadow
            = -1.0L * (std::sin(sunAzimuth) * frame.east + std::cos(sunAzimuth) * frame.north);
        const double shadowBearing = double(
            std::atan2(reference::dot(shadow, frame.east), reference::dot(shadow, frame.north)) * 180 / M_PI);
        const double shown = sun::shadowBearing(sun::satelliteDirection(c.satelliteLongitude, c.station));
        QVERIFY2(std::abs(geometry::wrapped180Through360(shadowBearing - shown)) < 1e-9, qPrintable(c.place));
        const reference::Vector3 towardSatellite
            = reference::normalised(reference::across(reference::look(station, c.satelliteLongitude).direction, frame.up));
        const long double cosine = reference::dot(towardSatellite, reference::normalised(shadow));
        // Opposite within the guide's 0.03° from the ellipsoid.
        QVERIFY2(cosine < std::cos(179.95 * M_PI / 180), qPrintable(c.place + ": " + QString::number(double(cosine))));
        ++checked;
    }
    QVERIFY(checked >= 4);
}

void TestSun::publishedForecastGuangzhou2013()
{
    // Announced in spring 2013 for 广州 over these satellites: "3月6日~3月15日，每天10:30~14:30".
    const sun::Station guangzhou{113.28, 23.13};
    sun::CalendarDate first{2013, 12, 31}, last{2013, 1, 1};
    double earliest = 1440, latest = 0;
    for (const double longitude : kForecastSatellites) {
        const sun::OutageSeason season = sun::outageSeason(guangzhou, sun::satelliteDirection(longitude, guangzhou),
                                                           sun::outageThreshold(sun::kKuBandGhz, 60), 2013,
                                                           sun::Season::Spring);
        QVERIFY(!season.days.empty());
        first = std::min(first, season.days.front().date);
        last = std::max(last, season.days.back().date);
        for (const sun::OutageDay& day : season.days) {
            earliest = std::min(earliest, day.start);
            latest = std::max(latest, day.end);
        }
    }
    qInfo("model, 60 cm Ku: %s to %s, %s to %s", sun::chineseDateText(first).c_str(), sun::chineseDateText(last).c_str(),
          sun::clockText(earliest).c_str(), sun::clockText(latest).c_str());
    // Inside the announced window, and covering all but its last day.
    QVERIFY(!(first < sun::CalendarDate{2013, 3, 6}) && !(sun::CalendarDate{2013, 3, 15} < last));
    QVERIFY(!(sun::CalendarDate{2013, 3, 7} < first) && !(last < sun::CalendarDate{2013, 3, 14}));
    QVERIFY(earliest >= 10 * 60 + 30 && latest <= 14 * 60 + 30);
}

void TestSun::publishedForecastLuan2013()
{
    // Announced for 六安 (116.51, 31.75) in spring 2013: "3月3日起至3月11日".
    const sun::Station luan{116.51, 31.75};
    sun::CalendarDate first{2013, 12, 31}, last{2013, 1, 1};
    for (const double longitude : kForecastSatellites) {
        const sun::OutageSeason season = sun::outageSeason(luan, sun::satelliteDirection(longitude, luan),
                                                           sun::outageThreshold(sun::kKuBandGhz, 60), 2013,
                                                           sun::Season::Spring);
        QVERIFY(!season.days.empty());
        first = std::min(first, season.days.front().date);
        last = std::max(last, season.days.back().date);
    }
    qInfo("model, 60 cm Ku: %s to %s", sun::chineseDateText(first).c_str(), sun::chineseDateText(last).c_str());
    // Within a day of the announced dates.
    QVERIFY(!(first < sun::CalendarDate{2013, 3, 2}) && !(sun::CalendarDate{2013, 3, 4} < first));
    QVERIFY(!(last < sun::CalendarDate{2013, 3, 10}) && !(sun::CalendarDate{2013, 3, 12} < last));
}

void TestSun::sectionFindsTheNextOutage()
{
    const sun::Station beijing{116.46, 39.92};
    sun::SunSectionInputs inputs;
    inputs.station = beijing;
    inputs.satellite = sun::satelliteDirection(115.5, beijing);
    inputs.today = {2026, 6, 1};
    inputs.diameterCm = 60;
    const sun::SunSection summer = sun::sunSection(inputs);
    QVERIFY(summer.nextOutage);
    QCOMPARE(summer.nextOutage->season, sun::Season::Autumn);
    QCOMPARE(dateQText(summer.nextOutage->first), QStringLiteral("2026-10-05"));
    QCOMPARE(dateQText(summer.nextOutage->last), QStringLiteral("2026-10-13"));

    // During an outage the current window stays; once over, the next one.
    inputs.today = {2026, 3, 8};
    QCOMPARE(sun::sunSection(inputs).nextOutage->season, sun::Season::Spring);
    inputs.today = {2026, 3, 9};
    QCOMPARE(sun::sunSection(inputs).nextOutage->season, sun::Season::Autumn);
    inputs.today = {2026, 12, 1};
    const sun::SunSection winter = sun::sunSection(inputs);
    QCOMPARE(winter.nextOutage->year, 2027);
    QCOMPARE(winter.nextOutage->season, sun::Season::Spring);

    // The shadow line: the bearing turned round.
    QVERIFY(std::abs(summer.shadowBearing - geometry::wrapped360(inputs.satellite.trueBearing + 180)) < 1e-12);
}

void TestSun::sectionWordsTheAnswer()
{
    const sun::Station beijing{116.46, 39.92};
    sun::SunSectionInputs inputs;
    inputs.station = beijing;
    inputs.satellite = sun::satelliteDirection(110.5, beijing);
    inputs.today = {2026, 6, 1};
    const sun::SunSection section = sun::sunSection(inputs);
    QCOMPARE(section.aiming.times.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(section.aimingSentences.front()),
             QStringLiteral("北京时间 12:24，竖直杆的影子背向卫星"));
    QVERIFY(section.diameterAssumed);
    QCOMPARE(QString::fromStdString(section.dishSentence), QStringLiteral("口径未知，按 60 cm 天线计，Ku 波段 11.95 GHz"));
    QVERIFY(QString::fromStdString(section.outageSentence).startsWith(QStringLiteral("日凌：10月")));

    // In December the next window is next spring's, and the sentence says which year.
    inputs.today = {2026, 12, 15};
    QVERIFY(QString::fromStdString(sun::sunSection(inputs).outageSentence).startsWith(QStringLiteral("日凌：2027年3月")));

    const sun::Station sanya{109.51, 18.25};
    inputs.station = sanya;
    inputs.satellite = sun::satelliteDirection(134, sanya);
    inputs.today = {2026, 6, 21};
    inputs.diameterCm = 150;
    inputs.ghz = sun::kCBandGhz;
    inputs.decimalSeparator.assign(1, ',');  // a locale with a decimal comma
    const sun::SunSection none = sun::sunSection(inputs);
    QVERIFY(none.aiming.times.empty());
    QCOMPARE(none.aimingSentences, std::vector<std::string>{sun::noAimingSentence()});
    QCOMPARE(QString::fromStdString(none.dishSentence), QStringLiteral("150 cm 天线，C 波段 3,95 GHz"));

    // The note beside the 日凌 days on the page: the dish, the band, the published notices.
    QCOMPARE(QString::fromStdString(sun::publishedForecastNote(60, true, sun::kKuBandGhz, ".")),
             QStringLiteral("日凌日期按口径 60 cm 的天线（口径未知，按此计）、Ku 波段算；"
                            "国家发布的日凌预报常按约 45 cm 的 Ku 小锅算，每端常比这里多 1～2 天。"));
    QCOMPARE(QString::fromStdString(sun::publishedForecastNote(52.5, false, sun::kCBandGhz, ",")),
             QStringLiteral("日凌日期按口径 52,5 cm 的天线、C 波段算；"
                            "国家发布的日凌预报常按约 45 cm 的 Ku 小锅算，每端常比这里多 1～2 天。"));
    QCOMPARE(QString::fromStdString(sun::publishedForecastNote(90, false, 12.5, ".")),
             QStringLiteral("日凌日期按口径 90 cm 的天线、12.5 GHz算；"
                            "国家发布的日凌预报常按约 45 cm 的 Ku 小锅算，每端常比这里多 1～2 天。"));

    // A typed diameter far too small for the band: a beam wider than 180°, no forecast.
    inputs.diameterCm = 0.5;
    inputs.ghz = sun::kKuBandGhz;
    const sun::SunSection tiny = sun::sunSection(inputs);
    QVERIFY(tiny.hpbw > 180);
    QVERIFY(!tiny.nextOutage);
    QCOMPARE(tiny.outageSentence, sun::dishTooSmallSentence());
}

void TestSun::leapSecondRule_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<bool>("caution");
    const double second = 1.0 / 60;
    QTest::newRow("2026: on the half minute, the table known") << 2026 << 749.5 << false;
    QTest::newRow("1960: the table's first year") << 1960 << 749.5 << false;
    QTest::newRow("2027: 0.5 s past a half minute") << 2027 << 749.5 + 0.5 * second << true;
    QTest::newRow("2027: 0.5 s before one") << 2027 << 749.5 - 0.5 * second << true;
    QTest::newRow("2027: 2 s from one") << 2027 << 749.5 + 2 * second << false;
    QTest::newRow("2027: on the minute") << 2027 << 749.0 << false;
    QTest::newRow("2030: 3 s from one (4 may be missing)") << 2030 << 749.5 - 3 * second << true;
    QTest::newRow("2030: 5 s from one") << 2030 << 749.5 - 5 * second << false;
    QTest::newRow("2027: the day before, 0.5 s from one") << 2027 << -3.5 + 0.5 * second << true;
    QTest::newRow("2027: the day after, 10 s from one") << 2027 << 1445.5 + 10 * second << false;
    QTest::newRow("2099: on the minute, 73 may be missing") << 2099 << 749.0 << true;
    QTest::newRow("1950: before UTC") << 1950 << 749.0 << true;
}

void TestSun::leapSecondRule()
{
    QFETCH(int, year);
    QFETCH(double, minutes);
    QFETCH(bool, caution);
    QCOMPARE(sun::leapSecondsMayChangeMinute(year, minutes), caution);
}

void TestSun::sectionCautionsOnlyNearAMinute_data()
{
    // 中星6B号 from 北京, 60 cm Ku: today's aiming time and the next window's start and end.
    QTest::addColumn<sun::CalendarDate>("today");
    QTest::addColumn<bool>("caution");
    QTest::newRow("2027-06-01: every time 16 s or more from a half minute") << sun::CalendarDate{2027, 6, 1} << false;
    QTest::newRow("2027-06-20: aiming at 12:17:29.5") << sun::CalendarDate{2027, 6, 20} << true;
    QTest::newRow("2026-07-18: aiming 0.5 s from a half minute, the table known")
        << sun::CalendarDate{2026, 7, 18} << false;
    QTest::newRow("2099-06-01") << sun::CalendarDate{2099, 6, 1} << true;
    QTest::newRow("1950-06-01") << sun::CalendarDate{1950, 6, 1} << true;
}

void TestSun::sectionCautionsOnlyNearAMinute()
{
    QFETCH(sun::CalendarDate, today);
    QFETCH(bool, caution);
    const sun::Station beijing{116.46, 39.92};
    sun::SunSectionInputs inputs;
    inputs.station = beijing;
    inputs.satellite = sun::satelliteDirection(115.5, beijing);
    inputs.today = today;
    inputs.diameterCm = 60;
    const sun::SunSection section = sun::sunSection(inputs);
    QCOMPARE(section.aiming.times.size(), std::size_t(1));
    QVERIFY(section.nextOutage);
    QCOMPARE(section.leapSecondCaution, caution);
    // ERFA's own flag stays what it was: every year past its table, and before 1960.
    QCOMPARE(section.dubiousYear, today.year > 2026 || today.year < 1960);
}

void TestSun::textRules_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rounded to the minute") << QString::fromStdString(sun::clockText(749.5)) << "12:30";
    QTest::newRow("down") << QString::fromStdString(sun::clockText(749.49)) << "12:29";
    QTest::newRow("on to the next day") << QString::fromStdString(sun::clockText(1439.7)) << "00:00";
    QTest::newRow("the day after") << QString::fromStdString(sun::clockText(1445.2)) << "00:05";
    QTest::newRow("the day before") << QString::fromStdString(sun::clockText(-3.4)) << "23:57";
    QTest::newRow("midnight") << QString::fromStdString(sun::clockText(0.2)) << "00:00";
    QTest::newRow("Chinese date") << QString::fromStdString(sun::chineseDateText({2013, 3, 6})) << "3月6日";
    QTest::newRow("ISO date") << QString::fromStdString(sun::isoDateText({2013, 3, 6})) << "2013-03-06";
    QTest::newRow("other band") << QString::fromStdString(sun::bandText(12.5, ".")) << "12.5 GHz";
    QTest::newRow("one day") << QString::fromStdString(sun::outageSentence({2026, 3, 6}, {2026, 3, 6}, 630, 870))
                             << "日凌：3月6日，每天北京时间 10:30 至 14:30";
    QTest::newRow("days") << QString::fromStdString(sun::outageSentence({2026, 3, 6}, {2026, 3, 15}, 630, 870))
                          << "日凌：3月6日至3月15日，每天北京时间 10:30 至 14:30";
    QTest::newRow("across midnight") << QString::fromStdString(sun::outageSentence({2026, 3, 13}, {2026, 3, 19}, -8, 6))
                                     << "日凌：3月13日至3月19日，每天北京时间 23:52 至次日 00:06";
    QTest::newRow("another year") << QString::fromStdString(sun::outageSentence({2027, 3, 3}, {2027, 3, 6}, 769, 776, true))
                                  << "日凌：2027年3月3日至3月6日，每天北京时间 12:49 至 12:56";
}

void TestSun::textRules()
{
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
}

QTEST_APPLESS_MAIN(TestSun)
#include "test_sun.moc"
