#include <QtTest>

#include <cmath>
#include <string>
#include <vector>

#include "guide/installer_guide.h"
#include "guide/wording.h"
#include "magnetic/world_magnetic_model.h"
#include "reference/vector_model.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QStringList qsList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << qs(text);
    return list;
}

// The lower 计算's inputs: a dish of 150 by 15 (f = 93.75) unless a focal length is given.
struct Case {
    double station[2];
    double main;
    double offset;  // NaN: the upper 计算
    double focalLength = 0;  // 0: diameter 150, depth 15
    double decimalYear = 2026.5;
};

guide::Guide guideFor(const Case& c)
{
    guide::GuideInputs inputs;
    inputs.mainLongitude = c.main;
    if (!std::isnan(c.offset))
        inputs.offsetLongitude = c.offset;
    inputs.stationLongitude = c.station[0];
    inputs.stationLatitude = c.station[1];
    if (c.focalLength > 0) {
        inputs.focalLength = c.focalLength;
    } else {
        inputs.diameter = 150;
        inputs.depth = 15;
    }
    inputs.decimalYear = c.decimalYear;
    return guide::computeGuide(inputs);
}

constexpr double kBeijing[2] = {116.46, 39.92};
constexpr double kKashgar[2] = {75.99, 39.47};
const double kNone = std::nan("");

}  // namespace

Q_DECLARE_METATYPE(Case)

class GuideWordingTest : public QObject {
    Q_OBJECT

private slots:
    void lnbTurn_data();
    void lnbTurn();
    void dateTextOfEveryDay();
    void dateTextAsTheDiagramRuleHadIt();
    void feedPlaceAgainstTheModel_data();
    void feedPlaceAgainstTheModel();
    void cautions_data();
    void cautions();
    void noFeedBelowTheHorizon_data();
    void noFeedBelowTheHorizon();
};

void GuideWordingTest::dateTextOfEveryDay()
{
    // Every day through leap years and the model's whole period reads back as itself.
    for (QDate day(2024, 1, 1); day < QDate(2031, 1, 1); day = day.addDays(1)) {
        const double year = magnetic::decimalYear(day.year(), unsigned(day.month()), unsigned(day.day()));
        QCOMPARE(qs(guide::dateText(year)), day.toString(Qt::ISODate));
    }
}

