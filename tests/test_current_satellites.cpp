#include <QtTest>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>
#include <set>

#include "data/current_satellites.h"
#include "data/satellite_catalogue.h"

namespace {

const QString kScanFolder = QStringLiteral("/usr/share/dvb/dvb-s");
const QString kPackageSource = QStringLiteral("dtv-scan-tables");

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString shown(const data::CurrentSatellite& row)
{
    return qs(row.name) + ' ' + QString::number(row.longitude, 'f', 1) + QStringLiteral("°");
}

// A name as users may write it: case, blanks, hyphens and underscores do not count.
QString folded(QString name)
{
    name.remove(QRegularExpression(QStringLiteral("[ \\-_\u3000]")));
    return name.toLower();
}

struct BandRange {
    double low;
    double high;
};
const std::map<QString, BandRange> kBands = {
    {"C", {3400, 4200}}, {"Ku", {10700, 12750}}, {"Ka", {17700, 21200}}};

// The scan file a row cites in its sources, or an empty text.
QString scanFileOf(const data::CurrentSatellite& row)
{
    for (const std::string_view source : row.sources) {
        const QString text = qs(source);
        if (text.startsWith(kPackageSource))
            return text.section('/', -1);
    }
    return {};
}

struct ScanEntry {
    double frequencyMhz;
    QChar polarisation;
    double symbolRateKs;
};

// The DVB-S entries of one scan file, read on their own (not by the generator's reader).
QList<ScanEntry> readScanFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<ScanEntry> entries;
    QMap<QString, QString> fields;
    const auto flush = [&] {
        if (fields.contains("FREQUENCY"))
            entries.append({fields["FREQUENCY"].toDouble() / 1000, fields["POLARIZATION"].at(0),
                            fields["SYMBOL_RATE"].toDouble() / 1000});
        fields.clear();
    };
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            flush();
        else if (trimmed.contains('=') && !trimmed.startsWith('#'))
            fields.insert(trimmed.section('=', 0, 0).trimmed(), trimmed.section('=', 1).trimmed());
    }
    flush();
    return entries;
}

QJsonArray toJson(std::span<const std::string_view> texts)
{
    QJsonArray array;
    for (const std::string_view text : texts)
        array.append(qs(text));
    return array;
}

}  // namespace

class CurrentSatellitesTest : public QObject {
    Q_OBJECT

private slots:
    void everyRowIsComplete();
    void transpondersLockOnAReceiver();
    void lockCarrierComesFirst();
    void everyOtherFactCitesAPage();
    void circularAndAbsSRowsByTheirNotes();
    void slotsAreSharedOnlyOnPurpose();
    void namesAreUniqueAndLeaveTheWindowsNames();
    void compiledRowsAreTheDataFile();
    void packageRowsMatchTheScanFiles();
    void lookupByLongitude_data();
    void lookupByLongitude();
    void nameRules_data();
    void nameRules();
};

void CurrentSatellitesTest::everyRowIsComplete()
{
    QVERIFY(data::currentSatellites().size() >= 40);
    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    double previous = -1;
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        const QString name = shown(row);
        QVERIFY2(!row.name.empty() && !row.names.empty() && !row.use.empty(), qPrintable(name));
        QVERIFY2(row.longitude >= 60 && row.longitude <= 180, qPrintable(name));
        QVERIFY2(std::fabs(row.longitude * 10 - std::round(row.longitude * 10)) < 1e-9, qPrintable(name));
        QVERIFY2(row.longitude >= previous, qPrintable(name));
        previous = row.longitude;
        QVERIFY2(!row.bands.empty(), qPrintable(name));
        for (const std::string_view band : row.bands)
            QVERIFY2(kBands.contains(qs(band)), qPrintable(name));
        QVERIFY2(!row.sources.empty(), qPrintable(name));
        for (const std::string_view source : row.sources)
            QVERIFY2(source.size() > 10, qPrintable(name));
        QVERIFY2(date.match(qs(row.checked)).hasMatch(), qPrintable(name));
        QVERIFY2(QDate::fromString(qs(row.checked), Qt::ISODate).isValid(), qPrintable(name));
    }
}

