#include <QtTest>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/command_line.h"
#include "command_run.h"
#include "time_zone.h"
#include "data/current_satellites.h"
#include "data/gazetteer.h"
#include "magnetic/world_magnetic_model.h"
#include "reference/vector_model.h"

namespace {

using Run = fixtures::CommandRun;

Run run(const QStringList& arguments, const QByteArray& input = {}, const QString& separator = ".")
{
    return fixtures::runCommand(arguments, input, separator);
}

// The same with the clock on another day (北京时间).
Run runOn(const guide::CalendarDate& today, const QStringList& arguments)
{
    return fixtures::runCommand(arguments, {}, ".", today);
}

// The labelled output: blocks of "label  value" lines, separated by blank lines.
using Block = QMap<QString, QString>;

QList<Block> blocks(const QString& out)
{
    QList<Block> result{Block()};
    for (const QString& line : out.split('\n')) {
        if (line.isEmpty()) {
            if (!result.last().isEmpty())
                result.append(Block());
            continue;
        }
        const qsizetype blank = line.indexOf(' ');
        result.last().insert(line.left(blank), line.mid(blank).trimmed());
    }
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

Block merged(const QString& out)
{
    Block all;
    for (const Block& block : blocks(out))
        all.insert(block);
    return all;
}

// A result text's number as Qt reads it, the unit and the separator aside.
double shownNumber(QString text, const QString& separator)
{
    for (const QString& unit : {QStringLiteral("度"), QStringLiteral("cm"), QStringLiteral("°")})
        if (text.endsWith(unit))
            text.chop(unit.size());
    bool ok = false;
    const double value = text.replace(separator, ".").toDouble(&ok);
    return ok ? value : qQNaN();
}

const QString kPython = QStringLiteral("/usr/bin/python3");

// Python's csv module, strict: a real reader of RFC 4180 text.
QList<QStringList> readCsv(const QString& text)
{
    QProcess python;
    python.start(kPython, {"-c", "import csv, io, json, sys\n"
                                 "rows = csv.reader(io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8', newline=''),"
                                 " strict=True)\n"
                                 "sys.stdout.write(json.dumps(list(rows)))\n"});
    python.write(text.toUtf8());
    python.closeWriteChannel();
    python.waitForFinished(30000);
    QList<QStringList> rows;
    if (python.exitCode() != 0)
        return rows;
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

// A table row's cells as the point command's labels name them.
Block rowByLabel(const QStringList& header, const QStringList& row)
{
    Block cells;
    for (qsizetype i = 0; i < header.size() && i < row.size(); ++i)
        cells.insert(header[i] == "地名" ? QStringLiteral("所在城市") : header[i], row[i]);
    return cells;
}

// Every cell of the row must equal what point shows under the same label.
void compareRowWithPoint(const Block& row, const Block& point)
{
    QVERIFY(!row.isEmpty());
    for (auto cell = row.begin(); cell != row.end(); ++cell) {
        QVERIFY2(point.contains(cell.key()), qPrintable(cell.key()));
        QCOMPARE(cell.value(), point.value(cell.key()));
    }
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void windowTexts_data();
    void windowTexts();
    void jsonHoldsTheSameTexts_data() { windowTexts_data(); }
    void jsonHoldsTheSameTexts();
    void typedSatellites_data();
    void typedSatellites();
    void multipleOffsetsEqualSeparateRuns_data();
    void multipleOffsetsEqualSeparateRuns();
    void csvTableReadsBackAsPoint_data();
    void csvTableReadsBackAsPoint();
    void namesFromStandardInput();
    void csvQuotesDecimalCommas();
    void failures_data();
    void failures();
    void ghzVerdictOfPointAndSun_data();
    void ghzVerdictOfPointAndSun();
    void helpAndLists_data();
    void helpAndLists();
    void compassBearings_data();
    void compassBearings();
    void magneticModelDates_data();
    void magneticModelDates();
    void feedPlaceAndCautions_data();
    void feedPlaceAndCautions();
    void namesWithByteOrderMarkAndBlanks();
    void unwritableOutput();
    void placesByReadingOrDistrict_data();
    void placesByReadingOrDistrict();
    void placesThatShareAName_data();
    void placesThatShareAName();
    void placesSearch();
    void todayIsTheDateInBeijing_data();
    void todayIsTheDateInBeijing();
    void tableJsonCarriesWarnings();
    void currentSatelliteTable();
    void currentSatellitesJson();
    void currentNameAnswersAsItsLongitude_data();
    void currentNameAnswersAsItsLongitude();
    void currentRowsInSatelliteBlocks_data();
    void currentRowsInSatelliteBlocks();
    void directToHomeAnswer_data();
    void directToHomeAnswer();
    void linearRowKeepsTheTurn();
    void lnbLineTakesTheBandOfTheFrequency_data();
    void lnbLineTakesTheBandOfTheFrequency();
    void dishSizeErrors_data();
    void dishSizeErrors();
    void dishJson_data();
    void dishJson();
    void workedCasesWithTheOpticsModel();
    void defaultDateOutsideTheYears_data();
    void defaultDateOutsideTheYears();
    void tableJsonIsAnArrayWithoutTheSlotsRows();
    void tableMemoryDoesNotGrowWithTheNames_data();
    void tableMemoryDoesNotGrowWithTheNames();
};

void CommandLineTest::windowTexts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");  // label=text

    const QStringList beijingMain = {"主星经度=110.5", "主星方位角=-9.24度", "主星仰角=43.40度", "主星极化角=-7.07度"};
    const QStringList caseOneFeed = {"偏星经度=115.5", "偏星方位角=-1.50度", "偏星仰角=43.80度",
                                     "偏星极化角=-1.15度", "两星夹角=5.74度",   "双焦距离=9.38cm",
                                     "偏焦平移=-9.36cm",  "偏焦垂移=-0.66cm",  "天线焦距=93.75"};
    const QStringList caseOneRows = {"主星=鑫诺1号 110.5°", "偏星=中星6B号 115.5°"};

    QTest::newRow("case 1, 未知")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--lon", "116.46", "--lat", "39.92",
                       "--diameter", "150", "--depth", "15"}
        << "." << beijingMain + caseOneFeed + caseOneRows;
    QTest::newRow("case 1, 已知 93.75")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--lon", "116.46", "--lat", "39.92",
                       "--focal", "93.75"}
        << "." << beijingMain + caseOneFeed + caseOneRows;
    QTest::newRow("case 1, 北京 looked up, longitudes typed")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "--place", "北京", "--diameter", "150",
                       "--depth", "15"}
        << "." << beijingMain + caseOneFeed + QStringList{"所在城市=北京", "本地经度=116.46", "本地纬度=39.92", "主星=110.5"};
    // The catalogue's "110.5" is no number with a decimal comma, in the window too.
    QTest::newRow("case 1, decimal comma, longitudes typed")
        << QStringList{"point", "--main", "110,5", "--offset", "115,5", "--lon", "116,46", "--lat", "39,92",
                       "--diameter", "150", "--depth", "15"}
        << ","
        << QStringList{"主星方位角=-9,24度", "主星仰角=43,40度", "主星极化角=-7,07度", "两星夹角=5,74度",
                       "双焦距离=9,38cm", "偏焦平移=-9,36cm", "偏焦垂移=-0,66cm", "天线焦距=93,75"};
    // The catalogue's and the gazetteer's numbers are written with the field's separator.
    QTest::newRow("case 1, decimal comma, chosen from the lists")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--place", "北京", "--diameter", "150",
                       "--depth", "15"}
        << ","
        << QStringList{"主星经度=110,5", "偏星经度=115,5", "本地经度=116,46", "本地纬度=39,92", "主星方位角=-9,24度",
                       "双焦距离=9,38cm", "偏焦垂移=-0,66cm", "天线焦距=93,75"};
    QTest::newRow("case 2, 上海, 已知 45")
        << QStringList{"point", "--main", "亚洲2号", "--offset", "亚洲3S号", "--place", "上海", "--focal", "45"}
        << "."
        << QStringList{"主星=亚洲2号 100.5°", "主星经度=100.5", "本地经度=121.48", "本地纬度=31.22",
                       "主星方位角=-36.49度", "主星仰角=47.07度", "主星极化角=-30.57度", "偏星方位角=-28.92度",
                       "偏星仰角=49.68度", "偏星极化角=-24.43度", "两星夹角=5.75度", "双焦距离=4.52cm",
                       "偏焦平移=-4.03cm", "偏焦垂移=-2.05cm", "天线焦距=45.00"};
    QTest::newRow("case 3, 300/40 rounds the focal length's tie away")
        << QStringList{"point", "--main", "鑫诺3号", "--offset", "亚洲4号", "--lon", "122.37", "--lat", "53.48",
                       "--diameter", "300", "--depth", "40"}
        << "."
        << QStringList{"主星方位角=3.27度", "主星仰角=28.86度", "主星极化角=1.95度", "偏星方位角=-0.46度",
                       "偏星仰角=28.91度", "偏星极化角=-0.27度", "两星夹角=3.39度", "双焦距离=8.32cm",
                       "偏焦平移=8.32cm", "偏焦垂移=-0.12cm", "天线焦距=140.63"};
    QTest::newRow("same longitude twice")
        << QStringList{"point", "--main", "BSAT-1A", "--offset", "N-Sat", "--place", "北京", "--focal", "45"}
        << "."
        << QStringList{"主星=BSAT-1A号 110.0°", "偏星=N-Sat110号 110.0°", "偏星经度=110.0", "两星夹角=0.00度",
                       "双焦距离=0.00cm", "偏焦平移=0.00cm", "偏焦垂移=0.00cm"};
    QTest::newRow("main only, typed")
        << QStringList{"point", "--main", "110.5", "--lon", "116.46", "--lat", "39.92"} << "." << beijingMain;
    QTest::newRow("main only, beyond 90 degrees of longitude")
        << QStringList{"point", "--main", "49", "--lon", "150", "--lat", "40"} << "."
        << QStringList{"主星方位角=82.88度", "主星仰角=-16.74度", "主星极化角=-49.48度"};
    QTest::newRow("main only, southern station")
        << QStringList{"point", "--main", "166", "--lon", "151.21", "--lat", "-33.87"} << "."
        << QStringList{"主星方位角=-25.35度", "主星仰角=47.53度", "主星极化角=-20.82度"};
    QTest::newRow("main only, a dish is no matter")
        << QStringList{"point", "--main", "鑫诺1", "--place", "北京", "--depth", "0"} << "." << beijingMain;
}

void CommandLineTest::windowTexts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    const Run result = run(arguments, {}, separator);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    const Block shown = merged(result.out);
    for (const QString& pair : expected) {
        const QString label = pair.section('=', 0, 0);
        QVERIFY2(shown.contains(label), qPrintable(label));
        QCOMPARE(label + "=" + shown.value(label), pair);
    }
    const bool pair = arguments.contains("--offset");
    QCOMPARE(blocks(result.out).size(), pair ? 2 : 1);
}

