// The one answer of a 计算: what the window shows, the failure as the window showed it,
// the warnings with their codes in the core's JSON, and today in 北京时间.

#include <QtTest>

#include <chrono>
#include <optional>
#include <variant>

#include "calculator/answer.h"
#include "calculator/answer_json.h"
#include "calculator/dish_answer.h"
#include "calculator/sdimain_actions.h"
#include "calculator/session.h"
#include "guide/calendar.h"
#include "guide/number_text.h"
#include "guide/wording.h"
#include "recording_window.h"

using calculator::Field;

Q_DECLARE_METATYPE(guide::CalendarDate)

namespace {

// A window whose answers take the magnetic model at one fixed day.
struct Window : RecordingWindow {
    Window() : RecordingWindow(guide::CalendarDate{2026, 7, 2}) {}
};

// Every result field with the part of the answer that says it.
std::vector<std::pair<Field, const calculator::Shown*>> resultFields(const calculator::Answer& answer)
{
    std::vector<std::pair<Field, const calculator::Shown*>> fields = {
        {Field::fangweijiao, &answer.main.azimuth},
        {Field::yangjiao, &answer.main.elevation},
        {Field::jihuajiao, &answer.main.polarisation},
    };
    if (answer.offset)
        fields.insert(fields.end(), {{Field::fangweijiao2, &answer.offset->azimuth},
                                     {Field::yangjiao2, &answer.offset->elevation},
                                     {Field::jihuajiao2, &answer.offset->polarisation}});
    if (answer.feed)
        fields.insert(fields.end(), {{Field::liangxingjiajiao, &answer.feed->separation},
                                     {Field::shuangjiaojuli, &answer.feed->feedDistance},
                                     {Field::pianjiaopingyi, &answer.feed->horizontalShift},
                                     {Field::pianjiaochuiyi, &answer.feed->verticalShift},
                                     {Field::tianxianjiaoju, &answer.feed->focalLength}});
    return fields;
}

QString fieldText(const RecordingView& view, Field field) { return QString::fromStdString(view.text(field)); }

// Main, offset (empty for an upper 计算), station longitude and latitude, on the 150/15
// dish: the lower 计算 where an offset is given, else the upper.
bool calculateCase(Window& w, const QStringList& inputs)
{
    w.type(Field::ComboBox1, inputs[0]);
    w.type(Field::ComboBox2, inputs[1]);
    w.type(Field::bendijingdu, inputs[2]);
    w.type(Field::bendiweidu, inputs[3]);
    w.dish({"150", "15"});
    return inputs[1].isEmpty() ? w.actions.dxjsClick() : w.actions.sxjsClick();
}

QStringList codesOf(const std::vector<calculator::Warning>& warnings)
{
    QStringList codes;
    for (const calculator::Warning& warning : warnings)
        codes << QString::fromStdString(warning.code);
    return codes;
}

}  // namespace

class AnswerTest : public QObject {
    Q_OBJECT

private slots:
    void workedCases_data();
    void workedCases();
    void failedCalculation_data();
    void failedCalculation();
    void warningCodes_data();
    void warningCodes();
    void withDishAsSetDish_data();
    void withDishAsSetDish();
    void withDateAsSetAnswerDate_data();
    void withDateAsSetAnswerDate();
    void sessionAnswersARequest_data();
    void sessionAnswersARequest();
    void jsonOptions();
    void textsOnly();
    void todayInBeijing_data();
    void todayInBeijing();
    void dateText_data();
    void dateText();
};

void AnswerTest::workedCases_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<QStringList>("dish");
    QTest::addColumn<QStringList>("texts");     // each result field's text, in the window's order
    QTest::addColumn<QList<double>>("values");  // the number each says
    // The optics model's place of the second feed (150 × 15; f 93.75 alone: f/D 0.4 assumed).
    QTest::addColumn<QStringList>("placeWords");
    QTest::addColumn<QList<double>>("rightAndUp");

    const QStringList main = {"-9.24度", "43.40度", "-7.07度"};
    const QList<double> mainValues = {-9.24, 43.40, -7.07};
    const QStringList pair = main
        + QStringList{"-1.50度", "43.80度", "-1.15度", "5.74度", "9.38cm", "-9.36cm", "-0.66cm", "93.75"};
    const QList<double> pairValues = mainValues + QList<double>{-1.50, 43.80, -1.15, 5.74, 9.38, -9.36, -0.66, 93.75};
    QTest::newRow("upper 计算") << false << QStringList{} << main << mainValues << QStringList{} << QList<double>{};
    QTest::newRow("lower 计算, 150/15") << true << QStringList{"150", "15"} << pair << pairValues
                                        << QStringList{"向右 10.05cm", "向下 1.19cm"} << QList<double>{10.05, -1.19};
    QTest::newRow("lower 计算, focal length 93.75") << true << QStringList{"93.75"} << pair << pairValues
                                                    << QStringList{"向右 11.17cm", "向下 1.32cm"}
                                                    << QList<double>{11.17, -1.32};
}

