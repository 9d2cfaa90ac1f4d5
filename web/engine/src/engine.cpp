#include "engine/engine.h"

#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calculator/answer_json.h"
#include "calculator/answer_words.h"
#include "calculator/dish_input.h"
#include "calculator/lnb.h"
#include "calculator/fields.h"
#include "calculator/frequency.h"
#include "calculator/mount_answer.h"
#include "calculator/place_words.h"
#include "calculator/session.h"
#include "calculator/sun_answer.h"
#include "calculator/text_rules.h"
#include "calculator/typed_input.h"
#include "data/gazetteer.h"
#include "data/nearest_place.h"
#include "data/satellite_catalogue.h"
#include "diagram/mount_view.h"
#include "diagram/sun_extras.h"
#include "diagram/svg.h"
#include "guide/calendar.h"
#include "guide/number_text.h"
#include "guide/phone_compass.h"
#include "guide/wording.h"
#include "mount/mount_text.h"
#include "sun/sun_text.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The window's own decimal separator in the C locale.
constexpr std::string_view kSeparator = ".";
// Decimals of the guide's printed numbers (the 图示 window's and the command line's).
constexpr int kGuideDecimals = 1;

// Compact; a byte that is no UTF-8 (a field holds whatever was typed) becomes U+FFFD.
std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

std::optional<guide::CalendarDate> dateOf(int year, int month, int day)
{
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const guide::CalendarDate date{year, static_cast<unsigned>(month), static_cast<unsigned>(day)};
    return guide::isRealDate(date) ? std::optional(date) : std::nullopt;
}

// The page's band ("ku", "c") as the lock lines name it.
std::string coreBand(const std::string& band)
{
    return std::string(calculator::bandName(calculator::bandNamed(band).value_or(calculator::Band::ku)));
}

std::optional<double> bandGhz(const std::string& band)
{
    const std::optional<calculator::Band> named = calculator::bandNamed(band);
    return named ? std::optional(calculator::bandGhz(*named)) : std::nullopt;
}

std::optional<calculator::Field> fieldNamed(std::string_view name)
{
    for (const auto& spec : calculator::kFieldSpecs)
        if (spec.name == name)
            return spec.field;
    return std::nullopt;
}

bool holdsText(calculator::Field field)
{
    const auto kind = calculator::fieldSpec(field).kind;
    return kind != calculator::FieldKind::Button && kind != calculator::FieldKind::RadioButton;
}

Json satelliteGuideJson(const guide::SatelliteGuide& satellite)
{
    return {{"trueBearing", number(satellite.trueBearing)},
            {"compassBearing", number(satellite.compassBearing)},
            {"elevation", number(satellite.elevation)},
            {"skewFromBehind", number(satellite.skewFromBehind)},
            {"trueBearingText", guide::bearingText(satellite.trueBearing, kGuideDecimals, kSeparator)},
            {"compassBearingText", guide::bearingText(satellite.compassBearing, kGuideDecimals, kSeparator)},
            {"elevationText", guide::fixedText(satellite.elevation, kGuideDecimals, kSeparator)},
            {"skewText", guide::fixedText(satellite.skewFromBehind, kGuideDecimals, kSeparator)}};
}

// The Sun for an answer, worded for the picture; the columns' headings from its words.
// `aimed` gives the aiming days already worked out and takes this answer's.
std::optional<calculator::SunAnswer> sunFor(const calculator::Answer& answer, const guide::CalendarDate& date,
                                            double ghz, bool outages, std::vector<calculator::KnownAiming>& aimed,
                                            std::optional<double> diameterCm = std::nullopt)
{
    calculator::SunRequest request;
    request.date = date;
    request.ghz = ghz;
    request.outages = outages;
    request.diameterCm = diameterCm;
    request.knownAiming = std::move(aimed);
    aimed.clear();
    try {
        std::optional<calculator::SunAnswer> sun = calculator::sunAnswer(answer, request);
        if (sun)
            aimed = calculator::knownAiming(answer, *sun);
        return sun;
    } catch (const std::invalid_argument&) {
        return std::nullopt;  // a year the astronomy library cannot place
    }
}

