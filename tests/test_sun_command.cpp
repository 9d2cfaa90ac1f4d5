// diexiangtong-cli sun: the JSON shape, the arguments and their exit statuses, and the
// text output, run in-process.

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sstream>

#include "cli/command_line.h"
#include "command_run.h"
#include "sun/sun_outage.h"
#include "sun/sun_text.h"

namespace {

using Run = fixtures::CommandRun;

Run run(const QStringList& arguments, const QString& separator = ".")
{
    return fixtures::runCommand(QStringList{"sun"} + arguments, {}, separator);
}

QJsonObject json(const QStringList& arguments)
{
    const Run result = run(arguments + QStringList{"--json"});
    if (result.status != 0)
        qWarning("%s", qPrintable(result.err));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("%s", qPrintable(error.errorString()));
    return document.object();
}

QStringList keys(const QJsonObject& object)
{
    QStringList result = object.keys();
    result.sort();
    return result;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

const QRegularExpression kClock("^([01][0-9]|2[0-3]):[0-5][0-9]$");
const QRegularExpression kIsoDate("^[0-9]{4}-[0-9]{2}-[0-9]{2}$");

}  // namespace

class TestSunCommand : public QObject {
    Q_OBJECT

private slots:
    void jsonHasExactlyTheShape();
    void bandAndDiameterReachTheModel_data();
    void bandAndDiameterReachTheModel();
    void noneAndTwoAimingTimes();
    void belowTheHorizonNothingIsSearched();
    void badArgumentsAreUsageErrors_data();
    void badArgumentsAreUsageErrors();
    void calculationFailureIsTheWindowsMessage();
    void theEquator_data();
    void theEquator();
    void textIsChinese();
    void decimalCommaLocale();
    void farSouthTheAutumnSeasonBeginsInAugust();
    void leapSecondNoteOnlyNearAMinute_data();
    void leapSecondNoteOnlyNearAMinute();
};

void TestSunCommand::jsonHasExactlyTheShape()
{
    const QJsonObject root
        = json({"--main", "中星6B", "--offset", "134", "--place", "北京", "--year", "2026", "--date", "2026-06-01"});
    QCOMPARE(keys(root), sorted({"station", "satellites"}));
    QCOMPARE(keys(root["station"].toObject()), sorted({"lon", "lat"}));
    QCOMPARE(root["station"]["lon"].toDouble(), 116.46);
    QCOMPARE(root["station"]["lat"].toDouble(), 39.92);

    const QJsonArray satellites = root["satellites"].toArray();
    QCOMPARE(satellites.size(), 2);
    QCOMPARE(satellites[0]["role"].toString(), QStringLiteral("main"));
    QCOMPARE(satellites[1]["role"].toString(), QStringLiteral("offset"));
    QCOMPARE(satellites[0]["longitude"].toDouble(), 115.5);
    QCOMPARE(satellites[1]["longitude"].toDouble(), 134.0);
    for (const QJsonValue& value : satellites) {
        const QJsonObject satellite = value.toObject();
        QCOMPARE(keys(satellite), sorted({"role", "longitude", "bearing_true", "elevation", "aim", "outage"}));
        QVERIFY(satellite["bearing_true"].isDouble() && satellite["elevation"].isDouble());
        const QJsonObject aim = satellite["aim"].toObject();
        QCOMPARE(keys(aim), sorted({"date", "times"}));
        QCOMPARE(aim["date"].toString(), QStringLiteral("2026-06-01"));
        QCOMPARE(aim["times"].toArray().size(), 1);
        for (const QJsonValue& time : aim["times"].toArray()) {
            QCOMPARE(keys(time.toObject()), sorted({"time", "sun_elevation"}));
            QVERIFY(kClock.match(time["time"].toString()).hasMatch());
            QVERIFY(time["sun_elevation"].isDouble());
        }
        const QJsonObject outage = satellite["outage"].toObject();
        QCOMPARE(keys(outage), sorted({"ghz", "diameter_cm", "hpbw", "threshold", "seasons"}));
        QCOMPARE(outage["ghz"].toDouble(), 11.95);
        QCOMPARE(outage["diameter_cm"].toDouble(), 60.0);
        QCOMPARE(outage["hpbw"].toDouble(), 2.927);
        QCOMPARE(outage["threshold"].toDouble(), 1.730);
        const QJsonArray seasons = outage["seasons"].toArray();
        QCOMPARE(seasons.size(), 2);
        QCOMPARE(seasons[0]["season"].toString(), QStringLiteral("spring"));
        QCOMPARE(seasons[1]["season"].toString(), QStringLiteral("autumn"));
        for (const QJsonValue& season : seasons) {
            QCOMPARE(keys(season.toObject()), sorted({"season", "days"}));
            const QJsonArray days = season["days"].toArray();
            QVERIFY(days.size() >= 5 && days.size() <= 12);
            for (const QJsonValue& day : days) {
                QCOMPARE(keys(day.toObject()), sorted({"date", "start", "peak", "end", "min_separation"}));
                QVERIFY(kIsoDate.match(day["date"].toString()).hasMatch());
                QVERIFY(day["date"].toString().startsWith("2026-0") || day["date"].toString().startsWith("2026-1"));
                for (const char* key : {"start", "peak", "end"})
                    QVERIFY(kClock.match(day[key].toString()).hasMatch());
                QVERIFY(day["start"].toString() <= day["peak"].toString());
                QVERIFY(day["peak"].toString() <= day["end"].toString());
                QVERIFY(day["min_separation"].toDouble() < 1.730);
            }
        }
    }
    // 中星6B from 北京: the autumn window the library finds (tests/test_sun.cpp checks it
    // against the independent ephemeris).
    const QJsonArray autumn = satellites[0]["outage"]["seasons"][1]["days"].toArray();
    QCOMPARE(autumn.first()["date"].toString(), QStringLiteral("2026-10-05"));
    QCOMPARE(autumn.last()["date"].toString(), QStringLiteral("2026-10-13"));
}

void TestSunCommand::bandAndDiameterReachTheModel_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("ghz");
    QTest::addColumn<double>("diameter");
    QTest::newRow("defaults") << QStringList{} << 11.95 << 60.0;
    QTest::newRow("--band c") << QStringList{"--band", "c"} << 3.95 << 60.0;
    QTest::newRow("--band KU") << QStringList{"--band", "KU"} << 11.95 << 60.0;
    QTest::newRow("--ghz 12.5 --diameter 45") << QStringList{"--ghz", "12.5", "--diameter", "45"} << 12.5 << 45.0;
    QTest::newRow("--band c --diameter 180") << QStringList{"--band", "c", "--diameter", "180"} << 3.95 << 180.0;
}