void AnswerTest::workedCases()
{
    QFETCH(bool, pair);
    QFETCH(QStringList, dish);
    QFETCH(QStringList, texts);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, placeWords);
    QFETCH(QList<double>, rightAndUp);
    Window w;
    w.select(Field::ComboBox1, "鑫诺1号 110.5°");
    w.select(Field::ComboBox2, "中星6B号 115.5°");
    w.type(Field::bendijingdu, "116.46");
    w.type(Field::bendiweidu, "39.92");
    w.dish(dish);
    QVERIFY(pair ? w.actions.sxjsClick() : w.actions.dxjsClick());

    const calculator::Answer& answer = w.actions.lastAnswer();
    QVERIFY(answer.succeeded());
    QCOMPARE(answer.pair, pair);
    const auto fields = resultFields(answer);
    QCOMPARE(qsizetype(fields.size()), texts.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& [field, shown] = fields[i];
        QCOMPARE(QString::fromStdString(shown->text), fieldText(w.view, field));
        QCOMPARE(QString::fromStdString(shown->text), texts[qsizetype(i)]);
        QVERIFY(shown->value.has_value());
        QCOMPARE(*shown->value, values[qsizetype(i)]);
    }
    // The inputs as the action read them, with the numbers it took.
    QCOMPARE(answer.main.selector, std::string("鑫诺1号 110.5°"));
    QCOMPARE(QString::fromStdString(answer.main.longitude.text), fieldText(w.view, Field::zhuxingjingdu));
    QCOMPARE(answer.main.longitude.value, std::optional(110.5));
    QCOMPARE(answer.station.longitude.value, std::optional(116.46));
    QCOMPARE(answer.station.latitude.value, std::optional(39.92));
    if (pair) {
        QCOMPARE(answer.offset->longitude.value, std::optional(115.5));
        QCOMPARE(answer.feed->diameter, dish.size() == 2 ? std::string("150") : std::string());
    }
    // The guide of the same 计算, on the day set.
    QVERIFY(answer.guide.has_value());
    QCOMPARE(guide::fixedText(answer.guide->main.elevation, 2, "."), std::string("43.40"));
    QCOMPARE(answer.magnetic->dateText, std::string("2026-07-02"));
    QCOMPARE(answer.magnetic->decimalYear, guide::decimalYear({2026, 7, 2}));
    QVERIFY(answer.main.bearings.has_value());
    QCOMPARE(answer.main.bearings->trueBearing.text, guide::bearingText(answer.guide->main.trueBearing, 1, ".") + "°");
    QCOMPARE(answer.main.bearings->compassBearing.text,
             guide::bearingText(answer.guide->main.compassBearing, 1, ".") + "°");
    QCOMPARE(answer.feed.has_value(), pair);
    QCOMPARE(answer.guide->feed.has_value(), pair);
    if (pair) {
        QCOMPARE(answer.feed->place->right, rightAndUp[0]);
        QCOMPARE(answer.feed->place->up, rightAndUp[1]);
        QCOMPARE(QString::fromStdString(answer.feed->place->across), placeWords[0]);
        QCOMPARE(QString::fromStdString(answer.feed->place->upDown), placeWords[1]);
    }
    QVERIFY(calculator::allWarnings(answer).empty());
}

void AnswerTest::failedCalculation_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<QString>("mainSelector");
    QTest::addColumn<QString>("offsetSelector");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QStringList>("dish");
    QTest::addColumn<bool>("information");
    QTest::addColumn<QString>("message");

    QTest::newRow("second satellite's text no number")
        << true << "鑫诺1号 110.5°" << "115.5x°" << "39.92" << QStringList{"150", "15"} << false
        << "'115.5x' is not a valid floating point value.";
    QTest::newRow("incomplete: no depth") << true << "110.5" << "115.5" << "39.92" << QStringList{"150", ""} << true
                                          << "参数不完整无法运算。";
    QTest::newRow("incomplete: no main satellite") << false << "" << "" << "39.92" << QStringList{} << true
                                                   << "主星参数不完整，无法完成计算。";
    QTest::newRow("fault: depth 0 after six angles") << true << "110.5" << "115.5" << "39.92"
                                                     << QStringList{"150", "0"} << false
                                                     << "Floating point division by zero.";
    QTest::newRow("fault: on the equator") << false << "110.5" << "" << "0" << QStringList{} << false
                                           << "Floating point division by zero.";
}