void CommandLineTest::jsonHoldsTheSameTexts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, separator);
    const Block shown = merged(run(arguments, {}, separator).out);
    const Run result = run(arguments + QStringList{"--json"}, {}, separator);
    QCOMPARE(result.status, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    const auto compareShown = [&](const QJsonObject& object, const char* key, const QString& label) {
        const QJsonObject value = object.value(key).toObject();
        QCOMPARE(value.value("text").toString(), shown.value(label));
        QCOMPARE(value.value("value").toDouble(), shownNumber(shown.value(label), separator));
    };
    const QJsonObject station = json.value("station").toObject();
    QCOMPARE(station.value("longitude").toString(), shown.value("本地经度"));
    QCOMPARE(station.value("latitude").toString(), shown.value("本地纬度"));
    QCOMPARE(station.value("place").toString(), shown.value("所在城市"));
    const QJsonObject main = json.value("main").toObject();
    QCOMPARE(main.value("satellite").toString(), shown.value("主星"));
    QCOMPARE(main.value("longitude").toString(), shown.value("主星经度"));
    compareShown(main, "azimuth", "主星方位角");
    compareShown(main, "elevation", "主星仰角");
    compareShown(main, "polarisation", "主星极化角");
    compareShown(main, "compass_bearing", "主星磁罗盘方位");
    compareShown(json.value("magnetic").toObject(), "declination", "磁偏角");

    const QJsonArray offsets = json.value("offsets").toArray();
    QCOMPARE(offsets.size(), arguments.count("--offset"));
    if (offsets.isEmpty())
        return;
    const QJsonObject offset = offsets.first().toObject();
    QCOMPARE(offset.value("satellite").toString(), shown.value("偏星"));
    compareShown(offset, "azimuth", "偏星方位角");
    compareShown(offset, "elevation", "偏星仰角");
    compareShown(offset, "polarisation", "偏星极化角");
    compareShown(offset, "compass_bearing", "偏星磁罗盘方位");
    compareShown(offset, "separation", "两星夹角");
    compareShown(offset, "feed_distance", "双焦距离");
    compareShown(offset, "horizontal_shift", "偏焦平移");
    compareShown(offset, "vertical_shift", "偏焦垂移");
    compareShown(offset, "focal_length", "天线焦距");
}

void CommandLineTest::typedSatellites_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("sameAs");  // another way to name the same satellite
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("longitude");

    // Too long for the typed-longitude rule: entered with a "°", as a window user must.
    QTest::newRow("six-byte longitude") << "100.25" << "100.25°" << "100.25°" << "100.25";
    QTest::newRow("blanks around a longitude") << " 110.5 " << "鑫诺1号" << "110.5" << "110.5";
    QTest::newRow("longitude with a degree sign") << "110.5°" << "110.5" << "110.5°" << "110.5";
    QTest::newRow("鑫诺 completes to the upper row") << "鑫诺" << "125" << "鑫诺3号 125.0°" << "125.0";
    QTest::newRow("case ignored") << "n-sat" << "110" << "N-Sat110号 110.0°" << "110.0";
    QTest::newRow("a row of one's own") << "测试星 87.5°" << "中卫1号" << "测试星 87.5°" << "87.5";
}

void CommandLineTest::typedSatellites()
{
    QFETCH(QString, given);
    QFETCH(QString, sameAs);
    QFETCH(QString, selector);
    QFETCH(QString, longitude);
    const Run typed = run({"point", "--main", given, "--place", "北京"});
    const Run other = run({"point", "--main", sameAs, "--place", "北京"});
    QCOMPARE(typed.status, 0);
    QCOMPARE(other.status, 0);
    const Block a = merged(typed.out), b = merged(other.out);
    QCOMPARE(a.value("主星"), selector);
    QCOMPARE(a.value("主星经度"), longitude);
    for (const char* label : {"主星方位角", "主星仰角", "主星极化角"})
        QCOMPARE(a.value(label), b.value(label));
}

void CommandLineTest::multipleOffsetsEqualSeparateRuns_data()
{
    QTest::addColumn<QStringList>("common");
    QTest::addColumn<QStringList>("offsets");

    QTest::newRow("上海, 已知 45") << QStringList{"--main", "中星6B号", "--place", "上海", "--focal", "45"}
                                   << QStringList{"亚洲4号", "鑫诺1号", "亚洲3S号"};
    QTest::newRow("北京, 未知, typed") << QStringList{"--main", "110.5", "--lon", "116.46", "--lat", "39.92",
                                                       "--diameter", "150", "--depth", "15"}
                                        << QStringList{"115.5", "100.25", "122", "115.5"};
    // The lower 计算 writes 10.03 back; the second run must still use 10.027 (2.30cm, not 2.31cm).
    QTest::newRow("focal length with three decimals")
        << QStringList{"--main", "鑫诺1号", "--place", "北京", "--focal", "10.027"} << QStringList{"亚洲4号", "亚洲4号"};
}

void CommandLineTest::multipleOffsetsEqualSeparateRuns()
{
    QFETCH(QStringList, common);
    QFETCH(QStringList, offsets);
    QStringList all = QStringList{"point"} + common;
    for (const QString& offset : offsets)
        all << "--offset" << offset;
    const Run together = run(all);
    QCOMPARE(together.status, 0);
    const QList<Block> shown = blocks(together.out);
    QCOMPARE(shown.size(), offsets.size() + 1);
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        const Run alone = run(QStringList{"point"} + common + QStringList{"--offset", offsets[i]});
        QCOMPARE(alone.status, 0);
        const QList<Block> single = blocks(alone.out);
        QCOMPARE(single.size(), 2);
        QCOMPARE(shown[0], single[0]);
        QCOMPARE(shown[i + 1], single[1]);
    }
}

void CommandLineTest::csvTableReadsBackAsPoint_data()
{
    QTest::addColumn<QStringList>("satellitesAndDish");
    QTest::addColumn<QString>("separator");

    QTest::newRow("main satellite only") << QStringList{"--main", "中星6B号"} << ".";
    QTest::newRow("pair, 未知") << QStringList{"--main", "鑫诺1号", "--offset", "中星6B号", "--diameter", "150",
                                             "--depth", "15"}
                              << ".";
    QTest::newRow("pair, 已知") << QStringList{"--main", "亚洲4号", "--offset", "亚洲3S", "--focal", "45.5"} << ".";
    QTest::newRow("pair, decimal comma") << QStringList{"--main", "鑫诺1号", "--offset", "中星6B号", "--focal", "45,5"}
                                         << ",";
}

void CommandLineTest::csvTableReadsBackAsPoint()
{
    if (!QFileInfo::exists(kPython))
        QSKIP("no /usr/bin/python3 for its csv module");
    QFETCH(QStringList, satellitesAndDish);
    QFETCH(QString, separator);
    const Run table = run(QStringList{"table", "--csv"} + satellitesAndDish, {}, separator);
    QCOMPARE(table.status, 0);
    QVERIFY(table.out.contains("\r\n"));
    const QList<QStringList> rows = readCsv(table.out);
    const auto gazetteer = data::Gazetteer::builtIn().rows();
    QCOMPARE(rows.size(), qsizetype(gazetteer.size()) + 1);
    const QStringList header = rows.first();
    QStringList places;
    for (const QStringList& row : rows.mid(1)) {
        QCOMPARE(row.size(), header.size());
        places << row.first();
    }
    // One row per gazetteer row, in its order.
    for (std::size_t i = 0; i < gazetteer.size(); ++i)
        QCOMPARE(places[qsizetype(i)], QString::fromStdString(std::string(data::splitPlaceRow(gazetteer[i]).name)));

    const Run point = run(QStringList{"point", "--place", "北京"} + satellitesAndDish, {}, separator);
    QCOMPARE(point.status, 0);
    compareRowWithPoint(rowByLabel(header, rows[places.indexOf("北京") + 1]), merged(point.out));

    // A name that stands twice: each row keeps its own place.
    QStringList dongxiang;
    for (qsizetype i = 0; i < places.size(); ++i)
        if (places[i] == "东乡")
            dongxiang << rows[i + 1][1] + " " + rows[i + 1][2];
    QCOMPARE(dongxiang, (QStringList{"116.61 28.23", "103.39 35.68"}.replaceInStrings(".", separator)));
}

void CommandLineTest::namesFromStandardInput()
{
    if (!QFileInfo::exists(kPython))
        QSKIP("no /usr/bin/python3 for its csv module");
    const QStringList satellites = {"--main", "中星6B号", "--offset", "亚洲4号", "--focal", "45"};
    const Run table = run(QStringList{"table", "--names", "-", "--csv"} + satellites,
                          "上海\r\n北京\n\n阿巴\n东乡\n甘肃东乡\n");
    QCOMPARE(table.status, 1);
    QCOMPARE(table.err.count('\n'), 1);
    QVERIFY(table.err.contains("\"阿巴\""));
    const QList<QStringList> rows = readCsv(table.out);
    QCOMPARE(rows.size(), 5);
    const QStringList names = {"上海", "北京", "东乡", "甘肃东乡"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Run point = run(QStringList{"point", "--place", names[i]} + satellites);
        compareRowWithPoint(rowByLabel(rows.first(), rows[i + 1]), merged(point.out));
    }
}

void CommandLineTest::csvQuotesDecimalCommas()
{
    if (!QFileInfo::exists(kPython))
        QSKIP("no /usr/bin/python3 for its csv module");
    // With a decimal comma only places stored with whole degrees read as numbers.
    const QStringList satellites = {"--main", "110,5", "--offset", "115,5", "--focal", "45,5"};
    const Run table = run(QStringList{"table", "--names", "-", "--csv"} + satellites, "巴塘\n", ",");
    QCOMPARE(table.status, 0);
    const QList<QStringList> rows = readCsv(table.out);
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[1].filter(",").size() >= 10);
    compareRowWithPoint(rowByLabel(rows[0], rows[1]),
                        merged(run(QStringList{"point", "--place", "巴塘"} + satellites, {}, ",").out));
}

void CommandLineTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("message");  // exact line, or the texts it must name

    const QStringList beijing = {"--lon", "116.46", "--lat", "39.92"};
    const QStringList pair = QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号"} + beijing;
    const auto exact = [](const QString& line) { return QStringList{line + "\n"}; };

    // The window's own messages, exit status 1.
    QTest::newRow("main incomplete") << QStringList{"point", "--main", "110.5", "--lon", "116.46"} << QByteArray()
                                     << 1 << exact("主星参数不完整，无法完成计算。");
    QTest::newRow("no main satellite") << QStringList{"point", "--place", "北京"} << QByteArray() << 1
                                       << exact("主星参数不完整，无法完成计算。");
    QTest::newRow("pair without a dish") << pair << QByteArray() << 1 << exact("参数不完整无法运算。");
    QTest::newRow("diameter without depth") << pair + QStringList{"--diameter", "150"} << QByteArray() << 1
                                            << exact("参数不完整无法运算。");
    QTest::newRow("latitude no number")
        << QStringList{"point", "--main", "110.5", "--lon", "116.46", "--lat", "39.92x"} << QByteArray() << 1
        << exact("'39.92x' is not a valid floating point value.");
    QTest::newRow("a blank as latitude")
        << QStringList{"point", "--main", "110.5", "--lon", "116.46", "--lat", " "} << QByteArray() << 1
        << exact("' ' is not a valid floating point value.");
    QTest::newRow("short typed text with degree sign")
        << QStringList{"point", "--main", "90°", "--place", "北京"} << QByteArray() << 1
        << exact("'90°' is not a valid floating point value.");
    QTest::newRow("equator") << QStringList{"point", "--main", "110.5", "--lon", "116.46", "--lat", "0"}
                             << QByteArray() << 1
                             << exact("Floating point division by zero.\n在赤道上，极化角公式算不出结果（纬度 0 时公式要除以零）。"
                                      "请把纬度改为站点的实际纬度，哪怕只差 0.01 度。");
    QTest::newRow("equator, under the satellite")
        << QStringList{"point", "--main", "110.5", "--lon", "110.5", "--lat", "0", "--json"} << QByteArray() << 1
        << exact("Invalid floating point operation.\n在赤道上，极化角公式算不出结果（纬度 0 时公式要除以零）。"
                 "请把纬度改为站点的实际纬度，哪怕只差 0.01 度。");
    // So far below the horizon that the window's formula fails: the cause, and the option.
    QTest::newRow("offset far below the horizon")
        << QStringList{"point", "--main", "110.5", "--offset", "290", "--lon", "110", "--lat", "40", "--diameter",
                       "150", "--depth", "15"}
        << QByteArray() << 1
        << exact("Invalid floating point operation.\n偏星在地平线以下，收不到，公式算不出结果：请检查偏星经度（--offset）。");
    QTest::newRow("focal length overflows") << pair + QStringList{"--diameter", "150", "--depth", "1e-310"}
                                            << QByteArray() << 1 << exact("Floating point overflow.");
    QTest::newRow("satellites a hair apart")
        << QStringList{"point", "--main", "110.5", "--offset", "110.50000001", "--place", "北京", "--focal", "45"}
        << QByteArray() << 1 << exact("Invalid floating point operation.");
    QTest::newRow("table: incomplete, named by the first place")
        << QStringList{"table", "--main", "中星6B号", "--offset", "亚洲4号"} << QByteArray() << 1
        << QStringList{QString::fromStdString(std::string(data::splitPlaceRow(data::Gazetteer::builtIn().rows().front()).name))
                       + ": 参数不完整无法运算。\n"};

    // Usage errors, exit status 2, naming the argument.
    QTest::newRow("no subcommand") << QStringList{} << QByteArray() << 2 << QStringList{"subcommand"};
    QTest::newRow("unknown subcommand") << QStringList{"bogus", "--main", "110.5"} << QByteArray() << 2
                                        << QStringList{"没有子命令", "\"bogus\"", "no subcommand"};
    QTest::newRow("unknown option") << QStringList{"point", "--azimuth", "3"} << QByteArray() << 2
                                    << QStringList{"--azimuth"};
    QTest::newRow("option without its value") << QStringList{"point", "--main", "110.5", "--lat"} << QByteArray()
                                              << 2 << QStringList{"--lat"};
    // The parser would take the next option as the value.
    QTest::newRow("--depth without its value, --json after")
        << QStringList{"point", "--main", "110.5", "--place", "北京", "--depth", "--json"} << QByteArray() << 2
        << exact("diexiangtong-cli: --depth: 缺少值（其后的 \"--json\" 是选项）/ has no value (\"--json\" after it is "
                 "an option)\n用 --help 查看用法 / run with --help for the usage");
    QTest::newRow("--depth without its value, a pair")
        << pair + QStringList{"--diameter", "150", "--depth", "--json"} << QByteArray() << 2
        << QStringList{"--depth", "\"--json\"", "缺少值"};
    QTest::newRow("--place without its value, a short option after")
        << QStringList{"point", "--main", "110.5", "--place", "-h"} << QByteArray() << 2
        << QStringList{"--place", "\"-h\"", "缺少值"};
    QTest::newRow("--offset without its value") << QStringList{"point", "--main", "110.5", "--offset", "--place", "北京"}
                                                << QByteArray() << 2 << QStringList{"--offset", "\"--place\""};
    QTest::newRow("sun --year without its value") << QStringList{"sun", "--main", "110.5", "--place", "北京", "--year",
                                                                 "--json"}
                                                  << QByteArray() << 2 << QStringList{"--year", "\"--json\"", "缺少值"};
    QTest::newRow("table --names without its value") << QStringList{"table", "--main", "110.5", "--names", "--csv"}
                                                     << QByteArray("北京\n") << 2
                                                     << QStringList{"--names", "\"--csv\"", "缺少值"};
    // Names that are no UTF-8: said so before any row.
    const QStringList names = {"table", "--main", "110.5", "--names", "-", "--csv"};
    QTest::newRow("names in GBK") << names << QByteArray("\xB1\xB1\xBE\xA9\n\xC9\xCF\xBA\xA3\n") << 2
                                  << exact("diexiangtong-cli: --names: 标准输入第 1 行不是 UTF-8 文本（像是 GBK），请先转成 "
                                           "UTF-8，如 iconv -f GBK -t UTF-8 / line 1 of standard input is no UTF-8 text "
                                           "(GBK?): convert it first, e.g. iconv -f GBK -t UTF-8");
    QTest::newRow("a GBK name on line 3") << names << QByteArray("北京\n上海\n\xB9\xE3\xD6\xDD\n") << 2
                                          << QStringList{"--names", "第 3 行", "line 3", "GBK"};
    QTest::newRow("names in UTF-16, byte-order mark")
        << names << QByteArray("\xFF\xFE\x17\x53\xAC\x4E\x0A\x00", 8) << 2
        << QStringList{"--names", "UTF-16", "iconv -f UTF-16 -t UTF-8"};
    QTest::newRow("names in UTF-16 without the mark")
        << QStringList{"table", "--main", "110.5", "--names", "-", "--json"}
        << QByteArray("\x17\x53\xAC\x4E\x0A\x00", 6) << 2 << QStringList{"--names", "UTF-16"};
    QTest::newRow("place and coordinates") << QStringList{"point", "--place", "北京", "--lon", "116"} << QByteArray()
                                           << 2 << QStringList{"--place", "--lon"};
    QTest::newRow("focal length and depth") << pair + QStringList{"--focal", "45", "--depth", "15"} << QByteArray()
                                            << 2 << QStringList{"--focal", "--depth"};
    QTest::newRow("two values for one offset")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "122"} << QByteArray() << 2
        << QStringList{"122"};
    QTest::newRow("unknown satellite") << QStringList{"point", "--main", "火星一号", "--place", "北京"}
                                       << QByteArray() << 2 << QStringList{"--main", "\"火星一号\""};
    QTest::newRow("unknown offset satellite") << pair + QStringList{"--offset", "xyz"} << QByteArray() << 2
                                              << QStringList{"--offset", "\"xyz\""};
    QTest::newRow("satellite name fitting several") << QStringList{"point", "--main", "中星1", "--place", "北京"}
                                                    << QByteArray() << 2
                                                    << QStringList{"--main", "\"中星1\"", "中星10R 110.5°",
                                                                   "中星11号 98.0°", "中星16号 110.5°"};
    QTest::newRow("misspelt satellite: the closest names") << pair + QStringList{"--offset", "中星10好"} << QByteArray()
                                                           << 2 << QStringList{"--offset", "中星10R 110.5°"};
    // Only names sharing the first two characters or the operator's word are offered.
    QTest::newRow("unknown satellite, nothing alike") << pair + QStringList{"--offset", "天链"} << QByteArray() << 2
                                                      << QStringList{"--offset", "\"天链\" 不是卫星列表或在轨卫星表中的名称，也不是经度 /"};
    QTest::newRow("--json without --current") << QStringList{"satellites", "--json"} << QByteArray() << 2
                                              << QStringList{"--current"};
    QTest::newRow("unknown place") << QStringList{"point", "--main", "110.5", "--place", "阿巴"} << QByteArray() << 2
                                   << QStringList{"--place", "\"阿巴\"", "无该市信息或输入不完整"};
    QTest::newRow("place with a blank") << QStringList{"point", "--main", "110.5", "--place", "北京 "}
                                        << QByteArray() << 2 << QStringList{"\"北京 \""};
    QTest::newRow("empty place") << QStringList{"point", "--main", "110.5", "--place", ""} << QByteArray() << 2
                                 << QStringList{"--place", "你什么也没输入"};
    QTest::newRow("names from a file") << QStringList{"table", "--main", "110.5", "--names", "places.txt"}
                                       << QByteArray() << 2 << QStringList{"--names"};
    // Impossible numbers, as the window would read them.
    const QStringList main = {"point", "--main", "110.5"};
    QTest::newRow("latitude 91") << main + QStringList{"--lon", "116.46", "--lat", "91"} << QByteArray() << 2
                                 << QStringList{"--lat", "\"91\"", "-90", "90"};
    QTest::newRow("latitude 1e308") << main + QStringList{"--lon", "116.46", "--lat", "1e308"} << QByteArray() << 2
                                    << QStringList{"--lat", "\"1e308\""};
    QTest::newRow("longitude -181") << main + QStringList{"--lon", "-181", "--lat", "39.92"} << QByteArray() << 2
                                    << QStringList{"--lon", "\"-181\"", "-180", "360"};
    QTest::newRow("main satellite 1e3") << QStringList{"point", "--main", "1e3", "--place", "北京"} << QByteArray()
                                        << 2 << QStringList{"--main", "\"1e3\""};
    QTest::newRow("main satellite 1e400") << QStringList{"point", "--main", "1e400", "--place", "北京"}
                                          << QByteArray() << 2 << QStringList{"--main", "\"1e400\""};
    QTest::newRow("offset satellite 400.5°") << pair + QStringList{"--offset", "400.5°", "--focal", "45"}
                                             << QByteArray() << 2 << QStringList{"--offset", "\"400.5°\""};
    QTest::newRow("focal length -45") << pair + QStringList{"--focal", "-45"} << QByteArray() << 2
                                      << QStringList{"--focal", "\"-45\"", "positive"};
    QTest::newRow("focal length 1e300") << pair + QStringList{"--focal", "1e300"} << QByteArray() << 2
                                        << QStringList{"--focal", "\"1e300\""};
    QTest::newRow("depth -15") << pair + QStringList{"--diameter", "150", "--depth", "-15"} << QByteArray() << 2
                               << QStringList{"--depth", "\"-15\""};
    QTest::newRow("depth 0") << pair + QStringList{"--diameter", "150", "--depth", "0"} << QByteArray() << 2
                             << QStringList{"--depth", "\"0\""};
    QTest::newRow("diameter 0") << pair + QStringList{"--diameter", "0", "--depth", "15"}
                                                     << QByteArray() << 2 << QStringList{"--diameter", "\"0\""};
    QTest::newRow("feed width 0") << pair + QStringList{"--focal", "45", "--feed-width", "0"} << QByteArray() << 2
                                  << QStringList{"--feed-width", "\"0\""};
    QTest::newRow("feed width no number") << pair + QStringList{"--focal", "45", "--feed-width", "6cm"}
                                          << QByteArray() << 2 << QStringList{"--feed-width", "\"6cm\""};
    QTest::newRow("table without --main") << QStringList{"table", "--csv"} << QByteArray() << 2
                                          << QStringList{"--main"};
    QTest::newRow("table without --main, names given") << QStringList{"table", "--names", "-"}
                                                       << QByteArray("北京\n") << 2 << QStringList{"--main"};
    // The parser's own errors in Chinese, its English after.
    QTest::newRow("no subcommand, in both languages") << QStringList{} << QByteArray() << 2
                                                      << QStringList{"需要一个子命令", "A subcommand is required"};
    QTest::newRow("unknown option, in both languages") << QStringList{"point", "--azimuth", "3"} << QByteArray()
                                                       << 2 << QStringList{"不认识的参数", "not expected", "--azimuth"};
    QTest::newRow("two table formats") << QStringList{"table", "--main", "110.5", "--csv", "--json"} << QByteArray()
                                       << 2 << QStringList{"--csv", "--json"};
}

void CommandLineTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QStringList, message);
    const Run result = run(arguments, input);
    QCOMPARE(result.status, status);
    QCOMPARE(result.out, QString());
    if (message.size() == 1 && message.first().endsWith('\n'))
        QCOMPARE(result.err, message.first());
    else
        for (const QString& named : message)
            QVERIFY2(result.err.contains(named), qPrintable(result.err));
}

void CommandLineTest::ghzVerdictOfPointAndSun_data()
{
    QTest::addColumn<QString>("ghz");
    QTest::addColumn<int>("status");
    const auto refused = [](const char* ghz) {
        return "diexiangtong-cli: --ghz: \"" + QString(ghz)
               + "\" 不是大于 0.5、至多 100 的频率 (GHz) / is no frequency above 0.5 and at most 100 GHz\n";
    };
    QTest::addColumn<QString>("err");
    QTest::newRow("0") << "0" << 2 << refused("0");
    QTest::newRow("0.5, the lowest not taken") << "0.5" << 2 << refused("0.5");
    QTest::newRow("0.5001") << "0.5001" << 0 << QString();
    QTest::newRow("12") << "12" << 0 << QString();
    QTest::newRow("100, the highest taken") << "100" << 0 << QString();
    QTest::newRow("100.0001") << "100.0001" << 2 << refused("100.0001");
    QTest::newRow("2000000") << "2000000" << 2 << refused("2000000");
    QTest::newRow("-1") << "-1" << 2 << refused("-1");
    QTest::newRow("nan") << "nan" << 2 << refused("nan");
    QTest::newRow("inf") << "inf" << 2 << refused("inf");
}

