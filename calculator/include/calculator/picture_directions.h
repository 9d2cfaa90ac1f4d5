#pragma once
// The directions and places the 图示 draws for one answer, decided here once so that the
// picture's layout only places them and its SVG writer only draws them (diagram/).
// Degrees from true north, clockwise seen from above; the feed's turn clockwise seen from
// behind the dish; the second feed's place in the dish's length unit, right and up seen
// from behind. Each is pinned against the independent vector model by the picture's tests.

#include <optional>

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

struct DishPlaces {
    double right = 0, up = 0;      // the second feed from the main one
    std::optional<double> diameter;  // the rim's, when known (未知 mode)
    // The second feed on a dish of radius 1 (right, up divided by half the diameter).
    std::optional<double> rightOnRim, upOnRim;
};

// Needs an answer with a guide; `offset` one with the offset satellite.
PictureDirections pictureDirections(const Answer& answer, bool offset);
// Empty without a feed to place (the upper 计算, or a satellite below the horizon).
std::optional<DishPlaces> dishPlaces(const Answer& answer);

}  // namespace calculator