void AnswerTest::failedCalculation()
{
    QFETCH(bool, pair);
    QFETCH(QString, mainSelector);
    QFETCH(QString, offsetSelector);
    QFETCH(QString, latitude);
    QFETCH(QStringList, dish);
    QFETCH(bool, information);
    QFETCH(QString, message);
    Window w;
    // A successful 计算 first: nothing of its answer may stay in the failed one's.
    w.select(Field::ComboBox1, "鑫诺1号 110.5°");
    w.select(Field::ComboBox2, "中星6B号 115.5°");
    w.type(Field::bendijingdu, "116.46");
    w.type(Field::bendiweidu, "39.92");
    w.dish({"150", "15"});
    QVERIFY(w.actions.sxjsClick());

    w.select(Field::ComboBox1, mainSelector);
    w.select(Field::ComboBox2, offsetSelector);
    w.type(Field::bendiweidu, latitude);
    if (!dish.isEmpty())
        w.dish(dish);
    w.view.clearLog();
    QVERIFY(!(pair ? w.actions.sxjsClick() : w.actions.dxjsClick()));

    const calculator::Answer& answer = w.actions.lastAnswer();
    QVERIFY(answer.failure.has_value());
    const calculator::Failure& failure = *answer.failure;
    QCOMPARE(failure.kind, information ? calculator::FailureKind::information : calculator::FailureKind::error);
    QCOMPARE(QString::fromStdString(failure.message), message);
    // The window's own record: its box, and every setText before it, in order.
    QStringList logged, written;
    for (const std::string& entry : w.view.log) {
        const QString text = QString::fromStdString(entry);
        if (text.startsWith("information:") || text.startsWith("error:"))
            logged << text;
        else if (text.contains('='))
            written << text;
    }
    QCOMPARE(logged, QStringList{(information ? "information:" : "error:") + message});
    QStringList recorded;
    for (const calculator::WrittenField& field : failure.written)
        recorded << QString::fromStdString(std::string(calculator::fieldName(field.field)) + "=" + field.text);
    QCOMPARE(recorded, written);
    // The answer's texts are those written and no others; nothing of the guide.
    for (const auto& [field, shown] : resultFields(answer)) {
        const auto at = std::find_if(failure.written.begin(), failure.written.end(),
                                     [field = field](const calculator::WrittenField& w) { return w.field == field; });
        QCOMPARE(shown->text, at != failure.written.end() ? at->text : std::string());
    }
    QVERIFY(!answer.guide && !answer.magnetic && !answer.main.bearings);
    QVERIFY(calculator::allWarnings(answer).empty());

    // The JSON's error object says the same.
    calculator::AnswerJsonOptions options;
    options.error = true;
    const nlohmann::ordered_json json = calculator::answerJson(std::span(&answer, 1), options);
    QCOMPARE(json["error"]["kind"].get<std::string>(), std::string(information ? "information" : "error"));
    QCOMPARE(QString::fromStdString(json["error"]["message"].get<std::string>()), message);
    QCOMPARE(json["error"]["written"].size(), failure.written.size());
    for (std::size_t i = 0; i < failure.written.size(); ++i)
        QCOMPARE(json["error"]["written"][i]["field"].get<std::string>() + "="
                     + json["error"]["written"][i]["text"].get<std::string>(),
                 recorded[qsizetype(i)].toStdString());
}

