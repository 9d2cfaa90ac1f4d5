#include <QtTest>

#include "recording_window.h"
#include "calculator/sdimain_actions.h"

using calculator::Field;
using calculator::FieldColour;

namespace {

// The log starts empty.
using Window = RecordingWindow;

const QStringList kBeijingMainAngles = {"fangweijiao=-9.24度", "yangjiao=43.40度", "jihuajiao=-7.07度"};

}  // namespace

class MainActionsTest : public QObject {
    Q_OBJECT

private slots:
    void dxjsClick_data();
    void dxjsClick();
    void dxjsLeavesOtherFields();
    void sxjsWorkedCases_data();
    void sxjsWorkedCases();
    void sxjsSpecialPairs_data();
    void sxjsSpecialPairs();
    void sxjsIncomplete_data();
    void sxjsIncomplete();
    void sxjsErrorsKeepEarlierWrites_data();
    void sxjsErrorsKeepEarlierWrites();
    void focalModeSwitch();
    void decimalSeparatorFollowsLocale();
    void builtInNumbersInEveryLocale_data();
    void builtInNumbersInEveryLocale();
    void selectorChangeHandlers_data();
    void selectorChangeHandlers();
    void about();
};

void MainActionsTest::dxjsClick_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QStringList>("log");

    const QString incomplete = "information:主星参数不完整，无法完成计算。";
    QTest::newRow("typed 110.5") << "110.5" << "116.46" << "39.92"
                                 << (QStringList{"zhuxingjingdu=110.5"} + kBeijingMainAngles);
    QTest::newRow("catalogue row") << "鑫诺1号 110.5°" << "116.46" << "39.92" << kBeijingMainAngles;
    QTest::newRow("typed 100.25°, 8 bytes, extracted")
        << "100.25°" << "116.46" << "39.92"
        << QStringList{"fangweijiao=-24.37度", "yangjiao=40.86度", "jihuajiao=-18.45度"};
    QTest::newRow("typed 100.25, 6 bytes: nothing extracted")
        << "100.25" << "116.46" << "39.92" << QStringList{"alert", incomplete};
    QTest::newRow("typed 90°, 4 bytes: copied, then rejected")
        << "90°" << "116.46" << "39.92"
        << QStringList{"zhuxingjingdu=90°", "error:'90°' is not a valid floating point value."};
    QTest::newRow("empty selector") << "" << "116.46" << "39.92" << QStringList{"zhuxingjingdu=", "alert", incomplete};
    QTest::newRow("longitude empty") << "110.5" << "" << "39.92" << QStringList{"zhuxingjingdu=110.5", "alert", incomplete};
    QTest::newRow("latitude empty") << "110.5" << "116.46" << "" << QStringList{"zhuxingjingdu=110.5", "alert", incomplete};
    QTest::newRow("blank latitude is filled, then rejected")
        << "110.5" << "116.46" << " "
        << QStringList{"zhuxingjingdu=110.5", "error:' ' is not a valid floating point value."};
    QTest::newRow("place name left in the longitude field")
        << "110.5" << "北京" << "39.92"
        << QStringList{"zhuxingjingdu=110.5", "error:'北京' is not a valid floating point value."};
    QTest::newRow("equator") << "110.5" << "116.46" << "0"
                             << QStringList{"zhuxingjingdu=110.5", "error:Floating point division by zero."};
    QTest::newRow("equator, due south") << "116.5" << "116.5" << "0"
                                        << QStringList{"zhuxingjingdu=116.5", "error:Invalid floating point operation."};
    QTest::newRow("1e400 overflows when stored") << "1e400" << "116.46" << "39.92"
                                                 << QStringList{"zhuxingjingdu=1e400", "error:Floating point overflow."};
    QTest::newRow("conversion order: satellite first") << "1e400" << "x" << "y"
                                                       << QStringList{"zhuxingjingdu=1e400", "error:Floating point overflow."};
    QTest::newRow("southern station") << "166" << "151.21" << "-33.87"
                                      << QStringList{"zhuxingjingdu=166", "fangweijiao=-25.35度", "yangjiao=47.53度",
                                                     "jihuajiao=-20.82度"};
}

