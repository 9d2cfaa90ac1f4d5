// The lock line an installer reads beside a current satellite: each polarisation in
// words, the band's first transponder, and a row without one in the band.

#include <QtTest>

#include "calculator/answer.h"

namespace {

calculator::CurrentSatelliteRow row(std::vector<calculator::LockTransponder> transponders)
{
    calculator::CurrentSatelliteRow satellite;
    satellite.name = "试验星";
    satellite.transponders = std::move(transponders);
    return satellite;
}

}  // namespace

Q_DECLARE_METATYPE(calculator::CurrentSatelliteRow)

class LockLineTest : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
};

void LockLineTest::words_data()
{
    QTest::addColumn<calculator::CurrentSatelliteRow>("satellite");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("line");

    const auto ku = row({{"C", 3840, 'H', 27500, 5150}, {"Ku", 12380, 'L', 28800, 10750}, {"Ku", 11720, 'H', 43200, 10600}});
    QTest::newRow("Ku, left circular, the band's first")
        << ku << "Ku" << "." << "锁星参考：12.38 GHz 左旋 符码率 28800 本振 10750";
    QTest::newRow("band in small letters") << ku << "ku" << "." << "锁星参考：12.38 GHz 左旋 符码率 28800 本振 10750";
    QTest::newRow("C, horizontal") << ku << "C" << "." << "锁星参考：3.84 GHz 水平 符码率 27500 本振 5150";
    QTest::newRow("decimal comma") << ku << "Ku" << "," << "锁星参考：12,38 GHz 左旋 符码率 28800 本振 10750";
    QTest::newRow("vertical, a fraction of a kS/s")
        << row({{"C", 4076, 'V', 4417.5, 5150}}) << "C" << "." << "锁星参考：4.076 GHz 垂直 符码率 4417.5 本振 5150";
    QTest::newRow("right circular, whole GHz")
        << row({{"Ku", 12000, 'R', 30000, 10750}}) << "Ku" << "." << "锁星参考：12 GHz 右旋 符码率 30000 本振 10750";
    QTest::newRow("no transponder in the band") << row({{"C", 3840, 'H', 27500, 5150}}) << "Ku" << "." << "暂无锁星参考";
    QTest::newRow("no transponder at all") << row({}) << "C" << "." << "暂无锁星参考";
    QTest::newRow("Ka is no lock band here") << row({{"Ka", 19700, 'L', 30000, 18250}}) << "Ku" << "." << "暂无锁星参考";
}

void LockLineTest::words()
{
    QFETCH(calculator::CurrentSatelliteRow, satellite);
    QFETCH(QString, band);
    QFETCH(QString, separator);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(calculator::lockLine(satellite, band.toStdString(), separator.toStdString())), line);
}

QTEST_APPLESS_MAIN(LockLineTest)
#include "test_lock_line.moc"