void CurrentSatellitesTest::transpondersLockOnAReceiver()
{
    std::size_t count = 0;
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        for (const data::CurrentTransponder& transponder : row.transponders) {
            const QString what = shown(row) + ' ' + QString::number(transponder.frequencyMhz);
            ++count;
            const QString band = qs(transponder.band);
            QVERIFY2(std::find(row.bands.begin(), row.bands.end(), transponder.band) != row.bands.end(),
                     qPrintable(what));
            QVERIFY2(kBands.contains(band), qPrintable(what));
            const BandRange range = kBands.at(band);
            QVERIFY2(transponder.frequencyMhz >= range.low && transponder.frequencyMhz <= range.high, qPrintable(what));
            QVERIFY2(transponder.symbolRateKs >= 500 && transponder.symbolRateKs <= 50000, qPrintable(what));
            QVERIFY2(QStringLiteral("HVLR").contains(QChar(transponder.polarisation)), qPrintable(what));
            // The LNB must bring the transponder into a receiver's input, 950–2150 MHz: C band
            // LNBs mix from above, Ku from below.
            const double intermediate = band == "C" ? transponder.lnbLoMhz - transponder.frequencyMhz
                                                    : transponder.frequencyMhz - transponder.lnbLoMhz;
            QVERIFY2(intermediate >= 950 && intermediate <= 2150, qPrintable(what));
        }
    }
    QVERIFY(count >= 80);
}

void CurrentSatellitesTest::lockCarrierComesFirst()
{
    // Each band's first carrier is its lock line. C band: one at 3700 MHz or above where the
    // row has one (China's 5G takes 3400–3600 MHz; LNBs sold against it pass 3.7–4.2 GHz).
    // Its IF inside 950–2150 MHz, and below 2050 where the band has such a carrier.
    int checked = 0;
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        for (const QString band : {"C", "Ku"}) {
            std::vector<const data::CurrentTransponder*> carriers;
            for (const data::CurrentTransponder& transponder : row.transponders)
                if (qs(transponder.band) == band)
                    carriers.push_back(&transponder);
            if (carriers.empty())
                continue;
            ++checked;
            const QString what = shown(row) + ' ' + band;
            const auto ifOf = [](const data::CurrentTransponder* t) { return std::fabs(t->frequencyMhz - t->lnbLoMhz); };
            const data::CurrentTransponder* lock = carriers.front();
            QVERIFY2(ifOf(lock) >= 950 && ifOf(lock) <= 2150, qPrintable(what));
            if (band == "C" && std::any_of(carriers.begin(), carriers.end(), [](auto t) { return t->frequencyMhz >= 3700; }))
                QVERIFY2(lock->frequencyMhz >= 3700, qPrintable(what));
            else if (std::any_of(carriers.begin(), carriers.end(), [&](auto t) { return ifOf(t) < 2050; }))
                QVERIFY2(ifOf(lock) < 2050, qPrintable(what));
        }
    }
    QVERIFY(checked >= 60);
    // Rows the rules reordered: 亚洲5号 had 3660 first, ABS-2号 3618, 雅玛尔401号 3645.
    const auto firstC = [](std::string_view name) {
        for (const data::CurrentTransponder& transponder : data::findCurrentSatellite(name)->transponders)
            if (transponder.band == "C")
                return transponder.frequencyMhz;
        return 0.0;
    };
    QCOMPARE(firstC("亚洲5号"), 3840.0);
    QCOMPARE(firstC("ABS-2号"), 3800.0);
    QCOMPARE(firstC("雅玛尔401号"), 3969.0);
}