void AnswerTest::warningCodes_data()
{
    QTest::addColumn<QStringList>("inputs");  // main, offset, station longitude, latitude, diameter, depth
    QTest::addColumn<double>("feedWidth");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("mainCodes");
    QTest::addColumn<QStringList>("offsetCodes");
    QTest::addColumn<QStringList>("sentences");  // allWarnings' order

    const QStringList beijing = {"116.46", "39.92"};
    const QString sign = "偏焦垂移按仰角差分解，在锅面上方向相反；按图中位置装。";
    QTest::newRow("none") << QStringList{"110.5", "115.5"} + beijing + QStringList{"150", "15"} << 6.0 << "2026-07-02"
                          << QStringList{} << QStringList{} << QStringList{};
    // 北京, 110.5° and 125°: 偏焦垂移 +0.70 while the feed goes 2.95 down.
    QTest::newRow("date outside validity, vertical sign")
        << QStringList{"110.5", "125"} + beijing + QStringList{"150", "15"} << 6.0 << "2031-01-01"
        << QStringList{"date_outside_validity"} << QStringList{"vertical_sign_disagrees", "offset_gain_loss"}
        << QStringList{sign,
                       "锅面对偏星聚焦不好：第二馈源处估计损失增益 8.2 dB（11.95 GHz），偏星信号可能太弱；换焦距更长的锅或"
                       "两颗星各用一面锅。",
                       "磁偏角模型 WMM2025 的有效期是 2025.0 至 2030.0，日期 2031-01-01 不在其内，磁偏角和磁罗盘方位只能作粗略"
                       "参考。"};
    QTest::newRow("both below the horizon")
        << QStringList{"30", "20", "160", "40", "150", "15"} << 6.0 << "2026-07-02" << QStringList{"main_below_horizon"}
        << QStringList{"offset_below_horizon"}
        << QStringList{"主星：卫星在地平线以下，收不到（仰角 -36.49°）。", "偏星：卫星在地平线以下，收不到（仰角 -42.35°）。"};
    QTest::newRow("feeds too close") << QStringList{"110.5", "111.5"} + beijing + QStringList{"150", "15"} << 6.0
                                     << "2026-07-02" << QStringList{} << QStringList{"feeds_too_close"}
                                     << QStringList{"第二馈源离主馈源 2.02cm，小于馈源外径 6cm，两个馈源并排装不下。"};
    // f/D 1.5, the longest a real dish has.
    QTest::newRow("shallow dish, wide feeds: beyond the rim")
        << QStringList{"110.5", "128"} + beijing + QStringList{"60", "2.5"} << 40.0 << "2026-07-02" << QStringList{}
        << QStringList{"vertical_sign_disagrees", "feeds_too_close", "beyond_rim"}
        << QStringList{sign, "第二馈源离主馈源 32.72cm，小于馈源外径 40cm，两个馈源并排装不下。",
                       "第二馈源离主馈源 32.72cm，在锅边以外（口径 60cm），这面锅收不到偏星。"};
}

void AnswerTest::warningCodes()
{
    QFETCH(QStringList, inputs);
    QFETCH(double, feedWidth);
    QFETCH(QString, date);
    QFETCH(QStringList, mainCodes);
    QFETCH(QStringList, offsetCodes);
    QFETCH(QStringList, sentences);
    Window w;
    w.actions.setAnswerDate(guide::parseDateText(date.toStdString()));
    w.actions.setFeedWidthCm(feedWidth);
    w.type(Field::ComboBox1, inputs[0]);
    w.type(Field::ComboBox2, inputs[1]);
    w.type(Field::bendijingdu, inputs[2]);
    w.type(Field::bendiweidu, inputs[3]);
    w.dish({inputs[4], inputs[5]});
    QVERIFY(w.actions.sxjsClick());
    const calculator::Answer& answer = w.actions.lastAnswer();
    QCOMPARE(codesOf(answer.main.warnings), mainCodes);
    QCOMPARE(codesOf(answer.offset->warnings), offsetCodes);

    // Every caution once, in order, each with its own sentence: the guide's where the
    // window's numbers decide it, the model's distances and loss for the feed's.
    const std::vector<calculator::Warning> all = calculator::allWarnings(answer);
    QCOMPARE(codesOf(all), mainCodes.size() == 1 && mainCodes[0] == "date_outside_validity"
                               ? offsetCodes + mainCodes
                               : mainCodes + offsetCodes);
    QStringList allSentences;
    for (const calculator::Warning& warning : all)
        allSentences.append(QString::fromStdString(warning.sentence));
    QCOMPARE(allSentences, sentences);

    // In the JSON, "warning_codes" runs parallel to "warnings" in every block.
    calculator::AnswerJsonOptions options;
    options.warningCodes = true;
    const nlohmann::ordered_json json = calculator::answerJson(std::span(&answer, 1), options);
    const auto checkBlock = [](const nlohmann::ordered_json& block, const std::vector<calculator::Warning>& warnings) {
        QCOMPARE(block["warnings"].size(), warnings.size());
        QCOMPARE(block["warning_codes"].size(), warnings.size());
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            QCOMPARE(block["warnings"][i].get<std::string>(), warnings[i].sentence);
            QCOMPARE(block["warning_codes"][i].get<std::string>(), warnings[i].code);
            // As the card shows it.
            QCOMPARE(block["warning_lines"][i].get<std::string>(), "注意：" + warnings[i].sentence);
        }
        QCOMPARE(block["warning_lines"].size(), warnings.size());
    };
    checkBlock(json["main"], answer.main.warnings);
    checkBlock(json["offsets"][0], answer.offset->warnings);
}

