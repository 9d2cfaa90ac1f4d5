#include <QtTest>

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "calculator/dish_input.h"
#include "calculator/sun_answer.h"
#include "diagram/sun_extras.h"
#include "engine/engine.h"
#include "engine/page_input.h"
#include "reference/vector_model.h"
#include "calculator/fields.h"
#include "sun/sun_text.h"
#include "time_zone.h"

namespace {

QJsonValue parse(const std::string& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString("[" + json + "]"));
    return document.array().at(0);
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The first worked case: 北京, 鑫诺1号 and 中星6B号 by their rows, dish 150 / 15.
void fillWorkedCase(engine::Engine& engine)
{
    engine.setText("ComboBox1", "鑫诺1号 110.5°");
    engine.selectorChanged("ComboBox1");
    engine.setText("ComboBox2", "中星6B号 115.5°");
    engine.selectorChanged("ComboBox2");
    engine.setText("bendijingdu", "116.46");
    engine.setText("bendiweidu", "39.92");
    engine.setText("tianxiankoujing", "150");
    engine.setText("tianxianshendu", "15");
}

}  // namespace

class EngineTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsByName_data();
    void fieldsByName();
    void fieldsJsonHasEveryFieldInOrder();
    void focalModeRunsTheRadioHandlers();
    void enterOnlyInTheStationFields();
    void selectorChangedOnlyForSelectors();
    void messagesInOrderThenCleared();
    void guideFollowsTheLastCalculation();
    void completion();
    void sunSectionAsTheDiagramWindowWordsIt();
    void answerJsonIsTheLastCalculation();
    void sunJsonAsTheSunAnswer();
    void sunJsonAfterThePicture();
    void sunJsonOnTheEquator();
    void sunJsonCautionsOnlyNearAMinute_data();
    void sunJsonCautionsOnlyNearAMinute();
    void sunJsonDiameter_data();
    void sunJsonDiameter();
    void offsetDishAsTheCoreMakesIt();
    void gainCautionFollowsTheBand_data();
    void gainCautionFollowsTheBand();
    void lnbChoiceHidesOtherLockLines();
    void dishLengthsAsTheCommandLineTakesThem_data();
    void dishLengthsAsTheCommandLineTakesThem();
    void dishFormProblems_data();
    void dishFormProblems();
    void pageOffsetFormTakesTheCoresFields();
    void todayIsTheAnswersDayInBeijing();
    void placeLookupSentences_data();
    void placeLookupSentences();
    void inputProblemsLine();
};

void EngineTest::fieldsByName_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("settable");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("input") << "bendijingdu" << true << "Window" << true;
    QTest::newRow("result: read-only, button face") << "fangweijiao" << true << "ButtonFace" << false;
    QTest::newRow("focal length, disabled at start") << "tianxianjiaoju" << true << "ButtonFace" << false;
    QTest::newRow("label") << "address" << true << "ButtonFace" << true;
    QTest::newRow("button: no text") << "sxjs" << false << "ButtonFace" << true;
    QTest::newRow("radio button: no text") << "RB_weizhi" << false << "ButtonFace" << true;
    QTest::newRow("unknown name") << "nosuchfield" << false << "" << false;
    QTest::newRow("names are case-sensitive") << "Bendijingdu" << false << "" << false;
}

void EngineTest::fieldsByName()
{
    QFETCH(QString, field);
    QFETCH(bool, settable);
    engine::Engine engine;
    const std::string name = field.toStdString();
    QCOMPARE(engine.setText(name, "12.5"), settable);
    QCOMPARE(qs(engine.text(name)), settable ? QString("12.5") : QString());
    QTEST(qs(engine.colour(name)), "colour");
    QTEST(engine.enabled(name), "enabled");
}

void EngineTest::fieldsJsonHasEveryFieldInOrder()
{
    engine::Engine engine;
    engine.setText("bendijingdu", "北京\"x\"\\");
    const QJsonArray fields = parse(engine.fieldsJson()).toArray();
    QCOMPARE(fields.size(), static_cast<qsizetype>(calculator::kFieldCount));
    const auto names = engine::Engine::fieldNames();
    for (qsizetype i = 0; i < fields.size(); ++i)
        QCOMPARE(fields[i].toObject()["name"].toString(), qs(names[static_cast<std::size_t>(i)]));
    const QJsonObject station = fields[2].toObject();
    QCOMPARE(station["text"].toString(), QString("北京\"x\"\\"));
    QCOMPARE(station["colour"].toString(), QString("Window"));
    QCOMPARE(station["enabled"].toBool(), true);
}

void EngineTest::focalModeRunsTheRadioHandlers()
{
    engine::Engine engine;
    QCOMPARE(qs(engine.focalMode()), QString("RB_weizhi"));
    QVERIFY(engine.chooseFocalMode("RB_yizhi"));
    QCOMPARE(qs(engine.focalMode()), QString("RB_yizhi"));
    QVERIFY(engine.enabled("tianxianjiaoju"));
    QCOMPARE(qs(engine.colour("tianxianjiaoju")), QString("Window"));
    QVERIFY(!engine.enabled("tianxiankoujing"));
    QCOMPARE(qs(engine.colour("tianxianshendu")), QString("ButtonFace"));
    QVERIFY(!engine.chooseFocalMode("sxjs"));
    QCOMPARE(qs(engine.focalMode()), QString("RB_yizhi"));
    QVERIFY(engine.chooseFocalMode("RB_weizhi"));
    QVERIFY(!engine.enabled("tianxianjiaoju"));
    QVERIFY(engine.enabled("tianxiankoujing"));
}

