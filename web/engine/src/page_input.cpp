#include "engine/page_input.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "calculator/page_words.h"
#include "calculator/place_words.h"
#include "calculator/text_rules.h"
#include "calculator/typed_input.h"
#include "data/gazetteer.h"
#include "data/place_choices.h"
#include "data/satellite_catalogue.h"
#include "guide/number_text.h"
#include "guide/phone_inclinometer.h"
#include "guide/wording.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::string_view kSeparator = ".";

using Json = nlohmann::ordered_json;

std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string_view kindName(calculator::InputProblem::Kind kind)
{
    switch (kind) {
    case calculator::InputProblem::Kind::empty:
        return "empty";
    case calculator::InputProblem::Kind::notANumber:
        return "notANumber";
    case calculator::InputProblem::Kind::outOfLimits:
        return "outOfLimits";
    }
    return "";
}

}  // namespace

std::string typedNumberText(const std::string& typed) { return calculator::asciiNumberText(typed); }

std::string inputProblemsJson(const std::string& button, const std::string& focalMode,
                              const std::string& mainSelector, const std::string& offsetSelector,
                              const std::string& stationLongitude, const std::string& stationLatitude,
                              const std::string& diameter, const std::string& depth, const std::string& focalLength)
{
    using calculator::TypedInput;
    struct Check {
        const char* field;
        TypedInput input;
        std::string text;
    };
    std::vector<Check> checks{{"bendijingdu", TypedInput::stationLongitude, stationLongitude},
                              {"bendiweidu", TypedInput::stationLatitude, stationLatitude},
                              {"ComboBox1", TypedInput::mainLongitude, calculator::selectorLongitudeText(mainSelector)}};
    if (button == "sxjs") {
        checks.push_back({"ComboBox2", TypedInput::offsetLongitude, calculator::selectorLongitudeText(offsetSelector)});
        if (focalMode == "offset") {
            // An offset dish's form is read by Engine::chooseDishJson.
        } else if (focalMode == "RB_yizhi") {
            checks.push_back({"tianxianjiaoju", TypedInput::focalLength, focalLength});
        } else {
            checks.push_back({"tianxiankoujing", TypedInput::diameter, diameter});
            checks.push_back({"tianxianshendu", TypedInput::depth, depth});
        }
    }
    Json problems = Json::array();
    std::vector<std::string> sentences;
    for (const Check& check : checks)
        if (const auto problem = calculator::inputProblem(check.input, check.text, kSeparator)) {
            problems.push_back({{"field", check.field}, {"kind", kindName(problem->kind)}, {"sentence", problem->sentence}});
            sentences.push_back(problem->sentence);
        }
    return dumped({{"problems", std::move(problems)},
                   {"alert", sentences.empty() ? Json(nullptr) : Json(calculator::correctFirstSentence(sentences))}});
}

