#include "calculator/answer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "answer_making.h"
#include "calculator/dish_answer.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_rules.h"
#include "guide/number_text.h"
#include "guide/wording.h"

namespace calculator {

namespace {

// The order of guide::cautionList, with the gain caution after the other feed cautions.
constexpr std::string_view kGainLossCode = "offset_gain_loss";
constexpr std::string_view kCautionOrder[] = {
    "main_below_horizon", "offset_below_horizon", "dish_past_limits",      "vertical_sign_disagrees",
    "feeds_too_close",    "beyond_rim",           "offset_unreceivable",   kGainLossCode,
    "date_outside_validity",
};

std::size_t cautionRank(const std::string& code)
{
    const auto at = std::find(std::begin(kCautionOrder), std::end(kCautionOrder), code);
    return static_cast<std::size_t>(at - std::begin(kCautionOrder));
}

// Degrees with one decimal, as the 图示 window shows them, and "°".
Shown degreesShown(double degrees, bool bearing, std::string_view separator)
{
    return shownText((bearing ? guide::bearingText(degrees, 1, separator) : guide::fixedText(degrees, 1, separator))
                         + "°",
                     separator);
}

SatelliteBearings bearings(const guide::SatelliteGuide& satellite, std::string_view separator)
{
    return {degreesShown(satellite.trueBearing, true, separator),
            degreesShown(satellite.compassBearing, true, separator),
            degreesShown(satellite.skewFromBehind, false, separator)};
}

double roundedToHundredths(double value)
{
    const double rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0.0 : rounded;  // no -0
}

}  // namespace

Shown shownText(std::string text, std::string_view decimalSeparator)
{
    std::string_view number = text;
    for (const std::string_view unit : {"度", "cm", "°"})
        if (number.ends_with(unit))
            number.remove_suffix(unit.size());
    std::optional<double> value;
    try {
        value = static_cast<double>(parseNumber(number, decimalSeparator));
    } catch (const ConversionError&) {
    }
    return {std::move(text), value};
}

void completeShownValues(Answer& answer)
{
    const auto complete = [&](Shown& shown) {
        if (!shown.value && !shown.text.empty())
            shown.value = shownText(shown.text, answer.decimalSeparator).value;
    };
    for (SatelliteAnswer* satellite : {&answer.main, answer.offset ? &*answer.offset : nullptr})
        if (satellite != nullptr)
            for (Shown* shown : {&satellite->azimuth, &satellite->elevation, &satellite->polarisation})
                complete(*shown);
    if (answer.feed)
        for (Shown* shown : {&answer.feed->separation, &answer.feed->feedDistance, &answer.feed->horizontalShift,
                             &answer.feed->verticalShift, &answer.feed->focalLength})
            complete(*shown);
}

StationAnswer stationAnswer(const std::string& address, std::string longitude, std::string latitude)
{
    StationAnswer station;
    if (address.starts_with(kPlaceFoundPrefix))
        station.place = address.substr(kPlaceFoundPrefix.size());
    station.longitude.text = std::move(longitude);
    station.latitude.text = std::move(latitude);
    return station;
}

void addGuideParts(Answer& answer, const guide::CalendarDate& date)
{
    const guide::Guide& guide = *answer.guide;
    const std::string& separator = answer.decimalSeparator;
    answer.magnetic = MagneticAnswer{date, guide::dateText(date), guide.magnetic.decimalYear,
                                     guide.magnetic.withinValidity,
                                     degreesShown(guide.magnetic.declination, false, separator)};
    answer.main.bearings = bearings(guide.main, separator);
    if (answer.offset && guide.offset)
        answer.offset->bearings = bearings(*guide.offset, separator);
    const bool offsetDish = answer.dish && answer.dish->type == optics::DishType::offset;
    // Past a real dish's sizes the model's numbers describe no dish: one sentence instead.
    const bool modelled = answer.dish && !answer.dish->pastLimit;
    if (offsetDish && modelled)
        answer.main.faceTilt = degreesShown(optics::faceTilt(*answer.dish, guide.main.elevation), false, separator);

    // The guide's cautions on the model's place: the window's vertical shift against
    // it (not for an offset dish, which the window's fields do not describe); the
    // distances are the model's, worded here.
    guide::Guide placed = guide;
    std::optional<optics::FeedPlace> model;
    if (placed.feed) {
        placed.feed->diameter.reset();
        if (modelled && guide.offset)
            model = optics::feedPlace(*answer.dish, {guide.main.trueBearing, guide.main.elevation},
                                      {guide.offset->trueBearing, guide.offset->elevation});
        if (model) {
            placed.feed->right = model->right;
            placed.feed->up = model->up;
        }
    }
    const auto code = [](guide::CautionKind kind) { return std::string(guide::cautionCode(kind)); };
    std::vector<Warning> warnings;
    if (answer.dish && !modelled)
        warnings.push_back({code(guide::CautionKind::dishPastLimits),
                            pastLimitSentence(*answer.dish, answer.dishNames, separator)});
    if (answer.feed && placed.feed && model) {
        const guide::FeedPlaceWords words = guide::feedPlaceWords(*placed.feed, separator);
        const double loss = optics::gainLossDb(*answer.dish, *model, answer.frequencyGhz);
        // The loss grows fast with the diameter: not told of one only assumed.
        if (!answer.dish->diameterAssumed && !(loss <= optics::kUnreceivableLossDb)) {
            warnings.push_back({code(guide::CautionKind::offsetUnreceivable), unreceivableSentence()});
            model.reset();
        } else {
            answer.feed->place = FeedPlace{words.across,
                                           words.upDown,
                                           roundedToHundredths(model->right),
                                           roundedToHundredths(model->up),
                                           model->distance,
                                           model->offAxisAngle,
                                           loss};
        }
    }
    for (guide::Caution& caution : guide::cautionList(placed, separator, 0)) {
        if (caution.kind == guide::CautionKind::verticalSignDisagrees && (offsetDish || !model))
            continue;
        warnings.push_back({code(caution.kind), std::move(caution.sentence)});
    }
    if (model) {
        if (model->distance < answer.feedWidthCm)
            warnings.push_back({code(guide::CautionKind::feedsTooClose),
                                feedsTooCloseSentence(model->distance, answer.feedWidthCm, separator)});
        if (const std::optional<double> reach = rimReach(*answer.dish); reach && model->distance > *reach)
            warnings.push_back({code(guide::CautionKind::beyondRim),
                                beyondRimSentence(model->distance, *answer.dish, separator)});
        if (answer.feed && answer.feed->place && !answer.dish->diameterAssumed
            && answer.feed->place->gainLossDb > optics::kGainLossCautionDb)
            warnings.push_back({std::string(kGainLossCode),
                                gainLossSentence(answer.feed->place->gainLossDb, answer.frequencyGhz, separator)});
    }
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const Warning& a, const Warning& b) { return cautionRank(a.code) < cautionRank(b.code); });
    // The main block says what concerns the main satellite and the date; the offset
    // block the rest of its pair's.
    for (Warning& warning : warnings) {
        const bool mainBlock = warning.code == "main_below_horizon" || warning.code == "dish_past_limits"
                            || warning.code == "date_outside_validity";
        SatelliteAnswer* block = mainBlock || !answer.offset ? &answer.main : &*answer.offset;
        block->warnings.push_back(std::move(warning));
    }
}

