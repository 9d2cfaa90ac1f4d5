#pragma once
// The answer as JSON, written here once for every host: the command line's
// `point --json` and `table --json`, and the page's engine.

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "calculator/answer.h"

namespace calculator {

struct AnswerJsonOptions {
    // "compass_bearing" in each satellite block and the "magnetic" object (point); table
    // rows leave them out.
    bool magnetic = true;
    // "warning_codes" beside every "warnings", the codes of the same cautions in order.
    bool warningCodes = false;
    // "error": null after a successful 计算, else {"kind": "information" | "error",
    // "message": the box's text, "written": [{"field": name, "text": text}, ...]}.
    bool error = false;
    // The page's extras: "true_bearing" and "skew_from_behind" (Shown, "196.8°", clockwise
    // seen from behind the dish) last in each satellite block that has the guide.
    bool trueBearingAndSkew = false;
    // "current" in each satellite block; a table row has it only when asked, as it
    // repeats the slot's whole transponder list on every row.
    bool currentRows = true;
    // The sentences hosts show ("title", "lnb_turn", "warning_lines", "face_tilt_line",
    // "wanted_tilt", "feed_place_line"); a table row leaves them out.
    bool sentences = true;
};

// One station's JSON from its answers: one upper 计算, or one lower 计算 per offset
// satellite (the same main satellite and station), each giving an "offsets" block:
//   {"station": {"longitude", "latitude", "place" (null when none)},
//    "main": {"satellite", "longitude", "azimuth", "elevation", "polarisation",
//             ["compass_bearing"], "warnings", "name", ["current"], ["face_tilt"]},
//    "offsets": [{"satellite", "longitude", "azimuth", "elevation", "polarisation",
//                 ["compass_bearing"], "separation", "feed_distance", "horizontal_shift",
//                 "vertical_shift", "focal_length", ["feed_place"], "warnings", "name",
//                 ["current"]}, ...],
//    ["magnetic": {"date", "decimal_year", "within_validity", "declination"}],
//    "dish": {"type": "prime" | "offset", "width_cm", "height_cm", "depth_cm", "focal_cm",
//             "offset_angle", "focus_to_centre_cm", "beam_deviation_factor"} | null}
// Each shown value is {"text": "-9.24度", "value": -9.24 | null}. The main block's
// bearings, warnings and the magnetic object come from the first answer with a guide.
// "feed_place" ({"across": {"text", "right"}, "up_down": {"text", "up"}}, or null when
// there is no feed to place) only where that answer has a guide; it also holds the
// model's "distance_cm", "off_axis_angle" (degrees) and "gain_loss_db". With an offset
// dish "feed_distance", "horizontal_shift", "vertical_shift" and "focal_length" are null:
// the window's formula does not describe such a dish. "face_tilt" ({"text": "18.8°",
// "value"}) with an offset dish. "dish": the answer's optics dish (width and height null
// where the diameter was assumed, depth where not given; prime focus: offset_angle 0,
// focus_to_centre_cm the focal length), null without one. "name": the current
// table's name for the block's longitude (the first row of its slot), null when none is
// there; "current": every row of the slot, [{"name", "longitude", "bands", "use",
// "checked", "transponders": [{"band", "frequency_mhz", "polarisation",
// "symbol_rate_ks", "lnb_lo_mhz"}...], "lock_lines": {"ku", "c"}}...], keys and values as
// `satellites --current --json`, the lock lines as lockLine words them. With
// warningCodes, "warning_codes" comes right after "warnings".
// The sentences hosts show as they are (calculator/answer_words.h), in each satellite
// block: "title" ("主星 鑫诺1号"), "lnb_turn" ({"ku", "c"}: lnbSentence per band; null
// without a guide), "warning_lines" (each warning with "注意："); in the main block
// "face_tilt_line" (faceTiltLine, null without a face tilt), in an offsets block
// "feed_place_line" (feedPlaceLine, null without a feed_place); "magnetic" has
// "sentence" (guide::magneticDateSentence), "error" has "sentence" (failureSentence,
// null after an incomplete input).
nlohmann::ordered_json answerJson(std::span<const Answer> answers, const AnswerJsonOptions& options = {});

// The same, dumped with two blanks of indent; bytes that are no UTF-8 become U+FFFD.
std::string answerJsonText(std::span<const Answer> answers, const AnswerJsonOptions& options = {});

}  // namespace calculator
