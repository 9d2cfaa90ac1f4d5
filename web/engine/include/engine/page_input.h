#pragma once
// The page's own helpers for a person typing on a phone, beside the window's Engine
// (engine.h) and free of its state: each only reads the core's rules
// (calculator/typed_input.h, data/place_choices.h) and answers in JSON. The window never
// uses them; the page calls them before it hands texts to the window's actions.
//
//   typedNumberText("３９．９２")                  -> "39.92"
//   inputProblemsJson("sxjs", "RB_weizhi", ...)  -> {"problems":[{"field":"bendiweidu","kind":"outOfLimits",
//                                                    "sentence":"纬度须在 −90 到 90 之间"}],
//                                                    "alert":"请先改正：纬度须在 −90 到 90 之间。"}
//   placeChoicesJson("朝阳")                      -> {"kind":"places","lookedUp":"朝阳","places":[...],
//                                                    "sentence":"“朝阳”有 2 处，请选一处："}
//   satelliteChoicesJson("鑫诺")                  -> [12,21]   (rows of satelliteRows())

#include <string>

namespace engine {

// calculator::asciiNumberText: full-width digits, stops and signs read as ASCII, blanks
// around dropped; any other text unchanged.
std::string typedNumberText(const std::string& typed);

// What a 计算 would read and cannot, in the page's order (station, satellites, dish):
// button "dxjs" (upper: main satellite and station) or "sxjs" (lower: also the offset
// satellite and the dish by focalMode: RB_weizhi diameter and depth, RB_yizhi focal
// length, "offset" none: an offset dish's form is Engine::chooseDishJson's). A selector's longitude is its text while short (under 6 GBK bytes), else the
// longitude in its row, as the window's actions read it. Texts as the fields hold them.
// {"problems":[{"field":"bendiweidu","kind":"empty"|"notANumber"|"outOfLimits","sentence":"..."}],
//  "alert": the line above the 计算 buttons (calculator::correctFirstSentence), null with none}
std::string inputProblemsJson(const std::string& button, const std::string& focalMode,
                              const std::string& mainSelector, const std::string& offsetSelector,
                              const std::string& stationLongitude, const std::string& stationLatitude,
                              const std::string& diameter, const std::string& depth, const std::string& focalLength);

// The 太阳 section's own diameter, typed: {"cm":150|null,"sentence":null|"口径须是大于 0 的数"};
// both null when empty (the answer's dish then).
std::string sunDiameterJson(const std::string& typed);

// data::placeChoices as JSON:
// {"kind":"places"|"cityDistrict"|"none","lookedUp":"北京",
//  "places":[{"name":"北京","province":"北京","fullName":"北京市","longitude":"116.46",
//             "latitude":"39.92","windowFinds":bool,"note":"所在地：北京 北京市（经度 116.46，纬度 39.92）"}],
//  "sentence": above several places, for a city district, or (none) for a name no table holds;
//              null for one place (calculator/place_words.h)}
// windowFinds: the window's lookup of `name` lands on this very row (its first row).
std::string placeChoicesJson(const std::string& typed);

// data::satelliteChoices: the rows' indices, as a JSON array.
std::string satelliteChoicesJson(const std::string& typed);

// The page's own sentences (calculator/page_words.h) by key: {"address_prompt":"…",…}.
// The site's build writes them into the page (tools/site/write-page-words.mjs).
std::string pageWordsJson();

// data::satelliteCandidates, current satellites first, one entry per satellite, each with
// the text its choice shows and the selector text taking it gives (a current row: its name
// and longitude, read by the window's rule), a current row's second line naming the window
// rows it carries:
// [{"text":"中星6E 115.5° 传输","selector":"中星6E 115.5°","current":true,"retired":false,
//   "second_line":"旧表名称：中星6B号 115.5°"},
//  {"text":"鑫诺1号 110.5°","selector":"鑫诺1号 110.5°","current":false,"retired":true,"second_line":null}]
std::string satelliteCandidatesJson(const std::string& typed);

// The phone as an inclinometer on the rim (guide/phone_inclinometer.h): the face tilt
// from beta and gamma, and what to do toward the wanted tilt (NaN: no words).
// {"tilt":43.4|null,"tiltText":"43.4°"|"","level":bool (gamma within the roll limit),
//  "words":"再压低 2.1°"|"再抬高 0.8°"|"正好"|""}
std::string faceTiltJson(double beta, double gamma, double wantedTilt);

// The phone laid along a polar mount's axis tube: the axis elevation from beta
// (guide::axisElevationFromOrientation) and the words toward the wanted one, the
// modified mount's (NaN: no words).
// {"elevation":40.6|null,"elevationText":"40.6°"|"","wantedText":"40.6°"|"",
//  "words":"再压低 0.4°"|"再抬高 0.7°"|"正好"|""}
std::string axisElevationJson(double beta, double wantedAxis);

}  // namespace engine