// Each satellite's column heading in the picture's words.
std::vector<std::string> sunHeadings(const calculator::Answer& answer, const calculator::SunAnswer& sun)
{
    std::vector<std::string> headings;
    for (const calculator::SatelliteSun& satellite : sun.satellites) {
        const bool offset = satellite.offset && answer.offset;
        headings.push_back(calculator::satelliteHeading(offset ? *answer.offset : answer.main, offset));
    }
    return headings;
}

}  // namespace

struct Engine::AimedDays {
    std::vector<calculator::KnownAiming> days;
};

Engine::Engine() : actions_(view_, std::string(kSeparator)), aimed_(std::make_shared<AimedDays>()) {}

std::vector<std::string> Engine::fieldNames()
{
    std::vector<std::string> names;
    for (const auto& spec : calculator::kFieldSpecs)
        names.emplace_back(spec.name);
    return names;
}

std::string Engine::text(const std::string& field) const
{
    const auto found = fieldNamed(field);
    return found && holdsText(*found) ? view_.text(*found) : std::string();
}

bool Engine::setText(const std::string& field, const std::string& text)
{
    const auto found = fieldNamed(field);
    if (!found || !holdsText(*found))
        return false;
    view_.setText(*found, text);
    return true;
}

std::string Engine::colour(const std::string& field) const
{
    const auto found = fieldNamed(field);
    return found ? std::string(calculator::colourName(view_.colour(*found))) : std::string();
}

bool Engine::enabled(const std::string& field) const
{
    const auto found = fieldNamed(field);
    return found && view_.enabled(*found);
}

std::string Engine::fieldsJson() const
{
    Json fields = Json::array();
    for (const auto& spec : calculator::kFieldSpecs)
        fields.push_back({{"name", spec.name},
                          {"text", holdsText(spec.field) ? view_.text(spec.field) : std::string()},
                          {"colour", calculator::colourName(view_.colour(spec.field))},
                          {"enabled", view_.enabled(spec.field)}});
    return dumped(fields);
}

bool Engine::chooseFocalMode(const std::string& radioButton)
{
    if (radioButton == calculator::fieldName(calculator::Field::RB_weizhi)) {
        view_.setWeizhiChecked(true);
        actions_.jiaojuweizhi();
        return true;
    }
    if (radioButton == calculator::fieldName(calculator::Field::RB_yizhi)) {
        view_.setWeizhiChecked(false);
        actions_.jiaojuyizhi();
        return true;
    }
    return false;
}

std::string Engine::focalMode() const
{
    return std::string(calculator::fieldName(view_.isWeizhiChecked() ? calculator::Field::RB_weizhi : calculator::Field::RB_yizhi));
}

bool Engine::pressEnter(const std::string& field)
{
    const auto found = fieldNamed(field);
    if (found != calculator::Field::bendijingdu && found != calculator::Field::bendiweidu)
        return false;
    return actions_.enter(calculator::kEnterKey);
}

bool Engine::selectorChanged(const std::string& selector)
{
    const auto found = fieldNamed(selector);
    if (found == calculator::Field::ComboBox1)
        actions_.newstarz();
    else if (found == calculator::Field::ComboBox2)
        actions_.newstarp();
    else
        return false;
    return true;
}

bool Engine::calculate(bool pair)
{
    const bool offsetDish = dish_ && dish_->type == optics::DishType::offset;
    if (pair && !offsetDish)
        if (const std::optional<std::string> sentence = calculator::refusedDishLength(view_, kSeparator)) {
            view_.showInformation(*sentence);
            answer_ = calculator::Answer{};
            answer_->pair = true;
            answer_->decimalSeparator = std::string(kSeparator);
            answer_->failure = calculator::Failure{calculator::FailureKind::information, *sentence, {}};
            answered_ = false;
            return false;
        }
    const bool done = calculator::calculateOnFields(view_, actions_, pair, dish_);
    answer_ = actions_.lastAnswer();
    answered_ = done && answer_->guide;
    return done;
}

bool Engine::upperCalculate() { return calculate(false); }