void EngineTest::enterOnlyInTheStationFields()
{
    engine::Engine engine;
    engine.setText("bendijingdu", "上海");
    QVERIFY(!engine.pressEnter("tianxiankoujing"));
    QCOMPARE(qs(engine.text("bendijingdu")), QString("上海"));
    QVERIFY(engine.pressEnter("bendiweidu"));
    QCOMPARE(qs(engine.text("address")), QString("所在城市:上海"));
    QCOMPARE(qs(engine.colour("address")), QString("Fuchsia"));
    engine.setText("bendijingdu", "阿巴");
    QVERIFY(engine.pressEnter("bendijingdu"));
    QCOMPARE(qs(engine.colour("address")), QString("Red"));
    // The not-found text holds a carriage return; JSON carries it escaped.
    const std::string json = engine.fieldsJson();
    QVERIFY(json.find('\r') == std::string::npos);
    QVERIFY(json.find("\\r") != std::string::npos);
}

void EngineTest::selectorChangedOnlyForSelectors()
{
    engine::Engine engine;
    engine.setText("ComboBox2", "亚洲2号 100.5°");
    QCOMPARE(qs(engine.text("pianxingjingdu")), QString());  // setText runs no handler
    QVERIFY(!engine.selectorChanged("bendijingdu"));
    QVERIFY(engine.selectorChanged("ComboBox2"));
    QCOMPARE(qs(engine.text("pianxingjingdu")), QString("100.5"));
}

void EngineTest::messagesInOrderThenCleared()
{
    engine::Engine engine;
    QVERIFY(!engine.upperCalculate());
    engine.setText("ComboBox1", "110.5");
    engine.setText("bendijingdu", "116.46");
    engine.setText("bendiweidu", "0");
    QVERIFY(!engine.upperCalculate());
    const QJsonArray messages = parse(engine.takeMessages()).toArray();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].toObject()["kind"].toString(), QString("information"));
    QCOMPARE(messages[0].toObject()["text"].toString(), QString("主星参数不完整，无法完成计算。"));
    QCOMPARE(messages[1].toObject()["kind"].toString(), QString("error"));
    QCOMPARE(messages[1].toObject()["text"].toString(), QString("Floating point division by zero."));
    QCOMPARE(qs(engine.takeMessages()), QString("[]"));
}

void EngineTest::guideFollowsTheLastCalculation()
{
    engine::Engine engine;
    QCOMPARE(qs(engine.guideJson(2026, 12, 15)), QString("null"));
    fillWorkedCase(engine);
    QVERIFY(engine.lowerCalculate());
    QJsonObject guide = parse(engine.guideJson(2026, 12, 15)).toObject();
    QCOMPARE(guide["pair"].toBool(), true);
    QCOMPARE(guide["date"].toString(), QString("2026-12-15"));
    QCOMPARE(guide["window"].toObject()["separation"].toString(), QString("5.74度"));
    QCOMPARE(guide["window"].toObject()["diameter"].toString(), QString("150"));
    QVERIFY(guide["feed"].isObject());
    QCOMPARE(guide["warnings"].toArray().size(), 0);
    QCOMPARE(parse(engine.guideJson(2031, 1, 1)).toObject()["warnings"].toArray(), QJsonArray{"outsideValidity"});
    QCOMPARE(qs(engine.guideJson(2026, 13, 1)), QString("null"));
    // A day the calendar lacks is refused, not rolled over into March.
    QCOMPARE(qs(engine.guideJson(2026, 2, 31)), QString("null"));
    QCOMPARE(qs(engine.diagramSvg(2026, 2, 31, 360, "ku")), QString());
    QCOMPARE(qs(engine.sunSectionJson(2026, 2, 29, "ku")), QString("null"));
    QCOMPARE(parse(engine.guideJson(2028, 2, 29)).toObject()["date"].toString(), QString("2028-02-29"));

    // Inputs typed after the calculation do not enter its guide.
    engine.setText("bendiweidu", "x");
    QCOMPARE(parse(engine.guideJson(2026, 12, 15)).toObject()["window"].toObject()["azimuth"].toString(),
             QString("-9.24度"));

    engine.setText("bendiweidu", "39.92");
    QVERIFY(engine.upperCalculate());
    guide = parse(engine.guideJson(2026, 12, 15)).toObject();
    QCOMPARE(guide["pair"].toBool(), false);
    QVERIFY(guide["offset"].isNull());
    QVERIFY(guide["feed"].isNull());

    engine.setText("tianxianshendu", "0");
    QVERIFY(!engine.lowerCalculate());
    QCOMPARE(qs(engine.guideJson(2026, 12, 15)), QString("null"));
}

void EngineTest::completion()
{
    const auto rows = engine::Engine::satelliteRows();
    QCOMPARE(rows.size(), std::size_t(50));
    QCOMPARE(qs(rows[static_cast<std::size_t>(engine::Engine::completeSatellite("amc"))]), QString("AMC-23号 172.0°"));
    QCOMPARE(engine::Engine::completeSatellite(""), -1);
    QCOMPARE(engine::Engine::completeSatellite("zz"), -1);
}

