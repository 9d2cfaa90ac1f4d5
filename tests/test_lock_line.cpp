// The lock line an installer reads beside a current satellite: each polarisation in
// words, the band's first transponder, and a row without one in the band.

#include <QtTest>

#include "calculator/answer.h"
#include "calculator/lnb.h"

namespace {

calculator::CurrentSatelliteRow row(std::vector<calculator::LockTransponder> transponders)
{
    calculator::CurrentSatelliteRow satellite;
    satellite.name = "试验星";
    satellite.transponders = std::move(transponders);
    return satellite;
}

// As the 户户通 row: no carrier listed, circular Ku by its notes, ABS-S.
calculator::CurrentSatelliteRow directToHome()
{
    calculator::CurrentSatelliteRow satellite = row({});
    satellite.circularBands = {{"Ku", 10750}};
    satellite.absS = true;
    return satellite;
}

}  // namespace

Q_DECLARE_METATYPE(calculator::CurrentSatelliteRow)

class LockLineTest : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void circularLnb_data();
    void circularLnb();
    void lnbChoice_data();
    void lnbChoice();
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
    // The other band's carrier, labelled, where the asked band has none.
    QTest::newRow("C only, Ku asked") << row({{"C", 3840, 'H', 27500, 5150}}) << "Ku" << "."
                                      << "Ku 波段暂无锁星参考；C 波段锁星参考：3.84 GHz 水平 符码率 27500 本振 5150";
    QTest::newRow("Ku only, C asked, decimal comma")
        << row({{"Ku", 12180, 'R', 28800, 10750}}) << "c" << ","
        << "C 波段暂无锁星参考；Ku 波段锁星参考：12,18 GHz 右旋 符码率 28800 本振 10750";
    QTest::newRow("Ka only") << row({{"Ka", 19700, 'L', 30000, 18250}}) << "C" << "." << "暂无锁星参考";
    QTest::newRow("no transponder at all") << row({}) << "C" << "." << "暂无锁星参考";
    QTest::newRow("Ka is no lock band here") << row({{"Ka", 19700, 'L', 30000, 18250}}) << "Ku" << "." << "暂无锁星参考";
    // 户户通: ABS-S, which no ordinary receiver locks; the line says so in either band.
    const QString absS = QStringLiteral("户户通为 ABS-S 制式，普通接收机和寻星仪锁不上，暂无锁星参考");
    QTest::newRow("ABS-S, Ku") << directToHome() << "Ku" << "." << absS;
    QTest::newRow("ABS-S, C") << directToHome() << "c" << "," << absS;
}

void LockLineTest::words()
{
    QFETCH(calculator::CurrentSatelliteRow, satellite);
    QFETCH(QString, band);
    QFETCH(QString, separator);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(calculator::lockLine(satellite, band.toStdString(), separator.toStdString())), line);
}

// Circular in a band: every carrier listed there is L or R, or with none listed the row's
// notes say so; the LNB is not turned.
void LockLineTest::circularLnb_data()
{
    QTest::addColumn<calculator::CurrentSatelliteRow>("satellite");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("line");  // empty: not circular there

    const QString ku = QStringLiteral("圆极化：高频头不用转（本振 10750 的圆极化高频头）");
    QTest::newRow("户户通: one right-hand carrier") << row({{"Ku", 12180, 'R', 28800, 10750}}) << "Ku" << ku;
    QTest::newRow("left and right") << row({{"Ku", 12226, 'L', 27500, 10750}, {"Ku", 12245, 'R', 27500, 10750}}) << "ku"
                                    << ku;
    QTest::newRow("C circular, its own oscillator")
        << row({{"C", 3724, 'L', 16073, 5150}}) << "C" << QStringLiteral("圆极化：高频头不用转（本振 5150 的圆极化高频头）");
    QTest::newRow("one linear carrier among circular ones")
        << row({{"Ku", 12226, 'L', 27500, 10750}, {"Ku", 12290, 'H', 27500, 10600}}) << "Ku" << QString();
    QTest::newRow("circular in the other band only") << row({{"Ku", 12180, 'R', 28800, 10750}}) << "C" << QString();
    QTest::newRow("no carrier") << row({}) << "Ku" << QString();
    // With no carrier listed in the band, the row's notes decide.
    QTest::newRow("户户通: circular Ku by its notes") << directToHome() << "Ku" << ku;
    QTest::newRow("户户通: no C band") << directToHome() << "C" << QString();
    calculator::CurrentSatelliteRow notesAndCarriers = row({{"C", 3840, 'H', 27500, 5150}});
    notesAndCarriers.circularBands = {{"Ku", 10750}};
    QTest::newRow("circular by notes in Ku, linear carriers in C") << notesAndCarriers << "Ku" << ku;
    QTest::newRow("the notes' Ku says nothing of C") << notesAndCarriers << "C" << QString();
}

void LockLineTest::circularLnb()
{
    QFETCH(calculator::CurrentSatelliteRow, satellite);
    QFETCH(QString, band);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(calculator::circularLnbLine(satellite, band.toStdString())), line);
}

