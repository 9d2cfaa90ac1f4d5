#include <QtTest>

#include "recording_view.h"
#include "calculator/sdimain_actions.h"

using calculator::Field;
using calculator::FieldColour;

namespace {

struct Window {
    RecordingView view;
    calculator::SdiMainActions actions{view, "."};
    QString text(Field field) const { return QString::fromStdString(view.text(field)); }
};

const QString kNotFound = "无该市信息或输入不完整\r请输入完整名称或经纬度";

}  // namespace

class PlaceLookupTest : public QObject {
    Q_OBJECT

private slots:
    void enter_data();
    void enter();
    void secondEnterLooksUpTheNumber();
    void bothEmpty();
    void otherKeysPass();
};

void PlaceLookupTest::enter_data()
{
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<bool>("fromLatitudeField");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("newLongitude");
    QTest::addColumn<QString>("newLatitude");

    const int fuchsia = int(FieldColour::Fuchsia);
    const int red = int(FieldColour::Red);
    QTest::newRow("北京") << "北京" << "" << false << "所在城市:北京" << fuchsia << "116.46" << "39.92";
    QTest::newRow("东乡: the first of two") << "东乡" << "" << false << "所在城市:东乡" << fuchsia << "116.61" << "28.23";
    QTest::newRow("甘肃东乡: the second place") << "甘肃东乡" << "" << false << "所在城市:甘肃东乡" << fuchsia << "103.39"
                                              << "35.68";
    QTest::newRow("科尔沁右翼: the first banner") << "科尔沁右翼" << "" << false << "所在城市:科尔沁右翼" << fuchsia
                                                << "122.03" << "46.12";
    QTest::newRow("巴里坤: numbers as stored") << "巴里坤" << "1" << false << "所在城市:巴里坤" << fuchsia << "93"
                                             << "43.6";
    QTest::newRow("Enter in the latitude field") << "上海" << "0" << true << "所在城市:上海" << fuchsia << "121.48"
                                                 << "31.22";
    QTest::newRow("抚远: the easternmost seat") << "抚远" << "" << false << "所在城市:抚远" << fuchsia << "134.31" << "48.36";
    QTest::newRow("三沙: the southernmost seat") << "三沙" << "" << false << "所在城市:三沙" << fuchsia << "112.34" << "16.83";
    QTest::newRow("阿巴: no prefix matching") << "阿巴" << "" << false << kNotFound << red << "阿巴" << "";
    // The page and the command line read pinyin and districts; the window does not.
    QTest::newRow("beijing: no pinyin") << "beijing" << "" << false << kNotFound << red << "beijing" << "";
    QTest::newRow("昌平: no districts") << "昌平" << "" << false << kNotFound << red << "昌平" << "";
    QTest::newRow("trailing blank") << "北京 " << "x" << false << kNotFound << red << "北京 " << "x";
    QTest::newRow("only the latitude filled") << "" << "39.92" << true << kNotFound << red << "" << "39.92";
}

void PlaceLookupTest::enter()
{
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, address);
    QFETCH(int, colour);
    Window w;
    w.view.type(Field::bendijingdu, longitude.toStdString());
    w.view.type(Field::bendiweidu, latitude.toStdString());
    QVERIFY(w.actions.enter(U'\r'));
    QCOMPARE(w.text(Field::address), address);
    QCOMPARE(w.view.colour(Field::address), FieldColour(colour));
    QTEST(w.text(Field::bendijingdu), "newLongitude");
    QTEST(w.text(Field::bendiweidu), "newLatitude");
    // No sound and no dialog on a lookup.
    for (const auto& entry : w.view.log)
        QVERIFY2(entry != "alert" && entry.rfind("information", 0) != 0, entry.c_str());
}

void PlaceLookupTest::secondEnterLooksUpTheNumber()
{
    Window w;
    w.view.type(Field::bendijingdu, "北京");
    w.actions.enter(U'\r');
    QVERIFY(w.actions.enter(U'\r'));
    QCOMPARE(w.text(Field::address), kNotFound);
    QCOMPARE(w.view.colour(Field::address), FieldColour::Red);
    QCOMPARE(w.text(Field::bendijingdu), QString("116.46"));
    QCOMPARE(w.text(Field::bendiweidu), QString("39.92"));
}

void PlaceLookupTest::bothEmpty()
{
    Window w;
    QVERIFY(w.actions.enter(U'\r'));
    QCOMPARE(w.view.log, std::vector<std::string>{"information:你什么也没输入"});
    QCOMPARE(w.text(Field::address), QString("本地经度栏中输入县市名并回车"));
    QCOMPARE(w.view.colour(Field::address), FieldColour::ButtonFace);
}

void PlaceLookupTest::otherKeysPass()
{
    Window w;
    w.view.type(Field::bendijingdu, "北京");
    for (char32_t key : {U'\n', U'a', U'京', U'\t', U'\x1b'})
        QVERIFY(!w.actions.enter(key));
    QVERIFY(w.view.log.empty());
}

QTEST_APPLESS_MAIN(PlaceLookupTest)
#include "test_place_lookup.moc"