void EngineTest::sunSectionAsTheDiagramWindowWordsIt()
{
    engine::Engine engine;
    QCOMPARE(qs(engine.sunSectionJson(2026, 7, 2, "ku")), QString("null"));
    fillWorkedCase(engine);
    QVERIFY(engine.lowerCalculate());
    QCOMPARE(qs(engine.sunSectionJson(2026, 7, 2, "x")), QString("null"));
    QCOMPARE(qs(engine.sunSectionJson(2026, 13, 2, "ku")), QString("null"));

    // The station, satellites and dish of the calculation, on their own.
    sun::SunSectionInputs inputs;
    inputs.station = {116.46, 39.92};
    inputs.today = {2026, 7, 2};
    inputs.diameterCm = 150;
    for (const char* band : {"ku", "c"}) {
        inputs.ghz = QByteArray(band) == "c" ? sun::kCBandGhz : sun::kKuBandGhz;
        const QJsonObject json = parse(engine.sunSectionJson(2026, 7, 2, band)).toObject();
        QCOMPARE(json["date"].toString(), QString("2026-07-02"));
        const QJsonArray satellites = json["satellites"].toArray();
        QCOMPARE(satellites.size(), 2);
        for (int i = 0; i < 2; ++i) {
            inputs.satellite = sun::satelliteDirection(i == 0 ? 110.5 : 115.5, inputs.station);
            QJsonArray expected;
            for (const std::string& line : calculator::sunSectionLines(sun::sunSection(inputs)))
                expected.append(qs(line));
            const QJsonObject satellite = satellites[i].toObject();
            QCOMPARE(satellite["role"].toString(), QString(i == 0 ? "main" : "offset"));
            QCOMPARE(satellite["lines"].toArray(), expected);
            QCOMPARE(satellite["aim"].toObject()["times"].toArray().size(), 1);
            QVERIFY(satellite["outage"].toObject()["next"].isObject());
        }
    }
    // The page's picture points at the page's own button for the lower 计算.
    engine::Engine upper;
    fillWorkedCase(upper);
    QVERIFY(upper.upperCalculate());
    const QString waiting = qs(upper.diagramSvg(2026, 7, 2, 360, "ku"));
    QVERIFY(waiting.contains(QStringLiteral("按“计算双星”后画出。")));
    QVERIFY(!waiting.contains(QStringLiteral("主窗口")));
    // The picture has the shadow on each rose, drawn and described.
    const QString svg = qs(engine.diagramSvg(2026, 7, 2, 0, "ku"));
    QCOMPARE(svg.count(QStringLiteral(">杆影 ")), 2);
    QCOMPARE(svg.count(QStringLiteral("褐线为杆影 ")), 2);
}

void EngineTest::answerJsonIsTheLastCalculation()
{
    engine::Engine engine;
    QCOMPARE(qs(engine.answerJson()), QString("null"));
    fillWorkedCase(engine);
    QVERIFY(engine.lowerCalculate());
    QJsonObject answer = parse(engine.answerJson()).toObject();
    // The window's own texts, as the fields show them, and the page's extras.
    const QJsonObject offset = answer["offsets"].toArray().at(0).toObject();
    QCOMPARE(answer["main"].toObject()["azimuth"].toObject()["text"].toString(), QString("-9.24度"));
    QCOMPARE(qs(engine.text("fangweijiao")), QString("-9.24度"));
    QCOMPARE(offset["feed_distance"].toObject()["text"].toString(), QString("9.38cm"));
    QCOMPARE(qs(engine.text("shuangjiaojuli")), QString("9.38cm"));
    QCOMPARE(answer["station"].toObject()["longitude"].toString(), QString("116.46"));
    QVERIFY(answer["error"].isNull());
    for (const QJsonObject& block : {answer["main"].toObject(), offset})
        QCOMPARE(block["warning_codes"].toArray().size(), block["warnings"].toArray().size());
    // The true bearing and the LNB's turn (clockwise from behind) at a tenth, last in each
    // block; within a tenth of the vector model's (its sphere puts 中星6B号's turn at 1.15°).
    const reference::Station beijing{116.46, 39.92};
    const struct {
        QJsonObject block;
        double longitude;
        const char *bearing, *skew;
        double skewValue;
    } rows[] = {{answer["main"].toObject(), 110.5, "189.2°", "7.1°", 7.1},
                {offset, 115.5, "181.5°", "1.1°", 1.1}};
    for (const auto& row : rows) {
        QCOMPARE(row.block["true_bearing"].toObject()["text"].toString(), QString(row.bearing));
        QCOMPARE(row.block["skew_from_behind"].toObject()["text"].toString(), QString(row.skew));
        QCOMPARE(row.block["skew_from_behind"].toObject()["value"].toDouble(), row.skewValue);
        const double modelBearing = static_cast<double>(reference::look(beijing, row.longitude).bearing);
        const double modelSkew = static_cast<double>(reference::skewFromBehind(beijing, row.longitude));
        QVERIFY2(std::abs(row.block["true_bearing"].toObject()["value"].toDouble() - modelBearing) < 0.1,
                 qPrintable(QString::number(modelBearing)));
        QVERIFY2(std::abs(row.skewValue - modelSkew) < 0.1, qPrintable(QString::number(modelSkew)));
    }

    // A failed 计算: the window's message, and what it had written before it.
    engine.setText("tianxianshendu", "0");
    QVERIFY(!engine.lowerCalculate());
    const QJsonArray messages = parse(engine.takeMessages()).toArray();
    QCOMPARE(messages.size(), 1);
    answer = parse(engine.answerJson()).toObject();
    const QJsonObject error = answer["error"].toObject();
    QCOMPARE(error["kind"].toString(), messages[0].toObject()["kind"].toString());
    QCOMPARE(error["message"].toString(), messages[0].toObject()["text"].toString());
    QVERIFY(!error["written"].toArray().isEmpty());
    for (const QJsonValue& written : error["written"].toArray())
        QCOMPARE(written["text"].toString(), qs(engine.text(written["field"].toString().toStdString())));
    // The picture and the Sun follow only a successful 计算.
    QCOMPARE(qs(engine.sunJson(2026, 7, 2, "ku", 0)), QString("null"));
    QCOMPARE(qs(engine.diagramSvg(2026, 7, 2, 0, "ku")), QString());
}

