#pragma once
// Inside the diagram library: the offset dish's panel, which dishPanel hands an offset dish.

#include "diagram/layout.h"

namespace diagram {

// An offset dish's oval fills this much of the dish panel's height.
inline constexpr double kOffsetRimShare = 0.55;

DishPanel offsetDishPanel(const calculator::DishPlaces& feed, const DishWords& words, double side);

}  // namespace diagram
