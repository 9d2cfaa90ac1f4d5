#include <QtTest>

#include <map>

#include <QRegularExpression>

#include "data/gazetteer.h"
#include "data/place_index.h"

namespace data {
extern const std::string_view kBuiltInGazetteerDistrictsText;
}

namespace {

struct Row {
    QString name;
    QString longitude;
    QString latitude;
    QString coordinates() const { return longitude + "," + latitude; }
};

QList<Row> builtInRows()
{
    QList<Row> rows;
    for (const auto row : data::Gazetteer::builtIn().rows()) {
        const auto place = data::splitPlaceRow(row);
        rows.append({QString::fromUtf8(place.name), QString::fromUtf8(place.longitude),
                     QString::fromUtf8(place.latitude)});
    }
    return rows;
}

const QStringList kSeatsBeyondTheSpan = {"抚远", "三沙"};

qsizetype indexOf(const QList<Row>& rows, const QString& name, qsizetype from = 0)
{
    for (qsizetype i = from; i < rows.size(); ++i)
        if (rows[i].name == name)
            return i;
    return -1;
}

}  // namespace

class GazetteerDataTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { rows = builtInRows(); }
    void formAndRanges();
    void quotedRows_data();
    void quotedRows();
    void seatsBeyondTheQuotedSpan_data();
    void seatsBeyondTheQuotedSpan();
    void shortFormChains_data();
    void shortFormChains();
    void sharedNamesAreConsecutive();
    void prefixedSets_data();
    void prefixedSets();
    void lookupMatchesFirstRow();
    void everyRowHasItsProvinceAndAName();
    void readings_data();
    void readings();
    void districtsLeadToRows();

private:
    QList<Row> rows;
};

void GazetteerDataTest::formAndRanges()
{
    QVERIFY2(rows.size() >= 2300 && rows.size() <= 2450, qPrintable(QString::number(rows.size())));
    QCOMPARE(rows.first().name + "=" + rows.first().coordinates(), QString("阿巴嘎旗=114.97,44.03"));
    QCOMPARE(rows.last().name + "=" + rows.last().coordinates(), QString("柞水=109.14,33.69"));

    const QRegularExpression name("^\\p{Han}{2,9}$");
    // Shortest form: no sign, no leading or trailing zeros, at most two decimals.
    const QRegularExpression number("^(0|[1-9][0-9]*)(\\.[0-9]?[1-9])?$");
    for (const Row& row : rows) {
        const QString text = row.name + "=" + row.coordinates();
        QVERIFY2(name.match(row.name).hasMatch(), qPrintable(text));
        QVERIFY2(number.match(row.longitude).hasMatch(), qPrintable(text));
        QVERIFY2(number.match(row.latitude).hasMatch(), qPrintable(text));
        // The span the original rows covered; only the seats known to lie beyond it may.
        const double longitude = row.longitude.toDouble(), latitude = row.latitude.toDouble();
        const bool inSpan = longitude >= 75.18 && longitude <= 134.15 && latitude >= 17.49 && latitude <= 53.48;
        QVERIFY2(inSpan || kSeatsBeyondTheSpan.contains(row.name), qPrintable(text));
    }
}

void GazetteerDataTest::quotedRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("coordinates");

    const std::pair<const char*, const char*> quoted[] = {
        {"北京", "116.46,39.92"},   {"上海", "121.48,31.22"},   {"香港", "114.1,22.2"},
        {"澳门", "113.33,22.13"},   {"台北", "121.5,25.05"},    {"阿巴嘎旗", "114.97,44.03"},
        {"阿巴嘎", "114.97,44.03"}, {"巴里坤", "93,43.6"},      {"巴塘", "99,30"},
        {"巢湖", "117.87,31.62"},   {"巢县", "117.87,31.62"},   {"东乡", "116.61,28.23"},
        {"江西东乡", "116.61,28.23"}, {"甘肃东乡", "103.39,35.68"}, {"衡阳", "112.61,26.89"},
        {"科尔沁右翼", "122.03,46.12"}, {"柞水", "109.14,33.69"}, {"察哈尔右翼后旗", "113.15,41.85"},
        {"察哈尔右后", "113.15,41.85"},
    };
    for (const auto& [name, coordinates] : quoted)
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(coordinates);
}

void GazetteerDataTest::quotedRows()
{
    QFETCH(QString, name);
    const qsizetype at = indexOf(rows, name);
    QVERIFY2(at >= 0, qPrintable(name));
    QTEST(rows[at].coordinates(), "coordinates");
}

void GazetteerDataTest::seatsBeyondTheQuotedSpan_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("coordinates");
    // Its neighbours in dictionary order (syllable, then tone).
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("抚远, east of 134.15") << "抚远" << "134.31,48.36" << "抚松" << "抚州";
    QTest::newRow("三沙, south of 17.49") << "三沙" << "112.34,16.83" << "三明" << "三穗";
}

