#include <QtTest>

#include <set>

#include "data/satellite_catalogue.h"

class SatelliteCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAreWellFormed();
    void everyRowGivesItsLongitude_data();
    void everyRowGivesItsLongitude();
    void typedTexts_data();
    void typedTexts();
    void completion_data();
    void completion();
};

void SatelliteCatalogueTest::rowsAreWellFormed()
{
    QCOMPARE(data::kSatelliteCatalogue.size(), std::size_t(50));
    QCOMPARE(QString::fromUtf8(data::kSatelliteCatalogue.front()), QString("AMC-23号 172.0°"));
    QCOMPARE(QString::fromUtf8(data::kSatelliteCatalogue.back()), QString("雅玛尔202号 49.0°"));
    const QRegularExpression rowForm("^[^ ]+号 \\d{2,3}\\.\\d°$");
    double previous = 1000;
    std::set<QString> seen;
    for (const auto row : data::kSatelliteCatalogue) {
        const QString text = QString::fromUtf8(row);
        QVERIFY2(rowForm.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(seen.insert(text).second, qPrintable(text));
        // Highest longitude first; equal longitudes keep their order.
        const double longitude = std::stod(data::parseCatalogueLongitude(row));
        QVERIFY2(longitude <= previous, qPrintable(text));
        previous = longitude;
    }
}

void SatelliteCatalogueTest::everyRowGivesItsLongitude_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("longitude");
    for (const auto row : data::kSatelliteCatalogue) {
        // Independent of the parser: the text between the last blank and the "°".
        const QString text = QString::fromUtf8(row);
        const auto blank = text.lastIndexOf(' ');
        QTest::newRow(row.data()) << text << text.mid(blank + 1, text.size() - blank - 2);
    }
}

void SatelliteCatalogueTest::everyRowGivesItsLongitude()
{
    QFETCH(QString, row);
    QTEST(QString::fromStdString(data::parseCatalogueLongitude(row.toStdString())), "longitude");
}

void SatelliteCatalogueTest::typedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("longitude");

    QTest::newRow("N-Sat110: the cut starts after the blank") << "N-Sat110号 110.0°" << "110.0";
    QTest::newRow("slash in the name") << "印星2E号/3B号 83.0°" << "83.0";
    QTest::newRow("no blank, no degree sign") << "100.25" << "";
    QTest::newRow("no blank") << "110.5°" << "110.5";
    QTest::newRow("digits only") << "12" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank, no degree sign") << "abc 110.5" << "";
    QTest::newRow("degree sign before the blank") << "110°x 5" << "";
    QTest::newRow("degree sign right after the blank") << "x °" << "";
    QTest::newRow("degree sign first") << "°110" << "";
    QTest::newRow("surrounding blanks and controls") << "\t 鑫诺1号 110.5° \n" << "110.5";
    QTest::newRow("blanks inside are trimmed") << "a  110.5 °" << "110.5";
    QTest::newRow("second degree sign") << "a 1°2°" << "1";
    QTest::newRow("leading blank only") << "   " << "";
    QTest::newRow("Chinese around") << "亚洲 东经°" << "东经";
}

void SatelliteCatalogueTest::typedTexts()
{
    QFETCH(QString, text);
    QTEST(QString::fromStdString(data::parseCatalogueLongitude(text.toStdString())), "longitude");
}

void SatelliteCatalogueTest::completion_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QString>("row");  // empty: completes to nothing

    QTest::newRow("A, first row") << QByteArray("A") << "AMC-23号 172.0°";
    QTest::newRow("lower case") << QByteArray("a") << "AMC-23号 172.0°";
    QTest::newRow("ab skips AAP") << QByteArray("ab") << "ABS-1号 75.0°";
    QTest::newRow("亚洲, first of four") << QByteArray("亚洲") << "亚洲4号 122.0°";
    QTest::newRow("亚洲3s, case inside") << QByteArray("亚洲3s") << "亚洲3S号 105.5°";
    QTest::newRow("快车a: AM3 stands above A2") << QByteArray("快车a") << "快车AM3号 140.0°";
    QTest::newRow("快车A2") << QByteArray("快车A2") << "快车A2号 103.0°";
    QTest::newRow("BSAT: first of equal longitudes") << QByteArray("BSAT") << "BSAT-1A号 110.0°";
    QTest::newRow("bsat-2") << QByteArray("bsat-2") << "BSAT-2A号 110.0°";
    QTest::newRow("long s folds to s") << QByteArray("N-\u017Fat") << "N-Sat110号 110.0°";
    QTest::newRow("whole row") << QByteArray("中星6B号 115.5°") << "中星6B号 115.5°";
    QTest::newRow("whole row and a blank") << QByteArray("中星6B号 115.5° ") << "";
    QTest::newRow("泛美7") << QByteArray("泛美7") << "泛美7号/10号 68.5°";
    QTest::newRow("a longitude") << QByteArray("110.5") << "";
    QTest::newRow("empty") << QByteArray("") << "";
    QTest::newRow("blank first") << QByteArray(" 鑫诺") << "";
    QTest::newRow("full-width N") << QByteArray("Ｎ") << "";
    // The first two bytes of 中: a byte-wise prefix of 中星6B号, but no character.
    QTest::newRow("cut character") << QByteArray("\xE4\xB8") << "";
    QTest::newRow("overlong A") << QByteArray("\xC1\x81") << "";
}

void SatelliteCatalogueTest::completion()
{
    QFETCH(QByteArray, typed);
    QFETCH(QString, row);
    const auto found = data::completeSatellite(std::string_view(typed.constData(), typed.size()));
    const QString completed = found ? QString::fromStdString(std::string(data::kSatelliteCatalogue[*found])) : QString();
    QCOMPARE(completed, row);

    // Qt's own case-insensitive prefix search, as the window's selector runs it.
    const QString text = QString::fromUtf8(typed);
    QString qtCompleted;
    if (!text.isEmpty() && text.toUtf8() == typed) {
        for (const std::string_view candidate : data::kSatelliteCatalogue) {
            const QString candidateText = QString::fromUtf8(candidate.data(), static_cast<qsizetype>(candidate.size()));
            if (candidateText.startsWith(text, Qt::CaseInsensitive)) {
                qtCompleted = candidateText;
                break;
            }
        }
    }
    QCOMPARE(completed, qtCompleted);
}

QTEST_APPLESS_MAIN(SatelliteCatalogueTest)
#include "test_satellite_catalogue.moc"
