#include "calculator/answer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "answer_making.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_rules.h"
#include "guide/number_text.h"
#include "guide/wording.h"

namespace calculator {

namespace {

// The order of guide::cautionList.
constexpr guide::CautionKind kCautionOrder[] = {
    guide::CautionKind::mainBelowHorizon, guide::CautionKind::offsetBelowHorizon,
    guide::CautionKind::verticalSignDisagrees, guide::CautionKind::feedsTooClose,
    guide::CautionKind::beyondRim, guide::CautionKind::dateOutsideValidity,
};

std::size_t cautionRank(const std::string& code)
{
    const auto at = std::find_if(std::begin(kCautionOrder), std::end(kCautionOrder),
                                 [&](guide::CautionKind kind) { return guide::cautionCode(kind) == code; });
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
    if (answer.feed && guide.feed) {
        const guide::FeedPlaceWords words = guide::feedPlaceWords(*guide.feed, separator);
        answer.feed->place = FeedPlace{words.across, words.upDown, roundedToHundredths(guide.feed->right),
                                       roundedToHundredths(guide.feed->up)};
    }
    // The main block says what concerns the main satellite and the date; the offset
    // block the rest of its pair's.
    for (guide::Caution& caution : guide::cautionList(guide, separator, answer.feedWidthCm)) {
        const bool mainBlock = caution.kind == guide::CautionKind::mainBelowHorizon
                            || caution.kind == guide::CautionKind::dateOutsideValidity;
        SatelliteAnswer* block = mainBlock || !answer.offset ? &answer.main : &*answer.offset;
        block->warnings.push_back({std::string(guide::cautionCode(caution.kind)), std::move(caution.sentence)});
    }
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