void MainActionsTest::dxjsClick()
{
    QFETCH(QString, selector);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    Window w;
    w.select(Field::ComboBox1, selector);
    w.type(Field::bendijingdu, longitude);
    w.type(Field::bendiweidu, latitude);
    w.view.clearLog();
    w.actions.dxjsClick();
    QTEST(w.log(), "log");
}

void MainActionsTest::dxjsLeavesOtherFields()
{
    Window w;
    w.type(Field::ComboBox1, "110.5");
    w.type(Field::bendijingdu, "116.46");
    w.type(Field::bendiweidu, "39.92");
    w.type(Field::fangweijiao2, "old");
    w.actions.dxjsClick();
    QCOMPARE(w.text(Field::fangweijiao2), QString("old"));
    QCOMPARE(w.text(Field::fangweijiao), QString("-9.24度"));
    // Results stay when a later run fails.
    w.type(Field::bendiweidu, "0");
    w.actions.dxjsClick();
    QCOMPARE(w.text(Field::fangweijiao), QString("-9.24度"));
    QCOMPARE(w.log().last(), QString("error:Floating point division by zero."));
}

void MainActionsTest::sxjsWorkedCases_data()
{
    QTest::addColumn<QString>("mainRow");
    QTest::addColumn<QString>("offsetRow");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<bool>("weizhi");
    QTest::addColumn<QStringList>("dish");  // diameter, depth or focal length
    QTest::addColumn<QStringList>("log");

    // Deriving the focal length from the dish or typing it gives the same texts.
    const QStringList case1 = kBeijingMainAngles
        + QStringList{"fangweijiao2=-1.50度", "yangjiao2=43.80度", "jihuajiao2=-1.15度",
                      "liangxingjiajiao=5.74度", "shuangjiaojuli=9.38cm", "pianjiaopingyi=-9.36cm",
                      "pianjiaochuiyi=-0.66cm", "tianxianjiaoju=93.75"};
    QTest::newRow("case 1") << "鑫诺1号 110.5°" << "中星6B号 115.5°" << "116.46" << "39.92" << true
                            << QStringList{"150", "15"} << case1;
    QTest::newRow("case 1, focal length given") << "鑫诺1号 110.5°" << "中星6B号 115.5°" << "116.46" << "39.92" << false
                                                << QStringList{"93.75"} << case1;
    QTest::newRow("case 2") << "亚洲2号 100.5°" << "亚洲3S号 105.5°" << "121.48" << "31.22" << false
                            << QStringList{"45"}
                            << QStringList{"fangweijiao=-36.49度", "yangjiao=47.07度", "jihuajiao=-30.57度",
                                           "fangweijiao2=-28.92度", "yangjiao2=49.68度", "jihuajiao2=-24.43度",
                                           "liangxingjiajiao=5.75度", "shuangjiaojuli=4.52cm",
                                           "pianjiaopingyi=-4.03cm", "pianjiaochuiyi=-2.05cm", "tianxianjiaoju=45.00"};
    QTest::newRow("case 3, tie 140.625") << "鑫诺3号 125.0°" << "亚洲4号 122.0°" << "122.37" << "53.48" << true
                                         << QStringList{"300", "40"}
                                         << QStringList{"fangweijiao=3.27度", "yangjiao=28.86度", "jihuajiao=1.95度",
                                                        "fangweijiao2=-0.46度", "yangjiao2=28.91度",
                                                        "jihuajiao2=-0.27度", "liangxingjiajiao=3.39度",
                                                        "shuangjiaojuli=8.32cm", "pianjiaopingyi=8.32cm",
                                                        "pianjiaochuiyi=-0.12cm", "tianxianjiaoju=140.63"};
}

void MainActionsTest::sxjsWorkedCases()
{
    QFETCH(QString, mainRow);
    QFETCH(QString, offsetRow);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(bool, weizhi);
    QFETCH(QStringList, dish);
    Window w;
    w.select(Field::ComboBox1, mainRow);
    w.select(Field::ComboBox2, offsetRow);
    w.type(Field::bendijingdu, longitude);
    w.type(Field::bendiweidu, latitude);
    if (weizhi) {
        w.type(Field::tianxiankoujing, dish[0]);
        w.type(Field::tianxianshendu, dish[1]);
    } else {
        w.view.clickRadio(Field::RB_yizhi, w.actions);
        w.type(Field::tianxianjiaoju, dish[0]);
    }
    w.view.clearLog();
    w.actions.sxjsClick();
    QTEST(w.log(), "log");
}