void CommandLineTest::ghzVerdictOfPointAndSun()
{
    QFETCH(QString, ghz);
    QFETCH(int, status);
    QFETCH(QString, err);
    // A date inside the leap-second table, for sun to say nothing of it.
    const QStringList where{"--main", "110.5", "--lon", "116.46", "--lat", "39.92", "--date", "2026-07-01", "--ghz", ghz};
    for (const QString& command : {QStringLiteral("point"), QStringLiteral("sun")}) {
        const Run result = run(QStringList{command} + where + (command == "sun" ? QStringList{"--year", "2026"} : QStringList{}));
        QVERIFY2(result.status == status, qPrintable(command + ": " + result.err));
        QCOMPARE(result.err, err);
        QCOMPARE(result.out.isEmpty(), status != 0);
    }
}

void CommandLineTest::helpAndLists_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("lines");  // -1: any number

    QTest::newRow("help, both languages") << QStringList{"--help"} << QStringList{"卫星", "satellite", "point", "table"}
                                          << -1;
    QTest::newRow("point's help") << QStringList{"point", "--help"}
                                  << QStringList{"--main", "--offset", "--place", "--focal", "--json"} << -1;
    QTest::newRow("version") << QStringList{"--version"} << QStringList{"diexiangtong-cli 2.0"} << 1;
    QTest::newRow("satellites") << QStringList{"satellites"} << QStringList{"鑫诺1号 110.5°\n"} << 50;
    // A heading, one line a satellite, the data's age.
    QTest::newRow("satellites --current") << QStringList{"satellites", "--current"}
                                          << QStringList{"锁星参考", "各行核对于 2026-12-15 至 2027-01-02", "dtv-scan-tables"}
                                          << int(data::currentSatellites().size() + std::count_if(
                                                 data::currentSatellites().begin(), data::currentSatellites().end(),
                                                 [](const data::CurrentSatellite& row) { return !row.notice.empty(); }))
                                                 + 2;
    QTest::newRow("places") << QStringList{"places"} << QStringList{"北京=116.46,39.92\n"}
                            << int(data::Gazetteer::builtIn().rows().size());
}

void CommandLineTest::helpAndLists()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, shown);
    QFETCH(int, lines);
    const Run result = run(arguments);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QString());
    for (const QString& text : shown)
        QVERIFY2(result.out.contains(text), qPrintable(text));
    if (lines >= 0)
        QCOMPARE(result.out.count('\n'), lines);
}

void CommandLineTest::compassBearings_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");

    QTest::newRow("北京, west and a little east of south") << "110.5" << "122" << 116.46 << 39.92;
    QTest::newRow("乌鲁木齐, far to the east") << "中星6B号" << "亚洲4号" << 87.68 << 43.77;
    QTest::newRow("漠河, far north") << "鑫诺3号" << "亚洲2号" << 122.37 << 53.48;
    QTest::newRow("三亚, near the equator") << "亚太6号" << "印星4A号" << 109.5 << 18.25;
    QTest::newRow("Sydney, the satellites to the north") << "166" << "125" << 151.21 << -33.87;
}

// The compass bearing a user reads: the direction to the satellite in the reference
// vector model (WGS84 station, satellite on the geostationary ring), less the magnetic
// declination at the station, within the one decimal shown and the guide's 0.03°.
void CommandLineTest::compassBearings()
{
    QFETCH(QString, main);
    QFETCH(QString, offset);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const Run result = run({"point", "--main", main, "--offset", offset, "--lon", QString::number(longitude), "--lat",
                            QString::number(latitude), "--focal", "45", "--date", "2026-06-01"});
    QCOMPARE(result.status, 0);
    const QList<Block> shown = blocks(result.out);
    QCOMPARE(shown.size(), 2);
    const double declination = magnetic::declination(latitude, longitude, 0, magnetic::decimalYear(2026, 6, 1));
    QCOMPARE(shown[0].value("日期"), QStringLiteral("2026-06-01"));
    QVERIFY(std::abs(shownNumber(shown[0].value("磁偏角").remove("°"), ".") - declination) <= 0.05);

    const reference::Station station{longitude, latitude};
    const struct {
        QString label, longitude;
    } satellites[] = {{"主星磁罗盘方位", shown[0].value("主星经度")}, {"偏星磁罗盘方位", shown[1].value("偏星经度")}};
    const Block all = merged(result.out);
    for (const auto& satellite : satellites) {
        const double expected = double(reference::look(station, satellite.longitude.toDouble()).bearing) - declination;
        const double bearing = shownNumber(all.value(satellite.label).remove("°"), ".");
        const double difference = std::remainder(bearing - expected, 360.0);
        QVERIFY2(std::abs(difference) <= 0.05 + 0.03,
                 qPrintable(QString("%1 %2, model %3").arg(satellite.label).arg(bearing).arg(expected)));
        QVERIFY(bearing >= 0 && bearing < 360);
    }
}

void CommandLineTest::magneticModelDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withinValidity");

    QTest::newRow("first day of the model") << "2025-01-01" << 0 << true;
    QTest::newRow("inside") << "2027-07-15" << 0 << true;
    QTest::newRow("last day before 2030.0") << "2029-12-31" << 0 << true;
    QTest::newRow("2030-01-01 is outside") << "2030-01-01" << 0 << false;
    QTest::newRow("after") << "2031-03-01" << 0 << false;
    QTest::newRow("before") << "2024-12-31" << 0 << false;
    QTest::newRow("no such day") << "2026-02-29" << 2 << false;
    QTest::newRow("leap day") << "2028-02-29" << 0 << true;
    QTest::newRow("other form") << "2026/06/01" << 2 << false;
    QTest::newRow("short month") << "2026-6-01" << 2 << false;
}

void CommandLineTest::magneticModelDates()
{
    QFETCH(QString, date);
    QFETCH(int, status);
    QFETCH(bool, withinValidity);
    const Run result = run({"point", "--main", "鑫诺1号", "--place", "北京", "--date", date, "--json"});
    QCOMPARE(result.status, status);
    if (status != 0) {
        QVERIFY(result.err.contains("--date") && result.err.contains(date));
        return;
    }
    const QJsonObject magnetic = QJsonDocument::fromJson(result.out.toUtf8()).object().value("magnetic").toObject();
    QCOMPARE(magnetic.value("date").toString(), date);
    QCOMPARE(magnetic.value("within_validity").toBool(), withinValidity);
    // Outside its years the model still answers, and standard error says it is rough.
    QCOMPARE(result.err.contains("WMM2025"), !withinValidity);
}

void CommandLineTest::feedPlaceAndCautions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("feedPlace");  // empty: no feed to place
    QTest::addColumn<QStringList>("mainWarnings");
    QTest::addColumn<QStringList>("offsetWarnings");

    const QStringList beijing = {"--place", "北京", "--date", "2026-07-01"};
    const QString sign = "偏焦垂移按仰角差分解，在锅面上方向相反；按图中位置装。";
    const auto gainLoss = [](const QString& db, const QString& ghz) {
        return "锅面对偏星聚焦不好：第二馈源处估计损失增益 " + db + " dB（" + ghz
            + " GHz），偏星信号可能太弱；换焦距更长的锅或两颗星各用一面锅。";
    };
    QTest::newRow("case 1, nothing to say")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--diameter", "150", "--depth", "15"} + beijing
        << "." << "向右 10.05cm，向下 1.19cm（从锅后看，对主高频头）" << QStringList{} << QStringList{};
    // The window's 偏焦垂移 says 0.70cm up; across the beam the feed goes down. 16.3°
    // off the beam of a dish of f/D 0.63 the feed loses 8.2 dB at 11.95 GHz, 1.3 dB at 3.95.
    QTest::newRow("window's vertical shift the other way, gain lost")
        << QStringList{"point", "--main", "110.5", "--offset", "125", "--diameter", "150", "--depth", "15"} + beijing
        << "." << "向右 29.89cm，向下 3.27cm（从锅后看，对主高频头）" << QStringList{} << QStringList{sign, gainLoss("8.2", "11.95")};
    QTest::newRow("decimal comma")
        << QStringList{"point", "--main", "110,5", "--offset", "125", "--diameter", "150", "--depth", "15"} + beijing
        << "," << "向右 29,89cm，向下 3,27cm（从锅后看，对主高频头）" << QStringList{} << QStringList{sign, gainLoss("8,2", "11,95")};
    QTest::newRow("C band: little gain lost")
        << QStringList{"point", "--main", "110.5", "--offset", "125", "--diameter", "150", "--depth", "15", "--band",
                       "c"} + beijing
        << "." << "向右 29.89cm，向下 3.27cm（从锅后看，对主高频头）" << QStringList{} << QStringList{sign};
    QTest::newRow("any frequency")
        << QStringList{"point", "--main", "110.5", "--offset", "125", "--diameter", "150", "--depth", "15", "--ghz",
                       "18"} + beijing
        << "." << "向右 29.89cm，向下 3.27cm（从锅后看，对主高频头）" << QStringList{} << QStringList{sign, gainLoss("18.6", "18")};
    // 23.0 dB lost at 20 GHz: no place to give, one sentence for the place and the loss.
    const QString unreceivable = "这面锅收不到偏星：第二馈源处的增益损失超过 20 dB。";
    QTest::newRow("more than 20 dB lost")
        << QStringList{"point", "--main", "110.5", "--offset", "125", "--diameter", "150", "--depth", "15", "--ghz",
                       "20"} + beijing
        << "." << "" << QStringList{} << QStringList{unreceivable};
    // Sizes no real dish has: the sentence names the option, in place of the model's lines.
    const QString noDish = "，才像一面真实的锅；不算第二馈源的位置和增益。";
    const QString noOffsetDish = "，才像一面真实的锅；不算第二馈源的位置、锅面仰角和增益。";
    QTest::newRow("prime 150 x 150: f/D 0.06")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "--diameter", "150", "--depth", "150"} + beijing
        << "." << ""
        << QStringList{"深度 (--depth) 须在 6.25cm 至 46.88cm 之间（焦距与口径之比 f/D 0.2 至 1.5）" + noDish}
        << QStringList{};
    QTest::newRow("prime 60 x 2: f/D 1.88")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "--diameter", "60", "--depth", "2"} + beijing
        << "." << ""
        << QStringList{"深度 (--depth) 须在 2.5cm 至 18.75cm 之间（焦距与口径之比 f/D 0.2 至 1.5）" + noDish}
        << QStringList{};
    QTest::newRow("prime focal length 2000")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "--focal", "2000"} + beijing << "." << ""
        << QStringList{"焦距 (--focal) 须大于 0.5cm、小于 2000cm" + noDish} << QStringList{};
    QTest::newRow("offset 999999 deep")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "--dish", "offset", "--width", "60", "--height",
                       "66.2", "--depth", "999999"} + beijing
        << "." << "" << QStringList{"偏馈天线的深度 (--depth) 须大于 0.5cm、小于 2000cm" + noOffsetDish}
        << QStringList{};
    QTest::newRow("offset 1 deep: parent f/D 2.0")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "--dish", "offset", "--width", "40", "--height",
                       "45", "--depth", "1"} + beijing
        << "."
        << "" << QStringList{"偏馈天线的深度 (--depth) 须在 1.48cm 至 7.41cm 之间（母抛物面焦距与宽之比 0.3 至 1.5）"
                             + noOffsetDish}
        << QStringList{};
    QTest::newRow("offset r0 1e-300")
        << QStringList{"point", "--main", "110.5", "--offset", "115.5", "--dish", "offset", "--width", "60",
                       "--offset-angle", "25", "--focus-to-centre", "1e-300"} + beijing
        << "." << "" << QStringList{"焦点到锅心的距离 (--focus-to-centre) 须大于 0.5cm、小于 2000cm" + noOffsetDish}
        << QStringList{};
    QTest::newRow("offset f 100 on a 60 wide: parent f/D 1.67, one satellite")
        << QStringList{"point", "--main", "110.5", "--dish", "offset", "--width", "60", "--offset-angle", "25",
                       "--focal", "100"} + beijing
        << "." << ""
        << QStringList{"母抛物面焦距 (--focal) 须在 18cm 至 90cm 之间（母抛物面焦距与宽之比 0.3 至 1.5）" + noOffsetDish}
        << QStringList{};
    // f 45 alone: f/D 0.4 assumed. The window's 双焦距离 says 4.50cm; the model 5.40.
    QTest::newRow("feeds 5.40cm apart, 6cm wide")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--focal", "45"} + beijing << "."
        << "向右 5.36cm，向下 0.64cm（从锅后看，对主高频头）" << QStringList{}
        << QStringList{"第二馈源离主馈源 5.40cm，小于馈源外径 6cm，两个馈源并排装不下。"};
    QTest::newRow("feeds 5.40cm apart, 4cm wide")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--focal", "45", "--feed-width", "4"} + beijing
        << "." << "向右 5.36cm，向下 0.64cm（从锅后看，对主高频头）" << QStringList{} << QStringList{};
    QTest::newRow("feeds 10.12cm apart, 10.5cm wide")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--diameter", "150", "--depth", "15",
                       "--feed-width", "10.5"} + beijing
        << "." << "向右 10.05cm，向下 1.19cm（从锅后看，对主高频头）" << QStringList{}
        << QStringList{"第二馈源离主馈源 10.12cm，小于馈源外径 10.5cm，两个馈源并排装不下。"};
    QTest::newRow("offset dish: 4cm feeds by default")
        << QStringList{"point", "--main", "110.5", "--offset", "113", "--dish", "offset", "--width", "60", "--height",
                       "66", "--depth", "5"} + beijing
        << "." << "向右 2.52cm，向下 0.30cm（从锅后看，对主高频头）" << QStringList{}
        << QStringList{"第二馈源离主馈源 2.54cm，小于馈源外径 4cm，两个馈源并排装不下。"};
    QTest::newRow("offset below the horizon")
        << QStringList{"point", "--main", "76.5", "--offset", "172", "--place", "喀什", "--diameter", "150", "--depth",
                       "15", "--date", "2026-07-01"}
        << "." << "" << QStringList{} << QStringList{"偏星：卫星在地平线以下，收不到（仰角 -13.11°）。"};
    QTest::newRow("main below the horizon, one satellite")
        << QStringList{"point", "--main", "49", "--lon", "150", "--lat", "40", "--date", "2026-07-01"} << "." << ""
        << QStringList{"主星：卫星在地平线以下，收不到（仰角 -16.74°）。"} << QStringList{};
    QTest::newRow("2030-01-01, outside the model's period")
        << QStringList{"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--place", "北京", "--diameter", "150",
                       "--depth", "15", "--date", "2030-01-01"}
        << "." << "向右 10.05cm，向下 1.19cm（从锅后看，对主高频头）"
        << QStringList{"磁偏角模型 WMM2025 的有效期是 2025.0 至 2030.0，日期 2030-01-01 不在其内，"
                       "磁偏角和磁罗盘方位只能作粗略参考。"}
        << QStringList{};
}

