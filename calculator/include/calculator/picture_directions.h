#pragma once
// The directions and places the 图示 draws for one answer, decided here once so that the
// picture's layout only places them and its SVG writer only draws them (diagram/).
// Degrees from true north, clockwise seen from above; the feed's turn clockwise seen from
// behind the dish; the second feed's place in the dish's length unit, right and up seen
// from behind. Each is pinned against the independent vector model by the picture's tests.

#include <optional>
#include <string>

#include "calculator/answer.h"

namespace calculator {

struct PictureDirections {
    double satellite = 0;  // the satellite's true bearing
    // Magnetic north, where the compass needle points: the declination; true north where
    // the model has none (a station beyond a pole), so that the rose still reads.
    double needle = 0;
    // What the compass reads, the arc from the needle clockwise to the satellite: the
    // compass bearing, or the true bearing without a declination. In [0, 360).
    double compassReading = 0;
    double feedTurn = 0;  // the feed's turn seen from behind: the guide's skew
    bool belowHorizon = false;
};

// An offset dish as the installer sees its back, square to the rim: an oval `width` wide
// and `height` tall, with the feed arm from its lowest point to the main feed (the focus
// seen square to the rim, inside the oval), lengths in the dish's unit from the rim's
// middle, up away from the feed arm. And seen from its side: the rim plane's normal at
// the face's tilt and the beam at the main satellite's elevation, degrees above the
// horizon.
struct OffsetDishPlaces {
    double width = 0, height = 0;
    double mainFeedUp = 0;  // negative: below the rim's middle
    double feedWidth = 0;   // each feed's outer width, drawn to the same scale
    double faceTilt = 0;
    double beamElevation = 0;
    std::string faceTiltWords;  // "锅面仰角 18.8°，比卫星仰角低 25.0°"
};

struct DishPlaces {
    // The second feed from the main one: the guide's for a prime-focus dish, the optics
    // model's (the answer's feed place) for an offset dish.
    double right = 0, up = 0;
    std::optional<double> diameter;  // the rim's, when known (未知 mode)
    // The second feed on a dish of radius 1 (right, up divided by half the diameter).
    std::optional<double> rightOnRim, upOnRim;
    std::optional<OffsetDishPlaces> offsetDish;  // with an offset dish in the answer
};

// Needs an answer with a guide; `offset` one with the offset satellite.
PictureDirections pictureDirections(const Answer& answer, bool offset);
// Empty without a feed to place (the upper 计算, or a satellite below the horizon).
std::optional<DishPlaces> dishPlaces(const Answer& answer);
// An offset dish aimed at the main satellite alone (the upper 计算): the side view's
// angles and words, the rest as for a pair with no second feed. Empty without an offset
// dish or a guide, for a dish past a real dish's sizes, and with the main satellite
// below the horizon, where there is nothing to aim.
std::optional<OffsetDishPlaces> mainSatelliteFaceTilt(const Answer& answer);

}  // namespace calculator