std::string Engine::chooseDishJson(const std::string& form)
{
    const Json json = Json::parse(form, nullptr, false);
    const auto text = [&](const char* key) {
        return json.is_object() && json.contains(key) && json[key].is_string() ? json[key].get<std::string>()
                                                                                : std::string();
    };
    const std::string type = text("type");
    if (type == "prime") {
        dish_.reset();
        actions_.setDish(dish_);
        return "null";
    }
    const std::string sizesName = text("sizes");
    const std::optional<calculator::OffsetDishSizes> sizes = calculator::offsetDishSizesNamed(sizesName);
    if (type != "offset" || !sizes) {
        const std::string sentence = calculator::unknownDishSentence(form);
        return dumped(Json{{"field", nullptr}, {"sentence", sentence},
                           {"alert", calculator::correctFirstSentence(std::span(&sentence, 1))}});
    }
    const calculator::DishOrProblem made = calculator::offsetDishFromTexts(
        *sizes,
        {text("width"), text("height"), text("depth"), text("offsetAngle"), text("focusToCentre"), text("focalLength")},
        kSeparator);
    if (const auto* problem = std::get_if<calculator::DishInputProblem>(&made))
        return dumped(Json{{"field", std::string(calculator::dishFieldKey(problem->field))},
                           {"sentence", problem->sentence},
                           {"alert", calculator::correctFirstSentence(std::span(&problem->sentence, 1))}});
    dish_ = std::get<optics::Dish>(made);
    actions_.setDish(dish_);
    return "null";
}

bool Engine::lowerCalculate() { return calculate(true); }

std::optional<calculator::Answer> Engine::answerOn(int year, int month, int day) const
{
    const std::optional<guide::CalendarDate> date = dateOf(year, month, day);
    if (!date || !answered_ || !answer_ || !answer_->magnetic)
        return std::nullopt;
    return calculator::withDate(*answer_, *date);
}

std::string Engine::takeMessages()
{
    Json messages = Json::array();
    for (const auto& message : view_.messages())
        messages.push_back(
            {{"kind", message.kind == calculator::TextOnlyView::Message::Kind::Error ? "error" : "information"},
             {"text", message.text}});
    view_.clearMessages();
    return dumped(messages);
}

std::vector<std::string> Engine::satelliteRows()
{
    return {data::kSatelliteCatalogue.begin(), data::kSatelliteCatalogue.end()};
}

int Engine::completeSatellite(const std::string& typed)
{
    const auto row = data::completeSatellite(typed);
    return row ? static_cast<int>(*row) : -1;
}

std::string Engine::answerJson() const
{
    if (!answer_)
        return "null";
    calculator::AnswerJsonOptions options;
    options.warningCodes = true;
    options.error = true;
    options.trueBearingAndSkew = true;
    return dumped(calculator::answerJson(std::span(&*answer_, 1), options));
}

std::string Engine::sunJson(int year, int month, int day, const std::string& band, double diameterCm) const
{
    const std::optional<double> ghz = bandGhz(band);
    const std::optional<guide::CalendarDate> date = dateOf(year, month, day);
    // On the equator the window's 计算 fails, yet the Sun has an answer (its 日凌 days).
    if (!ghz || !date || !answer_ || !(answered_ || calculator::failedOnEquator(*answer_)))
        return "null";
    const std::optional<calculator::SunAnswer> sun = sunFor(
        *answer_, *date, *ghz, true, aimed_->days, diameterCm > 0 ? std::optional<double>(diameterCm) : std::nullopt);
    if (!sun)
        return "null";
    return dumped(calculator::sunAnswerJson(*sun, sunHeadings(*answer_, *sun)));
}