void GuideWordingTest::dateTextAsTheDiagramRuleHadIt()
{
    // Any decimal year, not only whole days: the day of the year rounded to the nearest,
    // as the 图示 window counted it with QDate.
    for (double year = 2024.0; year < 2031.0; year += 0.00137) {
        const int whole = static_cast<int>(std::floor(year));
        const QDate first(whole, 1, 1);
        const QDate expected = first.addDays(std::llround((year - whole) * first.daysInYear()));
        QCOMPARE(qs(guide::dateText(year)), expected.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

void GuideWordingTest::feedPlaceAgainstTheModel_data()
{
    QTest::addColumn<Case>("input");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("upDown");
    // 北京 with 鑫诺1号 and 125°: the window's 偏焦垂移 says up (0.70), the feed goes down.
    QTest::newRow("北京 110.5/125") << Case{{kBeijing[0], kBeijing[1]}, 110.5, 125} << "." << "向右 26.97cm"
                                     << "向下 2.95cm";
    QTest::newRow("comma separator") << Case{{kBeijing[0], kBeijing[1]}, 110.5, 125} << "," << "向右 26,97cm"
                                      << "向下 2,95cm";
    QTest::newRow("offset to the west") << Case{{kBeijing[0], kBeijing[1]}, 125, 110.5} << "." << "向左 26.78cm"
                                         << "向下 4.34cm";
    QTest::newRow("one satellite twice") << Case{{kBeijing[0], kBeijing[1]}, 110.5, 110.5} << "." << "不左右"
                                          << "不上下";
}

void GuideWordingTest::feedPlaceAgainstTheModel()
{
    QFETCH(Case, input);
    QFETCH(QString, separator);
    const guide::Guide guide = guideFor(input);
    QVERIFY(guide.feed);
    const guide::FeedPlaceWords words = guide::feedPlaceWords(*guide.feed, separator.toStdString());
    QTEST(qs(words.across), "across");
    QTEST(qs(words.upDown), "upDown");

    // The directions are the 3-D model's: the image of the offset satellite in the focal plane.
    const reference::FeedOffset model = reference::feedOffset({input.station[0], input.station[1]}, input.main,
                                                              input.offset, guide.feed->focalLength);
    const auto sideOf = [](long double value, const char* positive, const char* negative) {
        return std::fabs(static_cast<double>(value)) < 0.005 ? QString() : QString::fromUtf8(value > 0 ? positive : negative);
    };
    QVERIFY(qs(words.across).startsWith(sideOf(model.right, "向右", "向左")));
    QVERIFY(qs(words.upDown).startsWith(sideOf(model.up, "向上", "向下")));
}

void GuideWordingTest::cautions_data()
{
    QTest::addColumn<Case>("input");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");

    const QString sign = QStringLiteral("偏焦垂移按仰角差分解，在锅面上方向相反；按图中位置装。");
    QTest::newRow("nothing to say") << Case{{kBeijing[0], kBeijing[1]}, 110.5, 115.5} << "." << QStringList{};
    QTest::newRow("upper 计算, nothing to say") << Case{{kBeijing[0], kBeijing[1]}, 110.5, kNone} << "."
                                                << QStringList{};
    QTest::newRow("window's vertical shift the other way") << Case{{kBeijing[0], kBeijing[1]}, 110.5, 125} << "."
                                                           << QStringList{sign};
    QTest::newRow("offset below the horizon")
        << Case{{kKashgar[0], kKashgar[1]}, 76.5, 172} << "."
        << QStringList{QStringLiteral("偏星：卫星在地平线以下，收不到（仰角 -13.11°）。")};
    QTest::newRow("main below the horizon, outside the model's period")
        << Case{{kKashgar[0], kKashgar[1]}, 172, 76.5, 0, 2030.0} << ","
        << QStringList{QStringLiteral("主星：卫星在地平线以下，收不到（仰角 -13,11°）。"),
                       QStringLiteral("磁偏角模型 WMM2025 的有效期是 2025.0 至 2030.0，日期 2030-01-01 不在其内，"
                                      "磁偏角和磁罗盘方位只能作粗略参考。")};
    QTest::newRow("a dish of unknown size") << Case{{kBeijing[0], kBeijing[1]}, 76.5, 172, 93.75} << "."
                                            << QStringList{sign};
    QTest::newRow("far apart, same signs") << Case{{kBeijing[0], kBeijing[1]}, 87.5, 125} << "." << QStringList{};
    QTest::newRow("last day of the model") << Case{{kBeijing[0], kBeijing[1]}, 110.5, kNone, 0,
                                                    magnetic::decimalYear(2029, 12, 31)}
                                           << "." << QStringList{};
}

// The guide's sentences where the guide's own numbers decide them (which stand in the
// answer, in which order, is calculator/cautions.h's table: tests/test_answer.cpp).
void GuideWordingTest::cautions()
{
    QFETCH(Case, input);
    QFETCH(QString, separator);
    const guide::Guide guide = guideFor(input);
    const std::string sep = separator.toStdString();
    std::vector<std::string> said;
    if (guide::isBelowHorizon(guide.main))
        said.push_back(guide::belowHorizonCaution(false, guide.main, sep));
    if (guide.offset && guide::isBelowHorizon(*guide.offset))
        said.push_back(guide::belowHorizonCaution(true, *guide.offset, sep));
    if (guide.feed && guide::verticalSignsDisagree(guide.feed->windowGeometry.verticalShift, guide.feed->up))
        said.push_back(guide::verticalSignCaution());
    if (!guide.magnetic.withinValidity)
        said.push_back(guide::validityCaution(guide.magnetic.decimalYear));
    QTEST(qsList(said), "expected");
}

void GuideWordingTest::noFeedBelowTheHorizon_data()
{
    QTest::addColumn<Case>("input");
    QTest::newRow("喀什, offset 172 east") << Case{{kKashgar[0], kKashgar[1]}, 76.5, 172};
    QTest::newRow("喀什, main 172 east") << Case{{kKashgar[0], kKashgar[1]}, 172, 76.5};
    QTest::newRow("focal length known") << Case{{kKashgar[0], kKashgar[1]}, 76.5, 172, 45};
}

void GuideWordingTest::noFeedBelowTheHorizon()
{
    QFETCH(Case, input);
    const guide::Guide guide = guideFor(input);
    // Both satellites keep their bearings; the one that cannot be received gets no feed.
    QVERIFY(guide.offset);
    QVERIFY(guide::isBelowHorizon(guide.main) || guide::isBelowHorizon(*guide.offset));
    QVERIFY(!guide.feed);
    // The model agrees that it is below.
    const double below = input.main == 172 ? input.main : input.offset;
    QVERIFY(reference::look({input.station[0], input.station[1]}, below).elevation < 0);
}

void GuideWordingTest::lnbTurn_data()
{
    QTest::addColumn<double>("skew");  // clockwise seen from behind
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("clockwise") << 7.0712 << "." << "高频头顺时针转 7.07°（从锅后看）";
    QTest::newRow("anticlockwise, near zero") << -0.0213 << "." << "高频头逆时针转 0.02°（从锅后看）";
    // Below the old 0.05° rule of the page, yet shown at two decimals.
    QTest::newRow("0.01° still a turn") << 0.006 << "." << "高频头顺时针转 0.01°（从锅后看）";
    QTest::newRow("rounds to 0.00°") << -0.0049 << "." << "高频头不用转";
    QTest::newRow("zero") << 0.0 << "." << "高频头不用转";
    QTest::newRow("decimal comma") << -12.345 << "," << "高频头逆时针转 12,35°（从锅后看）";
}

void GuideWordingTest::lnbTurn()
{
    QFETCH(double, skew);
    QFETCH(QString, separator);
    QFETCH(QString, sentence);
    QCOMPARE(QString::fromStdString(guide::lnbTurnSentence(skew, separator.toStdString())), sentence);
}

QTEST_APPLESS_MAIN(GuideWordingTest)
#include "test_guide_wording.moc"