void CommandLineTest::feedPlaceAndCautions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, separator);
    QFETCH(QString, feedPlace);
    QFETCH(QStringList, mainWarnings);
    QFETCH(QStringList, offsetWarnings);
    const bool pair = arguments.contains("--offset");

    // Text: the place beside the window's texts, each caution a "注意：" line in its block.
    const Run text = run(arguments, {}, separator);
    QCOMPARE(text.status, 0);
    QCOMPARE(text.err, QString());
    const QStringList paragraphs = text.out.split("\n\n");
    QCOMPARE(paragraphs.size(), pair ? 2 : 1);
    const auto cautionLines = [](const QString& paragraph) {
        QStringList lines;
        for (const QString& line : paragraph.split('\n'))
            if (line.startsWith("注意："))
                lines << line.mid(3);
        return lines;
    };
    QCOMPARE(cautionLines(paragraphs[0]), mainWarnings);
    // A dish past a real dish's sizes: no dish line, no face's tilt.
    if (!mainWarnings.isEmpty() && mainWarnings.first().contains("才像一面真实的锅")) {
        QVERIFY(!blocks(text.out)[0].contains("天线"));
        QVERIFY(!blocks(text.out)[0].contains("锅面仰角"));
    }
    if (pair) {
        QCOMPARE(cautionLines(paragraphs[1]), offsetWarnings);
        QCOMPARE(blocks(text.out)[1].value("锅面上第二馈源"), feedPlace);
    }

    // JSON: the same sentences in each block's "warnings", empty when there is none.
    const Run json = run(arguments + QStringList{"--json"}, {}, separator);
    QCOMPARE(json.status, 0);
    const QJsonObject answer = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const auto strings = [](const QJsonValue& array) {
        QStringList list;
        for (const QJsonValue value : array.toArray())
            list << value.toString();
        return list;
    };
    QVERIFY(answer.value("main").toObject().value("warnings").isArray());
    QCOMPARE(strings(answer.value("main").toObject().value("warnings")), mainWarnings);
    const QStringList mainCodes = strings(answer.value("main").toObject().value("warning_codes"));
    QCOMPARE(mainCodes.size(), mainWarnings.size());
    QCOMPARE(mainCodes.contains("dish_past_limits"),
             !mainWarnings.isEmpty() && mainWarnings.first().contains("才像一面真实的锅"));
    if (!pair)
        return;
    const QJsonObject offset = answer.value("offsets").toArray().first().toObject();
    QVERIFY(offset.value("warnings").isArray());
    QCOMPARE(strings(offset.value("warnings")), offsetWarnings);
    if (feedPlace.isEmpty()) {
        QVERIFY(offset.value("feed_place").isNull());
        QVERIFY(offset.value("feed_place_line").isNull());
        return;
    }
    QCOMPARE(offset.value("feed_place_line").toString(), feedPlace);
    const QJsonObject place = offset.value("feed_place").toObject();
    QCOMPARE(place.value("across").toObject().value("text").toString() + "，"
                 + place.value("up_down").toObject().value("text").toString() + "（从锅后看，对主高频头）",
             feedPlace);
    // Right and up as the 3-D model has the offset satellite's image in the focal plane.
    const QJsonObject station = answer.value("station").toObject();
    const auto number = [&](const QString& text) { return QString(text).replace(separator, ".").toDouble(); };
    const reference::FeedOffset model = reference::feedOffset(
        {number(station.value("longitude").toString()), number(station.value("latitude").toString())},
        number(answer.value("main").toObject().value("longitude").toString()),
        number(offset.value("longitude").toString()), answer.value("dish").toObject().value("focal_cm").toDouble());
    const double right = place.value("across").toObject().value("right").toDouble();
    const double up = place.value("up_down").toObject().value("up").toDouble();
    QVERIFY2(right * double(model.right) > 0 && up * double(model.up) > 0,
             qPrintable(QString("%1 %2 against the model's %3 %4").arg(right).arg(up).arg(double(model.right)).arg(double(model.up))));
}

void CommandLineTest::namesWithByteOrderMarkAndBlanks()
{
    const QStringList satellites = {"--main", "中星6B号", "--csv"};
    const Run table = run(QStringList{"table", "--names", "-"} + satellites,
                          "\xEF\xBB\xBF上海\r\n  北京 \n\t东乡\t\n　 广州　\n");
    QCOMPARE(table.err, QString());
    QCOMPARE(table.status, 0);
    const QStringList lines = table.out.split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[4].startsWith("广州,"));
    QVERIFY(lines[1].startsWith("上海,121.48,31.22,"));
    QVERIFY(lines[2].startsWith("北京,116.46,39.92,"));
    QVERIFY(lines[3].startsWith("东乡,116.61,28.23,"));
}

namespace {

// An output that takes nothing, as a full disk or a closed file.
class RefusingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// `point` at a place by name: the coordinates it takes and the texts its note on standard
// error holds.
void pointAtPlace(const QString& place, const QString& coordinates, const QStringList& note, Run& result)
{
    result = run({"point", "--main", "鑫诺1号", "--place", place});
    QCOMPARE(result.status, 0);
    const Block shown = merged(result.out);
    QCOMPARE(shown.value("本地经度") + " " + shown.value("本地纬度"), coordinates);
    for (const QString& text : note)
        QVERIFY2(result.err.contains(text), qPrintable(result.err));
}

}  // namespace

void CommandLineTest::unwritableOutput()
{
    for (const QStringList& arguments : {QStringList{"places"}, QStringList{"point", "--main", "鑫诺1号", "--place", "北京"},
                                         QStringList{"--help"}}) {
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        std::istringstream in;
        std::vector<std::string> args;
        for (const QString& argument : arguments)
            args.push_back(argument.toStdString());
        const int status = cli::runCommandLine(args, in, out, err, ".");
        QCOMPARE(status, 1);
        QVERIFY2(QString::fromStdString(err.str()).contains("cannot write the output"), qPrintable(arguments.join(' ')));
    }
}

void CommandLineTest::placesThatShareAName_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("coordinates");  // 本地经度 本地纬度
    QTest::addColumn<QStringList>("note");     // texts the note on standard error holds; empty: no note

    // A name of the list: the window's first row, and a note naming every row of it.
    QTest::newRow("东乡, two provinces") << "东乡" << "116.61 28.23"
                                       << QStringList{"2 处", "江西 东乡县", "甘肃 东乡族自治县", "--place 东乡族自治县"};
    QTest::newRow("朝阳, town and county") << "朝阳" << "120.45 41.58"
                                        << QStringList{"辽宁 朝阳市", "辽宁 朝阳县", "--place 朝阳县"};
    QTest::newRow("北京, one row") << "北京" << "116.46 39.92" << QStringList{};
    // The rows the window's lookup cannot reach.
    QTest::newRow("朝阳县") << "朝阳县" << "120.39 41.5" << QStringList{};
    QTest::newRow("辽宁朝阳县") << "辽宁朝阳县" << "120.39 41.5" << QStringList{};
    QTest::newRow("乌鲁木齐县") << "乌鲁木齐县" << "87.41 43.47" << QStringList{};
    QTest::newRow("新巴尔虎左旗's short form's second row") << "内蒙古新巴尔虎左旗" << "118.27 48.22" << QStringList{};
    QTest::newRow("辽宁朝阳, both in 辽宁") << "辽宁朝阳" << "120.45 41.58" << QStringList{"2 处", "--place 朝阳县"};
    QTest::newRow("甘肃东乡, a row of its own") << "甘肃东乡" << "103.39 35.68" << QStringList{};
}

void CommandLineTest::placesThatShareAName()
{
    QFETCH(QString, place);
    QFETCH(QString, coordinates);
    QFETCH(QStringList, note);
    Run result;
    pointAtPlace(place, coordinates, note, result);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(result.err.isEmpty(), note.isEmpty());

    // Every row of the gazetteer can be reached by the name its note gives.
    const Run search = run({"places", "--search", place.right(2)});
    QCOMPARE(search.status, 0);
    for (const QString& line : search.out.split('\n', Qt::SkipEmptyParts)) {
        const qsizetype at = line.indexOf("--place ");
        QVERIFY2(at > 0, qPrintable(line));
        const QString name = line.mid(at + 8);
        const QString row = line.section(' ', 0, 0);
        const Run reached = run({"point", "--main", "鑫诺1号", "--place", name});
        const Block answer = merged(reached.out);
        QCOMPARE(answer.value("本地经度") + "," + answer.value("本地纬度"), row.section('=', 1));
    }
}