void TestSunCommand::bandAndDiameterReachTheModel()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, ghz);
    QFETCH(double, diameter);
    const QJsonObject outage
        = json(QStringList{"--main", "134", "--place", "广州", "--year", "2013", "--date", "2013-03-10"} + arguments)
              ["satellites"][0]["outage"]
                  .toObject();
    QCOMPARE(outage["ghz"].toDouble(), ghz);
    QCOMPARE(outage["diameter_cm"].toDouble(), diameter);
    QVERIFY(std::abs(outage["threshold"].toDouble() - sun::outageThreshold(ghz, diameter)) < 0.001);
    // Every day listed is below this threshold; a C-band beam on 60 cm is twice as wide.
    const double threshold = sun::outageThreshold(ghz, diameter);
    const QJsonArray days = outage["seasons"][0]["days"].toArray();
    for (const QJsonValue& day : days)
        QVERIFY(day["min_separation"].toDouble() < threshold);
    QVERIFY2(threshold > 4 ? days.size() > 20 : days.size() < 15, qPrintable(QString::number(days.size())));
}

void TestSunCommand::noneAndTwoAimingTimes()
{
    // 三亚 in June: the Sun's azimuth never reaches the bearing of 134°E (124.5°).
    const QJsonObject sanya
        = json({"--main", "134", "--lon", "109.51", "--lat", "18.25", "--year", "2026", "--date", "2026-06-21"});
    QCOMPARE(sanya["satellites"][0]["aim"]["times"].toArray().size(), 0);
    // Two times (the Sun's azimuth turning back) are met only at bearings north of east,
    // where no geostationary satellite is above the horizon: test_sun covers them.
}

