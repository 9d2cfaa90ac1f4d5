#include "calculator/picture_directions.h"

#include <cmath>

namespace calculator {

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

}  // namespace calculator