void CurrentSatellitesTest::everyOtherFactCitesAPage()
{
    // A row's sources: the scan file it takes transponders from ("dtv-scan-tables <version>:
    // /usr/share/dvb/dvb-s/<file>"), the pages read ("title，address，YYYY-MM-DD 读"), a note
    // ("注：…"). A row without a scan file stands on pages alone; a page read after the row's
    // checked date would be a stale date.
    const QRegularExpression package(QStringLiteral("^dtv-scan-tables \\S+: /usr/share/dvb/dvb-s/[^/ ]+$"));
    const QRegularExpression page(QStringLiteral("^[^，]+，(https?://\\S+)，(\\d{4}-\\d{2}-\\d{2}) 读$"));
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        int pages = 0;
        for (const std::string_view source : row.sources) {
            const QString text = qs(source);
            if (text.startsWith(QStringLiteral("注：")))
                continue;
            if (text.startsWith(kPackageSource)) {
                QVERIFY2(package.match(text).hasMatch(), qPrintable(text));
                continue;
            }
            const QRegularExpressionMatch match = page.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            QVERIFY2(match.captured(2) <= qs(row.checked), qPrintable(text));
            ++pages;
        }
        QVERIFY2(!scanFileOf(row).isEmpty() || pages > 0, qPrintable(shown(row)));
        // A notice, and every successor named for the satellite in service, rest on pages.
        if (!row.notice.empty())
            QVERIFY2(pages > 0, qPrintable(shown(row)));
        // A page a note names by its address (okb.net.cn, Space.com) is one the row cites.
        const QRegularExpression host(QStringLiteral("[A-Za-z][A-Za-z0-9-]*(\\.[A-Za-z0-9-]+)+"));
        for (const std::string_view source : row.sources) {
            const QString text = qs(source);
            if (!text.startsWith(QStringLiteral("注：")))
                continue;
            for (const QRegularExpressionMatch& named : host.globalMatch(text)) {
                const bool cited = std::any_of(row.sources.begin(), row.sources.end(), [&](std::string_view other) {
                    const QRegularExpressionMatch address = page.match(qs(other));
                    return address.hasMatch() && address.captured(1).contains(named.captured(), Qt::CaseInsensitive);
                });
                QVERIFY2(cited, qPrintable(shown(row) + " " + named.captured()));
            }
        }
    }
}

// 户户通 (ABS-S, circular Ku) lists no carrier: an ordinary receiver locks none. Its notes
// say it is circular in Ku, where a row with carriers shows it by their polarisations.
void CurrentSatellitesTest::circularAndAbsSRowsByTheirNotes()
{
    QStringList absS, circular;
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        if (row.absS) {
            absS << shown(row);
            QVERIFY2(row.transponders.empty(), qPrintable(shown(row)));
        }
        for (const data::CircularBand& band : row.circularBands) {
            circular << shown(row) + ' ' + qs(band.band) + ' ' + QString::number(band.lnbLoMhz);
            QVERIFY2(std::find(row.bands.begin(), row.bands.end(), band.band) != row.bands.end(), qPrintable(shown(row)));
            for (const data::CurrentTransponder& transponder : row.transponders)
                QVERIFY2(transponder.band != band.band, qPrintable(shown(row)));
        }
    }
    QCOMPARE(absS, QStringList{QStringLiteral("中星9号 92.2°")});
    QCOMPARE(circular, QStringList{QStringLiteral("中星9号 92.2° Ku 10750")});
    const data::CurrentSatellite* direct = data::findCurrentSatellite("户户通");
    QVERIFY(direct != nullptr);
    QCOMPARE(qs(direct->name), QStringLiteral("中星9号"));
    QCOMPARE(direct->longitude, 92.2);
    // The 2019 file stays its source for the slot; its 12180 MHz carrier is not listed, and
    // the note says why and where the sources disagree.
    QCOMPARE(scanFileOf(*direct), QStringLiteral("ChinaSat-9-92.2E"));
    const QString note = qs(direct->sources.back());
    QVERIFY2(note.startsWith(QStringLiteral("注：")), qPrintable(note));
    for (const char* words : {"ABS-S", "12180 MHz", "两者不一", "不列锁星载波"})
        QVERIFY2(note.contains(QString::fromUtf8(words)), words);
}

void CurrentSatellitesTest::slotsAreSharedOnlyOnPurpose()
{
    // Rows at one slot stand at exactly one longitude (not a typo 0.05° apart), and each
    // cites its own source: a replacement beside the one it replaces, not a copy.
    const auto rows = data::currentSatellites();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (std::fabs(rows[i].longitude - rows[j].longitude) > data::kSlotToleranceDegrees)
                continue;
            const QString pair = shown(rows[i]) + " / " + shown(rows[j]);
            QCOMPARE(rows[i].longitude, rows[j].longitude);
            QVERIFY2(rows[i].sources.front() != rows[j].sources.front(), qPrintable(pair));
        }
    }
}