void TestSunCommand::belowTheHorizonNothingIsSearched()
{
    // 北京 and 10°E: the Sun's hour angle meets it at night, its azimuth too.
    const QStringList arguments{"--place", "北京", "--main", "10", "--year", "2026", "--date", "2026-03-20"};
    const QJsonObject satellite = json(arguments)["satellites"][0].toObject();
    QVERIFY(satellite["elevation"].toDouble() < 0);
    QCOMPARE(keys(satellite), sorted({"role", "longitude", "bearing_true", "elevation", "aim", "outage"}));
    QCOMPARE(satellite["aim"]["date"].toString(), QStringLiteral("2026-03-20"));
    QCOMPARE(satellite["aim"]["times"].toArray().size(), 0);
    const QJsonArray seasons = satellite["outage"]["seasons"].toArray();
    QCOMPARE(seasons.size(), 2);
    QCOMPARE(seasons[0]["season"].toString(), QStringLiteral("spring"));
    QCOMPARE(seasons[1]["season"].toString(), QStringLiteral("autumn"));
    for (const QJsonValue& season : seasons)
        QCOMPARE(season["days"].toArray().size(), 0);

    const Run text = run(arguments);
    QCOMPARE(text.status, 0);
    QVERIFY2(text.out.contains(QStringLiteral("\n注意：主星：卫星在地平线以下，收不到（仰角 -20.69°）。\n")),
             qPrintable(text.out));
    QVERIFY(!text.out.contains(QStringLiteral("日凌：")));
    QVERIFY(!text.out.contains(QStringLiteral("对星时刻")));
    // An offset satellite below the horizon says so as 偏星, the main one keeps its answers.
    const Run offset = run({"--place", "北京", "--main", "115.5", "--offset", "10", "--year", "2026"});
    QCOMPARE(offset.status, 0);
    QVERIFY2(offset.out.contains(QStringLiteral("注意：偏星：卫星在地平线以下")), qPrintable(offset.out));
    QVERIFY(offset.out.contains(QStringLiteral("日凌：")));
}

void TestSunCommand::badArgumentsAreUsageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("year 1899") << QStringList{"--year", "1899"} << "--year";
    QTest::newRow("year 2101") << QStringList{"--year", "2101"} << "--year";
    QTest::newRow("year not a number") << QStringList{"--year", "20x6"} << "--year";
    QTest::newRow("year empty") << QStringList{"--year", ""} << "--year";
    QTest::newRow("diameter 0") << QStringList{"--diameter", "0"} << "--diameter";
    QTest::newRow("diameter negative") << QStringList{"--diameter", "-60"} << "--diameter";
    QTest::newRow("diameter not a number") << QStringList{"--diameter", "60cm"} << "--diameter";
    QTest::newRow("diameter no dish") << QStringList{"--diameter", "1e7"} << "--diameter";
    QTest::newRow("diameter below the wavelength") << QStringList{"--diameter", "0.5"} << "--diameter";
    QTest::newRow("frequency too low for the dish") << QStringList{"--ghz", "0.6", "--diameter", "10"} << "--ghz";
    QTest::newRow("frequency below the lowest") << QStringList{"--ghz", "0.1"} << "--ghz";
    QTest::newRow("ghz 0") << QStringList{"--ghz", "0"} << "--ghz";
    QTest::newRow("ghz negative") << QStringList{"--ghz", "-11.95"} << "--ghz";
    QTest::newRow("ghz nan") << QStringList{"--ghz", "nan"} << "--ghz";
    QTest::newRow("band x") << QStringList{"--band", "x"} << "--band";
    QTest::newRow("band and ghz") << QStringList{"--band", "c", "--ghz", "4"} << "--ghz";
    QTest::newRow("date") << QStringList{"--date", "2026-02-29"} << "--date";
    QTest::newRow("date out of range") << QStringList{"--date", "2101-01-01"} << "--date";
    QTest::newRow("unknown place") << QStringList{"--place", "没有这个地方"} << "--place";
    QTest::newRow("longitude out of range") << QStringList{"--lon", "400", "--lat", "30"} << "--lon";
    QTest::newRow("latitude out of range") << QStringList{"--lon", "116", "--lat", "-91"} << "--lat";
    QTest::newRow("satellite out of range") << QStringList{"--offset", "-200"} << "--offset";
    QTest::newRow("unknown satellite") << QStringList{"--offset", "没有这颗星"} << "--offset";
}