namespace {

void remakeGuideParts(Answer& made, const guide::CalendarDate& date)
{
    // What addGuideParts adds only for some dishes must not linger from the other.
    made.main.faceTilt.reset();
    made.main.warnings.clear();
    if (made.offset)
        made.offset->warnings.clear();
    if (made.feed)
        made.feed->place.reset();
    addGuideParts(made, date);
}

}  // namespace

Answer withDish(const Answer& answer, std::optional<optics::Dish> dish)
{
    if (!dish)
        return answer;
    Answer made = answer;
    made.dish = std::move(dish);
    made.feedWidthCm = optics::defaultFeedWidthCm(*made.dish);
    if (!made.guide || !made.magnetic)
        return made;
    remakeGuideParts(made, made.magnetic->date);
    return made;
}

Answer withDate(const Answer& answer, const guide::CalendarDate& date)
{
    if (!answer.guide || !answer.magnetic || !answer.station.latitude.value || !answer.station.longitude.value)
        return answer;
    Answer made = answer;
    made.guide = guide::guideAtDecimalYear(*made.guide, *made.station.latitude.value, *made.station.longitude.value,
                                           guide::decimalYear(date));
    remakeGuideParts(made, date);
    return made;
}

const Answer& mainBlockOf(std::span<const Answer> answers)
{
    const auto guided = std::find_if(answers.begin(), answers.end(), [](const Answer& a) { return a.guide.has_value(); });
    return guided != answers.end() ? *guided : answers.front();
}

std::vector<Warning> allWarnings(const Answer& answer)
{
    std::vector<Warning> warnings = answer.main.warnings;
    if (answer.offset)
        warnings.insert(warnings.end(), answer.offset->warnings.begin(), answer.offset->warnings.end());
    std::stable_sort(warnings.begin(), warnings.end(), [](const Warning& a, const Warning& b) {
        return cautionRank(a.code) < cautionRank(b.code);
    });
    return warnings;
}

}  // namespace calculator
