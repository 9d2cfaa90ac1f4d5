#pragma once
// The Sun's answers in words: the one home of the phrases, times and dates that the
// 图示 window, the command line and the page print, so that every host words them alike.

#include <string>
#include <string_view>

#include "sun/solar_position.h"
#include "sun/sun_outage.h"

namespace sun {

// Minutes after midnight as "HH:MM", rounded to the nearest minute; minutes before or
// after the day read as the clock then (-3 is "23:57", 1445 is "00:05").
std::string clockText(double minutes);
// "2026-03-06".
std::string isoDateText(const CalendarDate& date);
// "3月6日".
std::string chineseDateText(const CalendarDate& date);
// A number of at most two decimals without trailing zeros: "11.95", "60", "3.9".
std::string shortNumberText(double value, std::string_view decimalSeparator);
// "Ku 波段 11.95 GHz", "C 波段 3.95 GHz", or "12.5 GHz" for any other frequency.
std::string bandText(double ghz, std::string_view decimalSeparator);
// "北京时间 12:18，竖直杆的影子背向卫星".
std::string aimingSentence(double minutes);
// When the Sun's azimuth never meets the satellite's bearing by day.
std::string noAimingSentence();
// "60 cm 天线，Ku 波段 11.95 GHz", or with "口径未知，按 60 cm 天线计，" first.
std::string dishSentence(double diameterCm, bool diameterAssumed, double ghz, std::string_view decimalSeparator);
// "日凌：3月6日至3月15日，每天北京时间 10:30 至 14:30"; with the year named first
// ("日凌：2027年3月3日至…") when the days lie in another year than the reader's. Start and
// end are minutes from one midnight; a window across the next one ends "至次日 00:05".
std::string outageSentence(const CalendarDate& first, const CalendarDate& last, double earliestStart,
                           double latestEnd, bool namingTheYear = false);
// No outage within the seasons searched.
std::string noOutageSentence();
// Instead of an outage when the beam would be wider than 180° (70 λ / D fails there).
std::string dishTooSmallSentence();
// On the equator, where the window's 计算 fails (sun::equatorDirection): straight under
// the satellite no shadow to aim by, "在赤道上，卫星在头顶正上方，…"; elsewhere the
// satellite due east or west, whose aiming and 日凌 are given as usual.
std::string equatorSentence(const EquatorDirection& satellite);
// Beside the 日凌 days: the dish and band they were worked out for, and why published
// notices give longer ones: "日凌日期按口径 60 cm 的天线（口径未知，按此计）、Ku 波段算；
// 国家发布的日凌预报常按约 45 cm 的 Ku 小锅算，每端常比这里多 1～2 天。" ("12.5 GHz算" for a
// frequency of neither band).
std::string publishedForecastNote(double diameterCm, bool diameterAssumed, double ghz,
                                  std::string_view decimalSeparator);
// The note on ERFA's leap-second table, given only where a time shown could read another
// minute (leap_seconds.h).
std::string dubiousYearNote();

}  // namespace sun
