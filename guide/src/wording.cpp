#include "guide/wording.h"

#include <cmath>
#include <cstdio>

#include "guide/number_text.h"
#include "magnetic/world_magnetic_model.h"

namespace guide {

namespace {

// A text shows a non-zero value when it holds a digit other than 0.
bool showsNonZero(std::string_view text)
{
    return text.find_first_of("123456789") != std::string_view::npos;
}

// One component of the second feed's place seen from behind: "向右 9.16cm".
std::string fromBehindWords(double value, std::string_view positive, std::string_view negative,
                            std::string_view none, std::string_view decimalSeparator)
{
    const std::string length = fixedText(std::abs(value), 2, decimalSeparator);
    if (!showsNonZero(length))
        return std::string(none);
    return std::string(value > 0 ? positive : negative) + ' ' + length + "cm";
}

}  // namespace

FeedPlaceWords feedPlaceWords(const FeedGuide& feed, std::string_view decimalSeparator)
{
    return {fromBehindWords(feed.right, "向右", "向左", "不左右", decimalSeparator),
            fromBehindWords(feed.up, "向上", "向下", "不上下", decimalSeparator)};
}

bool verticalSignsDisagree(double windowVerticalShift, double up)
{
    if (!showsNonZero(fixedText(std::abs(windowVerticalShift), 2, ".")) || !showsNonZero(fixedText(std::abs(up), 2, ".")))
        return false;
    return (windowVerticalShift > 0) != (up > 0);
}

std::string belowHorizonCaution(bool offset, const SatelliteGuide& satellite, std::string_view decimalSeparator)
{
    return std::string(offset ? "偏星" : "主星") + "：卫星在地平线以下，收不到（仰角 "
        + fixedText(satellite.elevation, 2, decimalSeparator) + "°）。";
}

std::string equatorCaution()
{
    return "在赤道上，极化角公式算不出结果（纬度 0 时公式要除以零）。请把纬度改为站点的实际纬度，"
           "哪怕只差 0.01 度。";
}

std::string belowHorizonFailure(bool offset, std::string_view where)
{
    return std::string(offset ? "偏星" : "主星") + "在地平线以下，收不到，公式算不出结果：请检查" + std::string(where)
        + "。";
}

std::string failedFormulaSentence()
{
    return "按这些输入，公式算不出结果：请检查经度、纬度、卫星经度和天线尺寸。";
}

std::string verticalSignCaution() { return "偏焦垂移按仰角差分解，在锅面上方向相反；按图中位置装。"; }

std::string lnbTurnSentence(double skewFromBehind, std::string_view decimalSeparator)
{
    const std::string angle = fixedText(std::abs(skewFromBehind), 2, decimalSeparator);
    if (!showsNonZero(angle))
        return "高频头不用转";
    return std::string("高频头") + (skewFromBehind > 0 ? "顺时针" : "逆时针") + "转 " + angle + "°（从锅后看）";
}

std::string belowHorizonLnbSentence() { return "卫星在地平线以下，收不到，不装高频头。"; }

std::string feedPlaceSentence(const FeedPlaceWords& place)
{
    return place.across + "，" + place.upDown + "（从锅后看，对主高频头）";
}

std::string magneticDateSentence(std::string_view dateText)
{
    return "磁偏角按北京时间的日期 " + std::string(dateText) + " 计算（世界地磁模型 " + std::string(magnetic::kModelName)
        + "）。";
}

std::string cautionLine(std::string_view sentence) { return std::string(kCautionPrefix) + std::string(sentence); }

namespace {

// "2025.0 至 2030.0": the years as the model states them.
std::string validityYears(std::string_view to)
{
    return fixedText(magnetic::kValidFrom, 1, ".") + std::string(to) + fixedText(magnetic::kValidUntil, 1, ".");
}

}  // namespace

std::string validityCaution(double decimalYear)
{
    return "磁偏角模型 " + std::string(magnetic::kModelName) + " 的有效期是 " + validityYears(" 至 ") + "，日期 "
        + dateText(decimalYear) + " 不在其内，磁偏角和磁罗盘方位只能作粗略参考。";
}

std::string validityNoteInEnglish(double decimalYear)
{
    return "note: the magnetic model " + std::string(magnetic::kModelName) + " is valid from "
        + validityYears(" to ") + ", and " + dateText(decimalYear)
        + " lies outside; the declination and the compass bearings are rough.";
}

}  // namespace guide
