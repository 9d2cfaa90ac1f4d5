#include "diagram/words.h"

#include <cmath>

#include "diagram/layout.h"
#include "guide/number_text.h"
#include "guide/wording.h"
#include "calculator/cautions.h"
#include "calculator/answer_words.h"
#include "calculator/dish_answer.h"
#include "calculator/picture_directions.h"

namespace diagram {

std::string waitingSentence(std::string_view upperButton, std::string_view lowerButton)
{
    return "这里将画出每颗卫星的罗盘方位、从锅后看的馈源转角和第二馈源的位置：按" + std::string(upperButton)
        + "画主星，按" + std::string(lowerButton) + "画两颗星和第二馈源。";
}

std::string afterLowerCalculationSentence(std::string_view lowerButton)
{
    return "按" + std::string(lowerButton) + "后画出。";
}

const char* const kDishHeading = "从锅后看：第二馈源的位置（按比例）";

namespace {

bool nonZero(const calculator::Shown& shown) { return shown.value && *shown.value != 0; }

std::string withoutSign(std::string text)
{
    if (text.starts_with('-'))
        text.erase(0, 1);
    return text;
}

// East and west follow the window's own sign (positive toward the east).
std::string horizontalWords(const calculator::Shown& shift)
{
    if (!nonZero(shift))
        return "不平移";
    return (*shift.value > 0 ? "向东 " : "向西 ") + withoutSign(shift.text);
}

std::string verticalWords(const calculator::Shown& shift)
{
    if (!nonZero(shift))
        return "不垂移";
    return (*shift.value > 0 ? "向上 " : "向下 ") + withoutSign(shift.text);
}

std::string declinationWords(const calculator::Answer& answer)
{
    const calculator::Shown& declination = answer.magnetic->declination;
    if (!nonZero(declination))
        return "磁偏角 " + declination.text;
    return "磁偏角 " + declination.text + "（" + (*declination.value > 0 ? "磁北偏东" : "磁北偏西") + "）";
}

const char* const kBelowHorizon = "卫星在地平线以下，收不到";

SatelliteWords satelliteWords(const calculator::Answer& answer, bool offset, const SatelliteExtras& extras,
                              std::string_view lockBand, const calculator::LnbOscillator* lockOscillator)
{
    const guide::SatelliteGuide& satellite = offset ? *answer.guide->offset : answer.guide->main;
    const calculator::SatelliteAnswer& shown = offset ? *answer.offset : answer.main;
    const std::string& separator = answer.decimalSeparator;
    const std::string name = offset ? "偏星" : "主星";
    SatelliteWords words;
    words.heading = calculator::satelliteHeading(shown, offset);
    const std::string trueBearing = "真北方位 " + guide::bearingText(satellite.trueBearing, 2, separator) + "°";
    const std::string compass = "磁罗盘方位 " + guide::bearingText(satellite.compassBearing, 1, separator) + "°";
    words.bearingLines = {trueBearing, compass, declinationWords(answer), "日期 " + answer.magnetic->dateText,
                          "仰角 " + shown.elevation.text};
    words.roseName = name + "罗盘";
    words.roseDescription = "北、东、南、西；黑箭头指真北；红针指磁北，" + declinationWords(answer) + "；蓝线指卫星，"
        + trueBearing + "，" + compass;
    words.magneticNorthLabel = "磁北";
    words.satelliteLabel = "卫星";
    words.plumbLabel = "铅垂";
    words.feedName = name + "馈源转角";
    const std::string polarisation = "极化角 " + shown.polarisation.text;
    words.feedDrawn = !guide::isBelowHorizon(satellite);
    // The card's and `point`'s sentence: the turn, the circular LNB's, or below the horizon.
    const std::string lnb = calculator::lnbSentence(answer, offset, lockBand);
    words.skewLines = {polarisation, lnb};
    words.feedTurned = shown.current.empty() || calculator::circularLnbLine(shown.current.front(), lockBand).empty();
    if (words.feedDrawn)
        words.feedDescription = "从锅后看的馈源，虚线为铅垂；" + lnb;
    words.lockLines = lockLines(shown, lockBand, separator, lockOscillator);
    words.extraRays = extras.rays;
    words.extraLines = extras.lines;
    for (const ExtraRay& ray : extras.rays)
        words.roseDescription += "；" + ray.description;
    return words;
}

// The side view's words, on an offset dish's picture or by themselves.
template <typename SideViewWords>
void sideViewWords(const calculator::Answer& answer, const calculator::OffsetDishPlaces& places, SideViewWords& words)
{
    words.sideViewLabel = "侧视";
    words.beamLabel = "波束（仰角 " + guide::fixedText(answer.guide->main.elevation, 1, answer.decimalSeparator) + "°）";
    // The same text as the face tilt's sentence under the picture.
    const std::string faceTilt = answer.main.faceTilt
        ? answer.main.faceTilt->text
        : guide::fixedText(places.faceTilt, 1, answer.decimalSeparator) + "°";
    words.faceLabel = "锅面（仰角 " + faceTilt + "）";
}

FaceTiltWords faceTiltWords(const calculator::Answer& answer, const calculator::OffsetDishPlaces& places)
{
    FaceTiltWords words;
    words.lines = {calculator::dishLine(*answer.dish, answer.decimalSeparator), places.faceTiltWords};
    sideViewWords(answer, places, words);
    words.name = words.sideViewLabel;
    words.description = "侧视图：" + places.faceTiltWords;
    return words;
}

DishWords dishWords(const calculator::Answer& answer, bool modelPlaceOnly)
{
    const calculator::FeedAnswer& feed = *answer.feed;
    DishWords words;
    words.heading = kDishHeading;
    words.name = "从锅后看的馈源位置";
    words.lines = {"两星夹角 " + feed.separation.text + "，焦距 " + feed.focalLength.text,
                   "双焦距离 " + feed.feedDistance.text};
    if (!answer.guide->feed || !feed.place) {
        // No second feed to draw: the offset satellite below the horizon, or the model's
        // place left out (a dish past a real dish's sizes, the offset satellite lost) with
        // its caution's sentence instead.
        std::string sentence = std::string(kBelowHorizon) + "，不画第二馈源。";
        if (answer.guide->feed)
            for (const calculator::Warning& warning : calculator::allWarnings(answer))
                if (warning.code == calculator::cautionCode(calculator::CautionKind::dishPastLimits)
                    || warning.code == calculator::cautionCode(calculator::CautionKind::offsetUnreceivable))
                    sentence = warning.sentence;
        if (answer.guide->feed && answer.dish && answer.dish->type == optics::DishType::offset) {
            words.lines = {"两星夹角 " + feed.separation.text};
            if (!answer.dish->pastLimit)
                words.lines.push_back(calculator::dishLine(*answer.dish, answer.decimalSeparator));
            if (answer.main.faceTilt)
                words.lines.push_back(
                    calculator::faceTiltSentence(*answer.dish, answer.main.faceTilt->text, answer.decimalSeparator));
        } else {
            words.lines.push_back("偏焦平移 " + feed.horizontalShift.text);
            words.lines.push_back("偏焦垂移 " + feed.verticalShift.text);
        }
        words.lines.push_back(sentence);
        words.description = sentence;
        return words;
    }
    const calculator::FeedPlace& place = *feed.place;
    words.feedDrawn = true;
    const calculator::DishPlaces places = *calculator::dishPlaces(answer);
    words.across = place.across;
    words.upDown = place.upDown;
    words.mainFeedLabel = "主星馈源";
    words.secondFeedLabel = "偏星馈源";
    words.wholeDishLabel = "整面锅";
    words.scaleBarLength = scaleBarLength(dishUnitsPerLength(places));
    const int decimals
        = words.scaleBarLength >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(words.scaleBarLength)));
    words.scaleBarLabel = guide::fixedText(words.scaleBarLength, decimals, answer.decimalSeparator) + "cm";
    if (places.offsetDish) {
        // The window's shifts and 双焦距离 are a prime-focus dish's: not this one's.
        words.lines = {"两星夹角 " + feed.separation.text,
                       calculator::dishLine(*answer.dish, answer.decimalSeparator),
                       "锅面上第二馈源：" + calculator::feedPlaceLine(place), places.offsetDish->faceTiltWords};
        words.wholeDishLabel.clear();
        sideViewWords(answer, *places.offsetDish, words);
        words.description = "偏馈锅从锅后看，锅边是宽 " + guide::plainText(answer.dish->width, 1, answer.decimalSeparator)
            + "cm、高 " + guide::plainText(answer.dish->height, 1, answer.decimalSeparator)
            + "cm 的椭圆，支架从下沿伸到主星馈源；偏星馈源" + calculator::feedPlaceLine(place)
            + "；比例尺 " + words.scaleBarLabel + "；侧视图：" + places.offsetDish->faceTiltWords;
        return words;
    }
    if (modelPlaceOnly) {
        words.lines.pop_back();  // 双焦距离: the window's formula, not where the feed goes
    } else {
        words.lines.push_back("偏焦平移 " + feed.horizontalShift.text + "：" + horizontalWords(feed.horizontalShift));
        words.lines.push_back("偏焦垂移 " + feed.verticalShift.text + "：" + verticalWords(feed.verticalShift));
    }
    words.lines.push_back("锅面上第二馈源：" + calculator::feedPlaceLine(place));
    const bool rim = answer.guide->feed->diameter && *answer.guide->feed->diameter > 0;
    words.lines.push_back(rim ? "角上小图是整面锅（口径 " + feed.diameter + "）。"
                              : std::string("焦距已知、口径未知：不画锅边。"));
    words.description = "主星馈源在中心；偏星馈源" + calculator::feedPlaceLine(place) + "；比例尺 "
        + words.scaleBarLabel;
    return words;
}

}  // namespace