// The LNB's local oscillator: the user's, else the main satellite's lock carrier's, else its
// notes', else the band's commonest; a lock line for another one is hidden.
void LockLineTest::lnbChoice_data()
{
    QTest::addColumn<calculator::CurrentSatelliteRow>("main");
    QTest::addColumn<calculator::CurrentSatelliteRow>("offset");  // no name: no offset satellite
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("lo");
    QTest::addColumn<bool>("assumed");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("offsetShown");
    QTest::addColumn<QString>("sentence");

    const calculator::CurrentSatelliteRow none;
    const auto linear = row({{"C", 3840, 'H', 27500, 5150}, {"Ku", 12500, 'H', 30000, 10600}});
    const auto lowKu = row({{"Ku", 11040, 'V', 30000, 9750}});
    const auto circular = row({{"Ku", 12380, 'L', 28800, 10750}});
    const auto cOnly = row({{"C", 3840, 'H', 27500, 5150}});
    const QString universal = QStringLiteral("本振 9750/10600（双本振）的高频头");
    QTest::newRow("Ku: the carrier's universal LNB, high band")
        << linear << none << "Ku" << "" << "ku-universal" << true << true << true
        << QStringLiteral("按%1：该星的锁星载波是按它给的。").arg(universal);
    QTest::newRow("Ku: the universal LNB's low band") << lowKu << none << "ku" << "" << "ku-universal" << true
                                                      << true << true
                                                      << QStringLiteral("按%1：该星的锁星载波是按它给的。").arg(universal);
    QTest::newRow("Ku: a circular carrier's 10750")
        << circular << none << "Ku" << "" << "ku-10750" << true << true << true
        << QStringLiteral("按本振 10750（户户通圆极化）的高频头：该星的锁星载波是按它给的。");
    QTest::newRow("户户通: the notes' 10750") << directToHome() << none << "Ku" << "" << "ku-10750" << true << true
                                             << true
                                             << QStringLiteral("按本振 10750（户户通圆极化）的高频头：该星的资料写的是这种高频头。");
    QTest::newRow("Ku asked of a C-only row: the commonest")
        << cOnly << none << "Ku" << "" << "ku-universal" << true << true << true
        << QStringLiteral("按最常见的%1。").arg(universal);
    QTest::newRow("no current row: the commonest") << none << none << "Ku" << "" << "ku-universal" << true << true
                                                   << true << QStringLiteral("按最常见的%1。").arg(universal);
    QTest::newRow("C: the one value") << linear << none << "C" << "" << "c-5150" << true << true << true
                                      << QStringLiteral("按本振 5150 的高频头：C 波段的高频头几乎都是这一种。");
    QTest::newRow("chosen 11300 hides the main's 10600 line")
        << linear << none << "Ku" << "ku-11300" << "ku-11300" << false << false << true
        << QStringLiteral("按你选的本振 11300（单本振）的高频头。主星的锁星参考是给本振 10600 的高频头的，不列出。");
    QTest::newRow("chosen universal hides the offset's circular line")
        << linear << circular << "Ku" << "ku-universal" << "ku-universal" << false << true << false
        << QStringLiteral("按你选的%1。偏星的锁星参考是给本振 10750 的高频头的，不列出。").arg(universal);
    QTest::newRow("chosen 11300 keeps a line with no Ku carrier")
        << cOnly << directToHome() << "Ku" << "ku-11300" << "ku-11300" << false << true << true
        << QStringLiteral("按你选的本振 11300（单本振）的高频头。");
    QTest::newRow("another band's choice: assumed") << linear << none << "Ku" << "c-5150" << "ku-universal" << true
                                                    << true << true
                                                    << QStringLiteral("按%1：该星的锁星载波是按它给的。").arg(universal);
}

void LockLineTest::lnbChoice()
{
    QFETCH(calculator::CurrentSatelliteRow, main);
    QFETCH(calculator::CurrentSatelliteRow, offset);
    QFETCH(QString, band);
    QFETCH(QString, chosen);
    QFETCH(QString, lo);
    QFETCH(bool, assumed);
    QFETCH(bool, mainShown);
    QFETCH(bool, offsetShown);
    QFETCH(QString, sentence);
    calculator::Answer answer;
    if (!main.name.empty())
        answer.main.current = {main};
    if (!offset.name.empty())
        answer.offset = calculator::SatelliteAnswer{};
    if (!offset.name.empty())
        answer.offset->current = {offset};
    const calculator::LnbOscillator* picked = nullptr;
    for (const calculator::LnbOscillator& oscillator : calculator::lnbOscillators())
        if (QString::fromUtf8(oscillator.id.data(), static_cast<int>(oscillator.id.size())) == chosen)
            picked = &oscillator;
    const calculator::LnbChoice choice = calculator::lnbChoice(answer, band.toStdString(), picked);
    QVERIFY(choice.oscillator != nullptr);
    QCOMPARE(QString::fromUtf8(choice.oscillator->id.data(), static_cast<int>(choice.oscillator->id.size())), lo);
    QCOMPARE(choice.assumed, assumed);
    QCOMPARE(QString::fromStdString(choice.sentence), sentence);
    QCOMPARE(main.name.empty() || calculator::lockLineFits(main, band.toStdString(), *choice.oscillator), mainShown);
    QCOMPARE(offset.name.empty() || calculator::lockLineFits(offset, band.toStdString(), *choice.oscillator),
             offsetShown);
}

QTEST_APPLESS_MAIN(LockLineTest)
#include "test_lock_line.moc"
