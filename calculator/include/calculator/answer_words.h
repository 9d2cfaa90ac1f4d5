#pragma once
// The sentences of one answer that every host shows as they are: the LNB's turn (or the
// circular LNB's line), a satellite's heading and title, the second feed's place, the
// face's tilt, each caution's line, the magnetic model's date and the note beside a
// failed 计算. The JSON carries them (answer_json.h), the 图示 words draw them and the
// command line prints them, so that the card, the picture and `point` say one thing.

#include <string>
#include <string_view>

#include "calculator/answer.h"

namespace calculator {

// The LNB of the main or offset satellite in a band ("Ku" or "C"): the circular LNB's
// line where the slot's first current row is circular in the band (circularLnbLine),
// guide::belowHorizonLnbSentence below the horizon, else guide::lnbTurnSentence at two
// decimals. Empty for an answer without a guide, or without that satellite.
std::string lnbSentence(const Answer& answer, bool offset, std::string_view band);

// "主星（东经 110.5°）", the longitude as the action read it.
std::string satelliteHeading(const SatelliteAnswer& satellite, bool offset);
// A satellite's name, one rule for the card and the camera view: the list row's name
// ("鑫诺1号" for the row "鑫诺1号 …", blanks around the selector's text aside), else the
// current table's first row at the slot ("中星10R"), else "东经 100.25°"; empty without
// a longitude.
std::string satelliteName(const SatelliteAnswer& satellite);
// The card's name of a satellite: the role and satelliteName ("主星 鑫诺1号"), the role
// alone without a name.
std::string satelliteTitle(const SatelliteAnswer& satellite, bool offset);

// The face's tilt with its note: "18.8°（比卫星仰角低 25.0°）"; empty without a face tilt.
// The picture's line is the same after "锅面仰角 " (faceTiltSentence).
std::string faceTiltLine(const Answer& answer);

// The tilt the phone's inclinometer aims the dish's face at: the face's tilt with an
// offset dish ("18.8°"), else the main satellite's elevation with "°" ("43.81°").
Shown wantedTilt(const Answer& answer);

// "向右 9.32cm，向下 1.19cm（从锅后看，对主高频头）" (guide::feedPlaceSentence).
std::string feedPlaceLine(const FeedPlace& place);

// The 计算 failed with the window's error box on the equator: the station's latitude
// read as 0 and the look angles' division by zero. The Sun still has an answer then.
bool failedOnEquator(const Answer& answer);

// Beside a failed 计算's error message: the equator's caution (failedOnEquator), or a
// satellite below the horizon named as `names` names its input (主星经度 / --main);
// empty otherwise.
std::string failureNote(const Answer& answer, DishNames names);
// What a host without the window's English message says instead of it: failureNote, or
// guide::failedFormulaSentence where that is empty. Empty for an answer that succeeded
// or failed for an incomplete input.
std::string failureSentence(const Answer& answer);

// After a position from the phone: "已按定位填入本地经度 116.40、本地纬度 39.90。最近的县市：北京
// （约 3 公里）。", the nearest place of the built-in gazetteer where there is one; the
// coordinates at two decimals, as they are filled in.
std::string positionSentence(double longitude, double latitude, std::string_view decimalSeparator);

// A dish form a host sent that names no dish the program knows.
std::string unknownDishSentence(std::string_view form);

}  // namespace calculator