void EngineTest::sunJsonAsTheSunAnswer()
{
    engine::Engine engine;
    fillWorkedCase(engine);
    QVERIFY(engine.lowerCalculate());
    QCOMPARE(qs(engine.sunJson(2026, 7, 2, "x", 0)), QString("null"));
    QCOMPARE(qs(engine.sunJson(2026, 2, 30, "ku", 0)), QString("null"));
    const QJsonObject sun = parse(engine.sunJson(2026, 7, 2, "c", 0)).toObject();
    QCOMPARE(sun["date"].toString(), QString("2026-07-02"));
    QCOMPARE(sun["band"].toString(), QString("c"));
    QCOMPARE(sun["diameter_cm"].toDouble(), 150.0);
    QCOMPARE(sun["diameter_assumed"].toBool(), false);
    // The 太阳 section's sentences, times and days, as `diexiangtong-cli sun --band c
    // --diameter 150` gives them for this station and pair.
    const QJsonArray satellites = sun["satellites"].toArray();
    QCOMPARE(satellites.size(), 2);
    const QStringList headings{QStringLiteral("主星（东经 110.5°）"), QStringLiteral("偏星（东经 115.5°）")};
    const QStringList aiming{QStringLiteral("北京时间 12:30，竖直杆的影子背向卫星"),
                             QStringLiteral("北京时间 12:20，竖直杆的影子背向卫星")};
    const QStringList outages{QStringLiteral("日凌：10月4日至10月14日，每天北京时间 12:20 至 12:37"),
                              QStringLiteral("日凌：10月4日至10月14日，每天北京时间 11:58 至 12:14")};
    const QStringList times{"12:30", "12:20"};
    const double sunElevations[] = {72.93, 73.11};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject satellite = satellites[i].toObject();
        QCOMPARE(satellite["heading"].toString(), headings[i]);
        QCOMPARE(satellite["lines"].toArray(), (QJsonArray{QStringLiteral("太阳"), aiming[i], outages[i],
                                                          QStringLiteral("（150 cm 天线，C 波段 3.95 GHz）")}));
        const QJsonObject time = satellite["aim"].toObject()["times"].toArray().at(0).toObject();
        QCOMPARE(time["time"].toString(), times[i]);
        QCOMPARE(time["sun_elevation"].toDouble(), sunElevations[i]);
        const QJsonObject next = satellite["outage"].toObject()["next"].toObject();
        QCOMPARE(next["first"].toString(), QString("2026-10-04"));
        QCOMPARE(next["last"].toString(), QString("2026-10-14"));
        QCOMPARE(next["days"].toArray().size(), 11);
    }
}

// The picture's aiming days are taken for the 太阳 section of the same 计算 and day, and
// only there: each satellite its own, none for another station or day.
void EngineTest::sunJsonAfterThePicture()
{
    const auto times = [](const std::string& json) {
        QStringList list;
        for (const QJsonValue satellite : parse(json).toObject()["satellites"].toArray())
            for (const QJsonValue time : satellite.toObject()["aim"].toObject()["times"].toArray())
                list << satellite.toObject()["role"].toString() + " " + time.toObject()["time"].toString();
        return list.join(", ");
    };
    engine::Engine fresh, engine;
    fillWorkedCase(fresh);
    fillWorkedCase(engine);
    QVERIFY(fresh.lowerCalculate());
    QVERIFY(engine.lowerCalculate());
    QVERIFY(!engine.diagramSvg(2026, 7, 2, 360, "ku").empty());
    const std::string section = engine.sunJson(2026, 7, 2, "ku", 0);
    // As `diexiangtong-cli sun` gave them before the picture's days were taken.
    QCOMPARE(times(section), QString("main 12:30, offset 12:20"));
    QCOMPARE(qs(section), qs(fresh.sunJson(2026, 7, 2, "ku", 0)));
    QCOMPARE(times(engine.sunJson(2026, 12, 20, "c", 0)), QString("main 12:48, offset 12:17"));
    engine.setText("bendijingdu", "87.62");
    engine.setText("bendiweidu", "43.79");
    QVERIFY(engine.lowerCalculate());
    QCOMPARE(times(engine.sunJson(2026, 7, 2, "ku", 0)), QString("main 13:22, offset 13:10"));
}

void EngineTest::sunJsonOnTheEquator()
{
    // The window's 计算 fails at latitude 0, its message box stays; the Sun still has an
    // answer. Straight under the satellite: no shadow to aim by, but the 日凌 days.
    engine::Engine engine;
    fillWorkedCase(engine);
    engine.setText("bendijingdu", "110.5");
    engine.setText("bendiweidu", "0");
    QVERIFY(!engine.upperCalculate());
    QCOMPARE(parse(engine.takeMessages()).toArray().size(), 1);
    QCOMPARE(qs(engine.diagramSvg(2026, 7, 2, 0, "ku")), QString());
    QJsonArray satellites = parse(engine.sunJson(2026, 7, 2, "ku", 0)).toObject()["satellites"].toArray();
    QCOMPARE(satellites.size(), 1);
    QJsonObject overhead = satellites[0].toObject();
    QCOMPARE(overhead["heading"].toString(), QStringLiteral("主星（东经 110.5°）"));
    QCOMPARE(overhead["elevation"].toDouble(), 90.0);
    QVERIFY(overhead["shadow_bearing"].isNull());
    QCOMPARE(overhead["aim"].toObject()["times"].toArray().size(), 0);
    const QJsonArray lines = overhead["lines"].toArray();
    QCOMPARE(lines[1].toString(), QString::fromStdString(sun::equatorSentence({{0, 90}, true})));
    QVERIFY2(lines[2].toString().startsWith(QStringLiteral("日凌：9月")), qPrintable(lines[2].toString()));
    QCOMPARE(overhead["outage"].toObject()["next"].toObject()["first"].toString().left(8), QString("2026-09-"));

    // Elsewhere on the equator both satellites of the lower 计算 stand due east: aimed
    // and outaged as usual, with the sentence saying why the window had nothing.
    engine.setText("bendijingdu", "100");
    QVERIFY(!engine.lowerCalculate());
    satellites = parse(engine.sunJson(2026, 3, 20, "ku", 0)).toObject()["satellites"].toArray();
    QCOMPARE(satellites.size(), 2);
    QCOMPARE(satellites[1].toObject()["heading"].toString(), QStringLiteral("偏星（东经 115.5°）"));
    for (const QJsonValue& satellite : satellites) {
        QCOMPARE(satellite["bearing_true"].toDouble(), 90.0);
        QCOMPARE(satellite["shadow_bearing"].toDouble(), 270.0);
        QVERIFY(satellite["lines"].toArray()[1].toString().contains(QStringLiteral("正东")));
    }
    // Any other failure has no Sun.
    engine.setText("bendiweidu", "0.01");
    engine.setText("tianxianshendu", "0");
    QVERIFY(!engine.lowerCalculate());
    QCOMPARE(qs(engine.sunJson(2026, 7, 2, "ku", 0)), QString("null"));
}