void AnswerTest::withDishAsSetDish_data()
{
    QTest::addColumn<QStringList>("inputs");  // main, offset (empty: upper 计算), longitude, latitude
    QTest::addColumn<QStringList>("offsetCodes");  // with the offset dish

    const QStringList beijing = {"116.46", "39.92"};
    QTest::newRow("北京, first worked case") << QStringList{"110.5", "115.5"} + beijing << QStringList{};
    QTest::newRow("北京, upper 计算") << QStringList{"110.5", ""} + beijing << QStringList{};
    QTest::newRow("北京, 110.5 and 111.5: feeds too close")
        << QStringList{"110.5", "111.5"} + beijing << QStringList{"feeds_too_close"};
    QTest::newRow("喀什, main below the horizon") << QStringList{"172", "76.5", "75.99", "39.47"} << QStringList{};
    QTest::newRow("三亚, 105.5 and 115.5") << QStringList{"105.5", "115.5", "109.51", "18.25"} << QStringList{};
}

void AnswerTest::withDishAsSetDish()
{
    // The answer for an offset dish made from the window's prime-focus answer equals the
    // one the action makes with that dish set: nothing of the rules is kept twice.
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, offsetCodes);
    const bool pair = !inputs[1].isEmpty();
    const auto dishOrError = optics::offsetFromFocusToCentre(60, 25, 50);
    QVERIFY(std::holds_alternative<optics::Dish>(dishOrError));
    const optics::Dish offsetDish = std::get<optics::Dish>(dishOrError);
    const auto compute = [&](Window& w, std::optional<optics::Dish> dish) {
        w.actions.setDish(dish);
        QVERIFY(calculateCase(w, inputs));
    };
    Window prime, offset;
    compute(prime, std::nullopt);
    compute(offset, offsetDish);
    const calculator::Answer& primeAnswer = prime.actions.lastAnswer();
    const calculator::Answer& wanted = offset.actions.lastAnswer();
    const calculator::Answer made = calculator::withDish(primeAnswer, offsetDish);

    QVERIFY(made.dish && made.dish->type == optics::DishType::offset);
    QCOMPARE(made.dish->focusToCentre, offsetDish.focusToCentre);
    QCOMPARE(made.feedWidthCm, wanted.feedWidthCm);
    QCOMPARE(made.feedWidthCm, 4.0);
    QVERIFY(made.main.faceTilt && wanted.main.faceTilt);
    QCOMPARE(made.main.faceTilt->text, wanted.main.faceTilt->text);
    QCOMPARE(made.main.faceTilt->value, wanted.main.faceTilt->value);
    QCOMPARE(made.feed.has_value(), pair);
    if (pair) {
        QCOMPARE(made.feed->place.has_value(), wanted.feed->place.has_value());
    }
    if (pair && wanted.feed->place) {
        const calculator::FeedPlace& a = *made.feed->place;
        const calculator::FeedPlace& b = *wanted.feed->place;
        QCOMPARE(a.across, b.across);
        QCOMPARE(a.upDown, b.upDown);
        QCOMPARE(a.right, b.right);
        QCOMPARE(a.up, b.up);
        QCOMPARE(a.distance, b.distance);
        QCOMPARE(a.gainLossDb, b.gainLossDb);
        // The offset dish puts the feed elsewhere than the window's 150 × 15.
        QVERIFY(a.distance != primeAnswer.feed->place->distance);
    }
    if (pair) {
        QCOMPARE(codesOf(made.offset->warnings), offsetCodes);
        QCOMPARE(codesOf(made.offset->warnings), codesOf(wanted.offset->warnings));
    }
    const std::vector<calculator::Warning> madeAll = calculator::allWarnings(made);
    const std::vector<calculator::Warning> wantedAll = calculator::allWarnings(wanted);
    QCOMPARE(codesOf(madeAll), codesOf(wantedAll));
    for (std::size_t i = 0; i < madeAll.size(); ++i)
        QCOMPARE(madeAll[i].sentence, wantedAll[i].sentence);
    // The window's own texts stay the prime answer's.
    for (const auto& [field, shown] : resultFields(made))
        QCOMPARE(QString::fromStdString(shown->text), fieldText(prime.view, field));

    // No dish: the caller's answer. Back to the fields' dish: the prime answer again,
    // with nothing of the offset dish left.
    const calculator::Answer kept = calculator::withDish(made, std::nullopt);
    QVERIFY(kept.main.faceTilt.has_value());
    if (!pair)
        return;  // the upper 计算 had no dish of its own
    const calculator::Answer back = calculator::withDish(made, primeAnswer.dish);
    QCOMPARE(back.main.faceTilt.has_value(), false);
    QCOMPARE(back.dish->type, optics::DishType::primeFocus);
    QCOMPARE(back.feedWidthCm, primeAnswer.feedWidthCm);
    QCOMPARE(codesOf(calculator::allWarnings(back)), codesOf(calculator::allWarnings(primeAnswer)));
    QCOMPARE(back.feed->place.has_value(), primeAnswer.feed->place.has_value());
    if (back.feed->place) {
        QCOMPARE(back.feed->place->right, primeAnswer.feed->place->right);
        QCOMPARE(back.feed->place->up, primeAnswer.feed->place->up);
    }
}