void CommandLineTest::placesByReadingOrDistrict_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("coordinates");  // 本地经度 本地纬度
    QTest::addColumn<QStringList>("note");     // texts the note on standard error holds
    QTest::newRow("beijing") << "beijing" << "116.46 39.92" << QStringList{"北京 北京市", "taken as 北京"};
    QTest::newRow("wulumuqi: city first") << "wulumuqi" << "87.62 43.79"
                                          << QStringList{"2 处", "新疆 乌鲁木齐市", "新疆 乌鲁木齐县"};
    QTest::newRow("bj: four places")
        << "bj" << "109.66 28.7" << QStringList{"4 处", "湖南 保靖县", "陕西 宝鸡市", "北京 北京市", "贵州 毕节市"};
    QTest::newRow("昌平: its city") << "昌平" << "116.46 39.92" << QStringList{"北京 北京市"};
}

void CommandLineTest::placesByReadingOrDistrict()
{
    QFETCH(QString, place);
    QFETCH(QString, coordinates);
    QFETCH(QStringList, note);
    Run result;
    pointAtPlace(place, coordinates, note, result);
}

void CommandLineTest::placesSearch()
{
    const Run result = run({"places", "--search", "乌鲁木齐"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QString("乌鲁木齐=87.62,43.79  新疆  乌鲁木齐市  --place 乌鲁木齐市\n"
                                 "乌鲁木齐=87.41,43.47  新疆  乌鲁木齐县  --place 乌鲁木齐县\n"));
    // By pinyin (its start) or initials.
    QCOMPARE(run({"places", "--search", "wulumu"}).out, result.out);
    QCOMPARE(run({"places", "--search", "WLMQ"}).out, result.out);
    const Run none = run({"places", "--search", "火星"});
    QCOMPARE(none.status, 1);
    QCOMPARE(none.out, QString());
    // The plain list is as it was.
    QCOMPARE(run({"places"}).out.count('\n'), qsizetype(data::Gazetteer::builtIn().rows().size()));
}

void CommandLineTest::todayIsTheDateInBeijing_data()
{
    // Far from Greenwich the local date differs from the date in 北京时间 for much of the
    // day; the machine's zone must not matter.
    QTest::addColumn<QByteArray>("timeZone");
    QTest::newRow("UTC+14") << QByteArray("Pacific/Kiritimati");
    QTest::newRow("UTC-12") << QByteArray("Etc/GMT+12");
    QTest::newRow("China") << QByteArray("Asia/Shanghai");
    QTest::newRow("UTC") << QByteArray("UTC");
}

void CommandLineTest::todayIsTheDateInBeijing()
{
    QFETCH(QByteArray, timeZone);
    const fixtures::ScopedTimeZone zone(timeZone);
    const QString before = fixtures::beijingToday();
    const Run result = run({"point", "--main", "鑫诺1号", "--place", "北京", "--json"});
    const QString after = fixtures::beijingToday();
    QCOMPARE(result.status, 0);
    const QString date = QJsonDocument::fromJson(result.out.toUtf8()).object().value("magnetic").toObject().value("date").toString();
    QVERIFY2(date == before || date == after, qPrintable(date + " against " + before + " in 北京时间"));
}

void CommandLineTest::tableJsonCarriesWarnings()
{
    const Run table = run({"table", "--main", "76.5", "--offset", "172", "--diameter", "150", "--depth", "15", "--names",
                           "-", "--json"},
                          "喀什\n北京\n");
    QCOMPARE(table.status, 0);
    const QJsonArray rows = QJsonDocument::fromJson(table.out.toUtf8()).array();
    QCOMPARE(rows.size(), 2);
    for (const QJsonValue row : rows) {
        const QJsonObject offset = row.toObject().value("offsets").toArray().first().toObject();
        const QJsonArray warnings = offset.value("warnings").toArray();
        // 172E stands below 喀什's horizon, above 北京's.
        const bool kashgar = row.toObject().value("station").toObject().value("place").toString() == "喀什";
        QCOMPARE(!warnings.isEmpty() && warnings.first().toString().startsWith("偏星：卫星在地平线以下，收不到"), kashgar);
        // From 北京 the feed for 172E, 55° off the beam, would lose far more than 20 dB.
        QCOMPARE(!warnings.isEmpty() && warnings.last().toString().startsWith("这面锅收不到偏星"), !kashgar);
        QVERIFY(offset.value("feed_place").isNull());
        // Each caution's code beside its sentence, for scripts.
        const QJsonArray codes = offset.value("warning_codes").toArray();
        QCOMPARE(codes.size(), warnings.size());
        QCOMPARE(codes.last().toString(), QString(kashgar ? "offset_below_horizon" : "offset_unreceivable"));
        QVERIFY(row.toObject().value("main").toObject().value("warnings").isArray());
    }
}

void CommandLineTest::currentSatelliteTable()
{
    const Run result = run({"satellites", "--current"});
    QCOMPARE(result.status, 0);
    const QStringList lines = result.out.split('\n');
    const auto lineOf = [&](const QString& name) {
        for (const QString& line : lines)
            if (line.startsWith(name + ' '))
                return line;
        return QString();
    };
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        const QString line = lineOf(QString::fromUtf8(row.name.data(), qsizetype(row.name.size())));
        QVERIFY2(!line.isEmpty(), row.name.data());
        QVERIFY(line.contains(QString::number(row.longitude, 'f', 1) + "°E"));
        QCOMPARE(line.contains("暂无锁星参考"), row.transponders.empty());
    }
    // A transponder reads as a finder meter is set: frequency, polarisation, symbol rate, LO.
    QVERIFY(lineOf("亚洲7号").contains("3880 H 27500 本振5150"));
    QVERIFY(lineOf("中星9号").contains("92.2°E"));
    // 户户通 is ABS-S: its 2019 carrier is not offered to an ordinary receiver.
    QVERIFY(lineOf("中星9号").contains("暂无锁星参考"));
    QVERIFY(!lineOf("中星9号").contains("12180"));
    QVERIFY(lineOf("快车AT2号").contains("12226 L 27500 本振10750"));
    // A row's notice stands on the line below it.
    const qsizetype dth = lines.indexOf(lineOf("中星9号"));
    QVERIFY(lines.value(dth + 1).trimmed().startsWith("户户通、村村通只能用广电认证的户户通机顶盒收看（ABS-S 制式）"));
    QVERIFY(!lines.join('\n').contains("中星9A          "));
}

void CommandLineTest::currentSatellitesJson()
{
    const Run result = run({"satellites", "--current", "--json"});
    QCOMPARE(result.status, 0);
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(std::size_t(rows.size()), data::currentSatellites().size());
    const QStringList keys = {"name", "names", "longitude", "bands", "use", "transponders", "sources", "checked", "notice"};
    for (const QJsonValue value : rows) {
        const QJsonObject row = value.toObject();
        QCOMPARE(row.keys().size(), keys.size());
        for (const QString& key : keys)
            QVERIFY2(row.contains(key), qPrintable(key));
        QVERIFY(row["longitude"].isDouble());
        for (const QJsonValue transponder : row["transponders"].toArray()) {
            QVERIFY(transponder["frequency_mhz"].isDouble() && transponder["symbol_rate_ks"].isDouble());
            QVERIFY(transponder["lnb_lo_mhz"].isDouble());
            QCOMPARE(transponder["polarisation"].toString().size(), 1);
        }
    }
    const auto named = [&](const QString& name) {
        for (const QJsonValue value : rows)
            if (value["name"].toString() == name)
                return value.toObject();
        return QJsonObject();
    };
    QCOMPARE(named("中星10R")["longitude"].toDouble(), 110.5);
    QVERIFY(named("中星10R")["names"].toArray().contains(QJsonValue("ChinaSat 10")));
    QCOMPARE(named("中星10R")["transponders"].toArray().size(), 0);
    QVERIFY(named("中星10R")["notice"].toString().startsWith("中星10号已由中星10R 接替"));
    QVERIFY(named("亚洲7号")["notice"].isNull());
    QVERIFY(named("中星9A").isEmpty());
    QCOMPARE(named("中星9号")["longitude"].toDouble(), 92.2);
    // Numbers stay numbers: the first 亚洲7号 transponder is 3880 MHz, 27500 kS/s.
    const QJsonObject first = named("亚洲7号")["transponders"].toArray().first().toObject();
    QCOMPARE(first["frequency_mhz"].toInt(), 3880);
    QCOMPARE(first["symbol_rate_ks"].toInt(), 27500);
    QCOMPARE(first["lnb_lo_mhz"].toInt(), 5150);

    // Lock lines an installer can use, as the command lists them: each band's first carrier
    // is C at 3700 MHz or above wherever the row has one (clear of 5G), its IF inside a
    // receiver's 950–2150 MHz.
    int lockLines = 0;
    for (const QJsonValue value : rows) {
        for (const QString band : {"C", "Ku"}) {
            QList<QJsonObject> carriers;
            for (const QJsonValue transponder : value["transponders"].toArray())
                if (transponder["band"].toString() == band)
                    carriers << transponder.toObject();
            if (carriers.isEmpty())
                continue;
            ++lockLines;
            const QString what = value["name"].toString() + ' ' + band;
            const double mhz = carriers.first()["frequency_mhz"].toDouble();
            const double intermediate = std::fabs(mhz - carriers.first()["lnb_lo_mhz"].toDouble());
            QVERIFY2(intermediate >= 950 && intermediate <= 2150, qPrintable(what));
            if (band == "C" && std::any_of(carriers.begin(), carriers.end(),
                                           [](const QJsonObject& t) { return t["frequency_mhz"].toDouble() >= 3700; }))
                QVERIFY2(mhz >= 3700, qPrintable(what));
        }
    }
    QVERIFY(lockLines >= 60);
}

void CommandLineTest::currentNameAnswersAsItsLongitude_data()
{
    QTest::addColumn<QStringList>("byName");
    QTest::addColumn<QStringList>("byLongitude");
    QTest::addColumn<QString>("separator");

    QTest::newRow("point --json") << QStringList{"point", "--place", "北京", "--main", "中星10R", "--json"}
                                  << QStringList{"point", "--place", "北京", "--main", "110.5", "--json"} << ".";
    QTest::newRow("alias, decimal comma") << QStringList{"point", "--place", "北京", "--main", "ChinaSat-10"}
                                          << QStringList{"point", "--place", "北京", "--main", "110,5"} << ",";
    QTest::newRow("pair, unique prefix offset")
        << QStringList{"point", "--place", "上海", "--main", "中星6A", "--offset", "亚太6E", "--focal", "45"}
        << QStringList{"point", "--place", "上海", "--main", "125.0", "--offset", "134.0", "--focal", "45"} << ".";
    QTest::newRow("table") << QStringList{"table", "--names", "-", "--main", "户户通", "--csv"}
                           << QStringList{"table", "--names", "-", "--main", "92.2", "--csv"} << ".";
    // The names 户户通 users type, and the retired 中星9A, all aim at 92.2°E.
    for (const char* name : {"中星9号", "中星九号", "ChinaSat 9", "中星9A", "村村通"})
        QTest::addRow("DTH as %s", name) << QStringList{"point", "--place", "北京", "--main", name, "--json"}
                                         << QStringList{"point", "--place", "北京", "--main", "92.2", "--json"} << ".";
}