void EngineTest::sunJsonCautionsOnlyNearAMinute_data()
{
    // The worked case (鑫诺1号 and 中星6B号 from 北京, 150 cm Ku): the leap-second note
    // under a satellite only where a time its section shows could read another minute.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("mainNote");
    QTest::addColumn<bool>("offsetNote");
    QTest::newRow("2027-06-08: every time 6 s or more from a half minute") << 2027 << 6 << 8 << false << false;
    QTest::newRow("2027-06-20: the offset's aiming at 12:17:29.5") << 2027 << 6 << 20 << false << true;
    QTest::newRow("2099-06-08: 73 s may be missing") << 2099 << 6 << 8 << true << true;
}

void EngineTest::sunJsonCautionsOnlyNearAMinute()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, mainNote);
    QFETCH(bool, offsetNote);
    engine::Engine engine;
    fillWorkedCase(engine);
    QVERIFY(engine.lowerCalculate());
    const QJsonValue note = QString::fromStdString(sun::dubiousYearNote());
    const QJsonArray satellites = parse(engine.sunJson(year, month, day, "ku", 0)).toObject()["satellites"].toArray();
    QCOMPARE(satellites.size(), 2);
    QCOMPARE(satellites[0]["lines"].toArray().contains(note), mainNote);
    QCOMPARE(satellites[1]["lines"].toArray().contains(note), offsetNote);
}

// Which dish the 日凌 dates take: the installer's own, else the answer's dish (an offset
// dish's width; in 已知 mode the diameter f/D 0.4 gives, said to be assumed), else 60 cm.
void EngineTest::sunJsonDiameter_data()
{
    QTest::addColumn<QString>("dish");      // chooseDishJson's form, empty: the window's
    QTest::addColumn<QString>("focalMode");
    QTest::addColumn<double>("asked");      // sunJson's diameterCm
    QTest::addColumn<double>("diameter");
    QTest::addColumn<bool>("assumed");
    QTest::newRow("window's diameter") << QString() << "RB_weizhi" << 0.0 << 150.0 << false;
    QTest::newRow("installer's own") << QString() << "RB_weizhi" << 45.0 << 45.0 << false;
    QTest::newRow("NaN: the answer's") << QString() << "RB_weizhi" << std::nan("") << 150.0 << false;
    QTest::newRow("focal length only: f/D 0.4") << QString() << "RB_yizhi" << 0.0 << 112.5 << true;
    const QString offset = R"({"type":"offset","sizes":"angleAndFocalLength","width":"60","offsetAngle":"25","focalLength":"36"})";
    QTest::newRow("offset: its width") << offset << "RB_weizhi" << 0.0 << 60.0 << false;
    QTest::newRow("offset, installer's own") << offset << "RB_weizhi" << 80.0 << 80.0 << false;
}

void EngineTest::sunJsonDiameter()
{
    QFETCH(QString, dish);
    QFETCH(QString, focalMode);
    QFETCH(double, asked);
    QFETCH(double, diameter);
    QFETCH(bool, assumed);
    engine::Engine engine;
    fillWorkedCase(engine);
    engine.setText("tianxianjiaoju", "45");
    QVERIFY(engine.chooseFocalMode(focalMode.toStdString()));
    if (!dish.isEmpty())
        QCOMPARE(qs(engine.chooseDishJson(dish.toStdString())), QString("null"));
    QVERIFY(engine.lowerCalculate());
    const QJsonObject sun = parse(engine.sunJson(2026, 7, 2, "ku", asked)).toObject();
    QCOMPARE(sun["diameter_cm"].toDouble(), diameter);
    QCOMPARE(sun["diameter_assumed"].toBool(), assumed);
    // The 太阳 section's lines say the same dish.
    const QString lines = sun["satellites"].toArray().at(0).toObject()["lines"].toVariant().toStringList().join('\n');
    QVERIFY2(lines.contains(QString::number(diameter) + " cm"), qPrintable(lines));
    QCOMPARE(lines.contains(QStringLiteral("口径未知")), assumed);
}

