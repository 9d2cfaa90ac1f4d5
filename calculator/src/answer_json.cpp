#include "calculator/answer_json.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "guide/number_text.h"
#include "calculator/answer_words.h"
#include "guide/wording.h"

namespace calculator {

namespace {

using Json = nlohmann::ordered_json;

Json shownJson(const Shown& shown)
{
    return {{"text", shown.text}, {"value", shown.value ? Json(*shown.value) : Json(nullptr)}};
}

void addAngles(Json& block, const SatelliteAnswer& satellite)
{
    block["azimuth"] = shownJson(satellite.azimuth);
    block["elevation"] = shownJson(satellite.elevation);
    block["polarisation"] = shownJson(satellite.polarisation);
}

void addWarnings(Json& block, const std::vector<Warning>& warnings, const AnswerJsonOptions& options)
{
    Json sentences = Json::array(), codes = Json::array();
    for (const Warning& warning : warnings) {
        sentences.push_back(warning.sentence);
        codes.push_back(warning.code);
    }
    block["warnings"] = std::move(sentences);
    if (options.warningCodes)
        block["warning_codes"] = std::move(codes);
}

Json orNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

// Whole numbers as integers, as `satellites --current --json` writes them.
Json plainNumber(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return static_cast<long long>(value);
    return value;
}

// "name" (the first row's, or null) and "current": the current table's rows in the slot,
// keys as `satellites --current --json`, each with its lock line per band and, where the
// row is circular in a band, the LNB's line instead of a turn.
void addCurrentRows(Json& block, const SatelliteAnswer& satellite, const std::string& decimalSeparator,
                    const AnswerJsonOptions& options)
{
    block["name"] = satellite.current.empty() ? Json(nullptr) : Json(satellite.current.front().name);
    if (!options.currentRows)
        return;
    Json rows = Json::array();
    for (const CurrentSatelliteRow& row : satellite.current) {
        Json transponders = Json::array();
        for (const LockTransponder& transponder : row.transponders)
            transponders.push_back({{"band", transponder.band},
                                    {"frequency_mhz", plainNumber(transponder.frequencyMhz)},
                                    {"polarisation", std::string(1, transponder.polarisation)},
                                    {"symbol_rate_ks", plainNumber(transponder.symbolRateKs)},
                                    {"lnb_lo_mhz", transponder.lnbLoMhz}});
        rows.push_back({{"name", row.name},
                        {"longitude", row.longitude},
                        {"bands", row.bands},
                        {"use", row.use},
                        {"checked", row.checked},
                        {"notice", row.notice.empty() ? Json(nullptr) : Json(row.notice)},
                        {"transponders", std::move(transponders)},
                        {"lock_lines",
                         {{"ku", lockLine(row, "Ku", decimalSeparator)}, {"c", lockLine(row, "C", decimalSeparator)}}},
                        {"circular_lnb", {{"ku", orNull(circularLnbLine(row, "Ku"))}, {"c", orNull(circularLnbLine(row, "C"))}}}});
    }
    block["current"] = std::move(rows);
}

void addTrueBearingAndSkew(Json& block, const SatelliteAnswer& satellite, const AnswerJsonOptions& options)
{
    if (!options.trueBearingAndSkew || !satellite.bearings)
        return;
    block["true_bearing"] = shownJson(satellite.bearings->trueBearing);
    block["skew_from_behind"] = shownJson(satellite.bearings->skewFromBehind);
}

// The sentences a host shows as they are (calculator/answer_words.h), after the block's
// other keys.
void addSentences(Json& block, const Answer& answer, const SatelliteAnswer& satellite, bool offset)
{
    block["title"] = satelliteTitle(satellite, offset);
    block["lnb_turn"] = answer.guide
        ? Json{{"ku", lnbSentence(answer, offset, "Ku")}, {"c", lnbSentence(answer, offset, "C")}}
        : Json(nullptr);
    Json lines = Json::array();
    for (const Warning& warning : satellite.warnings)
        lines.push_back(guide::cautionLine(warning.sentence));
    block["warning_lines"] = std::move(lines);
}

// The optics model's dish: lengths in cm, the offset angle in degrees.
Json dishJson(const optics::Dish& dish)
{
    const bool offset = dish.type == optics::DishType::offset;
    return {{"type", offset ? "offset" : "prime"},
            {"width_cm", dish.diameterAssumed ? Json(nullptr) : Json(dish.width)},
            {"height_cm", dish.diameterAssumed ? Json(nullptr) : Json(dish.height)},
            {"depth_cm", dish.depth ? Json(*dish.depth) : Json(nullptr)},
            {"focal_cm", dish.focalLength},
            {"offset_angle", dish.offsetAngle},
            {"focus_to_centre_cm", dish.focusToCentre},
            {"beam_deviation_factor", dish.beamDeviationFactor},
            // The size past its limit, named as the command line's option, for a host to mark its field.
            {"past_limit", dish.pastLimit ? Json(optics::quantityKey(dish.pastLimit->quantity))
                                          : Json(nullptr)}};
}

Json offsetJson(const Answer& answer, const AnswerJsonOptions& options)
{
    static const SatelliteAnswer kNoSatellite;
    static const FeedAnswer kNoFeed;
    const SatelliteAnswer& offset = answer.offset ? *answer.offset : kNoSatellite;
    const FeedAnswer& feed = answer.feed ? *answer.feed : kNoFeed;
    Json block = {{"satellite", offset.selector}, {"longitude", offset.longitude.text}};
    addAngles(block, offset);
    if (options.magnetic && offset.bearings)
        block["compass_bearing"] = shownJson(offset.bearings->compassBearing);
    block["separation"] = shownJson(feed.separation);
    // The window's formula does not describe an offset dish: its feed fields say nothing.
    const bool offsetDish = answer.dish && answer.dish->type == optics::DishType::offset;
    const auto windowFeed = [&](const Shown& shown) { return offsetDish ? Json(nullptr) : shownJson(shown); };
    block["feed_distance"] = windowFeed(feed.feedDistance);
    block["horizontal_shift"] = windowFeed(feed.horizontalShift);
    block["vertical_shift"] = windowFeed(feed.verticalShift);
    block["focal_length"] = windowFeed(feed.focalLength);
    if (feed.place)
        block["feed_place"] = {{"across", {{"text", feed.place->across}, {"right", feed.place->right}}},
                               {"up_down", {{"text", feed.place->upDown}, {"up", feed.place->up}}},
                               {"distance_cm", guide::rounded(feed.place->distance, 2)},
                               {"off_axis_angle", guide::rounded(feed.place->offAxisAngle, 2)},
                               {"gain_loss_db", guide::rounded(feed.place->gainLossDb, 2)}};
    else if (answer.guide)
        block["feed_place"] = nullptr;
    addWarnings(block, offset.warnings, options);
    addCurrentRows(block, offset, answer.decimalSeparator, options);
    addTrueBearingAndSkew(block, offset, options);
    if (options.sentences) {
        addSentences(block, answer, offset, true);
        block["feed_place_line"] = feed.place ? Json(feedPlaceLine(*feed.place)) : Json(nullptr);
    }
    return block;
}

Json errorJson(const Answer& answer)
{
    const Failure& failure = *answer.failure;
    Json written = Json::array();
    for (const WrittenField& field : failure.written)
        written.push_back({{"field", std::string(fieldName(field.field))}, {"text", field.text}});
    return {{"kind", failure.kind == FailureKind::information ? "information" : "error"},
            {"message", failure.message},
            {"written", std::move(written)},
            {"sentence", orNull(failureSentence(answer))}};
}

}  // namespace

nlohmann::ordered_json answerJson(std::span<const Answer> answers, const AnswerJsonOptions& options)
{
    static const Answer kNoAnswer;
    const Answer& first = answers.empty() ? kNoAnswer : answers.front();
    const Answer& mainAnswer = answers.empty() ? kNoAnswer : mainBlockOf(answers);

    Json main = {{"satellite", first.main.selector}, {"longitude", first.main.longitude.text}};
    addAngles(main, first.main);
    if (options.magnetic && mainAnswer.main.bearings)
        main["compass_bearing"] = shownJson(mainAnswer.main.bearings->compassBearing);
    addWarnings(main, mainAnswer.main.warnings, options);
    addCurrentRows(main, first.main, first.decimalSeparator, options);
    if (mainAnswer.main.faceTilt)
        main["face_tilt"] = shownJson(*mainAnswer.main.faceTilt);
    addTrueBearingAndSkew(main, mainAnswer.main, options);
    if (options.sentences) {
        addSentences(main, mainAnswer, mainAnswer.main, false);
        main["face_tilt_line"] = orNull(faceTiltLine(mainAnswer));
        main["wanted_tilt"] = shownJson(wantedTilt(mainAnswer));
    }

    Json station = {{"longitude", first.station.longitude.text}, {"latitude", first.station.latitude.text}};
    station["place"] = first.station.place.empty() ? Json(nullptr) : Json(first.station.place);

    Json offsets = Json::array();
    for (const Answer& answer : answers)
        if (answer.pair)
            offsets.push_back(offsetJson(answer, options));

    Json json = {{"station", std::move(station)}, {"main", std::move(main)}, {"offsets", std::move(offsets)}};
    if (options.magnetic && mainAnswer.magnetic) {
        const MagneticAnswer& magnetic = *mainAnswer.magnetic;
        json["magnetic"] = {{"date", magnetic.dateText},
                            {"decimal_year", magnetic.decimalYear},
                            {"within_validity", magnetic.withinValidity},
                            {"declination", shownJson(magnetic.declination)},
                            {"sentence", guide::magneticDateSentence(magnetic.dateText)}};
    }
    json["dish"] = first.dish ? dishJson(*first.dish) : Json(nullptr);
    if (options.error) {
        const auto failed = std::find_if(answers.begin(), answers.end(), [](const Answer& a) { return !a.succeeded(); });
        json["error"] = failed != answers.end() ? errorJson(*failed) : Json(nullptr);
    }
    return json;
}

std::string answerJsonText(std::span<const Answer> answers, const AnswerJsonOptions& options)
{
    return answerJson(answers, options).dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace calculator
