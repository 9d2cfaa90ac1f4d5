#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "engine/engine.h"

// The engine's camera view on the first worked case (北京, 110.5° and 115.5°, 150/15):
// the sky it opens on the answer and a picture for a phone aimed by hand.

namespace {

QJsonObject object(const std::string& json) { return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object(); }

// 2026-03-20 04:40 UTC (12:40 北京时间, the Sun high in the south) and 16:00 UTC (midnight).
constexpr double kNoon = 1773981600000.0;
constexpr double kMidnight = 1774022400000.0;

}  // namespace

class CameraSkyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void skyOfTheAnswer();
    void satellitesNamedAsOnTheCard_data();
    void satellitesNamedAsOnTheCard();
    void aimedPhoneCentresTheSatellite_data();
    void aimedPhoneCentresTheSatellite();
    void nothingBeforeAnAnswer();

private:
    std::optional<engine::Engine> engine_;
};

void CameraSkyTest::init()
{
    engine_.emplace();
    for (const auto& [field, text] : {std::pair{"ComboBox1", "110.5"}, {"ComboBox2", "115.5"}, {"bendijingdu", "116.46"},
                                      {"bendiweidu", "39.92"}, {"tianxiankoujing", "150"}, {"tianxianshendu", "15"}})
        QVERIFY(engine_->setText(field, text));
    engine_->selectorChanged("ComboBox1");
    engine_->selectorChanged("ComboBox2");
    QVERIFY(engine_->lowerCalculate());
}

void CameraSkyTest::skyOfTheAnswer()
{
    const QJsonObject sky = object(engine_->cameraSkyJson(kNoon));
    const QJsonArray satellites = sky["satellites"].toArray();
    QCOMPARE(satellites.size(), 2);
    QCOMPARE(satellites[0]["id"].toString(), QStringLiteral("camera-main"));
    QCOMPARE(satellites[0]["label"].toString(), QStringLiteral("主星 中星10R，仰角 43.4°"));
    QCOMPARE(satellites[1]["id"].toString(), QStringLiteral("camera-offset-1"));
    // South-west of 北京, as the window's -9.24度 (east of south positive) says.
    QVERIFY(std::fabs(satellites[0]["bearing"].toDouble() - 189.24) < 0.01);
    const QJsonArray marks = sky["arcMarks"].toArray();
    QCOMPARE(marks.size(), 13);
    QCOMPARE(marks[5]["label"].toString(), QStringLiteral("东经 110°"));
    QCOMPARE(marks[5]["index"].toInt(), 50);
    // At 12:40 the Sun is a little west of south and about 50° up (20 March); at midnight
    // it is not there.
    const QJsonObject sun = sky["sun"].toObject();
    QVERIFY2(sun["bearing"].toDouble() > 180 && sun["bearing"].toDouble() < 200, qPrintable(QString::number(sun["bearing"].toDouble())));
    QVERIFY(sun["elevation"].toDouble() > 45 && sun["elevation"].toDouble() < 55);
    QCOMPARE(sun["label"].toString(), QStringLiteral("太阳"));
    QVERIFY(object(engine_->cameraSkyJson(kMidnight))["sun"].isNull());
    QCOMPARE(QString::fromStdString(engine_->cameraSunCalibrationJson(100, 100)), QStringLiteral("null"));
}

// The card's rule: a list row's own name, else the current table's first row at the
// slot, else the longitude.
void CameraSkyTest::satellitesNamedAsOnTheCard_data()
{
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("label");
    QTest::newRow("typed, a current row there") << "115.5" << "偏星 中星6E，仰角 43.8°";
    QTest::newRow("the list's row") << " 中星6B号 115.5° " << "偏星 中星6B号，仰角 43.8°";
    QTest::newRow("typed, nothing there") << "146.5" << "偏星 东经 146.5°，仰角 34.4°";
}