// The page's offset dish: the optics model's dish, the face's tilt and the second feed's
// place for it, and the fields the user typed stay as they were.
void EngineTest::offsetDishAsTheCoreMakesIt()
{
    engine::Engine engine;
    fillWorkedCase(engine);
    const std::string form
        = R"({"type":"offset","sizes":"rim","width":"60","height":"66.2","depth":"4.5"})";
    QCOMPARE(qs(engine.chooseDishJson(form)), QString("null"));
    QVERIFY(engine.lowerCalculate());
    QCOMPARE(qs(engine.focalMode()), QString("RB_weizhi"));
    QCOMPARE(qs(engine.text("tianxianjiaoju")), QString());
    QCOMPARE(qs(engine.text("tianxiankoujing")), QString("150"));
    QVERIFY(!engine.enabled("tianxianjiaoju"));
    const QJsonObject answer = parse(engine.answerJson()).toObject();

    // The optics model's dish for W 60, H 66.2, d 4.5; the face 25.0° below 鑫诺1号's 43.4°.
    const QJsonObject dish = parse(R"({"beam_deviation_factor":0.9649933688816383,"depth_cm":4.5,)"
                                   R"("focal_cm":45.31722054380664,"focus_to_centre_cm":55.166666666666664,)"
                                   R"("height_cm":66.2,"offset_angle":24.99503432140761,"past_limit":null,)"
                                   R"("type":"offset","width_cm":60})")
                                 .toObject();
    QCOMPARE(answer["dish"].toObject(), dish);
    QCOMPARE(answer["main"].toObject()["face_tilt"].toObject(),
             parse(R"({"text":"18.4°","value":18.4})").toObject());
    // The second feed to the right and down, as the vector model images 中星6B号 with the
    // focus r0 = 55.17 cm from the face (over the beam deviation factor 0.965).
    const QJsonObject block = answer["offsets"].toArray().at(0).toObject();
    QCOMPARE(block["feed_place"].toObject(),
             parse(R"({"across":{"right":5.59,"text":"向右 5.59cm"},"distance_cm":5.63,"gain_loss_db":0.44,)"
                   R"("off_axis_angle":5.62,"up_down":{"text":"向下 0.66cm","up":-0.66}})")
                 .toObject());
    const reference::FeedOffset model = reference::feedOffset({116.46, 39.92}, 110.5, 115.5, 55.166666666666664);
    QVERIFY2(std::abs(5.59 - static_cast<double>(model.right) / 0.9649933688816383) < 0.01,
             qPrintable(QString::number(static_cast<double>(model.right))));
    QVERIFY2(std::abs(-0.66 - static_cast<double>(model.up) / 0.9649933688816383) < 0.01,
             qPrintable(QString::number(static_cast<double>(model.up))));
    QVERIFY(block["feed_distance"].isNull());

    // Back to the window's dish: its own prime-focus answer again.
    QCOMPARE(qs(engine.chooseDishJson(R"({"type":"prime"})")), QString("null"));
    QVERIFY(engine.lowerCalculate());
    const QJsonObject prime = parse(engine.answerJson()).toObject();
    QCOMPARE(prime["dish"].toObject()["type"].toString(), QString("prime"));
    QCOMPARE(prime["offsets"].toArray().at(0).toObject()["feed_distance"].toObject()["text"].toString(),
             QString("9.38cm"));
}

// The page's band drives the gain caution of the answer already made, of the next 计算
// and of the picture (北京, 鑫诺1号 and an offset far east, 150 cm / 15 cm).
void EngineTest::gainCautionFollowsTheBand_data()
{
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("caution");  // a part of the offset's caution; "" none
    QTest::newRow("128, Ku") << "128" << "ku" << "vertical_sign_disagrees offset_gain_loss"
                             << QStringLiteral("损失增益 15.0 dB（11.95 GHz）");
    QTest::newRow("128, C: below the caution") << "128" << "c" << "vertical_sign_disagrees" << "";
    QTest::newRow("133, Ku: unreceivable") << "133" << "ku" << "offset_unreceivable"
                                          << QStringLiteral("这面锅收不到偏星");
    QTest::newRow("133, C") << "133" << "c" << "vertical_sign_disagrees offset_gain_loss"
                            << QStringLiteral("损失增益 3.8 dB（3.95 GHz）");
}

void EngineTest::gainCautionFollowsTheBand()
{
    QFETCH(QString, offset);
    QFETCH(QString, band);
    QFETCH(QString, codes);
    QFETCH(QString, caution);
    const auto offsetBlock = [](engine::Engine& engine) {
        return parse(engine.answerJson()).toObject()["offsets"].toArray().at(0).toObject();
    };
    const auto check = [&](const QJsonObject& block) {
        QCOMPARE(block["warning_codes"].toVariant().toStringList().join(' '), codes);
        const QString warnings = block["warnings"].toVariant().toStringList().join('\n');
        QVERIFY2(caution.isEmpty() ? !warnings.contains(QStringLiteral("增益")) : warnings.contains(caution),
                 qPrintable(warnings));
    };
    engine::Engine engine;
    fillWorkedCase(engine);
    engine.setText("ComboBox2", offset.toStdString());
    engine.selectorChanged("ComboBox2");
    engine.setText("pianxingjingdu", offset.toStdString());
    QVERIFY(engine.chooseBand(band == "ku" ? "c" : "ku"));
    QVERIFY(engine.lowerCalculate());
    // The answer already made, for the band chosen after it.
    QVERIFY(engine.chooseBand(band.toStdString()));
    check(offsetBlock(engine));
    // The next 计算 keeps the band.
    QVERIFY(engine.lowerCalculate());
    check(offsetBlock(engine));
    // The picture drawn for the band says the same.
    const QString svg = qs(engine.diagramSvg(2026, 7, 2, 0, band.toStdString()));
    if (!caution.isEmpty())
        QVERIFY2(svg.contains(caution), qPrintable(caution));
    QVERIFY(!engine.chooseBand("x"));
}

