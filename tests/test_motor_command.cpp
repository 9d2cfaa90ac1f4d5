// diexiangtong-cli motor: the JSON's keys, the worked example's rows, the signs against
// the vector model, the current table's arc, and the exit statuses, run in-process.

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <sstream>

#include "cli/command_line.h"
#include "command_run.h"
#include "reference/vector_model.h"

namespace {

using Run = fixtures::CommandRun;

Run run(const QStringList& arguments, const QString& separator = ".")
{
    return fixtures::runCommand(QStringList{"motor"} + arguments, {}, separator);
}

QJsonObject json(const QStringList& arguments)
{
    const Run result = run(arguments + QStringList{"--json"});
    if (result.status != 0)
        qWarning("%s", qPrintable(result.err));
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

QStringList keys(const QJsonObject& object)
{
    QStringList result = object.keys();
    result.sort();
    return result;
}

double rounded(double value, int decimals)
{
    const double scale = std::pow(10, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

class TestMotorCommand : public QObject {
    Q_OBJECT

private slots:
    void jsonHasExactlyTheKeys();
    void beijingTo134East();
    void workedExampleInArcOrder();
    void signsAgainstTheVectorModel();
    void currentTableOnTheArc();
    void offsetDishFaceTilt();
    void southernStation();
    void badArgumentsAreUsageErrors_data();
    void badArgumentsAreUsageErrors();
    void noSatelliteHighEnough();
};

void TestMotorCommand::jsonHasExactlyTheKeys()
{
    const QJsonObject object = json({"--place", "北京", "--sat", "134", "--sat", "76.5"});
    QCOMPARE(keys(object), (QStringList{"modified", "plain", "satellites", "station", "usals"}));
    QCOMPARE(keys(object["station"].toObject()), (QStringList{"lat", "lon"}));
    QVERIFY(object["station"].toObject()["lon"].isDouble());
    QCOMPARE(keys(object["plain"].toObject()), (QStringList{"axis_elevation", "beam_elevation_at_zero", "declination"}));
    QCOMPARE(keys(object["modified"].toObject()),
             (QStringList{"arc_east", "arc_west", "axis_elevation", "declination", "max_error"}));
    const QJsonArray satellites = object["satellites"].toArray();
    QCOMPARE(satellites.size(), 2);
    for (const QJsonValue& satellite : satellites)
        QCOMPARE(keys(satellite.toObject()),
                 (QStringList{"elevation", "face_tilt", "longitude", "modified_error", "motor_angle", "motor_words",
                              "name", "plain_error", "true_bearing"}));
    QVERIFY(satellites[0].toObject()["face_tilt"].isNull());
    // No current row at a made-up longitude: the name is null.
    QVERIFY(json({"--place", "北京", "--sat", "133.3"})["satellites"].toArray()[0].toObject()["name"].isNull());
}

void TestMotorCommand::beijingTo134East()
{
    const QJsonObject object = json({"--lon", "116.46", "--lat", "39.92", "--sat", "134"});
    QCOMPARE(object["usals"].toString(), QString("116.5°E 39.9°N"));
    const QJsonObject plain = object["plain"].toObject();
    QCOMPARE(plain["axis_elevation"].toDouble(), 39.92);
    QCOMPARE(rounded(plain["declination"].toDouble(), 2), 6.23);
    QCOMPARE(rounded(plain["beam_elevation_at_zero"].toDouble(), 2), 43.85);
    const QJsonObject modified = object["modified"].toObject();
    QCOMPARE_LT(std::abs(modified["axis_elevation"].toDouble() - 40.62), 0.01);
    QCOMPARE_LT(std::abs(modified["declination"].toDouble() - 5.53), 0.01);
    QCOMPARE_LT(std::abs(modified["max_error"].toDouble() - 0.002), 0.0005);
    QCOMPARE(rounded(modified["arc_west"].toDouble(), 6), 56.46);
    QCOMPARE(rounded(modified["arc_east"].toDouble(), 6), 176.46);
    const QJsonObject satellite = object["satellites"].toArray()[0].toObject();
    QCOMPARE(satellite["name"].toString(), QString("亚太6C"));
    QCOMPARE(satellite["longitude"].toDouble(), 134.0);
    QCOMPARE(rounded(satellite["motor_angle"].toDouble(), 2), 19.79);
    QCOMPARE(satellite["motor_words"].toString(), QString("向东 19.8°"));
    QCOMPARE(rounded(satellite["plain_error"].toDouble(), 3), 0.042);
    QCOMPARE_LT(satellite["modified_error"].toDouble(), 0.002);
    // Within 0.03° of the vector model's (and so of point's) direction.
    const reference::Look look = reference::look({116.46L, 39.92L}, 134.0L);
    QCOMPARE_LT(std::abs(satellite["elevation"].toDouble() - double(look.elevation)), 1e-6);
    QCOMPARE_LT(std::abs(satellite["true_bearing"].toDouble() - double(look.bearing)), 1e-6);
}

void TestMotorCommand::workedExampleInArcOrder()
{
    const Run result = run({"--place", "北京", "--sat", "亚太6C", "--sat", "中星6D", "--sat", "亚洲7号"});
    QCOMPARE(result.status, 0);
    const QStringList lines = result.out.split('\n');
    QCOMPARE(lines[0], QString("极轴座 / 马达：北京 经度 116.46° 纬度 39.92°"));
    QCOMPARE(lines[1], QString("普通极轴座：极轴仰角 39.9°（等于纬度），下倾角 6.2°"));
    QCOMPARE(lines[2], QString("改进极轴座：极轴仰角 40.6°（按纬度 39.9° 再抬高 0.7°），下倾角 5.5°"));
    QVERIFY(result.out.contains("USALS 接收机：在马达菜单里填本地经纬度 116.5°E 39.9°N"));
    const int header = lines.indexOf(QRegularExpression("^卫星 .*马达角度.*普通座偏差.*"));
    QVERIFY(header > 0);
    // West to east; 中星6D is the table's first row at 125.0°E.
    QCOMPARE(lines[header + 1].simplified(), QString("亚洲7号 105.5°E 42.5° 196.8° 向西 12.4° 0.02° 同左"));
    QCOMPARE(lines[header + 2].simplified(), QString("中星6D 125.0°E 43.0° 166.8° 向东 9.7° 0.01° 同左"));
    QCOMPARE(lines[header + 3].simplified(), QString("亚太6C 134.0°E 40.4° 153.8° 向东 19.8° 0.04° 同左"));
    // The locale's separator in the text, as the window writes it.
    QVERIFY(run({"--place", "北京", "--sat", "134"}, ",").out.contains("向东 19,8°"));
}

void TestMotorCommand::signsAgainstTheVectorModel()
{
    for (const auto& [lon, lat] : {std::pair{"116.46", "39.92"}, {"87.62", "43.83"}, {"151.21", "-33.87"}}) {
        const QJsonObject object = json({"--lon", lon, "--lat", lat, "--current"});
        const double latitude = QString(lat).toDouble();
        const QJsonArray satellites = object["satellites"].toArray();
        QVERIFY(satellites.size() > 5);
        for (const QJsonValue& value : satellites) {
            const QJsonObject satellite = value.toObject();
            const long double bearing
                = reference::look({QString(lon).toDouble(), latitude}, satellite["longitude"].toDouble()).bearing;
            const bool east = latitude > 0 ? bearing < 180 : bearing < 90;
            const double angle = satellite["motor_angle"].toDouble();
            if (std::abs(angle) < 0.05) {
                QCOMPARE(satellite["motor_words"].toString(), QString("不用转"));
                continue;
            }
            QCOMPARE(angle > 0, east);
            QCOMPARE(satellite["motor_words"].toString().startsWith(east ? "向东" : "向西"), true);
        }
    }
}

void TestMotorCommand::currentTableOnTheArc()
{
    const QJsonObject object = json({"--place", "乌鲁木齐", "--current", "--sat", "88"});
    const double stationLongitude = object["station"].toObject()["lon"].toDouble();
    const QJsonArray satellites = object["satellites"].toArray();
    double previous = -1e9;
    for (const QJsonValue& value : satellites) {
        const QJsonObject satellite = value.toObject();
        const double longitude = satellite["longitude"].toDouble();
        QVERIFY(longitude > previous + 0.05);  // arc order, one row a slot
        previous = longitude;
        QVERIFY(satellite["elevation"].toDouble() >= 5);
        QVERIFY(std::abs(longitude - stationLongitude) <= 60);
        QVERIFY(satellite["name"].isString());
    }
    // 88°E asked, 中新2号 there: one row.
    QCOMPARE(std::count_if(satellites.begin(), satellites.end(),
                           [](const QJsonValue& v) { return v.toObject()["longitude"].toDouble() == 88.0; }),
             1);
    // At 43.8° N the elevation is still above 5° 60° from the meridian.
    QCOMPARE(rounded(object["modified"].toObject()["arc_east"].toDouble() - stationLongitude, 6), 60.0);
}

void TestMotorCommand::offsetDishFaceTilt()
{
    const QJsonObject object
        = json({"--place", "北京", "--sat", "134", "--dish", "offset", "--width", "60", "--height", "66", "--depth", "5"});
    const QJsonObject satellite = object["satellites"].toArray()[0].toObject();
    // α = acos(60 / 66) = 24.62°.
    QCOMPARE(rounded(satellite["elevation"].toDouble() - satellite["face_tilt"].toDouble(), 2), 24.62);
    const Run text = run({"--place", "北京", "--sat", "134", "--dish", "offset", "--width", "60", "--height", "66",
                          "--depth", "5"});
    QVERIFY(text.out.contains("偏馈天线：马达 0 位时盘面仰角 19.2°（波束仰角 43.8° 减偏馈角 24.6°）"));
    QVERIFY(text.out.contains("盘面仰角"));
}

void TestMotorCommand::southernStation()
{
    const QJsonObject object = json({"--lon", "151.21", "--lat", "-33.87", "--sat", "156", "--sat", "108.2"});
    QCOMPARE(object["usals"].toString(), QString("151.2°E 33.9°S"));
    QCOMPARE(object["plain"].toObject()["axis_elevation"].toDouble(), 33.87);
    const QJsonArray satellites = object["satellites"].toArray();
    QCOMPARE(satellites[0].toObject()["longitude"].toDouble(), 108.2);
    QVERIFY(satellites[0].toObject()["motor_words"].toString().startsWith("向西"));
    QVERIFY(satellites[1].toObject()["motor_words"].toString().startsWith("向东"));
    QVERIFY(run({"--lon", "151.21", "--lat", "-33.87", "--sat", "156"}).out.contains("极轴朝南仰"));
    // A longitude past 180 is written in (−180, 180].
    QCOMPARE(json({"--lon", "250", "--lat", "30", "--sat", "250"})["station"].toObject()["lon"].toDouble(), -110.0);
}

void TestMotorCommand::badArgumentsAreUsageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    QTest::newRow("no satellite") << QStringList{"--place", "北京"} << "--sat";
    QTest::newRow("no station") << QStringList{"--sat", "134"} << "--place";
    QTest::newRow("only --lon") << QStringList{"--lon", "116", "--sat", "134"} << "--place";
    QTest::newRow("latitude beyond the pole") << QStringList{"--lon", "116", "--lat", "95", "--sat", "134"} << "--lat";
    QTest::newRow("latitude no number") << QStringList{"--lon", "116", "--lat", "北", "--sat", "134"} << "--lat";
    QTest::newRow("longitude too far") << QStringList{"--lon", "400", "--lat", "40", "--sat", "134"} << "--lon";
    QTest::newRow("satellite unknown") << QStringList{"--place", "北京", "--sat", "火星"} << "--sat";
    QTest::newRow("satellite too far") << QStringList{"--place", "北京", "--sat", "500"} << "--sat";
    QTest::newRow("place unknown") << QStringList{"--place", "没有这个地方", "--sat", "134"} << "--place";
    QTest::newRow("offset dish without height") << QStringList{"--place", "北京", "--sat", "134", "--dish", "offset",
                                                               "--width", "60"}
                                                << "--height";
    QTest::newRow("no band on a mount") << QStringList{"--place", "北京", "--sat", "134", "--band", "c"} << "--band";
}

void TestMotorCommand::badArgumentsAreUsageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY2(result.err.contains(option), qPrintable(result.err));
    QVERIFY2(result.err.contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]")), qPrintable(result.err));
}

void TestMotorCommand::noSatelliteHighEnough()
{
    for (const char* latitude : {"80", "-77", "90"}) {
        const Run result = run({"--lon", "116", "--lat", latitude, "--sat", "116"});
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY(result.err.startsWith("这里看不到仰角 5° 以上的同步卫星"));
    }
}

QTEST_APPLESS_MAIN(TestMotorCommand)
#include "test_motor_command.moc"
