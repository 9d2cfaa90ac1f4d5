#include "calculator/picture_directions.h"

#include <cmath>
#include <numbers>

#include "calculator/dish_answer.h"

namespace calculator {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// The focus seen square to the rim, from the rim's middle (optics/dish.h's frame: the
// paraboloid z = (x² + y²) / (4f), the rim over the circle of diameter W about
// (0, 2f tan α), its plane rising tan α along y). In the plane, up is (0, cos α, sin α).
double focusUpFromRimMiddle(const optics::Dish& dish)
{
    const double f = dish.focalLength;
    const double alpha = dish.offsetAngle * kRadiansPerDegree;
    const double centreY = 2 * f * std::tan(alpha);
    const double centreZ = (centreY * centreY + dish.width * dish.width / 4) / (4 * f);
    return -centreY * std::cos(alpha) + (f - centreZ) * std::sin(alpha);
}

OffsetDishPlaces offsetDishAlone(const Answer& answer)
{
    const optics::Dish& dish = *answer.dish;
    OffsetDishPlaces offset;
    offset.width = dish.width;
    offset.height = dish.height;
    offset.mainFeedUp = focusUpFromRimMiddle(dish);
    offset.feedWidth = answer.feedWidthCm;
    offset.faceTilt = optics::faceTilt(dish, answer.guide->main.elevation);
    offset.beamElevation = answer.guide->main.elevation;
    if (answer.main.faceTilt)
        offset.faceTiltWords = faceTiltSentence(dish, answer.main.faceTilt->text, answer.decimalSeparator);
    return offset;
}

DishPlaces offsetDishPlaces(const Answer& answer)
{
    DishPlaces places;
    if (answer.feed && answer.feed->place) {
        places.right = answer.feed->place->right;
        places.up = answer.feed->place->up;
    }
    places.offsetDish = offsetDishAlone(answer);
    return places;
}

bool hasOffsetDish(const Answer& answer) { return answer.dish && answer.dish->type == optics::DishType::offset; }

}  // namespace

PictureDirections pictureDirections(const Answer& answer, bool offset)
{
    const guide::SatelliteGuide& satellite = offset ? *answer.guide->offset : answer.guide->main;
    const double declination = answer.guide->magnetic.declination;
    PictureDirections directions;
    directions.satellite = satellite.trueBearing;
    directions.needle = std::isfinite(declination) ? declination : 0;
    directions.compassReading
        = std::isfinite(satellite.compassBearing) ? satellite.compassBearing : satellite.trueBearing;
    directions.feedTurn = satellite.skewFromBehind;
    directions.belowHorizon = guide::isBelowHorizon(satellite);
    return directions;
}

std::optional<DishPlaces> dishPlaces(const Answer& answer)
{
    if (!answer.guide || !answer.guide->feed)
        return std::nullopt;
    const guide::FeedGuide& feed = *answer.guide->feed;
    if (hasOffsetDish(answer))
        return offsetDishPlaces(answer);
    DishPlaces places;
    places.right = feed.right;
    places.up = feed.up;
    if (feed.diameter && *feed.diameter > 0) {
        places.diameter = *feed.diameter;
        places.rightOnRim = feed.right / (*feed.diameter / 2);
        places.upOnRim = feed.up / (*feed.diameter / 2);
    }
    return places;
}

std::optional<OffsetDishPlaces> mainSatelliteFaceTilt(const Answer& answer)
{
    if (!answer.guide || !hasOffsetDish(answer) || answer.dish->pastLimit || guide::isBelowHorizon(answer.guide->main))
        return std::nullopt;
    return offsetDishAlone(answer);
}

}  // namespace calculator