void GazetteerDataTest::seatsBeyondTheQuotedSpan()
{
    QFETCH(QString, name);
    const qsizetype at = indexOf(rows, name);
    QVERIFY2(at > 0 && at + 1 < rows.size(), qPrintable(name));
    QVERIFY(kSeatsBeyondTheSpan.contains(name));
    QTEST(rows[at].coordinates(), "coordinates");
    QTEST(rows[at - 1].name, "before");
    QTEST(rows[at + 1].name, "after");
    QCOMPARE(indexOf(rows, name, at + 1), -1);
}

void GazetteerDataTest::shortFormChains_data()
{
    QTest::addColumn<QStringList>("chain");
    QTest::newRow("阿巴嘎旗") << QStringList{"阿巴嘎旗", "阿巴嘎"};
    QTest::newRow("阿巴哈纳尔旗") << QStringList{"阿巴哈纳尔旗", "阿巴哈纳尔", "阿巴哈纳", "阿巴哈"};
    QTest::newRow("鄂伦春自治旗") << QStringList{"鄂伦春自治旗", "鄂伦春自治", "鄂伦春自", "鄂伦春"};
}

void GazetteerDataTest::shortFormChains()
{
    QFETCH(QStringList, chain);
    const qsizetype at = indexOf(rows, chain.first());
    QVERIFY(at >= 0);
    QVERIFY(at + chain.size() <= rows.size());
    for (qsizetype i = 0; i < chain.size(); ++i) {
        QCOMPARE(rows[at + i].name, chain[i]);
        QCOMPARE(rows[at + i].coordinates(), rows[at].coordinates());
    }
}

void GazetteerDataTest::sharedNamesAreConsecutive()
{
    std::map<QString, QList<qsizetype>> places;
    for (qsizetype i = 0; i < rows.size(); ++i)
        places[rows[i].name].append(i);
    int shared = 0;
    for (const auto& [name, at] : places) {
        if (at.size() == 1)
            continue;
        ++shared;
        QVERIFY2(at.size() == 2, qPrintable(name));
        QVERIFY2(at[1] == at[0] + 1, qPrintable(name));
        QVERIFY2(rows[at[0]].coordinates() != rows[at[1]].coordinates(), qPrintable(name));
    }
    QVERIFY(shared >= 9);
    // The second of the two banners sharing a stem is reached by its fuller name.
    QVERIFY(indexOf(rows, "科尔沁右翼中旗") >= 0);
    QVERIFY(indexOf(rows, "科尔沁右翼中") >= 0);
}

void GazetteerDataTest::prefixedSets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("prefixed");  // each takes pair 1, 2, 1, 2 ...

    QTest::newRow("东乡") << "东乡" << QStringList{"江西东乡", "甘肃东乡"};
    QTest::newRow("衡阳") << "衡阳" << QStringList{"大衡阳", "小衡阳", "东衡阳", "西衡阳"};
    QTest::newRow("南通") << "南通" << QStringList{"大南通", "小南通", "南南通", "北南通"};
    for (const char* name : {"洪江", "孟县", "清江"})
        QTest::newRow(name) << QString::fromUtf8(name) << QStringList{};
}

void GazetteerDataTest::prefixedSets()
{
    QFETCH(QString, name);
    QFETCH(QStringList, prefixed);
    const qsizetype first = indexOf(rows, name);
    QVERIFY(first >= 0);
    QCOMPARE(rows[first + 1].name, name);
    const QString pair[2] = {rows[first].coordinates(), rows[first + 1].coordinates()};
    if (prefixed.isEmpty()) {
        // A province prefix: two rows ending in the name follow.
        for (int i = 0; i < 2; ++i) {
            const Row& row = rows[first + 2 + i];
            QVERIFY2(row.name.endsWith(name) && row.name.size() > name.size(), qPrintable(row.name));
            QCOMPARE(row.coordinates(), pair[i]);
        }
        return;
    }
    for (qsizetype i = 0; i < prefixed.size(); ++i) {
        QCOMPARE(rows[first + 2 + i].name, prefixed[i]);
        QCOMPARE(rows[first + 2 + i].coordinates(), pair[i % 2]);
    }
}

void GazetteerDataTest::lookupMatchesFirstRow()
{
    // The index answers exactly as a scan from the top would.
    const auto& gazetteer = data::Gazetteer::builtIn();
    for (const Row& row : rows) {
        const auto found = gazetteer.lookupPlace(row.name.toStdString());
        QVERIFY(found.has_value());
        const Row& first = rows[indexOf(rows, row.name)];
        QCOMPARE(QString::fromUtf8(found->longitude) + "," + QString::fromUtf8(found->latitude), first.coordinates());
    }
    QVERIFY(!gazetteer.lookupPlace("").has_value());
    QVERIFY(!gazetteer.lookupPlace("阿巴").has_value());
}

