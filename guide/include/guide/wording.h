#pragma once
// The guide in words, for every host that shows it (the 图示 window, the command line,
// the page): the date the magnetic model took, the second feed's place across the beam
// and the cautions, so that each host says the same thing about one calculation.
//
// A satellite below the horizon (its elevation under 0°) cannot be received, so
// computeGuide gives no feed when either satellite of the pair is below it
// (Guide::feed is empty, as without a dish): hosts draw and place no second feed and
// say why through cautions(). Use isBelowHorizon() to tell that case from "no dish".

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

// Every caution for one calculation, each a whole sentence without kCautionPrefix, in
// this order:
//   - the main, then the offset satellite below the horizon;
//   - the window's 偏焦垂移 pointing up where the feed goes down on the dish or the other
//     way round (decided from the numbers, where both show a non-zero value at two
//     decimals);
//   - the two feeds closer than `feedWidthCm` (the window's 双焦距离 in the dish's unit,
//     taken as cm), so that they cannot be mounted side by side;
//   - the second feed beyond the dish's rim (its place across the beam farther from the
//     main feed than half the diameter, where the diameter is known): the reflector
//     does not reach that far;
//   - the date outside the magnetic model's validity.
// Two more are the optics model's, worded by calculator/dish_answer.h where the answer is
// made (never in cautionList): the dish's sizes past a real dish's (dishPastLimits), and
// the offset satellite lost to the dish's aberration (offsetUnreceivable).
enum class CautionKind {
    mainBelowHorizon,
    offsetBelowHorizon,
    verticalSignDisagrees,
    feedsTooClose,
    beyondRim,
    dateOutsideValidity,
    dishPastLimits,
    offsetUnreceivable,
};
// A stable name for scripts and the page: "main_below_horizon", "offset_below_horizon",
// "vertical_sign_disagrees", "feeds_too_close", "beyond_rim", "date_outside_validity",
// "dish_past_limits", "offset_unreceivable".
std::string_view cautionCode(CautionKind kind);

struct Caution {
    CautionKind kind;
    std::string sentence;
};
std::vector<Caution> cautionList(const Guide& guide, std::string_view decimalSeparator,
                                 double feedWidthCm = kDefaultFeedWidthCm);
// The sentences of cautionList.
std::vector<std::string> cautions(const Guide& guide, std::string_view decimalSeparator,
                                  double feedWidthCm = kDefaultFeedWidthCm);

// The caution sentences one by one, for hosts and tests that need a single one.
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
std::string feedsTooCloseCaution(const FeedGuide& feed, double feedWidthCm, std::string_view decimalSeparator);
std::string beyondRimCaution(const FeedGuide& feed, std::string_view decimalSeparator);
std::string validityCaution(double decimalYear);
// The same note in English, for the command line's standard error.
std::string validityNoteInEnglish(double decimalYear);

// Whether the window's vertical shift and the feed's place across the beam both show a
// non-zero value at two decimals and point opposite ways.
bool verticalSignsDisagree(const FeedGuide& feed);

}  // namespace guide