void AnswerTest::withDateAsSetAnswerDate_data()
{
    QTest::addColumn<QStringList>("inputs");  // main, offset (empty: upper 计算), longitude, latitude
    QTest::addColumn<guide::CalendarDate>("date");
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QStringList>("mainCodes");
    const QStringList beijing = {"116.46", "39.92"};
    QTest::newRow("北京, pair, a year later") << QStringList{"110.5", "115.5"} + beijing
                                              << guide::CalendarDate{2027, 7, 2} << "2027-07-02" << QStringList{};
    QTest::newRow("北京, upper, past the model's years")
        << QStringList{"110.5", ""} + beijing << guide::CalendarDate{2031, 1, 1} << "2031-01-01"
        << QStringList{"date_outside_validity"};
    QTest::newRow("喀什, main below the horizon, before the model's years")
        << QStringList{"172", "76.5", "75.99", "39.47"} << guide::CalendarDate{2024, 12, 31} << "2024-12-31"
        << QStringList{"main_below_horizon", "date_outside_validity"};
    QTest::newRow("the same day") << QStringList{"110.5", "115.5"} + beijing << guide::CalendarDate{2026, 7, 2}
                                  << "2026-07-02" << QStringList{};
}

void AnswerTest::withDateAsSetAnswerDate()
{
    // The answer at another date made from one answer equals the one the action makes at
    // that date: the page's picture and 太阳 for another day need no second 计算.
    QFETCH(QStringList, inputs);
    QFETCH(guide::CalendarDate, date);
    QFETCH(QString, dateText);
    QFETCH(QStringList, mainCodes);
    const auto compute = [&](Window& w) { QVERIFY(calculateCase(w, inputs)); };
    Window before, wanted;
    wanted.actions.setAnswerDate(date);
    compute(before);
    compute(wanted);
    const calculator::Answer made = calculator::withDate(before.actions.lastAnswer(), date);
    QVERIFY(made.magnetic);
    QCOMPARE(QString::fromStdString(made.magnetic->dateText), dateText);
    QCOMPARE(codesOf(made.main.warnings), mainCodes);
    const auto json = [](const calculator::Answer& answer) {
        return QString::fromStdString(calculator::answerJsonText(std::span(&answer, 1), {}));
    };
    QCOMPARE(json(made), json(wanted.actions.lastAnswer()));
}

