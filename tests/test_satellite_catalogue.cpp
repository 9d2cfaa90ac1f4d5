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

QTEST_APPLESS_MAIN(SatelliteCatalogueTest)
#include "test_satellite_catalogue.moc"