void TestSunCommand::badArgumentsAreUsageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QStringList all{"--main", "134"};
    if (!arguments.contains("--place") && !arguments.contains("--lon"))
        all << "--place" << "北京";
    const Run result = run(all + arguments);
    QCOMPARE(result.status, cli::kExitUsage);
    QVERIFY2(result.err.contains(named), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
}

void TestSunCommand::calculationFailureIsTheWindowsMessage()
{
    // No satellite given: the window's incomplete-input message.
    const Run incomplete = run({"--place", "北京", "--year", "2026"});
    QCOMPARE(incomplete.status, cli::kExitCalculationFailed);
    QVERIFY(!incomplete.err.isEmpty());
}

void TestSunCommand::theEquator_data()
{
    // The window's 计算 divides by zero at latitude 0, yet the Sun needs only the
    // satellite's bearing and elevation, which exist there.
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<double>("bearing");    // -1: none (straight overhead)
    QTest::addColumn<double>("elevation");  // to 0.01°
    QTest::addColumn<QString>("sentence");  // the Chinese line, or none
    QTest::addColumn<bool>("aiming");       // 对星时刻 lines present
    const QString overhead = QString::fromStdString(sun::equatorSentence({{0, 90}, true}));
    QTest::newRow("under the satellite") << "110.5" << "0" << "110.5" << -1.0 << 90.0 << overhead << false;
    QTest::newRow("on the equator, satellite to the east")
        << "100" << "0" << "134" << 90.0 << 50.47 << QStringLiteral("但卫星就在正东（真北方位 90°）") << true;
    QTest::newRow("on the equator, satellite to the west")
        << "134" << "0" << "100" << 270.0 << 50.47 << QStringLiteral("但卫星就在正西（真北方位 270°）") << true;
    QTest::newRow("just off the equator") << "100" << "0.01" << "134" << 90.01 << 50.47 << QString() << true;
    QTest::newRow("just off, under the satellite") << "110.5" << "-0.01" << "110.5" << 0.0 << 89.99 << QString() << true;
}

void TestSunCommand::theEquator()
{
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, satellite);
    QFETCH(double, bearing);
    QFETCH(double, elevation);
    QFETCH(QString, sentence);
    QFETCH(bool, aiming);
    const QStringList arguments{"--lon", longitude, "--lat", latitude, "--main", satellite, "--year", "2026", "--date",
                                "2026-03-20"};

    const Run text = run(arguments);
    QCOMPARE(text.status, 0);
    QVERIFY2(text.err.isEmpty(), qPrintable(text.err));
    QCOMPARE(text.out.contains(QStringLiteral("\n注意：在赤道上")), !sentence.isEmpty());
    QVERIFY2(sentence.isEmpty() || text.out.contains(sentence), qPrintable(text.out));
    QCOMPARE(text.out.contains(QStringLiteral("对星时刻")), aiming);
    QCOMPARE(text.out.contains(QStringLiteral("真北方位      —°")), bearing < 0);

    const Run json = run(arguments + QStringList{"--json"});
    QCOMPARE(json.status, 0);
    // Standard output keeps the JSON alone; the line goes to standard error.
    QCOMPARE(json.err.contains(QStringLiteral("注意：在赤道上")), !sentence.isEmpty());
    const QJsonObject answer = QJsonDocument::fromJson(json.out.toUtf8()).object()["satellites"][0].toObject();
    QCOMPARE(keys(answer), sorted({"role", "longitude", "bearing_true", "elevation", "aim", "outage"}));
    if (bearing >= 0)
        QCOMPARE(answer["bearing_true"].toDouble(), bearing);
    QCOMPARE(answer["elevation"].toDouble(), elevation);
    if (!aiming)
        QCOMPARE(answer["aim"]["times"].toArray().size(), 0);
    // The 日凌 days are there, around the equinox.
    const QJsonArray spring = answer["outage"]["seasons"][0]["days"].toArray();
    QVERIFY2(spring.size() >= 5, qPrintable(json.out));
    QVERIFY(spring.first()["date"].toString().startsWith("2026-03-"));
}