std::vector<std::string> lockLines(const calculator::SatelliteAnswer& satellite, std::string_view band,
                                   const std::string& decimalSeparator, const calculator::LnbOscillator* oscillator)
{
    if (satellite.current.empty())
        return {calculator::lockLine(calculator::CurrentSatelliteRow{}, band, decimalSeparator)};
    std::vector<std::string> lines;
    for (const calculator::CurrentSatelliteRow& row : satellite.current) {
        if (oscillator != nullptr && !calculator::lockLineFits(row, band, *oscillator))
            continue;
        const std::string name = satellite.current.size() > 1 ? row.name + " " : std::string();
        lines.push_back(name + calculator::lockLine(row, band, decimalSeparator) + "（" + row.checked + " 整理）");
    }
    return lines;
}

Words words(const calculator::Answer& answer, const Extras& extras, std::string_view lockBand, bool modelPlaceOnly,
            const calculator::LnbOscillator* lockOscillator)
{
    Words result;
    result.title = "碟向通 图示";
    result.header = {"日期 " + answer.magnetic->dateText + "，" + declinationWords(answer) + "。",
                     "罗盘是俯视图，真北朝上；馈源和锅是从锅后面、面向卫星看的。"};
    for (const calculator::Warning& warning : calculator::allWarnings(answer))
        result.cautions.push_back(guide::cautionLine(warning.sentence));
    result.main = satelliteWords(answer, false, extras.main, lockBand, lockOscillator);
    result.offsetWaitingHeading = "偏星";
    if (answer.guide->offset && answer.offset)
        result.offset = satelliteWords(answer, true, extras.offset, lockBand, lockOscillator);
    if (answer.pair && result.offset && answer.feed)
        result.dish = dishWords(answer, modelPlaceOnly);
    else if (const auto places = calculator::mainSatelliteFaceTilt(answer))
        result.faceTilt = faceTiltWords(answer, *places);
    return result;
}

std::string compassBearingLine(const calculator::Answer& answer, bool offset)
{
    const guide::SatelliteGuide& satellite = offset ? *answer.guide->offset : answer.guide->main;
    const std::string& separator = answer.decimalSeparator;
    return "磁罗盘方位 " + guide::bearingText(satellite.compassBearing, 1, separator) + "°（真北方位 "
        + guide::bearingText(satellite.trueBearing, 2, separator) + "°，磁偏角 "
        + guide::fixedText(answer.guide->magnetic.declination, 1, separator) + "°）";
}

std::vector<std::string> azimuthHintLines(const calculator::Answer& answer, bool offset)
{
    std::vector<std::string> lines = {compassBearingLine(answer, offset)};
    const std::string_view validity = calculator::cautionCode(calculator::CautionKind::dateOutsideValidity);
    for (const calculator::Warning& warning : calculator::allWarnings(answer))
        if (warning.code == validity) {
            lines.push_back(guide::cautionLine(warning.sentence));
            break;
        }
    return lines;
}

}  // namespace diagram
