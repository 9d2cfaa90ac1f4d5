// What a phone's keyboard types, the limits a 计算's inputs keep, and the places and
// satellites a typed name may mean (calculator/typed_input.h, data/place_choices.h).
#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

#include "calculator/dish_answer.h"
#include "calculator/dish_input.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_only_view.h"
#include "calculator/text_rules.h"
#include "calculator/typed_input.h"
#include "data/place_choices.h"
#include "data/satellite_catalogue.h"

using namespace calculator;

Q_DECLARE_METATYPE(calculator::TypedInput)
Q_DECLARE_METATYPE(calculator::OffsetDishSizes)
Q_DECLARE_METATYPE(calculator::DishField)

class TypedInputTest : public QObject {
    Q_OBJECT

private slots:
    void asciiNumberText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ascii");
        QTest::newRow("full-width digits and stop") << QStringLiteral("３９．９２") << QStringLiteral("39.92");
        QTest::newRow("ideographic full stop") << QStringLiteral("116。46") << QStringLiteral("116.46");
        QTest::newRow("full-width signs") << QStringLiteral("－１５０") << QStringLiteral("-150");
        QTest::newRow("plus, exponent kept") << QStringLiteral("＋1e３") << QStringLiteral("+1e3");
        QTest::newRow("minus sign") << QStringLiteral("−90") << QStringLiteral("-90");
        QTest::newRow("blanks around, wide and narrow") << QStringLiteral("\u3000 39.92\t\u3000")
                                                         << QStringLiteral("39.92");
        QTest::newRow("blank inside stays") << QStringLiteral("39 .92") << QStringLiteral("39 .92");
        QTest::newRow("place name unchanged") << QStringLiteral("北京市") << QStringLiteral("北京市");
        QTest::newRow("satellite row unchanged") << QStringLiteral("鑫诺1号 110.5°") << QStringLiteral("鑫诺1号 110.5°");
        QTest::newRow("empty") << QString() << QString();
    }
    void asciiNumberText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ascii);
        const std::string read = calculator::asciiNumberText(typed.toStdString());
        QCOMPARE(QString::fromStdString(read), ascii);
    }

    void notUtf8IsKept()
    {
        const std::string broken = "\xff" "39";
        QCOMPARE(calculator::asciiNumberText(broken), broken);
    }

    // Every accepted value is one the window's rule reads and the command line accepts;
    // each refusal names the input.
    void inputProblem_data()
    {
        QTest::addColumn<TypedInput>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");  // empty: accepted
        QTest::newRow("latitude 95") << TypedInput::stationLatitude << "95" << QStringLiteral("纬度须在 −90 到 90 之间");
        QTest::newRow("latitude -90.01") << TypedInput::stationLatitude << "-90.01"
                                         << QStringLiteral("纬度须在 −90 到 90 之间");
        QTest::newRow("latitude 90") << TypedInput::stationLatitude << "90" << QString();
        QTest::newRow("latitude 0") << TypedInput::stationLatitude << "0" << QString();
        QTest::newRow("latitude empty") << TypedInput::stationLatitude << "" << QStringLiteral("请填写纬度");
        QTest::newRow("latitude 39.92x") << TypedInput::stationLatitude << "39.92x" << QStringLiteral("纬度须是数，如 39.92");
        QTest::newRow("longitude -180") << TypedInput::stationLongitude << "-180" << QString();
        QTest::newRow("longitude 360") << TypedInput::stationLongitude << "360" << QString();
        QTest::newRow("longitude 360.5") << TypedInput::stationLongitude << "360.5"
                                         << QStringLiteral("经度须在 −180 到 360 之间");
        QTest::newRow("longitude a name") << TypedInput::stationLongitude << "北京"
                                          << QStringLiteral("经度须是数，如 116.46，或县市名");
        QTest::newRow("main empty") << TypedInput::mainLongitude << "" << QStringLiteral("请选择主星或键入它的经度");
        QTest::newRow("offset -181") << TypedInput::offsetLongitude << "-181"
                                     << QStringLiteral("偏星经度须在 −180 到 360 之间");
        QTest::newRow("diameter abc") << TypedInput::diameter << "abc" << QStringLiteral("口径须是大于 0 的数");
        QTest::newRow("diameter -150") << TypedInput::diameter << "-150" << QStringLiteral("口径须是大于 0 的数");
        QTest::newRow("diameter 0") << TypedInput::diameter << "0" << QStringLiteral("口径须是大于 0 的数");
        QTest::newRow("diameter 1e30") << TypedInput::diameter << "1e30" << QStringLiteral("口径须小于 1000000");
        QTest::newRow("diameter 999999.99") << TypedInput::diameter << "999999.99" << QString();
        QTest::newRow("depth empty") << TypedInput::depth << "" << QStringLiteral("请填写深度");
        // A deep dish (depth above half the diameter) is a real dish.
        QTest::newRow("depth 100") << TypedInput::depth << "100" << QString();
        QTest::newRow("focal 1e6") << TypedInput::focalLength << "1e6" << QStringLiteral("焦距须小于 1000000");
    }
    void inputProblem()
    {
        QFETCH(TypedInput, input);
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        const auto problem = calculator::inputProblem(input, text.toStdString(), ".");
        QCOMPARE(problem ? QString::fromStdString(problem->sentence) : QString(), sentence);
        if (!problem)
            QVERIFY(std::isfinite(static_cast<double>(parseNumber(text.toStdString(), "."))));
    }

    // The offset dish's form: each problem names the field to fix, the model's limits
    // included; a good form gives the dish the command line gives for the same sizes.
    void offsetDishFromTexts_data()
    {
        QTest::addColumn<OffsetDishSizes>("sizes");
        QTest::addColumn<QStringList>("texts");  // width, height, depth, angle, r0, f
        QTest::addColumn<int>("field");          // -1: a dish
        QTest::addColumn<QString>("sentence");
        const auto rim = OffsetDishSizes::rim;
        const auto sheetR0 = OffsetDishSizes::angleAndFocusToCentre;
        const auto sheetF = OffsetDishSizes::angleAndFocalLength;
        const QStringList good{"60", "66", "5", "25", "45", "37"};
        const auto with = [&](int index, const QString& text) {
            QStringList texts = good;
            texts[index] = text;
            return texts;
        };
        QTest::newRow("rim") << rim << good << -1 << QString();
        QTest::newRow("rim, full-width digits") << rim << with(0, QStringLiteral("６０．０")) << -1 << QString();
        QTest::newRow("sheet with r0") << sheetR0 << with(1, "") << -1 << QString();
        QTest::newRow("sheet with f, unused fields empty") << sheetF << QStringList{"60", "", "", "25", "", "37"} << -1
                                                           << QString();
        QTest::newRow("width empty") << rim << with(0, "") << int(DishField::width) << QStringLiteral("请填写偏馈天线的宽");
        QTest::newRow("height not a number") << rim << with(1, "abc") << int(DishField::height)
                                             << QStringLiteral("偏馈天线的高须是数");
        QTest::newRow("depth negative") << rim << with(2, QStringLiteral("－5")) << int(DishField::depth)
                                        << QStringLiteral("偏馈天线的深度须是大于 0 的数");
        QTest::newRow("depth beyond limits") << rim << with(2, "1e7") << int(DishField::depth)
                                             << QStringLiteral("偏馈天线的深度须小于 1000000");
        QTest::newRow("width not below height") << rim << with(1, "60") << int(DishField::width)
                                                << QStringLiteral("偏馈天线的宽须小于高");
        QTest::newRow("rim gives no offset dish") << rim << with(1, "60.5") << int(DishField::width)
                                                  << QStringLiteral("宽与高之比给出偏馈角 7.4°，不在 10.0° 至 35.0° 之间");
        QTest::newRow("angle outside range") << sheetR0 << with(3, "40") << int(DishField::offsetAngle)
                                             << QStringLiteral("偏馈角须在 10.0° 至 35.0° 之间");
        QTest::newRow("angle empty") << sheetF << with(3, "") << int(DishField::offsetAngle)
                                     << QStringLiteral("请填写偏馈角");
        QTest::newRow("r0 zero") << sheetR0 << with(4, "0") << int(DishField::focusToCentre)
                                 << QStringLiteral("焦点到锅心的距离须是大于 0 的数");
        QTest::newRow("f empty") << sheetF << with(5, " ") << int(DishField::focalLength)
                                 << QStringLiteral("请填写母抛物面焦距");
    }
    void offsetDishFromTexts()
    {
        QFETCH(OffsetDishSizes, sizes);
        QFETCH(QStringList, texts);
        QFETCH(int, field);
        QFETCH(QString, sentence);
        const OffsetDishTexts typed{texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(),
                                    texts[3].toStdString(), texts[4].toStdString(), texts[5].toStdString()};
        const DishOrProblem made = calculator::offsetDishFromTexts(sizes, typed, ".");
        if (field >= 0) {
            const auto* problem = std::get_if<DishInputProblem>(&made);
            QVERIFY(problem);
            QCOMPARE(int(problem->field), field);
            QCOMPARE(QString::fromStdString(problem->sentence), sentence);
            return;
        }
        const auto* dish = std::get_if<optics::Dish>(&made);
        QVERIFY(dish);
        const optics::DishOrError expected
            = sizes == OffsetDishSizes::rim ? optics::offsetFromRim(60, 66, 5)
              : sizes == OffsetDishSizes::angleAndFocusToCentre ? optics::offsetFromFocusToCentre(60, 25, 45)
                                                                : optics::offsetFromFocalLength(60, 25, 37);
        const auto& want = std::get<optics::Dish>(expected);
        QCOMPARE(dish->width, want.width);
        QCOMPARE(dish->height, want.height);
        QCOMPARE(dish->offsetAngle, want.offsetAngle);
        QCOMPARE(dish->focusToCentre, want.focusToCentre);
        QCOMPARE(dish->beamDeviationFactor, want.beamDeviationFactor);
    }

    // A dish past a real dish's sizes, named as each host names its fields: the form's
    // and the window's names, and the command line's with its option after them.
    void pastLimitSentence_data()
    {
        QTest::addColumn<int>("sizes");  // -1: the window's 口径 / 深度 (or 焦距 alone)
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("sentence");  // empty: a real dish
        const QString offsetRest = "，才像一面真实的锅；不算第二馈源的位置、锅面仰角和增益。";
        const QString primeRest = "，才像一面真实的锅；不算第二馈源的位置和增益。";
        const int rim = int(OffsetDishSizes::rim), sheet = int(OffsetDishSizes::angleAndFocusToCentre);
        const int parent = int(OffsetDishSizes::angleAndFocalLength);
        QTest::newRow("rim 60 x 66.2 x 4.97") << rim << QStringList{"60", "66.2", "4.97"} << false << "";
        QTest::newRow("rim depth 1e-15") << rim << QStringList{"60", "66.2", "1e-15"} << false
                                         << "偏馈天线的深度须大于 0.5cm、小于 2000cm" + offsetRest;
        QTest::newRow("rim height 2000") << rim << QStringList{"1900", "2000", "100"} << false
                                         << "偏馈天线的高须大于 0.5cm、小于 2000cm" + offsetRest;
        QTest::newRow("rim depth 12, command line")
            << rim << QStringList{"60", "72", "12"} << true
            << "偏馈天线的深度 (--depth) 须在 2.08cm 至 10.42cm 之间（母抛物面焦距与宽之比 0.3 至 1.5）" + offsetRest;
        QTest::newRow("r0 1e-300") << sheet << QStringList{"60", "25", "1e-300"} << false
                                   << "焦点到锅心的距离须大于 0.5cm、小于 2000cm" + offsetRest;
        QTest::newRow("width 0.5") << sheet << QStringList{"0.5", "25", "50"} << false
                                   << "偏馈天线的宽须大于 0.5cm、小于 2000cm" + offsetRest;
        QTest::newRow("parent f 100") << parent << QStringList{"60", "25", "100"} << false
                                      << "母抛物面焦距须在 18cm 至 90cm 之间（母抛物面焦距与宽之比 0.3 至 1.5）" + offsetRest;
        QTest::newRow("window 150 x 150") << -1 << QStringList{"150", "150"} << false
                                          << "深度须在 6.25cm 至 46.88cm 之间（焦距与口径之比 f/D 0.2 至 1.5）" + primeRest;
        QTest::newRow("window 150 x 1, command line")
            << -1 << QStringList{"150", "1"} << true
            << "深度 (--depth) 须在 6.25cm 至 46.88cm 之间（焦距与口径之比 f/D 0.2 至 1.5）" + primeRest;
        QTest::newRow("window 0.1 x 0.01") << -1 << QStringList{"0.1", "0.01"} << false
                                           << "口径须大于 0.5cm、小于 2000cm" + primeRest;
        QTest::newRow("window focal 2500") << -1 << QStringList{"2500"} << false
                                           << "焦距须大于 0.5cm、小于 2000cm" + primeRest;
        QTest::newRow("window 150 x 15") << -1 << QStringList{"150", "15"} << false << "";
    }

    void pastLimitSentence()
    {
        QFETCH(int, sizes);
        QFETCH(QStringList, texts);
        QFETCH(bool, commandLine);
        QFETCH(QString, sentence);
        std::optional<optics::Dish> dish;
        if (sizes < 0) {
            dish = texts.size() == 1 ? calculator::dishFromWindowFields(std::nullopt, std::nullopt, texts[0].toDouble())
                                     : calculator::dishFromWindowFields(texts[0].toDouble(), texts[1].toDouble(),
                                                                        std::nullopt);
        } else {
            calculator::OffsetDishTexts typed;
            typed.width = texts[0].toStdString();
            (sizes == int(OffsetDishSizes::rim) ? typed.height : typed.offsetAngle) = texts[1].toStdString();
            (sizes == int(OffsetDishSizes::rim)                     ? typed.depth
             : sizes == int(OffsetDishSizes::angleAndFocusToCentre) ? typed.focusToCentre
                                                                    : typed.focalLength)
                = texts[2].toStdString();
            const calculator::DishOrProblem made
                = calculator::offsetDishFromTexts(static_cast<OffsetDishSizes>(sizes), typed, ".");
            QVERIFY(std::holds_alternative<optics::Dish>(made));
            dish = std::get<optics::Dish>(made);
        }
        QVERIFY(dish);
        QCOMPARE(dish->pastLimit.has_value(), !sentence.isEmpty());
        if (sentence.isEmpty())
            return;
        const auto names = commandLine ? calculator::DishNames::commandLine : calculator::DishNames::fields;
        QCOMPARE(QString::fromStdString(calculator::pastLimitSentence(*dish, names, ".")), sentence);
    }

    void placeChoices_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lookedUp");
        QTest::addColumn<QStringList>("places");  // "province fullName longitude,latitude"
        const int places = int(data::PlaceChoices::Kind::places);
        const int district = int(data::PlaceChoices::Kind::cityDistrict);
        const int none = int(data::PlaceChoices::Kind::none);
        const QStringList beijing{QStringLiteral("北京 北京市 116.46,39.92")};
        QTest::newRow("北京") << QStringLiteral("北京") << places << QStringLiteral("北京") << beijing;
        QTest::newRow("北京市") << QStringLiteral("北京市") << places << QStringLiteral("北京市") << beijing;
        QTest::newRow("北京市区") << QStringLiteral("北京市区") << places << QStringLiteral("北京") << beijing;
        QTest::newRow("blanks around") << QStringLiteral(" 北京\u3000") << places << QStringLiteral("北京") << beijing;
        QTest::newRow("朝阳: both, none picked")
            << QStringLiteral("朝阳") << places << QStringLiteral("朝阳")
            << QStringList{QStringLiteral("辽宁 朝阳市 120.45,41.58"), QStringLiteral("辽宁 朝阳县 120.39,41.5")};
        QTest::newRow("朝阳县") << QStringLiteral("朝阳县") << places << QStringLiteral("朝阳县")
                                << QStringList{QStringLiteral("辽宁 朝阳县 120.39,41.5")};
        // 朝阳区 is no county of 辽宁: the GB/T 2260 list gives the two cities that have one.
        QTest::newRow("朝阳区: its cities")
            << QStringLiteral("朝阳区") << district << QStringLiteral("北京")
            << QStringList{QStringLiteral("北京 北京市 116.46,39.92"), QStringLiteral("吉林 长春市 125.32,43.89")};
        QTest::newRow("昌平: a district without its 区") << QStringLiteral("昌平") << district << QStringLiteral("北京")
                                                          << beijing;
        QTest::newRow("昌平区") << QStringLiteral("昌平区") << district << QStringLiteral("北京") << beijing;
        QTest::newRow("鼓楼: four cities")
            << QStringLiteral("鼓楼") << district << QStringLiteral("南京")
            << QStringList{QStringLiteral("江苏 南京市 118.77,32.04"), QStringLiteral("江苏 徐州市 117.18,34.26"),
                           QStringLiteral("福建 福州市 119.31,26.08"), QStringLiteral("河南 开封市 114.34,34.8")};
        QTest::newRow("beijing") << QStringLiteral("beijing") << places << QStringLiteral("beijing") << beijing;
        QTest::newRow("Bei Jing: case and blanks") << QStringLiteral("Bei Jing") << places << QStringLiteral("Bei Jing")
                                                   << beijing;
        QTest::newRow("wulumuqi: city and county")
            << QStringLiteral("wulumuqi") << places << QStringLiteral("wulumuqi")
            << QStringList{QStringLiteral("新疆 乌鲁木齐市 87.62,43.79"), QStringLiteral("新疆 乌鲁木齐县 87.41,43.47")};
        QTest::newRow("bj: initials offer every place")
            << QStringLiteral("bj") << places << QStringLiteral("bj")
            << QStringList{QStringLiteral("湖南 保靖县 109.66,28.7"), QStringLiteral("陕西 宝鸡市 107.14,34.37"),
                           QStringLiteral("北京 北京市 116.46,39.92"), QStringLiteral("贵州 毕节市 105.29,27.3")};
        QTest::newRow("letters that read as no place") << QStringLiteral("qqq") << none << QString() << QStringList();
        QTest::newRow("北京市朝阳区: the city") << QStringLiteral("北京市朝阳区") << district << QStringLiteral("北京市")
                                                << beijing;
        QTest::newRow("巴里坤县 drops 县") << QStringLiteral("巴里坤县") << places << QStringLiteral("巴里坤")
                                           << QStringList{QStringLiteral("新疆 巴里坤哈萨克自治县 93,43.6")};
        QTest::newRow("unknown") << QStringLiteral("阿巴") << none << QString() << QStringList();
        QTest::newRow("empty") << QString() << none << QString() << QStringList();
    }
    void placeChoices()
    {
        QFETCH(QString, typed);
        QFETCH(int, kind);
        QFETCH(QString, lookedUp);
        QFETCH(QStringList, places);
        const data::PlaceChoices choices = data::placeChoices(typed.toStdString());
        QCOMPARE(int(choices.kind), kind);
        QCOMPARE(QString::fromStdString(choices.lookedUp), lookedUp);
        QStringList found;
        for (const auto& entry : choices.places)
            found << QString::fromStdString(std::string(entry.province) + " " + std::string(entry.fullName) + " "
                                            + std::string(entry.place.longitude) + ","
                                            + std::string(entry.place.latitude));
        QCOMPARE(found, places);
    }

    void satelliteChoices_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("鑫诺") << QStringLiteral("鑫诺")
                              << QStringList{QStringLiteral("鑫诺3号 125.0°"), QStringLiteral("鑫诺1号 110.5°")};
        QTest::newRow("case ignored") << QStringLiteral("bsat")
                                      << QStringList{QStringLiteral("BSAT-1A号 110.0°"), QStringLiteral("BSAT-2A号 110.0°")};
        QTest::newRow("inside the name when none starts with it")
            << QStringLiteral("6B") << QStringList{QStringLiteral("中星6B号 115.5°")};
        QTest::newRow("a longitude typed") << QStringLiteral("110.5") << QStringList{QStringLiteral("鑫诺1号 110.5°")};
        QTest::newRow("nothing") << QStringLiteral("xyz") << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
    }
    void satelliteChoices()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QStringList found;
        for (const std::size_t row : data::satelliteChoices(typed.toStdString()))
            found << QString::fromStdString(std::string(data::kSatelliteCatalogue[row]));
        QCOMPARE(found, rows);
    }

    // Retired: no current satellite within half a degree carries the row's name; a
    // newer satellite of the same family in the slot (亚太6C for 亚太6号) does not count.
    void windowRowRetired_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("retired");
        QTest::newRow("same name in the slot") << QStringLiteral("中星6B号 115.5°") << false;
        QTest::newRow("another of the family in the slot") << QStringLiteral("亚洲3S号 105.5°") << true;
        QTest::newRow("a successor only") << QStringLiteral("亚太6号 134.0°") << true;
        QTest::newRow("another satellite in the slot") << QStringLiteral("鑫诺1号 110.5°") << true;
        QTest::newRow("two names, neither there") << QStringLiteral("泰星2号/5号 78.5°") << true;
        QTest::newRow("nothing within half a degree") << QStringLiteral("雅玛尔202号 49.0°") << true;
    }
    void windowRowRetired()
    {
        QFETCH(QString, row);
        QFETCH(bool, retired);
        const auto found = std::find(data::kSatelliteCatalogue.begin(), data::kSatelliteCatalogue.end(),
                                     row.toStdString());
        QVERIFY(found != data::kSatelliteCatalogue.end());
        QCOMPARE(data::windowRowRetired(std::size_t(found - data::kSatelliteCatalogue.begin())), retired);
    }

    // Current rows first (by name or alias, starting before holding), then the window's.
    void satelliteCandidates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("candidates");
        // 中星6E carries 中星6B's names: the window's 中星6B号 row is its second line, not an entry.
        QTest::newRow("both tables") << QStringLiteral("中星6")
                                     << QStringList{QStringLiteral("中星6E 115.5 = 中星6B号 115.5°"),
                                                    QStringLiteral("中星6D 125.0"), QStringLiteral("中星6C 130.0")};
        QTest::newRow("the window's name") << QStringLiteral("中星6B号")
                                           << QStringList{QStringLiteral("中星6E 115.5 = 中星6B号 115.5°")};
        QTest::newRow("an alias") << QStringLiteral("chinasat 10")
                                  << QStringList{QStringLiteral("中星10R 110.5")};
        QTest::newRow("Chinese numerals") << QStringLiteral("中星九号") << QStringList{QStringLiteral("中星9号 92.2")};
        QTest::newRow("full-width letters and digits")
            << QStringLiteral("中星６Ａ") << QStringList{QStringLiteral("中星6D 125.0")};
        QTest::newRow("户户通") << QStringLiteral("户户通") << QStringList{QStringLiteral("中星9号 92.2")};
        QTest::newRow("a former name, window rows retired")
            << QStringLiteral("鑫诺") << QStringList{QStringLiteral("中星6D 125.0"), QStringLiteral("鑫诺3号 125.0° retired"),
                                                     QStringLiteral("鑫诺1号 110.5° retired")};
        QTest::newRow("a longitude typed") << QStringLiteral("110.5")
                                           << QStringList{QStringLiteral("鑫诺1号 110.5° retired")};
        QTest::newRow("empty") << QString() << QStringList();
    }
    void currentSelectorTextReadByTheWindowsRule();
    void satelliteCandidates()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, candidates);
        QStringList found;
        for (const data::SatelliteCandidate& candidate : data::satelliteCandidates(typed.toStdString())) {
            if (candidate.current) {
                std::string entry = std::string(candidate.current->name) + " " + data::currentLongitudeText(*candidate.current);
                for (const std::size_t row : candidate.windowRows)
                    entry += (row == candidate.windowRows.front() ? " = " : "、") + std::string(data::kSatelliteCatalogue[row]);
                found << QString::fromStdString(entry);
            } else
                found << QString::fromStdString(std::string(data::kSatelliteCatalogue[candidate.windowRow]))
                             + (candidate.retired ? " retired" : " in service");
        }
        QCOMPARE(found, candidates);
    }
};

// Taking a current satellite puts "中星6E 115.5°" into the selector: the window's action
// for a changed selector (newstarz, its typed-longitude rule) reads its longitude.
void TypedInputTest::currentSelectorTextReadByTheWindowsRule()
{
    for (const data::CurrentSatellite& satellite : data::currentSatellites()) {
        calculator::TextOnlyView view;
        calculator::SdiMainActions actions(view, ".");
        const std::string selector = data::currentSelectorText(satellite);
        view.setText(calculator::Field::ComboBox1, selector);
        actions.newstarz();
        QCOMPARE(QString::fromStdString(view.text(calculator::Field::zhuxingjingdu)),
                 QString::fromStdString(data::currentLongitudeText(satellite)));
    }
    QCOMPARE(QString::fromStdString(data::currentSelectorText(*data::satelliteCandidates("中星6E").front().current)),
             QStringLiteral("中星6E 115.5°"));
}

QTEST_APPLESS_MAIN(TypedInputTest)
#include "test_typed_input.moc"
