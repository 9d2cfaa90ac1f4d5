#include "diagram/words.h"

#include <cmath>

#include "diagram/layout.h"
#include "guide/number_text.h"
#include "guide/wording.h"

namespace diagram {

const char* const kWaitingText = "这里将画出每颗卫星的罗盘方位、从锅后看的馈源转角和第二馈源的位置：按主窗口上方的“计算”"
                                 "画主星，按下方的“计算”画两颗星和第二馈源。";
const char* const kAfterLowerCalculation = "按主窗口下方的“计算”后画出。";
const char* const kCautionPrefix = "注意：";
const char* const kDishHeading = "从锅后看：第二馈源的位置（按比例）";

namespace {

// A text shows a non-zero value when it holds a digit other than 0.
bool showsNonZero(const std::string& text) { return text.find_first_of("123456789") != std::string::npos; }

std::string withoutSign(std::string text)
{
    if (text.starts_with('-'))
        text.erase(0, 1);
    return text;
}

// The turn of a feed seen from behind: "顺时针 7.07°".
std::string turnWords(double clockwise, const std::string& separator)
{
    const std::string angle = guide::fixedText(std::abs(clockwise), 2, separator);
    if (!showsNonZero(angle))
        return "不转 " + angle + "°";
    return (clockwise > 0 ? "顺时针 " : "逆时针 ") + angle + "°";
}

// East and west follow the window's own sign (positive toward the east).
std::string horizontalWords(const calculator::AnswerContent& content, const guide::FeedGuide& feed)
{
    if (!showsNonZero(content.horizontalShift))
        return "不平移";
    return (feed.windowGeometry.horizontalShift > 0 ? "向东 " : "向西 ") + withoutSign(content.horizontalShift);
}

std::string verticalWords(const calculator::AnswerContent& content, const guide::FeedGuide& feed)
{
    if (!showsNonZero(content.verticalShift))
        return "不垂移";
    return (feed.windowGeometry.verticalShift > 0 ? "向上 " : "向下 ") + withoutSign(content.verticalShift);
}

std::string declinationWords(const calculator::AnswerContent& content)
{
    const double declination = content.guide.magnetic.declination;
    const std::string value = guide::fixedText(declination, 1, content.decimalSeparator);
    if (!showsNonZero(value))
        return "磁偏角 " + value + "°";
    return "磁偏角 " + value + "°（" + (declination > 0 ? "磁北偏东" : "磁北偏西") + "）";
}

const char* const kBelowHorizon = "卫星在地平线以下，收不到";

SatelliteWords satelliteWords(const calculator::AnswerContent& content, bool offset, const SatelliteExtras& extras)
{
    const guide::SatelliteGuide& satellite = offset ? *content.guide.offset : content.guide.main;
    const std::string& separator = content.decimalSeparator;
    const std::string name = offset ? "偏星" : "主星";
    SatelliteWords words;
    words.heading = name + "（东经 " + (offset ? content.offsetLongitude : content.mainLongitude) + "°）";
    const std::string trueBearing = "真北方位 " + guide::bearingText(satellite.trueBearing, 2, separator) + "°";
    const std::string compass = "磁罗盘方位 " + guide::bearingText(satellite.compassBearing, 1, separator) + "°";
    words.bearingLines = {trueBearing, compass, declinationWords(content),
                          "日期 " + guide::dateText(content.guide.magnetic.decimalYear),
                          "仰角 " + (offset ? content.elevation2 : content.elevation)};
    words.roseName = name + "罗盘";
    words.roseDescription = "北、东、南、西；黑箭头指真北；红针指磁北，" + declinationWords(content) + "；蓝线指卫星，"
        + trueBearing + "，" + compass;
    words.magneticNorthLabel = "磁北";
    words.satelliteLabel = "卫星";
    words.plumbLabel = "铅垂";
    words.feedName = name + "馈源转角";
    const std::string polarisation = "极化角 " + (offset ? content.polarisation2 : content.polarisation);
    words.feedDrawn = !guide::isBelowHorizon(satellite);
    if (words.feedDrawn) {
        const std::string turn = turnWords(satellite.skewFromBehind, separator);
        words.skewLines = {polarisation, "从锅后看：" + turn};
        words.feedDescription = "从锅后看的馈源，虚线为铅垂；" + turn;
    } else {
        words.skewLines = {polarisation, std::string(kBelowHorizon) + "，不画馈源。"};
    }
    words.extraRays = extras.rays;
    words.extraLines = extras.lines;
    for (const ExtraRay& ray : extras.rays)
        words.roseDescription += "；" + ray.description;
    return words;
}

DishWords dishWords(const calculator::AnswerContent& content)
{
    DishWords words;
    words.heading = kDishHeading;
    words.name = "从锅后看的馈源位置";
    words.lines = {"两星夹角 " + content.separation + "，焦距 " + content.focalLength,
                   "双焦距离 " + content.feedDistance};
    if (!content.guide.feed) {
        words.lines.push_back("偏焦平移 " + content.horizontalShift);
        words.lines.push_back("偏焦垂移 " + content.verticalShift);
        words.lines.push_back(std::string(kBelowHorizon) + "，不画第二馈源。");
        words.description = words.lines.back();
        return words;
    }
    const guide::FeedGuide& feed = *content.guide.feed;
    const guide::FeedPlaceWords place = guide::feedPlaceWords(feed, content.decimalSeparator);
    words.feedDrawn = true;
    words.across = place.across;
    words.upDown = place.upDown;
    words.mainFeedLabel = "主星馈源";
    words.secondFeedLabel = "偏星馈源";
    words.wholeDishLabel = "整面锅";
    words.scaleBarLength = scaleBarLength(dishUnitsPerLength(feed));
    const int decimals
        = words.scaleBarLength >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(words.scaleBarLength)));
    words.scaleBarLabel = guide::fixedText(words.scaleBarLength, decimals, content.decimalSeparator) + "cm";
    words.lines.push_back("偏焦平移 " + content.horizontalShift + "：" + horizontalWords(content, feed));
    words.lines.push_back("偏焦垂移 " + content.verticalShift + "：" + verticalWords(content, feed));
    words.lines.push_back("锅面上（从锅后看）第二馈源" + place.across + "，" + place.upDown);
    const bool rim = feed.diameter && *feed.diameter > 0;
    words.lines.push_back(rim ? "角上小图是整面锅（口径 " + content.diameter + "）。"
                              : std::string("焦距已知、口径未知：不画锅边。"));
    words.description = "主星馈源在中心；偏星馈源从锅后看" + place.across + "，" + place.upDown + "；比例尺 "
        + words.scaleBarLabel;
    return words;
}

}  // namespace