void CameraSkyTest::satellitesNamedAsOnTheCard()
{
    QFETCH(QString, offset);
    QFETCH(QString, label);
    QVERIFY(engine_->setText("ComboBox2", offset.toStdString()));
    engine_->selectorChanged("ComboBox2");
    QVERIFY(engine_->lowerCalculate());
    const QJsonArray satellites = object(engine_->cameraSkyJson(kNoon))["satellites"].toArray();
    QCOMPARE(satellites[0]["label"].toString(), QStringLiteral("主星 中星10R，仰角 43.4°"));
    QCOMPARE(satellites[1]["label"].toString(), label);
    // The card's title for the same satellite, by the same rule.
    const QJsonObject card = object(engine_->answerJson());
    QCOMPARE(card["offsets"].toArray()[0].toObject()["title"].toString(), label.section(QStringLiteral("，"), 0, 0));
}

void CameraSkyTest::aimedPhoneCentresTheSatellite_data()
{
    QTest::addColumn<int>("satellite");
    QTest::addColumn<double>("screenAngle");
    QTest::newRow("main, portrait") << 0 << 0.0;
    QTest::newRow("offset, landscape") << 1 << 90.0;
}

void CameraSkyTest::aimedPhoneCentresTheSatellite()
{
    QFETCH(int, satellite);
    QFETCH(double, screenAngle);
    const QJsonObject sky = object(engine_->cameraSkyJson(kNoon));
    const QJsonObject target = sky["satellites"].toArray()[satellite].toObject();
    // The compass bearing the phone's sensor reads when the camera looks at the satellite.
    const double compass = target["bearing"].toDouble() - sky["declination"].toDouble();
    const double elevation = target["elevation"].toDouble();
    // Upright in portrait the rear camera looks north and level at beta 90; beta 90 + e
    // tips it up by e, alpha -b turns it clockwise to the bearing b. The screen's angle
    // turns the picture's axes about the camera's, so the centre stays the centre.
    const double width = screenAngle == 0 ? 360 : 740, height = screenAngle == 0 ? 600 : 300;
    const QJsonObject picture = object(engine_->cameraPictureJson(-compass, 90 + elevation, 0, screenAngle, NAN, 0, 63,
                                                                  width, height, 800));
    const QJsonArray place = picture["satellites"].toArray()[satellite].toArray();
    QVERIFY2(std::fabs(place[0].toDouble() - width / 2) < 0.01 && std::fabs(place[1].toDouble() - height / 2) < 0.01,
             qPrintable(QString("%1, %2").arg(place[0].toDouble()).arg(place[1].toDouble())));
    QVERIFY(picture["mainInView"].toBool());
    if (satellite == 0)
        QCOMPARE(picture["turn"].toString(), QStringLiteral("已对准"));
    // The Sun, a little to the right (west) of the main satellite and above it, is in
    // the picture: a tap on its mark changes nothing.
    const QJsonArray sun = picture["sun"].toArray();
    if (satellite == 0 && screenAngle == 0) {
        QVERIFY(!sun.isEmpty());
        QVERIFY(sun[1].toDouble() < height / 2);
        const QJsonObject calibration
            = object(engine_->cameraSunCalibrationJson(sun[0].toDouble(), sun[1].toDouble()));
        QVERIFY(std::fabs(calibration["correction"].toDouble()) < 0.01);
    }
}

void CameraSkyTest::nothingBeforeAnAnswer()
{
    engine::Engine fresh;
    QCOMPARE(QString::fromStdString(fresh.cameraSkyJson(kNoon)), QStringLiteral("null"));
    QCOMPARE(QString::fromStdString(fresh.cameraPictureJson(0, 90, 0, 0, NAN, 0, 63, 360, 600, 800)),
             QStringLiteral("null"));
    // A failed 计算 closes the sky too.
    QVERIFY(engine_->setText("bendiweidu", "abc"));
    QVERIFY(!engine_->upperCalculate());
    QCOMPARE(QString::fromStdString(engine_->cameraSkyJson(kNoon)), QStringLiteral("null"));
}

QTEST_APPLESS_MAIN(CameraSkyTest)
#include "test_camera_sky.moc"