void GazetteerDataTest::everyRowHasItsProvinceAndAName()
{
    // The side table has a line for each row (its constructor checks the count), and each
    // row's place can be reached by a name of its own, even the second row of a shared name.
    const data::PlaceIndex& index = data::PlaceIndex::builtIn();
    QCOMPARE(index.entries().size(), data::Gazetteer::builtIn().rows().size());
    const QStringList provinces = {"北京", "天津", "上海", "重庆", "河北", "山西", "辽宁", "吉林", "黑龙江", "江苏",
                                   "浙江", "安徽", "福建", "江西", "山东", "河南", "湖北", "湖南", "广东", "海南",
                                   "四川", "贵州", "云南", "陕西", "甘肃", "青海", "台湾", "内蒙古", "广西",
                                   "西藏", "宁夏", "新疆", "香港", "澳门"};
    int unreachedBefore = 0;
    for (const data::PlaceEntry& entry : index.entries()) {
        const QString row = QString::fromUtf8(entry.place.name.data(), qsizetype(entry.place.name.size()));
        QVERIFY2(provinces.contains(QString::fromUtf8(entry.province.data(), qsizetype(entry.province.size()))),
                 qPrintable(row));
        QVERIFY2(!entry.fullName.empty(), qPrintable(row));
        const std::string name = index.uniqueName(entry);
        QVERIFY2(!name.empty(), qPrintable(row));
        const std::vector<data::PlaceEntry> reached = index.reached(name);
        QCOMPARE(reached.size(), std::size_t(1));
        QCOMPARE(reached.front().place.longitude, entry.place.longitude);
        QCOMPARE(reached.front().place.latitude, entry.place.latitude);
        if (data::Gazetteer::builtIn().lookupPlace(entry.place.name)->longitude != entry.place.longitude)
            ++unreachedBefore;
    }
    // The window's lookup leaves the second row of each shared name (乌鲁木齐, 朝阳 ...).
    QVERIFY(unreachedBefore >= 30);
    // Rows that share a name, told apart.
    QCOMPARE(index.reached("朝阳").size(), std::size_t(2));
    QCOMPARE(index.reached("朝阳县").front().place.latitude, std::string_view("41.5"));
    QCOMPARE(index.reached("甘肃东乡县").size(), std::size_t(0));
    QCOMPARE(index.reached("甘肃东乡族自治县").front().province, std::string_view("甘肃"));
}


void GazetteerDataTest::readings_data()
{
    // Place names pinyin-pro misreads or reads by the word, as tools/gazetteer corrects them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("initials");
    QTest::newRow("北京") << "北京" << "beijing" << "bj";
    QTest::newRow("乌鲁木齐") << "乌鲁木齐" << "wulumuqi" << "wlmq";
    QTest::newRow("乐亭 lào") << "乐亭" << "laoting" << "lt";
    QTest::newRow("单县 shàn") << "单县" << "shanxian" << "sx";
    QTest::newRow("六安 lù") << "六安" << "luan" << "la";
    QTest::newRow("厦门 xià") << "厦门" << "xiamen" << "xm";
    QTest::newRow("绿春: ü as v") << "绿春" << "lvchun" << "lc";
}

void GazetteerDataTest::readings()
{
    QFETCH(QString, name);
    const data::PlaceIndex& index = data::PlaceIndex::builtIn();
    const qsizetype row = indexOf(rows, name);
    QVERIFY(row >= 0);
    const data::PlaceEntry& entry = index.entries()[std::size_t(row)];
    QTEST(QString::fromUtf8(entry.reading.data(), qsizetype(entry.reading.size())), "reading");
    QTEST(QString::fromUtf8(entry.initials.data(), qsizetype(entry.initials.size())), "initials");
    // Every row: lower-case letters, one initial per character.
    for (const data::PlaceEntry& each : index.entries()) {
        const QString reading = QString::fromUtf8(each.reading.data(), qsizetype(each.reading.size()));
        const QString initials = QString::fromUtf8(each.initials.data(), qsizetype(each.initials.size()));
        const QString rowName = QString::fromUtf8(each.place.name.data(), qsizetype(each.place.name.size()));
        QVERIFY2(QRegularExpression("^[a-z]+$").match(reading).hasMatch(), qPrintable(rowName));
        QVERIFY2(initials.size() == rowName.size() && reading.startsWith(initials.left(1)), qPrintable(rowName));
    }
}

void GazetteerDataTest::districtsLeadToRows()
{
    // Each line names a district the list lacks and a row of the list (its city).
    const QStringList lines = QString::fromUtf8(data::kBuiltInGazetteerDistrictsText.data(),
                                                qsizetype(data::kBuiltInGazetteerDistrictsText.size()))
                                  .split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 900);
    QVERIFY(lines.contains("昌平区=北京"));
    QVERIFY(lines.contains("浦东新区=上海"));
    for (const QString& line : lines) {
        const QStringList parts = line.split('=');
        QCOMPARE(parts.size(), 2);
        QVERIFY2(parts[0].endsWith("区") && indexOf(rows, parts[0]) < 0, qPrintable(line));
        QVERIFY2(indexOf(rows, parts[1]) >= 0, qPrintable(line));
    }
}

QTEST_APPLESS_MAIN(GazetteerDataTest)
#include "test_gazetteer_data.moc"