std::string Engine::guideJson(int year, int month, int day) const
{
    const std::optional<calculator::Answer> answer = answerOn(year, month, day);
    if (!answer)
        return "null";
    const guide::Guide& guide = *answer->guide;
    Json feed = nullptr;
    if (guide.feed)
        feed = {{"right", number(guide.feed->right)},
                {"up", number(guide.feed->up)},
                {"rightText", guide::fixedText(guide.feed->right, kGuideDecimals, kSeparator)},
                {"upText", guide::fixedText(guide.feed->up, kGuideDecimals, kSeparator)},
                {"focalLength", number(guide.feed->focalLength)},
                {"diameter", guide.feed->diameter ? number(*guide.feed->diameter) : Json(nullptr)}};
    static const calculator::SatelliteAnswer kNoSatellite;
    static const calculator::FeedAnswer kNoFeed;
    const calculator::SatelliteAnswer& offset = answer->offset ? *answer->offset : kNoSatellite;
    const calculator::FeedAnswer& shown = answer->feed ? *answer->feed : kNoFeed;
    const Json window = {{"mainLongitude", answer->main.longitude.text},
                         {"azimuth", answer->main.azimuth.text},
                         {"elevation", answer->main.elevation.text},
                         {"polarisation", answer->main.polarisation.text},
                         {"offsetLongitude", offset.longitude.text},
                         {"azimuth2", offset.azimuth.text},
                         {"elevation2", offset.elevation.text},
                         {"polarisation2", offset.polarisation.text},
                         {"separation", shown.separation.text},
                         {"feedDistance", shown.feedDistance.text},
                         {"horizontalShift", shown.horizontalShift.text},
                         {"verticalShift", shown.verticalShift.text},
                         {"focalLength", shown.focalLength.text},
                         {"diameter", shown.diameter}};
    Json warnings = Json::array();
    if (!guide.magnetic.withinValidity)
        warnings.push_back("outsideValidity");
    if (!std::isfinite(guide.magnetic.declination))
        warnings.push_back("noDeclination");
    return dumped({{"pair", answer->pair},
                         {"date", answer->magnetic->dateText},
                         {"decimalYear", number(guide.magnetic.decimalYear)},
                         {"withinValidity", guide.magnetic.withinValidity},
                         {"declination", number(guide.magnetic.declination)},
                         {"declinationText", guide::fixedText(guide.magnetic.declination, kGuideDecimals, kSeparator)},
                         {"main", satelliteGuideJson(guide.main)},
                         {"offset", guide.offset ? satelliteGuideJson(*guide.offset) : Json(nullptr)},
                         {"feed", std::move(feed)},
                         {"window", window},
                         {"warnings", std::move(warnings)}});
}

std::string Engine::diagramSvg(int year, int month, int day, double widthPx, const std::string& band) const
{
    const std::optional<double> ghz = bandGhz(band);
    std::optional<calculator::Answer> answer = ghz ? answerOn(year, month, day) : std::nullopt;
    if (!answer)
        return "";
    // The picture's gain caution for the band it is drawn for.
    if (answer->frequencyGhz != *ghz)
        answer = calculator::withFrequency(*answer, *ghz);
    diagram::Options options;
    options.lockBand = coreBand(band);
    options.lockOscillator
        = calculator::lnbChoice(*answer, options.lockBand, calculator::findOscillator(band == band_ ? lnb_ : "", options.lockBand))
              .oscillator;
    options.modelPlaceOnly = true;  // the card's one place; the window's shifts stay in 结果
    options.lowerButton = "“计算双星”";  // the page's lower 计算
    if (std::isfinite(widthPx) && widthPx > 0)
        options.widthPx = widthPx;
    // The shadow alone: the 日凌 search waits until the 太阳 section is asked for.
    diagram::Extras extras;
    if (const auto sun = sunFor(*answer, answer->magnetic->date, *ghz, false, aimed_->days))
        extras = diagram::sunExtras(*sun);
    return diagram::svg(*answer, options, extras);
}

std::string Engine::bandChoiceJson() const
{
    if (!answer_ || !answered_)
        return "null";
    const calculator::BandChoice choice = calculator::defaultBand(*answer_);
    return dumped({{"band", choice.band}, {"sentence", choice.sentence}});
}

bool Engine::chooseBand(const std::string& band)
{
    const std::optional<double> ghz = bandGhz(band);
    if (!ghz)
        return false;
    if (band != band_)
        lnb_.clear();
    band_ = band;
    actions_.setFrequencyGhz(*ghz);
    if (answer_ && answer_->frequencyGhz != *ghz)
        answer_ = calculator::withFrequency(*answer_, *ghz);
    return true;
}