void AnswerTest::sessionAnswersARequest_data()
{
    QTest::addColumn<QStringList>("selectors");  // main, offset (none: upper 计算)
    QTest::addColumn<QStringList>("windowDish");  // diameter and depth, or the focal length
    QTest::addColumn<bool>("offsetDish");         // the optics model's offset dish (60 cm, 25°, r0 50)
    QTest::addColumn<QString>("failure");         // the window's message; empty: answered
    QTest::addColumn<QStringList>("texts");       // main angles, then offset angles and the feed fields
    QTest::addColumn<QString>("across");          // the model's place, across

    const QStringList main = {"-9.24度", "43.40度", "-7.07度"};
    const QStringList offset = {"-1.50度", "43.80度", "-1.15度", "5.74度"};
    QTest::newRow("upper 计算, a row of the list") << QStringList{"鑫诺1号 110.5°"} << QStringList{} << false << QString()
                                                 << main << QString();
    QTest::newRow("lower 计算, 150 × 15") << QStringList{"110.5", "115.5"} << QStringList{"150", "15"} << false
                                         << QString() << main + offset + QStringList{"9.38cm", "-9.36cm", "-0.66cm", "93.75"}
                                         << "向右 10.05cm";
    QTest::newRow("lower 计算, f 93.75") << QStringList{"110.5", "115.5"} << QStringList{"93.75"} << false << QString()
                                        << main + offset + QStringList{"9.38cm", "-9.36cm", "-0.66cm", "93.75"}
                                        << "向右 11.17cm";
    // The window's formulas run on the parent's f = r0 cos² 25° = 41.07 in the session's
    // own fields; the window's feed fields say nothing of this dish.
    QTest::newRow("lower 计算, offset dish") << QStringList{"110.5", "115.5"} << QStringList{} << true << QString()
                                            << main + offset + QStringList{"4.11cm", "-4.10cm", "-0.29cm", "41.07"}
                                            << QString();
    QTest::newRow("no main satellite") << QStringList{""} << QStringList{} << false
                                       << QString::fromUtf8(calculator::kMainIncompleteMessage) << QStringList{}
                                       << QString();
    // Six bytes typed without "°": the window's typed-longitude rule reads no longitude.
    QTest::newRow("100.25 typed") << QStringList{"100.25"} << QStringList{} << false
                                  << QString::fromUtf8(calculator::kMainIncompleteMessage) << QStringList{} << QString();
}

void AnswerTest::sessionAnswersARequest()
{
    QFETCH(QStringList, selectors);
    QFETCH(QStringList, windowDish);
    QFETCH(bool, offsetDish);
    QFETCH(QString, failure);
    QFETCH(QStringList, texts);
    QFETCH(QString, across);
    calculator::Request request;
    request.mainSelector = selectors[0].toStdString();
    if (selectors.size() > 1)
        request.offsetSelector = selectors[1].toStdString();
    request.stationLongitude = "116.46";
    request.stationLatitude = "39.92";
    if (windowDish.size() == 2)
        request.windowDish = {windowDish[0].toStdString(), windowDish[1].toStdString(), std::nullopt};
    else if (windowDish.size() == 1)
        request.windowDish.focalLength = windowDish[0].toStdString();
    if (offsetDish)
        request.dish = std::get<optics::Dish>(optics::offsetFromFocusToCentre(60, 25, 50));
    request.date = guide::CalendarDate{2026, 7, 2};
    calculator::Session session(".");
    // A first request with another dish leaves nothing behind.
    calculator::Request other = request;
    other.windowDish = {"90", "12", std::nullopt};
    other.dish.reset();
    session.ask(other);
    const calculator::Answer& answer = session.ask(request);
    QCOMPARE(QString::fromStdString(answer.failure ? answer.failure->message : ""), failure);
    if (answer.failure)
        return;
    QStringList shown;
    for (const auto& [field, value] : resultFields(answer))
        shown << QString::fromStdString(value->text);
    QCOMPARE(shown, texts);
    QCOMPARE(QString::fromStdString(answer.magnetic->dateText), "2026-07-02");
    QCOMPARE(answer.main.faceTilt.has_value(), offsetDish);
    if (!across.isEmpty())
        QCOMPARE(QString::fromStdString(answer.feed->place->across), across);
    if (offsetDish) {
        // The model's place for the offset dish, as withDish makes it from the prime answer.
        calculator::Request prime = request;
        prime.dish.reset();
        prime.windowDish = {"150", "15", std::nullopt};
        calculator::Session primeSession(".");
        const calculator::Answer made = calculator::withDish(primeSession.ask(prime), request.dish);
        QCOMPARE(answer.feed->place->across, made.feed->place->across);
        QCOMPARE(answer.feed->place->upDown, made.feed->place->upDown);
    }
}

void AnswerTest::jsonOptions()
{
    Window w;
    w.type(Field::ComboBox1, "110.5");
    w.type(Field::bendijingdu, "116.46");
    w.type(Field::bendiweidu, "39.92");
    QVERIFY(w.actions.dxjsClick());
    const calculator::Answer& answer = w.actions.lastAnswer();

    // Without options: the command line's keys only.
    const nlohmann::ordered_json plain = calculator::answerJson(std::span(&answer, 1));
    QVERIFY(!plain.contains("error"));
    QVERIFY(!plain["main"].contains("warning_codes"));
    QVERIFY(plain["main"].contains("compass_bearing"));
    QVERIFY(plain.contains("magnetic"));
    QCOMPARE(plain["main"]["azimuth"]["value"].get<double>(), -9.24);

    // A table row: no magnetic model; the page: an error of null after a success.
    calculator::AnswerJsonOptions options;
    options.magnetic = false;
    options.error = true;
    const nlohmann::ordered_json row = calculator::answerJson(std::span(&answer, 1), options);
    QVERIFY(!row.contains("magnetic"));
    QVERIFY(!row["main"].contains("compass_bearing"));
    QVERIFY(row["error"].is_null());
}