// 亚太7号 (76.5°E): its Ku lock carrier 11.01 GHz is for the universal LNB's 9750; a single
// 11300 LNB hides that line on the card (lock_shown) and in the picture; C has 5150 alone.
void EngineTest::lnbChoiceHidesOtherLockLines()
{
    engine::Engine engine;
    QCOMPARE(qs(engine.lnbJson()), QString("null"));
    engine.setText("ComboBox1", "76.5");
    engine.selectorChanged("ComboBox1");
    engine.setText("bendijingdu", "116.46");
    engine.setText("bendiweidu", "39.92");
    QVERIFY(engine.upperCalculate());
    // The picture's texts, blanks and tags taken out (a long line may wrap).
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression("<[^>]*>|\\s")); };
    const QString line = squeezed(QStringLiteral("锁星参考：11.01 GHz 垂直 符码率 30000 本振 9750"));
    const auto picture = [&](const char* band) { return squeezed(qs(engine.diagramSvg(2026, 7, 2, 0, band))); };
    QCOMPARE(parse(engine.lnbJson()).toObject(),
             parse(R"({"band":"ku","choices":[{"id":"ku-universal","label":"9750/10600（双本振）"},)"
                   R"({"id":"ku-10750","label":"10750（户户通圆极化）"},{"id":"ku-11300","label":"11300（单本振）"}],)"
                   R"("lo":"ku-universal","assumed":true,)"
                   R"("sentence":"按本振 9750/10600（双本振）的高频头：该星的锁星载波是按它给的。",)"
                   R"("lock_shown":{"main":true,"offset":true}})")
                 .toObject());
    QVERIFY2(picture("ku").contains(line), qPrintable(picture("ku")));
    QVERIFY(!engine.chooseLnb("c-5150"));
    QVERIFY(engine.chooseLnb("ku-11300"));
    const QJsonObject single = parse(engine.lnbJson()).toObject();
    QCOMPARE(single["lo"].toString(), QString("ku-11300"));
    QCOMPARE(single["assumed"].toBool(), false);
    QCOMPARE(single["sentence"].toString(),
             QStringLiteral("按你选的本振 11300（单本振）的高频头。主星的锁星参考是给本振 9750 的高频头的，不列出。"));
    QCOMPARE(single["lock_shown"].toObject()["main"].toBool(), false);
    QVERIFY(!picture("ku").contains(QStringLiteral("锁星参考")));
    // Another band takes its assumed LNB again: C's one.
    QVERIFY(engine.chooseBand("c"));
    QCOMPARE(parse(engine.lnbJson()).toObject(),
             parse(R"({"band":"c","choices":[{"id":"c-5150","label":"5150"}],"lo":"c-5150","assumed":true,)"
                   R"("sentence":"按本振 5150 的高频头：C 波段的高频头几乎都是这一种。",)"
                   R"("lock_shown":{"main":true,"offset":true}})")
                 .toObject());
    QVERIFY(picture("c").contains(squeezed(QStringLiteral("锁星参考：3.78 GHz 垂直 符码率 30000 本振 5150"))));
}

void EngineTest::dishFormProblems_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("width not below height")
        << R"({"type":"offset","sizes":"rim","width":"60","height":"55","depth":"5"})" << "width"
        << QStringLiteral("偏馈天线的宽须小于高");
    QTest::newRow("angle, full-width digits, out of range")
        << QStringLiteral(R"({"type":"offset","sizes":"angleAndFocusToCentre","width":"60","offsetAngle":"４０","focusToCentre":"45"})")
        << "offsetAngle" << QStringLiteral("偏馈角须在 10.0° 至 35.0° 之间");
    QTest::newRow("r0 missing") << R"({"type":"offset","sizes":"angleAndFocusToCentre","width":"60","offsetAngle":"25"})"
                                << "focusToCentre" << QStringLiteral("请填写焦点到锅心的距离");
    QTest::newRow("no such sizes") << R"({"type":"offset","sizes":"guess"})" << QString()
                                   << QStringLiteral("不认识的天线");
    QTest::newRow("not JSON") << "{" << QString() << QStringLiteral("不认识的天线");
}

void EngineTest::dishFormProblems()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, sentence);
    engine::Engine engine;
    fillWorkedCase(engine);
    QVERIFY(engine.lowerCalculate());
    const QJsonObject problem = parse(engine.chooseDishJson(form.toStdString())).toObject();
    QCOMPARE(problem["field"].toString(), field);
    QVERIFY2(problem["sentence"].toString().startsWith(sentence), qPrintable(problem["sentence"].toString()));
    // The dish stays the window's: the same prime answer.
    QVERIFY(engine.lowerCalculate());
    QCOMPARE(parse(engine.answerJson()).toObject()["dish"].toObject()["type"].toString(), QString("prime"));
}

void EngineTest::dishLengthsAsTheCommandLineTakesThem_data()
{
    QTest::addColumn<QString>("field");  // tianxianjiaoju: 已知 mode
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");   // empty: answered
    QTest::addColumn<bool>("pastLimits");   // answered with the main block's dish_past_limits
    // fuzz_engine's finding: 焦距 1e308 gave "beam_deviation_factor": null.
    QTest::newRow("focal 1e308") << "tianxianjiaoju" << "1e308" << "焦距须小于 1000000" << false;
    QTest::newRow("focal 1000000") << "tianxianjiaoju" << "1000000" << "焦距须小于 1000000" << false;
    QTest::newRow("focal 999999: no real dish") << "tianxianjiaoju" << "999999" << "" << true;
    QTest::newRow("focal 45") << "tianxianjiaoju" << "45" << "" << false;
    QTest::newRow("diameter 1e300") << "tianxiankoujing" << "1e300" << "口径须小于 1000000" << false;
    QTest::newRow("depth 1e7") << "tianxianshendu" << "1e7" << "深度须小于 1000000" << false;
    QTest::newRow("depth 1e-300: no real dish") << "tianxianshendu" << "1e-300" << "" << true;
}

// The page refuses these before the engine runs; the engine refuses them too, so that
// its JSON keeps engine.d.ts's numbers whoever calls it.
void EngineTest::dishLengthsAsTheCommandLineTakesThem()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(bool, pastLimits);
    engine::Engine engine;
    fillWorkedCase(engine);
    if (field == "tianxianjiaoju")
        QVERIFY(engine.chooseFocalMode("RB_yizhi"));
    engine.setText(field.toStdString(), text.toStdString());
    const bool done = engine.lowerCalculate();
    const QJsonObject answer = parse(engine.answerJson()).toObject();
    const QJsonArray messages = parse(engine.takeMessages()).toArray();
    if (!refusal.isEmpty()) {
        QVERIFY(!done);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].toObject()["kind"].toString(), QString("information"));
        QCOMPARE(messages[0].toObject()["text"].toString(), refusal);
        QCOMPARE(answer["error"].toObject()["message"].toString(), refusal);
        QCOMPARE(answer["error"].toObject()["kind"].toString(), QString("information"));
        QCOMPARE(qs(engine.guideJson(2026, 12, 15)), QString("null"));
        return;
    }
    QVERIFY(done);
    QVERIFY(messages.isEmpty());
    const QJsonObject dish = answer["dish"].toObject();
    for (const char* key : {"focal_cm", "offset_angle", "focus_to_centre_cm", "beam_deviation_factor"})
        QVERIFY2(dish[key].isDouble(), key);
    QStringList codes;
    for (const QJsonValue code : answer["main"].toObject()["warning_codes"].toArray())
        codes << code.toString();
    QCOMPARE(codes.contains("dish_past_limits"), pastLimits);
    const QJsonObject offset = answer["offsets"].toArray()[0].toObject();
    QCOMPARE(offset["feed_place"].isNull(), pastLimits);
}

