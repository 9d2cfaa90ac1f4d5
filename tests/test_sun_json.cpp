#include <QtTest>

#include <string>

#include "calculator/sun_answer.h"

// The Sun's JSON writers (calculator/sun_answer.h), the one home of every host's Sun
// JSON: hand-made answers, the bytes written out.
namespace {

QString dumped(const nlohmann::ordered_json& json) { return QString::fromStdString(json.dump()); }

// 12:20.4, 12:28.6, 12:37.2 and a separation read to 0.001.
sun::OutageDay dayA() { return {{2026, 10, 4}, 740.4, 748.6, 757.2, 0.12345}; }
// A peak on the half minute, a separation that rounds to 0.
sun::OutageDay dayB() { return {{2026, 10, 5}, 735.0, 743.5, 752.0, 0.0004}; }

calculator::SatelliteSun aimedSatellite()
{
    calculator::SatelliteSun satellite;
    satellite.longitude = 110.5;
    satellite.direction = {195.123, -0.004};  // an elevation that rounds to -0
    satellite.aiming = {{2026, 6, 1}, {{750.2, 72.934}}, false};
    return satellite;
}

}  // namespace

class SunJsonTest : public QObject {
    Q_OBJECT

private slots:
    void outageDays()
    {
        QCOMPARE(dumped(calculator::outageDaysJson({})), QString("[]"));
        QCOMPARE(dumped(calculator::outageDaysJson({dayA(), dayB()})),
                 QString(R"([{"date":"2026-10-04","start":"12:20","peak":"12:29","end":"12:37","min_separation":0.123},)"
                         R"({"date":"2026-10-05","start":"12:15","peak":"12:24","end":"12:32","min_separation":0.0}])"));
    }

    // `diexiangtong-cli sun --json`.
    void seasons()
    {
        calculator::SunAnswer sun;
        sun.ghz = 11.95;
        sun.diameterCm = 60;
        sun.hpbw = 2.9288;
        sun.threshold = 1.7777;
        calculator::SatelliteSun satellite = aimedSatellite();
        satellite.seasons = {{sun::Season::Autumn, 2026, {dayA()}, false}};
        sun.satellites = {satellite};
        QCOMPARE(dumped(calculator::sunSeasonsJson(116.46, 39.92, sun)),
                 QString(R"({"station":{"lon":116.46,"lat":39.92},"satellites":[{"role":"main","longitude":110.5,)"
                         R"("bearing_true":195.12,"elevation":0.0,"aim":{"date":"2026-06-01","times":[{"time":"12:30",)"
                         R"("sun_elevation":72.93}]},"outage":{"ghz":11.95,"diameter_cm":60.0,"hpbw":2.929,)"
                         R"("threshold":1.778,"seasons":[{"season":"autumn","days":[{"date":"2026-10-04",)"
                         R"("start":"12:20","peak":"12:29","end":"12:37","min_separation":0.123}]}]}}]})"));
    }

    // The engine's sunJson: a satellite below the horizon, one with its next 日凌 window;
    // the heading where one is given.
    void nextWindow()
    {
        calculator::SunAnswer sun;
        sun.date = {2026, 7, 2};
        sun.ghz = 12.5;
        sun.diameterCm = 60;
        sun.diameterAssumed = true;
        sun.hpbw = 2.8;
        sun.threshold = 1.7;
        calculator::SatelliteSun below;
        below.belowHorizon = true;
        below.belowHorizonCaution = "主星：卫星在地平线以下，收不到（仰角 -5.00°）。";
        below.direction = {10, -5};
        below.aiming.date = sun.date;
        calculator::SatelliteSun up = aimedSatellite();
        up.offset = true;
        up.longitude = 115.5;
        up.direction = {200.5, 40.25};
        up.aiming.date = sun.date;
        up.shadowBearing = 20.456;
        up.lines = {"太阳", "x"};
        up.leapSecondCaution = true;
        up.nextOutage = sun::OutageWindow{sun::Season::Autumn, 2026, {dayB()}, {2026, 10, 5}, {2026, 10, 5}, 735, 752};
        sun.satellites = {below, up};
        const std::string heading = "主星（东经 110.5°）";
        QCOMPARE(dumped(calculator::sunAnswerJson(sun, std::span(&heading, 1))),
                 QString::fromUtf8(
                     R"({"date":"2026-07-02","band":null,"ghz":12.5,"diameter_cm":60.0,"diameter_assumed":true,)"
                     R"("hpbw":2.8,"threshold":1.7,"dish_too_small":false,"forecast_note":"","dubious_year":false,"satellites":[)"
                     R"({"role":"main","longitude":null,"bearing_true":10.0,"elevation":-5.0,"below_horizon":true,)"
                     R"("caution":"主星：卫星在地平线以下，收不到（仰角 -5.00°）。","lines":[],"shadow_bearing":null,)"
                     R"("aim":{"date":"2026-07-02","times":[]},"outage":{"ghz":12.5,"diameter_cm":60.0,"hpbw":2.8,)"
                     R"("threshold":1.7,"next":null},"dubious_year":false,"details":[],"heading":"主星（东经 110.5°）"},)"
                     R"({"role":"offset","longitude":115.5,"bearing_true":200.5,"elevation":40.25,)"
                     R"("below_horizon":false,"caution":null,"lines":["太阳","x"],"shadow_bearing":20.46,)"
                     R"("aim":{"date":"2026-07-02","times":[{"time":"12:30","sun_elevation":72.93}]},)"
                     R"("outage":{"ghz":12.5,"diameter_cm":60.0,"hpbw":2.8,"threshold":1.7,"next":{)"
                     R"("first":"2026-10-05","last":"2026-10-05","start":"12:15","end":"12:32","across_year":false,)"
                     R"("days":[{"date":"2026-10-05","start":"12:15","peak":"12:24","end":"12:32",)"
                     R"("min_separation":0.0}]}},"dubious_year":false,)"
                     R"("details":["注意：这一年不在天文库 ERFA 的闰秒表之内，时刻可能差不到一秒。"]}]})"));
    }
};

QTEST_GUILESS_MAIN(SunJsonTest)
#include "test_sun_json.moc"
