#include "sun/sun_text.h"

#include "guide/number_text.h"
#include "guide/wording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sun {

std::string clockText(double minutes)
{
    const long minutesPerDay = 1440;
    const long rounded = (std::lround(minutes) % minutesPerDay + minutesPerDay) % minutesPerDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02ld:%02ld", rounded / 60, rounded % 60);
    return text;
}

std::string isoDateText(const CalendarDate& date) { return guide::dateText(date); }

std::string chineseDateText(const CalendarDate& date)
{
    return std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

std::string shortNumberText(double value, std::string_view decimalSeparator)
{
    return guide::plainText(value, 2, decimalSeparator);
}

std::string bandText(double ghz, std::string_view decimalSeparator)
{
    const std::string frequency = shortNumberText(ghz, decimalSeparator) + " GHz";
    if (ghz == kKuBandGhz)
        return "Ku 波段 " + frequency;
    if (ghz == kCBandGhz)
        return "C 波段 " + frequency;
    return frequency;
}

std::string aimingSentence(double minutes) { return "北京时间 " + clockText(minutes) + "，竖直杆的影子背向卫星"; }

std::string noAimingSentence() { return "这一天太阳的方位到不了卫星的方向，不能用影子对准"; }

std::string dishSentence(double diameterCm, bool diameterAssumed, double ghz, std::string_view decimalSeparator)
{
    const std::string dish = shortNumberText(diameterCm, decimalSeparator) + " cm 天线";
    const std::string band = bandText(ghz, decimalSeparator);
    return diameterAssumed ? "口径未知，按 " + dish + "计，" + band : dish + "，" + band;
}

std::string outageSentence(const CalendarDate& first, const CalendarDate& last, double earliestStart,
                           double latestEnd, bool namingTheYear)
{
    const std::string year = namingTheYear ? std::to_string(first.year) + "年" : std::string();
    const std::string dates
        = first == last ? chineseDateText(first) : chineseDateText(first) + "至" + chineseDateText(last);
    const bool spansMidnight = std::floor(std::round(earliestStart) / 1440) != std::floor(std::round(latestEnd) / 1440);
    return "日凌：" + year + dates + "，每天北京时间 " + clockText(earliestStart) + (spansMidnight ? " 至次日 " : " 至 ")
        + clockText(latestEnd);
}

std::string equatorSentence(const EquatorDirection& satellite)
{
    if (satellite.overhead)
        return "在赤道上，卫星在头顶正上方，竖直杆没有影子可对，无法按太阳对星；日凌日期照常给出。";
    const bool east = satellite.direction.trueBearing < 180;
    return std::string("在赤道上，公式算不出方位角和极化角，但卫星就在") + (east ? "正东（真北方位 90°）" : "正西（真北方位 270°）")
        + "：对星时刻和日凌日期照常给出。";
}

std::string dishTooSmallSentence()
{
    return "日凌：天线对这个波段太小（半功率波束宽度超过 180°），估算不了";
}

std::string noOutageSentence() { return "日凌：一年之内没有，太阳不会经过卫星背后"; }

std::string publishedForecastNote(double diameterCm, bool diameterAssumed, double ghz,
                                  std::string_view decimalSeparator)
{
    const std::string band = ghz == kKuBandGhz ? "Ku 波段"
                             : ghz == kCBandGhz ? "C 波段"
                                                : shortNumberText(ghz, decimalSeparator) + " GHz";
    return "日凌日期按口径 " + shortNumberText(diameterCm, decimalSeparator) + " cm 的天线"
        + (diameterAssumed ? "（口径未知，按此计）" : "") + "、" + band
        + "算；国家发布的日凌预报常按约 45 cm 的 Ku 小锅算，每端常比这里多 1～2 天。";
}

std::string dubiousYearNote()
{
    return std::string(guide::kCautionPrefix) + "这一年不在天文库 ERFA 的闰秒表之内，时刻可能差不到一秒。";
}

}  // namespace sun