void EngineTest::pageOffsetFormTakesTheCoresFields()
{
    // The page draws its offset form before the engine has loaded: its markup says which
    // fields each form shows, and must say what calculator::offsetDishFields says.
    QFile file(PAGE_INDEX_HTML);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    const QRegularExpression fieldPattern(R"re(data-sizes="([^"]*)">\s*<label for="dish-(\w+)")re");
    QMap<QString, QStringList> formsOfField;
    for (auto match = fieldPattern.globalMatch(page); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        formsOfField.insert(found.captured(2), found.captured(1).split(' ', Qt::SkipEmptyParts));
    }
    using calculator::DishField;
    using calculator::OffsetDishSizes;
    const OffsetDishSizes forms[] = {OffsetDishSizes::rim, OffsetDishSizes::angleAndFocusToCentre,
                                     OffsetDishSizes::angleAndFocalLength};
    QStringList radios;
    const QRegularExpression radioPattern(R"re(name="offset-sizes" value="(\w+)")re");
    for (auto match = radioPattern.globalMatch(page); match.hasNext();)
        radios << match.next().captured(1);
    QStringList keys;
    for (const OffsetDishSizes form : forms)
        keys << QString::fromUtf8(calculator::offsetDishSizesKey(form));
    QCOMPARE(radios, keys);
    QCOMPARE(keys, QStringList({"rim", "angleAndFocusToCentre", "angleAndFocalLength"}));
    for (const DishField field : {DishField::width, DishField::height, DishField::depth, DishField::offsetAngle,
                                  DishField::focusToCentre, DishField::focalLength}) {
        const QString key = QString::fromUtf8(calculator::dishFieldKey(field));
        QVERIFY2(formsOfField.contains(key), qPrintable(key));
        QStringList wanted;
        for (const OffsetDishSizes form : forms)
            if (calculator::offsetDishTakes(form, field))
                wanted << QString::fromUtf8(calculator::offsetDishSizesKey(form));
        QCOMPARE(formsOfField.value(key), wanted);
    }
}

void EngineTest::todayIsTheAnswersDayInBeijing()
{
    // A phone in Los Angeles: its own date is a day behind 北京时间 from 16:00 there.
    const fixtures::ScopedTimeZone losAngeles("America/Los_Angeles");
    const QString before = fixtures::beijingToday();
    engine::Engine engine;
    fillWorkedCase(engine);
    QVERIFY(engine.lowerCalculate());
    const QString today = qs(engine::Engine::today());
    const QString answered = parse(engine.answerJson()).toObject()["magnetic"].toObject()["date"].toString();
    const QString after = fixtures::beijingToday();
    QVERIFY2(today == before || today == after, qPrintable(today + " against " + before + " in 北京时间"));
    QVERIFY2(answered == before || answered == after, qPrintable(answered));
}

// The sentences the page shows for a lookup, each with the name typed in it.
void EngineTest::placeLookupSentences_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sentence");  // empty for null
    QTest::addColumn<QString>("firstNote");
    QTest::newRow("one place") << "北京" << "places" << "" << "所在地：北京 北京市（经度 116.46，纬度 39.92）";
    QTest::newRow("a district of a city") << "昌平" << "cityDistrict" << "“昌平”是市辖区，表里只有城市。用城市的位置："
                                          << "所在地：北京 北京市（经度 116.46，纬度 39.92）";
    QTest::newRow("no such place") << "阿巴" << "none"
                                   << "找不到“阿巴”：请键入县市名、拼音（如 beijing）或首字母（如 bj），或填经纬度。" << "";
}

void EngineTest::placeLookupSentences()
{
    QFETCH(QString, typed);
    QFETCH(QString, kind);
    QFETCH(QString, sentence);
    QFETCH(QString, firstNote);
    const QJsonObject choices = parse(engine::placeChoicesJson(typed.toStdString())).toObject();
    QCOMPARE(choices["kind"].toString(), kind);
    QCOMPARE(choices["sentence"].isNull() ? QString() : choices["sentence"].toString(), sentence);
    const QJsonArray places = choices["places"].toArray();
    QCOMPARE(places.isEmpty() ? QString() : places[0].toObject()["note"].toString(), firstNote);
}

// Several choices: how many, with the name; the line above the 计算 buttons joins every
// field's sentence (the latitude's minus sign is U+2212).
void EngineTest::inputProblemsLine()
{
    const QJsonObject several = parse(engine::placeChoicesJson("朝阳")).toObject();
    QCOMPARE(several["sentence"].toString(), QString("“朝阳”有 2 处，请选一处："));
    QCOMPARE(several["places"].toArray().size(), 2);

    const QJsonObject none = parse(engine::inputProblemsJson("sxjs", "RB_weizhi", "110.5", "115.5", "116.46", "39.92",
                                                             "150", "15", "")).toObject();
    QVERIFY(none["problems"].toArray().isEmpty());
    QVERIFY(none["alert"].isNull());
    const QJsonObject two = parse(engine::inputProblemsJson("sxjs", "RB_weizhi", "110.5", "115.5", "116.46", "95",
                                                            "0", "15", "")).toObject();
    QCOMPARE(two["problems"].toArray().size(), 2);
    QCOMPARE(two["alert"].toString(), QString("请先改正：纬度须在 −90 到 90 之间；口径须是大于 0 的数。"));
}

QTEST_APPLESS_MAIN(EngineTest)
#include "test_engine.moc"