void CurrentSatellitesTest::namesAreUniqueAndLeaveTheWindowsNames()
{
    std::set<QString> window;
    for (const std::string_view row : data::kSatelliteCatalogue)
        window.insert(folded(qs(row.substr(0, row.find(' ')))));
    std::map<QString, QString> owner;
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        std::vector<std::string_view> all{row.name};
        all.insert(all.end(), row.names.begin(), row.names.end());
        for (const std::string_view name : all) {
            const QString key = folded(qs(name));
            QVERIFY2(!window.contains(key), qPrintable(qs(name)));
            const auto [it, fresh] = owner.emplace(key, shown(row));
            QVERIFY2(fresh || it->second == shown(row), qPrintable(qs(name) + " " + it->second));
            const data::CurrentSatellite* found = data::findCurrentSatellite(name);
            QVERIFY2(found == &row, qPrintable(qs(name)));
        }
    }
}

void CurrentSatellitesTest::compiledRowsAreTheDataFile()
{
    QFile file(QStringLiteral(CURRENT_SATELLITES_JSON));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(static_cast<std::size_t>(rows.size()), data::currentSatellites().size());
    const QStringList keys = {"abs_s", "bands", "checked", "circular_bands", "longitude", "name", "names", "notice",
                              "sources", "transponders", "use"};
    const QStringList transponderKeys = {"band", "frequency_mhz", "lnb_lo_mhz", "polarisation", "symbol_rate_ks"};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject json = rows[i].toObject();
        const data::CurrentSatellite& row = data::currentSatellites()[static_cast<std::size_t>(i)];
        QStringList present = json.keys();
        present.sort();
        QCOMPARE(present, keys);
        QCOMPARE(json["name"].toString(), qs(row.name));
        QCOMPARE(json["names"].toArray(), toJson(row.names));
        QCOMPARE(json["longitude"].toDouble(), row.longitude);
        QCOMPARE(json["bands"].toArray(), toJson(row.bands));
        QCOMPARE(json["use"].toString(), qs(row.use));
        QCOMPARE(json["sources"].toArray(), toJson(row.sources));
        QCOMPARE(json["checked"].toString(), qs(row.checked));
        QCOMPARE(json["notice"].isNull() ? QString() : json["notice"].toString(), qs(row.notice));
        QCOMPARE(json["abs_s"].toBool(), row.absS);
        QJsonArray circular;
        for (const data::CircularBand& band : row.circularBands)
            circular.append(QJsonObject{{"band", qs(band.band)}, {"lnb_lo_mhz", band.lnbLoMhz}});
        QCOMPARE(json["circular_bands"].toArray(), circular);
        const QJsonArray transponders = json["transponders"].toArray();
        QCOMPARE(static_cast<std::size_t>(transponders.size()), row.transponders.size());
        for (qsizetype t = 0; t < transponders.size(); ++t) {
            const QJsonObject object = transponders[t].toObject();
            const data::CurrentTransponder& transponder = row.transponders[static_cast<std::size_t>(t)];
            QStringList names = object.keys();
            names.sort();
            QCOMPARE(names, transponderKeys);
            QCOMPARE(object["band"].toString(), qs(transponder.band));
            QCOMPARE(object["frequency_mhz"].toDouble(), transponder.frequencyMhz);
            QCOMPARE(object["polarisation"].toString(), QString(QChar(transponder.polarisation)));
            QCOMPARE(object["symbol_rate_ks"].toDouble(), transponder.symbolRateKs);
            QCOMPARE(object["lnb_lo_mhz"].toInt(), transponder.lnbLoMhz);
        }
    }
}