void MainActionsTest::sxjsSpecialPairs_data()
{
    QTest::addColumn<QString>("mainRow");
    QTest::addColumn<QString>("offsetRow");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QStringList>("lastFive");

    QTest::newRow("same longitude") << "BSAT-1A号 110.0°" << "N-Sat110号 110.0°" << "116.46" << "39.92"
                                    << QStringList{"0.00度", "0.00cm", "0.00cm", "0.00cm", "93.75"};
    QTest::newRow("symmetric station") << "鑫诺1号 110.5°" << "中星6B号 115.5°" << "113" << "28.21"
                                       << QStringList{"5.79度", "9.47cm", "-9.47cm", "0.00cm", "93.75"};
    QTest::newRow("swapped") << "中星6B号 115.5°" << "鑫诺1号 110.5°" << "116.46" << "39.92"
                             << QStringList{"5.74度", "9.38cm", "9.36cm", "0.66cm", "93.75"};
    QTest::newRow("typed longitudes") << "110.5" << "115.5" << "116.46" << "39.92"
                                      << QStringList{"5.74度", "9.38cm", "-9.36cm", "-0.66cm", "93.75"};
}

void MainActionsTest::sxjsSpecialPairs()
{
    QFETCH(QString, mainRow);
    QFETCH(QString, offsetRow);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QStringList, lastFive);
    Window w;
    w.select(Field::ComboBox1, mainRow);
    w.select(Field::ComboBox2, offsetRow);
    w.type(Field::bendijingdu, longitude);
    w.type(Field::bendiweidu, latitude);
    w.type(Field::tianxiankoujing, "150");
    w.type(Field::tianxianshendu, "15");
    w.actions.sxjsClick();
    QCOMPARE((QStringList{w.text(Field::liangxingjiajiao), w.text(Field::shuangjiaojuli), w.text(Field::pianjiaopingyi),
                          w.text(Field::pianjiaochuiyi), w.text(Field::tianxianjiaoju)}),
             lastFive);
}

void MainActionsTest::sxjsIncomplete_data()
{
    QTest::addColumn<bool>("weizhi");
    QTest::addColumn<QString>("offsetRow");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("focalLength");

    QTest::newRow("depth empty, focal length present but not used") << true << "中星6B号 115.5°" << "150" << ""
                                                                     << "93.75";
    QTest::newRow("diameter empty") << true << "中星6B号 115.5°" << "" << "15" << "";
    QTest::newRow("given focal length empty") << false << "中星6B号 115.5°" << "150" << "15" << "";
    QTest::newRow("offset satellite missing") << true << "" << "150" << "15" << "";
    QTest::newRow("offset typed with 6 bytes") << true << "115.55" << "150" << "15" << "";
}

void MainActionsTest::sxjsIncomplete()
{
    QFETCH(bool, weizhi);
    QFETCH(QString, offsetRow);
    Window w;
    if (!weizhi)
        w.view.clickRadio(Field::RB_yizhi, w.actions);
    w.select(Field::ComboBox1, "鑫诺1号 110.5°");
    w.select(Field::ComboBox2, offsetRow);
    w.type(Field::bendijingdu, "116.46");
    w.type(Field::bendiweidu, "39.92");
    QFETCH(QString, diameter);
    QFETCH(QString, depth);
    QFETCH(QString, focalLength);
    w.type(Field::tianxiankoujing, diameter);
    w.type(Field::tianxianshendu, depth);
    w.type(Field::tianxianjiaoju, focalLength);
    w.view.clearLog();
    w.actions.sxjsClick();
    // Only the hidden longitude fields may change before the message.
    const QStringList log = w.log();
    QCOMPARE(log.mid(log.size() - 2), (QStringList{"alert", "information:参数不完整无法运算。"}));
    for (const QString& entry : log.mid(0, log.size() - 2))
        QVERIFY2(entry.startsWith("zhuxingjingdu=") || entry.startsWith("pianxingjingdu="), qPrintable(entry));
}

