#include "calculator/answer_words.h"

#include <algorithm>

#include "calculator/dish_answer.h"
#include "data/satellite_catalogue.h"
#include "data/gazetteer.h"
#include "data/nearest_place.h"
#include "geometry/angles.h"
#include "geometry/look_angles.h"
#include "guide/number_text.h"
#include "guide/wording.h"

namespace calculator {

namespace {

std::string role(bool offset) { return offset ? "偏星" : "主星"; }

}  // namespace

std::string lnbSentence(const Answer& answer, bool offset, std::string_view band)
{
    if (!answer.guide || (offset && (!answer.guide->offset || !answer.offset)))
        return {};
    const guide::SatelliteGuide& satellite = offset ? *answer.guide->offset : answer.guide->main;
    const SatelliteAnswer& shown = offset ? *answer.offset : answer.main;
    if (guide::isBelowHorizon(satellite))
        return guide::belowHorizonLnbSentence();
    if (!shown.current.empty())
        if (std::string circular = circularLnbLine(shown.current.front(), band); !circular.empty())
            return circular;
    return guide::lnbTurnSentence(satellite.skewFromBehind, answer.decimalSeparator);
}

std::string satelliteHeading(const SatelliteAnswer& satellite, bool offset)
{
    return role(offset) + "（东经 " + satellite.longitude.text + "°）";
}

std::string satelliteName(const SatelliteAnswer& satellite)
{
    std::string_view selector = satellite.selector;
    selector.remove_prefix(std::min(selector.find_first_not_of(" \t"), selector.size()));
    selector.remove_suffix(selector.size() - std::min(selector.find_last_not_of(" \t") + 1, selector.size()));
    const auto row = std::find(data::kSatelliteCatalogue.begin(), data::kSatelliteCatalogue.end(), selector);
    if (row != data::kSatelliteCatalogue.end())
        return std::string(row->substr(0, row->find(' ')));
    if (!satellite.current.empty())
        return satellite.current.front().name;
    if (satellite.longitude.text.empty())
        return {};
    return "东经 " + satellite.longitude.text + "°";
}

std::string satelliteTitle(const SatelliteAnswer& satellite, bool offset)
{
    const std::string name = satelliteName(satellite);
    return name.empty() ? role(offset) : role(offset) + " " + name;
}

std::string faceTiltLine(const Answer& answer)
{
    if (!answer.main.faceTilt || !answer.dish)
        return {};
    return answer.main.faceTilt->text + faceTiltNote(*answer.dish, answer.decimalSeparator);
}

Shown wantedTilt(const Answer& answer)
{
    if (answer.main.faceTilt)
        return *answer.main.faceTilt;
    std::string text = answer.main.elevation.text;
    if (text.ends_with("度"))
        text.replace(text.size() - std::string_view("度").size(), std::string_view::npos, "°");
    return {std::move(text), answer.main.elevation.value};
}

std::string feedPlaceLine(const FeedPlace& place) { return guide::feedPlaceSentence({place.across, place.upDown}); }

bool failedOnEquator(const Answer& answer)
{
    return answer.failure && answer.failure->kind == FailureKind::error && answer.station.longitude.value
        && answer.station.latitude.value && *answer.station.latitude.value == 0 && answer.main.longitude.value;
}

std::string failureNote(const Answer& answer, DishNames names)
{
    if (!answer.failure || answer.failure->kind != FailureKind::error)
        return {};
    if (failedOnEquator(answer))
        return guide::equatorCaution();
    const StationAnswer& station = answer.station;
    if (!station.longitude.value || !station.latitude.value)
        return {};
    const bool commandLine = names == DishNames::commandLine;
    const auto below = [&](const SatelliteAnswer& satellite) {
        return satellite.longitude.value
            && geometry::lookElevation(geometry::toRadians(*satellite.longitude.value),
                                       geometry::toRadians(*station.longitude.value),
                                       geometry::toRadians(*station.latitude.value))
                   < 0;
    };
    if (below(answer.main))
        return guide::belowHorizonFailure(false, commandLine ? "主星经度（--main）" : "主星经度");
    if (answer.offset && below(*answer.offset))
        return guide::belowHorizonFailure(true, commandLine ? "偏星经度（--offset）" : "偏星经度");
    return {};
}

std::string failureSentence(const Answer& answer)
{
    if (!answer.failure || answer.failure->kind != FailureKind::error)
        return {};
    std::string note = failureNote(answer, DishNames::fields);
    return note.empty() ? guide::failedFormulaSentence() : note;
}

std::string positionSentence(double longitude, double latitude, std::string_view decimalSeparator)
{
    std::string sentence = "已按定位填入本地经度 " + guide::fixedText(longitude, 2, decimalSeparator) + "、本地纬度 "
        + guide::fixedText(latitude, 2, decimalSeparator) + "。";
    if (const auto nearest = data::nearestPlace(data::Gazetteer::builtIn(), longitude, latitude)) {
        const std::string distance = nearest->distanceKm < 0.5
            ? std::string("不到 1 公里")
            : "约 " + guide::fixedText(nearest->distanceKm, 0, decimalSeparator) + " 公里";
        sentence += "最近的县市：" + std::string(nearest->row.name) + "（" + distance + "）。";
    }
    return sentence;
}

std::string unknownDishSentence(std::string_view form) { return "不认识的天线：" + std::string(form); }

}  // namespace calculator