void CommandLineTest::currentNameAnswersAsItsLongitude()
{
    QFETCH(QStringList, byName);
    QFETCH(QStringList, byLongitude);
    QFETCH(QString, separator);
    const Run named = run(byName, "北京\n拉萨\n", separator);
    const Run typed = run(byLongitude, "北京\n拉萨\n", separator);
    QCOMPARE(named.status, 0);
    QCOMPARE(named.err, typed.err);
    QCOMPARE(named.out, typed.out);
}

void CommandLineTest::currentRowsInSatelliteBlocks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("block");  // "main", "offset" (the first) or "table" (the first row's main)
    QTest::addColumn<QString>("name");   // empty: null
    QTest::addColumn<QStringList>("rows");

    const QStringList beijing = {"--place", "北京", "--date", "2026-07-01", "--json"};
    QTest::newRow("main by name, a shared slot")
        << QStringList{"point", "--main", "中星10号"} + beijing << "main" << "中星10R" << QStringList{"中星10R", "中星16号"};
    QTest::newRow("main by longitude") << QStringList{"point", "--main", "110.5"} + beijing << "main" << "中星10R"
                                       << QStringList{"中星10R", "中星16号"};
    QTest::newRow("typed 125.04, within 0.05°") << QStringList{"point", "--main", "125.04"} + beijing << "main" << "中星6D"
                                              << QStringList{"中星6D", "中星26号"};
    QTest::newRow("0.1° off the slot") << QStringList{"point", "--main", "125.1"} + beijing << "main" << ""
                                       << QStringList{};
    QTest::newRow("offset near 125°E")
        << QStringList{"point", "--main", "110.5", "--offset", "125", "--focal", "45"} + beijing << "offset"
        << "中星6D" << QStringList{"中星6D", "中星26号"};
    QTest::newRow("offset with no current row")
        << QStringList{"point", "--main", "110.5", "--offset", "111", "--focal", "45"} + beijing << "offset" << ""
        << QStringList{};
    QTest::newRow("table row") << QStringList{"table", "--names", "-", "--main", "115.5", "--json", "--current-rows"}
                               << "table" << "中星6E" << QStringList{"中星6E"};
    QTest::newRow("no row at 101.4°E: 中星9A has left") << QStringList{"point", "--main", "101.4"} + beijing << "main"
                                                       << "" << QStringList{};
}

void CommandLineTest::currentRowsInSatelliteBlocks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, block);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    const Run result = run(arguments, "北京\n");
    QCOMPARE(result.status, 0);
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
    const QJsonObject json = block == "table" ? document.array().first().toObject() : document.object();
    const QJsonObject satellite = block == "offset" ? json["offsets"].toArray().first().toObject()
                                                    : json["main"].toObject();
    if (name.isEmpty())
        QVERIFY(satellite["name"].isNull());
    else
        QCOMPARE(satellite["name"].toString(), name);

    // Each row as `satellites --current --json` has it, with its lock lines.
    const QJsonArray table = QJsonDocument::fromJson(run({"satellites", "--current", "--json"}).out.toUtf8()).array();
    QStringList names;
    for (const QJsonValue value : satellite["current"].toArray()) {
        const QJsonObject row = value.toObject();
        names << row["name"].toString();
        const auto listed = std::find_if(table.begin(), table.end(),
                                         [&](const QJsonValue& t) { return t.toObject()["name"] == row["name"]; });
        QVERIFY(listed != table.end());
        for (const QString key : {"longitude", "bands", "use", "checked", "notice", "transponders"})
            QCOMPARE(row[key], listed->toObject()[key]);
        const QJsonObject lock = row["lock_lines"].toObject();
        for (const QString band : {"ku", "c"}) {
            const bool carried = std::any_of(row["transponders"].toArray().begin(), row["transponders"].toArray().end(),
                                             [&](const QJsonValue& t) {
                                                 return t.toObject()["band"].toString().toLower() == band;
                                             });
            QCOMPARE(lock[band].toString().startsWith("锁星参考："), carried);
        }
    }
    QCOMPARE(names, rows);
}

// 户户通 from 北京 by each name users type: 中星9号 at 92.2°E, its licensed box and circular
// LNB in words, no lock carrier (ABS-S) and no turn of the LNB; the window's 极化角 keeps
// its text and value.
void CommandLineTest::directToHomeAnswer_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"户户通", "中星9号", "中星九号", "ChinaSat 9"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void CommandLineTest::directToHomeAnswer()
{
    QFETCH(QString, name);
    const Run result = run({"point", "--place", "北京", "--main", name, "--json"});
    QCOMPARE(result.status, 0);
    const QJsonObject main = QJsonDocument::fromJson(result.out.toUtf8()).object()["main"].toObject();
    QCOMPARE(main["longitude"].toString(), "92.2");
    QCOMPARE(main["name"].toString(), "中星9号");
    QVERIFY(!main["polarisation"].toObject()["text"].toString().isEmpty());
    QVERIFY(main["polarisation"].toObject()["value"].isDouble());
    for (const QString& key : main.keys())
        QVERIFY2(!key.contains("skew"), qPrintable(key));
    const QJsonObject row = main["current"].toArray().first().toObject();
    QCOMPARE(row["name"].toString(), "中星9号");
    QVERIFY(row["notice"].toString().startsWith(
        "户户通、村村通只能用广电认证的户户通机顶盒收看（ABS-S 制式）：普通 DVB-S 接收机或寻星仪最多显示有信号，锁不上；"
        "高频头用本振 10750 的圆极化高频头。"));
    QVERIFY(row["notice"].toString().contains("中星9A（东经 101.4 度）已于 2021-02-07 离轨"));
    QCOMPARE(row["circular_lnb"].toObject()["ku"].toString(), "圆极化：高频头不用转（本振 10750 的圆极化高频头）");
    QVERIFY(row["circular_lnb"].toObject()["c"].isNull());
    QCOMPARE(row["transponders"].toArray().size(), 0);
    const QString noLock = QStringLiteral("户户通为 ABS-S 制式，普通接收机和寻星仪锁不上，暂无锁星参考");
    QCOMPARE(row["lock_lines"].toObject()["ku"].toString(), noLock);
    QCOMPARE(row["lock_lines"].toObject()["c"].toString(), noLock);
}

// A linear row keeps the turn: no circular line, and the ordinary lock line.
void CommandLineTest::linearRowKeepsTheTurn()
{
    const Run linear = run({"point", "--place", "北京", "--main", "亚洲7号", "--json"});
    const QJsonObject linearRow =
        QJsonDocument::fromJson(linear.out.toUtf8()).object()["main"].toObject()["current"].toArray().first().toObject();
    QVERIFY(linearRow["circular_lnb"].toObject()["ku"].isNull());
    QVERIFY(linearRow["notice"].isNull());
    QCOMPARE(linearRow["lock_lines"].toObject()["c"].toString(), "锁星参考：3.88 GHz 水平 符码率 27500 本振 5150");
}

// 中星9号 is circular in Ku only: `point`'s 主星高频头 line follows the band --ghz falls in,
// as it follows --band.
void CommandLineTest::lnbLineTakesTheBandOfTheFrequency_data()
{
    QTest::addColumn<QStringList>("frequency");
    QTest::addColumn<QString>("line");
    const QString circular = QStringLiteral("圆极化：高频头不用转（本振 10750 的圆极化高频头）");
    const QString turn = QStringLiteral("高频头顺时针转 26.15°（从锅后看）");
    QTest::newRow("no band: Ku") << QStringList{} << circular;
    QTest::newRow("--band c") << QStringList{"--band", "c"} << turn;
    QTest::newRow("--ghz 3.95: C") << QStringList{"--ghz", "3.95"} << turn;
    QTest::newRow("--ghz 11.95: Ku") << QStringList{"--ghz", "11.95"} << circular;
}

void CommandLineTest::lnbLineTakesTheBandOfTheFrequency()
{
    QFETCH(QStringList, frequency);
    QFETCH(QString, line);
    const Run result = run(QStringList{"point", "--place", "北京", "--main", "92.2"} + frequency);
    QCOMPARE(result.status, 0);
    QCOMPARE(blocks(result.out)[0]["主星高频头"], line);
}

void CommandLineTest::dishSizeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("chinese");

    const QStringList pair = {"point", "--main", "110.5", "--offset", "115.5", "--place", "北京"};
    const QStringList offset = pair + QStringList{"--dish", "offset"};
    QTest::newRow("width not below height") << offset + QStringList{"--width", "70", "--height", "60", "--depth", "5"}
                                            << "--width" << "须小于高";
    QTest::newRow("width equal to height") << offset + QStringList{"--width", "60", "--height", "60", "--depth", "5"}
                                           << "--width" << "须小于高";
    QTest::newRow("depth zero") << offset + QStringList{"--width", "60", "--height", "66", "--depth", "0"} << "--depth"
                                << "正数";
    QTest::newRow("focus-to-centre negative")
        << offset + QStringList{"--width", "60", "--offset-angle", "25", "--focus-to-centre", "-50"}
        << "--focus-to-centre" << "正数";
    QTest::newRow("offset angle 40°") << offset + QStringList{"--width", "60", "--offset-angle", "40", "--focal", "40"}
                                      << "--offset-angle" << "10.0° 至 35.0°";
    QTest::newRow("offset angle 5°") << offset + QStringList{"--width", "60", "--offset-angle", "5", "--focal", "40"}
                                     << "--offset-angle" << "10.0° 至 35.0°";
    QTest::newRow("no width") << offset + QStringList{"--height", "66", "--depth", "5"} << "--width" << "须给出宽";
    QTest::newRow("width alone") << offset + QStringList{"--width", "60"} << "--height" << "须给出高";
    QTest::newRow("no depth") << offset + QStringList{"--width", "60", "--height", "66"} << "--depth" << "还须给深度";
    QTest::newRow("angle without r0 or f") << offset + QStringList{"--width", "60", "--offset-angle", "25"}
                                           << "--focus-to-centre" << "焦点到盘心";
    QTest::newRow("diameter for an offset dish") << offset + QStringList{"--diameter", "60", "--depth", "5"}
                                                 << "--diameter" << "正馈天线的口径";
    QTest::newRow("width for a prime-focus dish") << pair + QStringList{"--width", "60", "--height", "66", "--depth", "5"}
                                                  << "--width" << "--dish offset";
    QTest::newRow("prime: focal with a diameter below 0") << pair + QStringList{"--focal", "45", "--diameter", "-1"}
                                                          << "--diameter" << "正数";
    QTest::newRow("offset dish, one satellite: still checked")
        << QStringList{"point", "--main", "110.5", "--place", "北京", "--dish", "offset", "--width", "60",
                       "--offset-angle", "50", "--focal", "40"}
        << "--offset-angle" << "10.0° 至 35.0°";
    QTest::newRow("table") << QStringList{"table", "--main", "110.5", "--offset", "115.5", "--dish", "offset",
                                          "--width", "66", "--height", "60", "--depth", "5"}
                           << "--width" << "须小于高";
}

void CommandLineTest::dishSizeErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QFETCH(QString, chinese);
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(option) && result.err.contains(chinese), qPrintable(result.err));
}