void MainActionsTest::sxjsErrorsKeepEarlierWrites_data()
{
    QTest::addColumn<QString>("mainLongitude");
    QTest::addColumn<QString>("offsetLongitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("anglesWritten");

    QTest::newRow("depth 0") << "110.5" << "115.5" << "116.46" << "39.92" << "0" << "error:Floating point division by zero." << 6;
    QTest::newRow("offset 115.5x") << "110.5" << "115.5x" << "116.46" << "39.92" << "15"
                                   << "error:'115.5x' is not a valid floating point value." << 3;
    QTest::newRow("offset 1e400") << "110.5" << "1e400" << "116.46" << "39.92" << "15" << "error:Floating point overflow." << 3;
    QTest::newRow("equator") << "110.5" << "115.5" << "116.46" << "0" << "15" << "error:Floating point division by zero." << 0;
    QTest::newRow("depth text") << "110.5" << "115.5" << "116.46" << "39.92" << "15cm" << "error:'15cm' is not a valid floating point value."
                                << 6;
    QTest::newRow("satellites 136 degrees apart") << "40" << "176" << "110" << "40" << "15" << "error:Invalid floating point operation."
                                                  << 6;
}

void MainActionsTest::sxjsErrorsKeepEarlierWrites()
{
    QFETCH(QString, mainLongitude);
    QFETCH(QString, offsetLongitude);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, depth);
    QFETCH(QString, error);
    QFETCH(int, anglesWritten);
    Window w;
    w.type(Field::ComboBox1, mainLongitude);
    // A short text is copied by the typed-longitude rule; a longer one reaches the
    // hidden field through the change handler.
    if (offsetLongitude.size() < 6)
        w.type(Field::ComboBox2, offsetLongitude);
    else
        w.select(Field::ComboBox2, offsetLongitude + "°");
    w.type(Field::bendijingdu, longitude);
    w.type(Field::bendiweidu, latitude);
    w.type(Field::tianxiankoujing, "150");
    w.type(Field::tianxianshendu, depth);
    for (Field result : {Field::liangxingjiajiao, Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi,
                         Field::tianxianjiaoju})
        w.type(result, "old");
    w.view.clearLog();
    w.actions.sxjsClick();

    const QStringList log = w.log();
    QCOMPARE(log.last(), error);
    QStringList angleWrites;
    for (const QString& entry : log)
        if (entry.contains("度") && !entry.startsWith("error"))
            angleWrites << entry;
    QCOMPARE(angleWrites.size(), anglesWritten);
    for (Field result : {Field::liangxingjiajiao, Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi,
                         Field::tianxianjiaoju})
        QCOMPARE(w.text(result), QString("old"));
}

void MainActionsTest::focalModeSwitch()
{
    Window w;
    QVERIFY(w.view.enabled(Field::tianxiankoujing));
    QVERIFY(!w.view.enabled(Field::tianxianjiaoju));
    QCOMPARE(w.view.colour(Field::tianxianjiaoju), FieldColour::ButtonFace);

    // A click on the checked button runs nothing.
    w.view.clickRadio(Field::RB_weizhi, w.actions);
    QVERIFY(w.view.log.empty());

    w.view.clickRadio(Field::RB_yizhi, w.actions);
    QVERIFY(!w.view.weizhiChecked);
    for (Field dish : {Field::tianxiankoujing, Field::tianxianshendu}) {
        QVERIFY(!w.view.enabled(dish));
        QCOMPARE(w.view.colour(dish), FieldColour::ButtonFace);
    }
    QVERIFY(w.view.enabled(Field::tianxianjiaoju));
    QCOMPARE(w.view.colour(Field::tianxianjiaoju), FieldColour::Window);
    w.type(Field::tianxianjiaoju, "80");

    w.view.clickRadio(Field::RB_weizhi, w.actions);
    QVERIFY(w.view.enabled(Field::tianxiankoujing));
    QCOMPARE(w.view.colour(Field::tianxianshendu), FieldColour::Window);
    QVERIFY(!w.view.enabled(Field::tianxianjiaoju));
    // The focal length typed before stays, unused: the derived one replaces it.
    QCOMPARE(w.text(Field::tianxianjiaoju), QString("80"));
    w.type(Field::ComboBox1, "110.5");
    w.type(Field::ComboBox2, "115.5");
    w.type(Field::bendijingdu, "116.46");
    w.type(Field::bendiweidu, "39.92");
    w.type(Field::tianxiankoujing, "60");
    w.type(Field::tianxianshendu, "9");
    w.actions.sxjsClick();
    QCOMPARE(w.text(Field::tianxianjiaoju), QString("25.00"));

    // In the given mode the user's own entry is rewritten with two decimals.
    w.view.clickRadio(Field::RB_yizhi, w.actions);
    w.type(Field::tianxianjiaoju, "80");
    w.actions.sxjsClick();
    QCOMPARE(w.text(Field::tianxianjiaoju), QString("80.00"));
}

