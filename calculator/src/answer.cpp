#include "calculator/answer.h"

#include <algorithm>
#include <cmath>

#include "answer_making.h"
#include "calculator/cautions.h"
#include "calculator/dish_answer.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_rules.h"
#include "guide/number_text.h"
#include "guide/wording.h"

namespace calculator {

namespace {

std::size_t cautionRank(const std::string& code)
{
    std::size_t rank = 0;
    while (rank < kCautionTable.size() && kCautionTable[rank].code != code)
        ++rank;
    return rank;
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

    // The second feed's place is the optics model's, for a dish it describes.
    CautionFacts facts{answer, guide, std::nullopt, false};
    if (guide.feed && modelled && guide.offset)
        facts.model = optics::feedPlace(*answer.dish, {guide.main.trueBearing, guide.main.elevation},
                                        {guide.offset->trueBearing, guide.offset->elevation});
    if (answer.feed && guide.feed && facts.model) {
        const double loss = optics::gainLossDb(*answer.dish, *facts.model, answer.frequencyGhz);
        // The loss grows fast with the diameter: not told of one only assumed.
        facts.unreceivable = !answer.dish->diameterAssumed && !(loss <= optics::kUnreceivableLossDb);
        if (!facts.unreceivable) {
            guide::FeedGuide placed = *guide.feed;
            placed.right = facts.model->right;
            placed.up = facts.model->up;
            const guide::FeedPlaceWords words = guide::feedPlaceWords(placed, separator);
            answer.feed->place = FeedPlace{words.across,
                                           words.upDown,
                                           guide::rounded(facts.model->right, 2),
                                           guide::rounded(facts.model->up, 2),
                                           facts.model->distance,
                                           facts.model->offAxisAngle,
                                           loss};
        }
    }
    for (PlacedCaution& caution : cautionList(facts)) {
        SatelliteAnswer* block = caution.block == CautionBlock::main || !answer.offset ? &answer.main : &*answer.offset;
        block->warnings.push_back(std::move(caution.warning));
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

Answer withFrequency(const Answer& answer, double frequencyGhz)
{
    Answer made = answer;
    made.frequencyGhz = frequencyGhz;
    if (made.guide && made.magnetic)
        remakeGuideParts(made, made.magnetic->date);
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