void AnswerTest::textsOnly()
{
    // A text table's answers: the window's texts and their numbers, nothing of the guide.
    Window full, texts;
    texts.actions.setAnswerTextsOnly(true);
    for (Window* w : {&full, &texts}) {
        w->select(Field::ComboBox1, "鑫诺1号 110.5°");
        w->select(Field::ComboBox2, "中星6B号 115.5°");
        w->type(Field::bendijingdu, "116.46");
        w->type(Field::bendiweidu, "39.92");
        w->dish({"150", "15"});
        QVERIFY(w->actions.sxjsClick());
    }
    const calculator::Answer& a = full.actions.lastAnswer();
    const calculator::Answer& b = texts.actions.lastAnswer();
    const auto fa = resultFields(a), fb = resultFields(b);
    QCOMPARE(fa.size(), fb.size());
    for (std::size_t i = 0; i < fa.size(); ++i) {
        QCOMPARE(fb[i].second->text, fa[i].second->text);
        QCOMPARE(fb[i].second->value, fa[i].second->value);
    }
    QVERIFY(a.guide && a.magnetic && a.main.bearings);
    QVERIFY(!b.guide && !b.magnetic && !b.main.bearings && !b.feed->place && b.main.current.empty());
}

void AnswerTest::todayInBeijing_data()
{
    QTest::addColumn<QString>("utc");  // an instant, ISO 8601 in UTC
    QTest::addColumn<QString>("date");

    // 16:00 UTC is midnight in 北京时间.
    QTest::newRow("just before 16:00 UTC") << "2026-12-15T15:59:59Z" << "2026-12-15";
    QTest::newRow("16:00 UTC") << "2026-12-15T16:00:00Z" << "2026-12-16";
    QTest::newRow("just after 16:00 UTC") << "2026-12-15T16:00:01Z" << "2026-12-16";
    QTest::newRow("new year's eve in UTC, new year in 北京") << "2026-12-31T20:00:00Z" << "2027-01-01";
    QTest::newRow("morning in 北京, the day before in UTC") << "2027-02-28T23:30:00Z" << "2027-03-01";
    QTest::newRow("leap day") << "2028-02-28T16:00:00Z" << "2028-02-29";
}

void AnswerTest::todayInBeijing()
{
    QFETCH(QString, utc);
    QFETCH(QString, date);
    const qint64 seconds = QDateTime::fromString(utc, Qt::ISODate).toSecsSinceEpoch();
    const std::chrono::system_clock::time_point instant{std::chrono::seconds{seconds}};
    QCOMPARE(QString::fromStdString(guide::dateText(guide::beijingDate(instant))), date);

    // Today itself, whatever zone the machine keeps.
    const auto beijingNow = [] { return QDateTime::currentDateTimeUtc().addSecs(8 * 3600).date(); };
    const QDate before = beijingNow();
    const guide::CalendarDate today = guide::todayInBeijing();
    const QDate after = beijingNow();
    const QDate shown(today.year, int(today.month), int(today.day));
    QVERIFY(shown == before || shown == after);
}

void AnswerTest::dateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("real");

    QTest::newRow("a day") << "2026-07-02" << true;
    QTest::newRow("leap day") << "2028-02-29" << true;
    QTest::newRow("no leap day") << "2026-02-29" << false;
    QTest::newRow("31 April") << "2026-04-31" << false;
    QTest::newRow("month 13") << "2026-13-01" << false;
    QTest::newRow("one-digit month") << "2026-7-02" << false;
    QTest::newRow("blank before") << " 2026-07-02" << false;
    QTest::newRow("slashes") << "2026/07/02" << false;
    QTest::newRow("empty") << "" << false;
}

void AnswerTest::dateText()
{
    QFETCH(QString, text);
    QFETCH(bool, real);
    const std::optional<guide::CalendarDate> date = guide::parseDateText(text.toStdString());
    QCOMPARE(date.has_value(), real);
    if (!date)
        return;
    QCOMPARE(QString::fromStdString(guide::dateText(*date)), text);
    // The decimal year and back give the same day.
    QCOMPARE(guide::calendarDay(guide::decimalYear(*date)), *date);
}

QTEST_APPLESS_MAIN(AnswerTest)
#include "test_answer.moc"