bool Engine::chooseLnb(const std::string& lo)
{
    if (!lo.empty() && calculator::findOscillator(lo, coreBand(band_)) == nullptr)
        return false;
    lnb_ = lo;
    return true;
}

std::string Engine::lnbJson() const
{
    if (!answer_ || !answered_)
        return "null";
    const std::string band = coreBand(band_);
    const calculator::LnbChoice choice = calculator::lnbChoice(*answer_, band, calculator::findOscillator(lnb_, band));
    Json choices = Json::array();
    for (const calculator::LnbOscillator* oscillator : calculator::oscillatorsFor(band))
        choices.push_back({{"id", std::string(oscillator->id)}, {"label", std::string(oscillator->label)}});
    const auto shown = [&](const calculator::SatelliteAnswer* satellite) {
        return satellite == nullptr || satellite->current.empty()
            || calculator::lockLineFits(satellite->current.front(), band, *choice.oscillator);
    };
    return dumped({{"band", band_},
                   {"choices", std::move(choices)},
                   {"lo", std::string(choice.oscillator->id)},
                   {"assumed", choice.assumed},
                   {"sentence", choice.sentence},
                   {"lock_shown",
                    {{"main", shown(&answer_->main)}, {"offset", shown(answer_->offset ? &*answer_->offset : nullptr)}}}});
}

std::string Engine::mountJson(double widthPx) const
{
    if (!answer_ || !(answered_ || calculator::failedOnEquator(*answer_)))
        return "null";
    std::optional<calculator::MountRequest> request = calculator::mountRequestFor(*answer_);
    if (!request)
        return "null";
    request->current = true;
    const std::optional<calculator::MountAnswer> mount = calculator::mountAnswer(*request);
    if (!mount)
        return dumped({{"mount", nullptr}, {"no_arc", mount::noArcSentence()}, {"svg", ""}});
    diagram::Options options;
    if (std::isfinite(widthPx) && widthPx > 0)
        options.widthPx = widthPx;
    return dumped({{"mount", calculator::mountJson(*mount, true)},
                   {"no_arc", nullptr},
                   {"svg", diagram::mountSideViewSvg(*mount, options)}});
}

std::string Engine::sunSectionJson(int year, int month, int day, const std::string& band) const
{
    const std::optional<double> ghz = bandGhz(band);
    const std::optional<calculator::Answer> answer = ghz ? answerOn(year, month, day) : std::nullopt;
    if (!answer)
        return "null";
    const std::optional<calculator::SunAnswer> sun = sunFor(*answer, answer->magnetic->date, *ghz, true, aimed_->days);
    if (!sun)
        return "null";
    return dumped(calculator::sunAnswerJson(*sun, sunHeadings(*answer, *sun)));
}

std::string Engine::positionJson(double longitude, double latitude)
{
    const std::string longitudeText = guide::fixedText(longitude, 2, kSeparator);
    const std::string latitudeText = guide::fixedText(latitude, 2, kSeparator);
    const auto nearest = data::nearestPlace(data::Gazetteer::builtIn(), longitude, latitude);
    return dumped({{"longitude", longitudeText},
                         {"latitude", latitudeText},
                         {"place", nearest ? Json(std::string(nearest->row.name)) : Json(nullptr)},
                         {"distanceKm", nearest ? number(nearest->distanceKm) : Json(nullptr)},
                         {"text", calculator::positionSentence(longitude, latitude, kSeparator)}});
}

double Engine::headingFromAlpha(double alpha) { return guide::headingFromAlpha(alpha).value_or(NAN); }

std::string Engine::today() { return guide::dateText(guide::todayInBeijing()); }

std::string Engine::compassTurnJson(double heading, double mainBearing, double offsetBearing)
{
    const auto turnWords = [&](double bearing) {
        const auto turn = guide::remainingTurn(heading, bearing);
        return turn ? Json(guide::remainingTurnWords(*turn)) : Json(nullptr);
    };
    return dumped({{"heading", std::isfinite(heading) ? Json(guide::headingText(heading, kSeparator)) : Json(nullptr)},
                         {"main", turnWords(mainBearing)},
                         {"offset", turnWords(offsetBearing)}});
}

}  // namespace engine