void TestSunCommand::textIsChinese()
{
    const Run result
        = run({"--main", "中星6B", "--place", "北京", "--year", "2026", "--date", "2026-06-01", "--band", "c"});
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.contains("所在城市        北京"));
    QVERIFY(result.out.contains("60 cm 天线，C 波段 3.95 GHz"));
    QVERIFY(result.out.contains(QString::fromStdString(sun::aimingSentence(12 * 60 + 14))));
    QVERIFY(result.out.contains("影子方位 1.5°"));
    QVERIFY(result.out.contains("2026 春季"));
    QVERIFY(result.out.contains("2026 秋季"));
    QVERIFY(result.out.contains("日凌：2月"));

    const Run none = run({"--main", "134", "--lon", "109.51", "--lat", "18.25", "--year", "2026", "--date",
                          "2026-06-21"});
    QVERIFY(none.out.contains(QString::fromStdString(sun::noAimingSentence())));
}

void TestSunCommand::decimalCommaLocale()
{
    // Numbers read and written with the locale's separator, as the window does.
    const Run result = run({"--main", "134", "--lon", "113,28", "--lat", "23,13", "--diameter", "90,5", "--ghz",
                            "12,25", "--year", "2013", "--date", "2013-03-10"},
                           ",");
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains("90,5 cm 天线，12,25 GHz"), qPrintable(result.out));
    const Run dotted = run({"--main", "134", "--lon", "113,28", "--lat", "23,13", "--diameter", "90.5"}, ",");
    QCOMPARE(dotted.status, cli::kExitUsage);
    QVERIFY(dotted.err.contains("--diameter"));
}

void TestSunCommand::farSouthTheAutumnSeasonBeginsInAugust()
{
    // From 69°S the satellite stands at +8.5° declination: the Sun passes it at the end of
    // August (tests/data/sun_reference.txt, 南纬69度: in on 30 August to 2 September).
    const Run result = run({"--lon", "76.37", "--lat", "-69.37", "--main", "76.5", "--year", "2026", "--date",
                            "2026-06-01", "--diameter", "180"});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains(QStringLiteral("2026 秋季     日凌：8月30日至9月2日")), qPrintable(result.out));
    QVERIFY(result.out.contains(QStringLiteral("  2026-08-31  开始 14:51  最近 14:54  结束 14:57")));
}

void TestSunCommand::leapSecondNoteOnlyNearAMinute_data()
{
    // The note on standard error when a time shown (the aiming times, every day's start,
    // peak and end) could read another minute for leap seconds ERFA does not know.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("note");
    QTest::newRow("2099, 73 s may be missing")
        << QStringList{"--main", "134", "--place", "广州", "--year", "2099", "--date", "2013-03-10", "--json"} << true;
    QTest::newRow("2013") << QStringList{"--main", "134", "--place", "广州", "--year", "2013", "--date", "2013-03-10"}
                          << false;
    QTest::newRow("2027, every time 4 s or more from a half minute")
        << QStringList{"--main", "125", "--place", "北京", "--year", "2027", "--date", "2027-06-01", "--diameter", "300"}
        << false;
    QTest::newRow("2027, a day's time 0.2 s from a half minute")
        << QStringList{"--main", "110.5", "--place", "北京", "--year", "2027", "--date", "2027-06-01"} << true;
    QTest::newRow("1950, before UTC")
        << QStringList{"--main", "134", "--place", "广州", "--year", "1950", "--date", "1950-03-10"} << true;
}

void TestSunCommand::leapSecondNoteOnlyNearAMinute()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, note);
    const Run result = run(arguments);
    QCOMPARE(result.status, 0);
    if (note)
        QVERIFY2(result.err.startsWith(QString::fromStdString(sun::dubiousYearNote())), qPrintable(result.err));
    else
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    if (arguments.contains("--json"))
        QVERIFY(!QJsonDocument::fromJson(result.out.toUtf8()).isNull());
}

QTEST_APPLESS_MAIN(TestSunCommand)
#include "test_sun_command.moc"