Words words(const calculator::AnswerContent& content, const Options& options, const Extras& extras)
{
    Words result;
    result.title = "碟向通 图示";
    const std::string date = guide::dateText(content.guide.magnetic.decimalYear);
    result.header = {"日期 " + date + "，" + declinationWords(content) + "。",
                     "罗盘是俯视图，真北朝上；馈源和锅是从锅后面、面向卫星看的。"};
    for (const std::string& sentence :
         guide::cautions(content.guide, content.decimalSeparator, options.feedWidthCm))
        result.cautions.push_back(kCautionPrefix + sentence);
    result.main = satelliteWords(content, false, extras.main);
    result.offsetWaitingHeading = "偏星";
    if (content.guide.offset)
        result.offset = satelliteWords(content, true, extras.offset);
    if (content.pair && content.guide.offset)
        result.dish = dishWords(content);
    return result;
}

std::string compassBearingLine(const calculator::AnswerContent& content, bool offset)
{
    const guide::SatelliteGuide& satellite = offset ? *content.guide.offset : content.guide.main;
    const std::string& separator = content.decimalSeparator;
    return "磁罗盘方位 " + guide::bearingText(satellite.compassBearing, 1, separator) + "°（真北方位 "
        + guide::bearingText(satellite.trueBearing, 2, separator) + "°，磁偏角 "
        + guide::fixedText(content.guide.magnetic.declination, 1, separator) + "°）";
}

}  // namespace diagram