void CommandLineTest::dishJson_data()
{
    QTest::addColumn<QStringList>("dish");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariantList>("sizes");  // width, height, depth, f, α, r0; null: unknown
    QTest::addColumn<QString>("faceTilt");    // 110.5° from 北京 is 43.40° up; empty: none

    const QVariant none;
    QTest::newRow("prime, diameter and depth")
        << QStringList{"--diameter", "150", "--depth", "15"} << "prime"
        << QVariantList{150.0, 150.0, 15.0, 93.75, 0.0, 93.75} << "";
    QTest::newRow("prime, focal length and diameter")
        << QStringList{"--dish", "prime", "--focal", "45", "--diameter", "100"} << "prime"
        << QVariantList{100.0, 100.0, none, 45.0, 0.0, 45.0} << "";
    QTest::newRow("prime, focal length alone: f/D 0.4 assumed")
        << QStringList{"--focal", "45"} << "prime" << QVariantList{none, none, none, 45.0, 0.0, 45.0} << "";
    // f = W³ / (16 d H), r0 = W H / (16 d), cos α = W / H.
    QTest::newRow("offset from the rim")
        << QStringList{"--dish", "offset", "--width", "60", "--height", "66", "--depth", "5"} << "offset"
        << QVariantList{60.0, 66.0, 5.0, 60.0 * 60 * 60 / (16 * 5 * 66), qRadiansToDegrees(std::acos(60.0 / 66)),
                        60.0 * 66 / (16 * 5)}
        << "18.8°";
    // The maker's sheet: α and r0; H = W / cos α, f = r0 cos² α.
    QTest::newRow("offset from the sheet")
        << QStringList{"--dish", "offset", "--width", "60", "--offset-angle", "25", "--focus-to-centre", "50"}
        << "offset"
        << QVariantList{60.0, 60 / std::cos(qDegreesToRadians(25.0)), none,
                        50 * std::pow(std::cos(qDegreesToRadians(25.0)), 2), 25.0, 50.0}
        << "18.4°";
}

void CommandLineTest::dishJson()
{
    QFETCH(QStringList, dish);
    QFETCH(QString, type);
    QFETCH(QVariantList, sizes);
    QFETCH(QString, faceTilt);
    const Run result = run(QStringList{"point", "--main", "110.5", "--offset", "115.5", "--place", "北京", "--json"}
                           + dish);
    QCOMPARE(result.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
    const QJsonObject object = json["dish"].toObject();
    QCOMPARE(object.keys(), (QStringList{"beam_deviation_factor", "depth_cm", "focal_cm", "focus_to_centre_cm",
                                         "height_cm", "offset_angle", "past_limit", "type", "width_cm"}));
    QCOMPARE(object["type"].toString(), type);
    QVERIFY(object["past_limit"].isNull());
    // 深度 200 with 口径 150: the size past its limit named, for a host to mark its field.
    const Run deep = run({"point", "--main", "110.5", "--offset", "115.5", "--place", "北京", "--json", "--diameter",
                          "150", "--depth", "200"});
    QCOMPARE(QJsonDocument::fromJson(deep.out.toUtf8()).object()["dish"].toObject()["past_limit"].toString(),
             QString("depth"));
    const QStringList keys = {"width_cm", "height_cm", "depth_cm", "focal_cm", "offset_angle", "focus_to_centre_cm"};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (sizes[i].isNull()) {
            QVERIFY2(object[keys[i]].isNull(), qPrintable(keys[i]));
            continue;
        }
        QVERIFY2(qAbs(object[keys[i]].toDouble() - sizes[i].toDouble()) < 1e-9 * qMax(1.0, sizes[i].toDouble()),
                 qPrintable(keys[i] + ": " + QString::number(object[keys[i]].toDouble())));
    }
    const double factor = object["beam_deviation_factor"].toDouble();
    QVERIFY(factor > 0.8 && factor < 1);

    // An offset dish: the face's tilt, and none of the window's feed fields.
    const QJsonObject main = json["main"].toObject();
    const QJsonObject offset = json["offsets"].toArray().first().toObject();
    QCOMPARE(main["face_tilt"].toObject()["text"].toString(), faceTilt);
    QCOMPARE(main.contains("face_tilt"), !faceTilt.isEmpty());
    for (const QString key : {"feed_distance", "horizontal_shift", "vertical_shift", "focal_length"})
        QCOMPARE(offset[key].isNull(), type == "offset");
    QVERIFY(offset["separation"].isObject());
    QVERIFY(offset["feed_place"].toObject()["distance_cm"].toDouble() > 0);
}

// README's worked cases: 北京 with 110.5° and 115.5° on a 150 × 15 cm dish, and an offset
// dish 60 cm wide, 25° offset, aimed at 115.5° from 北京.
void CommandLineTest::workedCasesWithTheOpticsModel()
{
    const QStringList first = {"point", "--main", "鑫诺1号", "--offset", "中星6B号", "--place", "北京", "--diameter",
                               "150", "--depth", "15", "--date", "2026-07-01"};
    const Run windowOnly = run(first);
    const Run prime = run(first + QStringList{"--dish", "prime"});
    QCOMPARE(prime.status, 0);
    QCOMPARE(prime.out, windowOnly.out);
    const Block feed = blocks(prime.out)[1];
    // The window's own texts, as the main window shows them.
    QCOMPARE(feed["双焦距离"], QString("9.38cm"));
    QCOMPARE(feed["偏焦平移"], QString("-9.36cm"));
    QCOMPARE(feed["偏焦垂移"], QString("-0.66cm"));
    QCOMPARE(feed["天线焦距"], QString("93.75"));
    QCOMPARE(feed["锅面上第二馈源"], QString("向右 10.05cm，向下 1.19cm（从锅后看，对主高频头）"));
    // The model's place against geometric optics' (tools/feed-reference: 10.07 cm).
    const QJsonObject place = QJsonDocument::fromJson(run(first + QStringList{"--dish", "prime", "--json"}).out.toUtf8())
                                  .object()["offsets"].toArray().first().toObject()["feed_place"].toObject();
    const double distance = std::hypot(place["across"].toObject()["right"].toDouble(),
                                       place["up_down"].toObject()["up"].toDouble());
    QVERIFY2(qAbs(distance / 10.07 - 1) < 0.03, qPrintable(QString::number(distance)));
    QCOMPARE(blocks(prime.out)[0]["天线"], QString("正馈 口径 150cm 深 15cm，焦距 93.75cm，波束偏离因子 0.91"));

    const Run offset = run({"point", "--main", "115.5", "--place", "北京", "--dish", "offset", "--width", "60",
                            "--offset-angle", "25", "--focal", "40", "--date", "2026-07-01"});
    QCOMPARE(offset.status, 0);
    QCOMPARE(blocks(offset.out)[0]["锅面仰角"], QString("18.8°（比卫星仰角低 25.0°）"));
    QCOMPARE(blocks(offset.out)[0]["主星仰角"], QString("43.80度"));
}

void CommandLineTest::defaultDateOutsideTheYears_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("option");  // named in the refusal

    const QStringList point = {"point", "--main", "110.5", "--place", "北京"};
    const QStringList sun = {"sun", "--main", "110.5", "--place", "北京"};
    QTest::newRow("point, today") << point << 2 << "--date";
    QTest::newRow("point --json, today") << point + QStringList{"--json"} << 2 << "--date";
    QTest::newRow("point, the same day given") << point + QStringList{"--date", "2101-01-05"} << 2 << "--date";
    QTest::newRow("point, a day given") << point + QStringList{"--date", "2026-07-01"} << 0 << "";
    QTest::newRow("sun, this year") << sun << 2 << "--year";
    QTest::newRow("sun, the year given, today") << sun + QStringList{"--year", "2026"} << 2 << "--date";
    QTest::newRow("sun, both given") << sun + QStringList{"--year", "2026", "--date", "2026-07-01"} << 0 << "";
}

void CommandLineTest::defaultDateOutsideTheYears()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, option);
    // The clock in 2101: today is refused as the same date given is.
    const Run result = runOn({2101, 1, 5}, arguments);
    QCOMPARE(result.status, status);
    if (status == 0)
        return;
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith("diexiangtong-cli: " + option + ": "), qPrintable(result.err));
    QVERIFY2(result.err.contains("2101") && result.err.contains("1900 至 2100"), qPrintable(result.err));
    // The last day inside the years is today as before.
    if (!arguments.contains("--date"))
        QCOMPARE(runOn({2100, 12, 31}, arguments).status, 0);
}

void CommandLineTest::tableJsonIsAnArrayWithoutTheSlotsRows()
{
    const QStringList table = {"table", "--main", "110.5", "--offset", "115.5", "--focal", "45", "--names", "-",
                               "--json"};
    QCOMPARE(run(table, "\n").out, QString("[]\n"));
    const Run rows = run(table, "北京\n上海\n");
    QCOMPARE(rows.status, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(rows.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());
    QCOMPARE(document.array().size(), 2);
    QCOMPARE(document.array()[1].toObject()["station"].toObject()["place"].toString(), QString("上海"));
    // Each row written as nlohmann writes an array: two blanks of indent per level.
    QVERIFY(rows.out.startsWith("[\n  {\n    \"station\": {\n      \"longitude\": \"116.46\","));
    QVERIFY(rows.out.endsWith("\n  }\n]\n"));
    for (const bool asked : {false, true}) {
        const Run result = run(asked ? table + QStringList{"--current-rows"} : table, "北京\n");
        const QJsonObject row = QJsonDocument::fromJson(result.out.toUtf8()).array().first().toObject();
        const QJsonObject main = row["main"].toObject();
        const QJsonObject offset = row["offsets"].toArray().first().toObject();
        QCOMPARE(main["name"].toString(), QString("中星10R"));
        QCOMPARE(offset["name"].toString(), QString("中星6E"));
        QCOMPARE(main.contains("current"), asked);
        QCOMPARE(offset.contains("current"), asked);
    }
    // point keeps the slot's rows in every block.
    const QJsonObject point = QJsonDocument::fromJson(
        run({"point", "--main", "110.5", "--offset", "115.5", "--focal", "45", "--place", "北京", "--json"}).out.toUtf8())
                                  .object();
    QCOMPARE(point["main"].toObject()["current"].toArray().size(), 2);
    QCOMPARE(point["offsets"].toArray().first().toObject()["current"].toArray().size(), 1);
    QCOMPARE(run(QStringList{"table", "--main", "110.5", "--current-rows"}).status, 2);
}

void CommandLineTest::tableMemoryDoesNotGrowWithTheNames_data()
{
    QTest::addColumn<QString>("format");  // empty: the aligned text
    QTest::newRow("text") << "";
    QTest::newRow("csv") << "--csv";
    QTest::newRow("markdown") << "--markdown";
    QTest::newRow("json") << "--json";
}

void CommandLineTest::tableMemoryDoesNotGrowWithTheNames()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer keeps freed memory in quarantine");
#else
    QFETCH(QString, format);
    // 30,000 names: a table that kept every answer took about 80 MB for the text, 600 MB
    // for JSON more than the process already held.
    const auto rows = data::Gazetteer::builtIn().rows();
    std::string names;
    for (std::size_t i = 0; i < 30000; ++i)
        (names += data::splitPlaceRow(rows[i % rows.size()]).name) += '\n';
    std::vector<std::string> arguments = {"table", "--main", "110.5", "--offset", "115.5", "--diameter", "150",
                                          "--depth", "15", "--names", "-"};
    if (!format.isEmpty())
        arguments.push_back(format.toStdString());
    // The child starts with what this process holds now.
    long residentKb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            residentKb = line.mid(6).trimmed().split(' ').first().toLong();
    QVERIFY(residentKb > 0);
    // Its own process, so that its peak is its own.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::istringstream in(names);
        class Counting : public std::streambuf {
        protected:
            int_type overflow(int_type c) override { return c; }
            std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
        } discard;
        std::ostream out(&discard);
        std::ostringstream err;
        _exit(cli::runCommandLine(arguments, in, out, err, ".", {2026, 7, 1}));
    }
    int exit = 0;
    struct rusage usage {};
    QCOMPARE(wait4(child, &exit, 0, &usage), child);
    QVERIFY(WIFEXITED(exit));
    QCOMPARE(WEXITSTATUS(exit), 0);
    const long grownKb = usage.ru_maxrss - residentKb;
    QVERIFY2(grownKb < 30 * 1024, qPrintable(QString("%1 kB more for 30,000 rows").arg(grownKb)));
#endif
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