void CurrentSatellitesTest::packageRowsMatchTheScanFiles()
{
    if (!QDir(kScanFolder).exists())
        QSKIP("dtv-scan-tables is not installed (apt-get install dtv-scan-tables): the rows taken from it "
              "are not compared with its files");
    int compared = 0;
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        const QString scanFile = scanFileOf(row);
        if (scanFile.isEmpty())
            continue;
        ++compared;
        const QString what = shown(row) + " " + scanFile;
        // The file's name ends in its longitude: ChinaSat-10-110.5E.
        const QRegularExpressionMatch longitude = QRegularExpression("-(\\d+(\\.\\d+)?)E$").match(scanFile);
        QVERIFY2(longitude.hasMatch(), qPrintable(what));
        QCOMPARE(longitude.captured(1).toDouble(), row.longitude);
        const QList<ScanEntry> entries = readScanFile(kScanFolder + '/' + scanFile);
        QVERIFY2(!entries.isEmpty(), qPrintable(what));
        for (const data::CurrentTransponder& transponder : row.transponders) {
            const bool inFile = std::any_of(entries.begin(), entries.end(), [&](const ScanEntry& entry) {
                return entry.frequencyMhz == transponder.frequencyMhz
                    && entry.polarisation == QChar(transponder.polarisation)
                    && entry.symbolRateKs == transponder.symbolRateKs;
            });
            QVERIFY2(inFile, qPrintable(what + " " + QString::number(transponder.frequencyMhz)));
        }
    }
    QVERIFY(compared > 0);
}

void CurrentSatellitesTest::lookupByLongitude_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one slot, two satellites") << 110.5 << QStringList{"中星10R", "中星16号"};
    QTest::newRow("within the tolerance") << 110.54 << QStringList{"中星10R", "中星16号"};
    QTest::newRow("just outside") << 110.56 << QStringList{};
    QTest::newRow("the DTH slot") << 92.2 << QStringList{"中星9号"};
    QTest::newRow("中星9A left 101.4°E; no source gives 中星9B's slot") << 101.4 << QStringList{};
    QTest::newRow("a successor and a Ka satellite") << 125.0 << QStringList{"中星6D", "中星26号"};
    QTest::newRow("three at 134°E") << 134.0 << QStringList{"亚太6C", "亚太6D", "亚太6E"};
    QTest::newRow("91.4 and 91.5 are two slots") << 91.4 << QStringList{"马星3A号"};
    QTest::newRow("no satellite") << 100.0 << QStringList{};
}

void CurrentSatellitesTest::lookupByLongitude()
{
    QFETCH(double, longitude);
    QStringList found;
    for (const data::CurrentSatellite* row : data::currentSatellitesAt(longitude))
        found << qs(row->name);
    QTEST(found, "names");
}

