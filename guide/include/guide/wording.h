#pragma once
// The guide in words, for every host that shows it (the 图示 window, the command line,
// the page): the date the magnetic model took, the second feed's place across the beam
// and the cautions, so that each host says the same thing about one calculation.
//
// A satellite below the horizon (its elevation under 0°) cannot be received, so
// computeGuide gives no feed when either satellite of the pair is below it
// (Guide::feed is empty, as without a dish): hosts draw and place no second feed and
// say why through cautions (calculator/cautions.h). Use isBelowHorizon() to tell that case from "no dish".

#include <string>
#include <string_view>
#include <vector>

#include "guide/calendar.h"
#include "guide/installer_guide.h"

namespace guide {

inline constexpr double kDefaultFeedWidthCm = 6.0;  // a common Ku feed's outer diameter

// Before a caution in text: "注意：…". The JSON "warnings" hold the bare sentences.
inline constexpr std::string_view kCautionPrefix = "注意：";

// The second feed's place across the beam seen from behind, each component rounded to
// two decimals: {"向右 9.32cm" | "向左 …" | "不左右", "向上 …" | "向下 …" | "不上下"}.
struct FeedPlaceWords {
    std::string across, upDown;
};
FeedPlaceWords feedPlaceWords(const FeedGuide& feed, std::string_view decimalSeparator);

// The LNB's turn seen from behind the dish (skew clockwise positive), at two decimals as
// the window's 极化角: "高频头顺时针转 7.07°（从锅后看）", "高频头逆时针转 0.02°（从锅后看）", and
// "高频头不用转" only where the turn rounds to 0.00°.
std::string lnbTurnSentence(double skewFromBehind, std::string_view decimalSeparator);
// In place of the turn for a satellite below the horizon.
std::string belowHorizonLnbSentence();

// The second feed's place as one sentence: "向右 9.32cm，向下 1.19cm（从锅后看，对主高频头）".
std::string feedPlaceSentence(const FeedPlaceWords& place);

// Which date and model the declination took: "磁偏角按北京时间的日期 2026-07-02 计算（世界地磁模型
// WMM2025）。"
std::string magneticDateSentence(std::string_view dateText);

// A caution as text shows it: kCautionPrefix and the sentence.
std::string cautionLine(std::string_view sentence);

// The guide's caution sentences, each whole without kCautionPrefix. Which stand, in
// which order and block, is calculator/cautions.h's table.
std::string belowHorizonCaution(bool offset, const SatelliteGuide& satellite, std::string_view decimalSeparator);
std::string verticalSignCaution();
// Beside the window's error message for a station on the equator (latitude 0).
std::string equatorCaution();
// Beside the window's error message where a satellite of the 计算 is below the horizon
// (the formula fails for one far below it), naming the field or option `where` names
// ("偏星经度", "--offset").
std::string belowHorizonFailure(bool offset, std::string_view where);
// Beside the window's error message otherwise.
std::string failedFormulaSentence();
std::string validityCaution(double decimalYear);
// The same note in English, for the command line's standard error.
std::string validityNoteInEnglish(double decimalYear);

// Whether the window's vertical shift and the second feed's place up the beam (`up`, cm)
// both show a non-zero value at two decimals and point opposite ways.
bool verticalSignsDisagree(double windowVerticalShift, double up);

}  // namespace guide