std::string sunDiameterJson(const std::string& typed)
{
    const std::string text = calculator::asciiNumberText(typed);
    nlohmann::ordered_json out = {{"cm", nullptr}, {"sentence", nullptr}};
    if (text.empty())
        return out.dump();
    if (const auto problem = calculator::inputProblem(calculator::TypedInput::diameter, text, kSeparator))
        out["sentence"] = problem->sentence;
    else
        out["cm"] = static_cast<double>(calculator::parseNumber(text, kSeparator));
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string placeChoicesJson(const std::string& typed)
{
    const data::PlaceChoices choices = data::placeChoices(typed);
    Json places = Json::array();
    for (const data::PlaceEntry& entry : choices.places) {
        const auto windowRow = data::Gazetteer::builtIn().lookupPlace(entry.place.name);
        places.push_back({{"name", entry.place.name},
                          {"province", entry.province},
                          {"fullName", entry.fullName},
                          {"longitude", entry.place.longitude},
                          {"latitude", entry.place.latitude},
                          {"windowFinds", windowRow && windowRow->longitude == entry.place.longitude
                                              && windowRow->latitude == entry.place.latitude},
                          {"note", calculator::placeFoundSentence(entry.province, entry.fullName,
                                                                  entry.place.longitude, entry.place.latitude)}});
    }
    const std::size_t count = places.size();
    Json sentence = nullptr;
    if (choices.kind == data::PlaceChoices::Kind::places && count > 1)
        sentence = calculator::placeChoicesSentence(typed, count);
    else if (choices.kind == data::PlaceChoices::Kind::cityDistrict)
        sentence = calculator::cityDistrictSentence(typed, count > 0);
    else if (choices.kind == data::PlaceChoices::Kind::none)
        sentence = calculator::placeNotFoundSentence(typed);
    return dumped({{"kind", choices.kind == data::PlaceChoices::Kind::places         ? "places"
                                : choices.kind == data::PlaceChoices::Kind::cityDistrict ? "cityDistrict"
                                                                                         : "none"},
                   {"lookedUp", choices.lookedUp},
                   {"places", std::move(places)},
                   {"sentence", std::move(sentence)}});
}

std::string satelliteChoicesJson(const std::string& typed)
{
    std::string out = "[";
    for (const std::size_t row : data::satelliteChoices(typed)) {
        if (out.size() > 1)
            out += ',';
        out += std::to_string(row);
    }
    return out + "]";
}

std::string pageWordsJson()
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const calculator::PageWord& word : calculator::kPageWords)
        out[std::string(word.key)] = std::string(word.text);
    return out.dump();
}

std::string satelliteCandidatesJson(const std::string& typed)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const data::SatelliteCandidate& candidate : data::satelliteCandidates(typed)) {
        if (candidate.current) {
            const std::string longitude = data::currentLongitudeText(*candidate.current);
            std::string windowNames;
            for (const std::size_t row : candidate.windowRows)
                windowNames += (windowNames.empty() ? "" : "、") + std::string(data::kSatelliteCatalogue[row]);
            out.push_back({{"text", std::string(candidate.current->name) + " " + longitude + "° "
                                        + std::string(candidate.current->use)},
                           {"selector", data::currentSelectorText(*candidate.current)},
                           {"current", true},
                           {"retired", false},
                           {"second_line", windowNames.empty() ? nlohmann::ordered_json(nullptr)
                                                               : nlohmann::ordered_json("旧表名称：" + windowNames)}});
        } else {
            const std::string row(data::kSatelliteCatalogue[candidate.windowRow]);
            out.push_back({{"text", row},
                           {"selector", row},
                           {"current", false},
                           {"retired", candidate.retired},
                           {"second_line", nullptr}});
        }
    }
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string faceTiltJson(double beta, double gamma, double wantedTilt)
{
    const std::optional<double> tilt = guide::faceTiltFromOrientation(beta, gamma);
    const bool level = std::isfinite(gamma) && std::fabs(gamma) <= guide::kInclinometerRollLimitDegrees;
    nlohmann::ordered_json out = {
        {"tilt", tilt ? nlohmann::ordered_json(*tilt) : nlohmann::ordered_json(nullptr)},
        {"tiltText", tilt ? guide::fixedText(*tilt, 1, kSeparator) + "°" : std::string()},
        {"level", level},
        {"words", tilt && std::isfinite(wantedTilt) ? guide::faceTiltWords(*tilt, wantedTilt) : std::string()}};
    return out.dump();
}

std::string axisElevationJson(double beta, double wantedAxis)
{
    const std::optional<double> axis = guide::axisElevationFromOrientation(beta);
    const bool wanted = std::isfinite(wantedAxis);
    nlohmann::ordered_json out = {
        {"elevation", axis ? nlohmann::ordered_json(*axis) : nlohmann::ordered_json(nullptr)},
        {"elevationText", axis ? guide::fixedText(*axis, 1, kSeparator) + "°" : std::string()},
        {"wantedText", wanted ? guide::fixedText(wantedAxis, 1, kSeparator) + "°" : std::string()},
        {"words", axis && wanted ? guide::faceTiltWords(*axis, wantedAxis) : std::string()}};
    return out.dump();
}

}  // namespace engine