void CurrentSatellitesTest::nameRules_data()
{
    using Kind = data::SatelliteNameMatch::Kind;
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    // Kind::current: the row's name; windowRow: the row's text; else candidates that must be listed.
    QTest::addColumn<QStringList>("expected");

    const int current = static_cast<int>(Kind::current), window = static_cast<int>(Kind::windowRow);
    const int ambiguous = static_cast<int>(Kind::ambiguous), unknown = static_cast<int>(Kind::unknown);
    QTest::newRow("exact name") << "中星10R" << current << QStringList{"中星10R"};
    QTest::newRow("a former name") << "中星10号" << current << QStringList{"中星10R"};
    QTest::newRow("alias") << "ChinaSat 10" << current << QStringList{"中星10R"};
    QTest::newRow("alias, case and hyphen aside") << "chinasat-10" << current << QStringList{"中星10R"};
    QTest::newRow("alias of the DTH slot") << "户户通" << current << QStringList{"中星9号"};
    QTest::newRow("full-width blank around") << "\u3000亚太6C " << current << QStringList{"亚太6C"};
    // Names users type for the satellites in service, folded: full-width forms, Chinese
    // numerals, blanks and hyphens; former names lead to the satellite that replaced them.
    for (const char* name : {"村村通", "中星九号", "中星9号", "中星9", "ChinaSat 9", "ＣｈｉｎａＳａｔ　９", "中星9C", "中星9A"})
        QTest::addRow("DTH: %s", name) << name << current << QStringList{"中星9号"};
    for (const char* name : {"中星６Ａ", "中星六A", "中星6A", "鑫诺6号", "鑫诺六号", "ChinaSat 6D"})
        QTest::addRow("125°E: %s", name) << name << current << QStringList{"中星6D"};
    for (const char* name : {"中星六B", "中星 6-B", "chinasat６b"})
        QTest::addRow("115.5°E: %s", name) << name << current << QStringList{"中星6E"};
    for (const char* name : {"中星十号", "中星 10", "ChinaSat-10R"})
        QTest::addRow("110.5°E: %s", name) << name << current << QStringList{"中星10R"};
    QTest::newRow("十二 is 12") << "中星十二号" << current << QStringList{"中星12号"};
    QTest::newRow("二十六 is 26") << "中星二十六号" << current << QStringList{"中星26号"};
    QTest::newRow("116°E: 韩星6号") << "韩星6号" << current << QStringList{"韩星6A号"};
    QTest::newRow("window-list name") << "鑫诺1号" << window << QStringList{"鑫诺1号 110.5°"};
    QTest::newRow("window-list name in Chinese numerals") << "中星六B号" << window << QStringList{"中星6B号 115.5°"};
    QTest::newRow("window name beside a current one") << "亚太6号" << window << QStringList{"亚太6号 134.0°"};
    QTest::newRow("window prefix") << "亚太6" << window << QStringList{"亚太6号 134.0°"};
    QTest::newRow("window prefix before a current prefix") << "中星" << window << QStringList{"中星6B号 115.5°"};
    QTest::newRow("window row text") << "中星6B号 115.5°" << window << QStringList{"中星6B号 115.5°"};
    QTest::newRow("current alias the window would complete") << "中星6B" << current << QStringList{"中星6E"};
    QTest::newRow("unique current prefix") << "雅玛尔4" << current << QStringList{"雅玛尔401号"};
    QTest::newRow("unique prefix of an alias") << "Optus 1" << current << QStringList{"澳星10号"};
    QTest::newRow("ambiguous") << "中星1" << ambiguous
                               << QStringList{"中星10R 110.5°", "中星11号 98.0°", "中星12号 87.5°", "中星16号 110.5°"};
    QTest::newRow("ambiguous alias prefix") << "Intelsat 1" << ambiguous
                                            << QStringList{"国际15号 85.2°", "国际17号 66.0°", "国际18号 180.0°"};
    QTest::newRow("unknown: a typo") << "中星10好" << unknown << QStringList{"中星10R 110.5°"};
    QTest::newRow("unknown: English typo") << "Apstar 77" << unknown << QStringList{"亚太7号 76.5°"};
    QTest::newRow("unknown: the operator's word inside") << "新ChinaSat 99" << unknown << QStringList{"中星9号 92.2°"};
    // Candidates share the first two characters or the operator's word: none for these.
    QTest::newRow("unknown: nothing alike") << "火星一号" << unknown << QStringList{};
    QTest::newRow("unknown: 天链 is no TV satellite") << "天链" << unknown << QStringList{};
    QTest::newRow("unknown: a homophone of 中星") << "中心10号" << unknown << QStringList{};
    QTest::newRow("empty") << "" << unknown << QStringList{};
}

void CurrentSatellitesTest::nameRules()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    const data::SatelliteNameMatch match = data::resolveSatelliteName(typed.toStdString());
    QCOMPARE(static_cast<int>(match.kind), kind);
    QStringList candidates;
    for (const std::string& candidate : match.candidates)
        candidates << QString::fromStdString(candidate);
    switch (match.kind) {
    case data::SatelliteNameMatch::Kind::current:
        QCOMPARE(QStringList{qs(match.current->name)}, expected);
        break;
    case data::SatelliteNameMatch::Kind::windowRow:
        QCOMPARE(QStringList{qs(data::kSatelliteCatalogue[match.windowRow])}, expected);
        break;
    case data::SatelliteNameMatch::Kind::ambiguous:
        for (const QString& name : expected)
            QVERIFY2(candidates.contains(name), qPrintable(candidates.join("、")));
        break;
    case data::SatelliteNameMatch::Kind::unknown:
        QVERIFY(candidates.size() <= 3);
        QCOMPARE(candidates.isEmpty(), expected.isEmpty());
        for (const QString& name : expected)
            QVERIFY2(candidates.contains(name), qPrintable(candidates.join("、")));
        break;
    }
}

QTEST_APPLESS_MAIN(CurrentSatellitesTest)
#include "test_current_satellites.moc"