void MainActionsTest::decimalSeparatorFollowsLocale()
{
    Window w;
    w.actions.setDecimalSeparator(",");
    w.type(Field::ComboBox1, "110,5");
    w.type(Field::bendijingdu, "116,46");
    w.type(Field::bendiweidu, "39,92");
    w.actions.dxjsClick();
    QCOMPARE(w.text(Field::fangweijiao), QString("-9,24度"));
    w.type(Field::bendiweidu, "39.92");
    w.actions.dxjsClick();
    QCOMPARE(w.log().last(), QString("error:'39.92' is not a valid floating point value."));
}

void MainActionsTest::builtInNumbersInEveryLocale_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QStringList>("written");  // the hidden longitudes, then the station
    QTest::addColumn<QString>("result");       // the last log entry after the lower 计算

    QTest::newRow("comma, two rows of the list")
        << "," << "鑫诺1号 110.5°" << "中星6B号 115.5°" << QStringList{"110,5", "115,5", "116,46", "39,92"}
        << "tianxianjiaoju=93,75";
    QTest::newRow("multi-byte separator") << "٫" << "鑫诺1号 110.5°" << "中星6B号 115.5°"
                                          << QStringList{"110٫5", "115٫5", "116٫46", "39٫92"} << "tianxianjiaoju=93٫75";
    QTest::newRow("point, unchanged") << "." << "鑫诺1号 110.5°" << "中星6B号 115.5°"
                                      << QStringList{"110.5", "115.5", "116.46", "39.92"} << "tianxianjiaoju=93.75";
    // What the user types keeps the locale's rule.
    QTest::newRow("comma, a typed 115.5° stays as typed")
        << "," << "鑫诺1号 110.5°" << "115.5°" << QStringList{"110,5", "115.5", "116,46", "39,92"}
        << "error:'115.5' is not a valid floating point value.";
}

void MainActionsTest::builtInNumbersInEveryLocale()
{
    QFETCH(QString, separator);
    QFETCH(QString, main);
    QFETCH(QString, offset);
    QFETCH(QStringList, written);
    Window w;
    w.actions.setDecimalSeparator(separator.toStdString());
    w.select(Field::ComboBox1, main);
    w.select(Field::ComboBox2, offset);
    w.type(Field::bendijingdu, "北京");
    QVERIFY(w.actions.enter(U'\r'));
    QCOMPARE((QStringList{w.text(Field::zhuxingjingdu), w.text(Field::pianxingjingdu), w.text(Field::bendijingdu),
                          w.text(Field::bendiweidu)}),
             written);
    w.type(Field::tianxiankoujing, "150");
    w.type(Field::tianxianshendu, "15");
    w.actions.sxjsClick();
    QTEST(w.log().last(), "result");
}

void MainActionsTest::selectorChangeHandlers_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("longitude");

    QTest::newRow("N-Sat110: digits in the name are not taken") << int(Field::ComboBox1) << "N-Sat110号 110.0°" << "110.0";
    QTest::newRow("印星2E号/3B号") << int(Field::ComboBox2) << "印星2E号/3B号 83.0°" << "83.0";
    QTest::newRow("typed 12") << int(Field::ComboBox1) << "12" << "";
    QTest::newRow("cleared") << int(Field::ComboBox2) << "" << "";
}

void MainActionsTest::selectorChangeHandlers()
{
    QFETCH(int, selector);
    QFETCH(QString, text);
    const Field field = static_cast<Field>(selector);
    const Field hidden = field == Field::ComboBox1 ? Field::zhuxingjingdu : Field::pianxingjingdu;
    Window w;
    w.type(hidden, "old");
    w.select(field, text);
    QTEST(w.text(hidden), "longitude");
}

void MainActionsTest::about()
{
    Window w;
    w.actions.about();
    QCOMPARE(w.log(), QStringList{"about"});
}

QTEST_APPLESS_MAIN(MainActionsTest)
#include "test_main_actions.moc"
