#pragma once
// The guide's numbers as the 图示 window and the command line print them, so that both
// show the same digits for the same value. (The window's own result texts keep their
// own rule, formatFixed2.)

#include <string>
#include <string_view>

namespace guide {

// `value` rounded half away from zero to `decimals` places, as a number (a JSON writer's,
// a comparison's), with no -0.
double rounded(double value, int decimals);

// `value` rounded half away from zero to `decimals` places, with the given decimal
// separator and no "-0". A value that is not finite (a station beyond a pole, which the
// window's rules accept, has no declination) shows as "—".
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);
// As a person writes it: at most `decimals` decimals, trailing zeros dropped ("6", "5.5").
std::string plainText(double value, int decimals, std::string_view decimalSeparator);

// An angle as fixedText writes it, with "°".
std::string degreesText(double value, int decimals, std::string_view decimalSeparator);

// A bearing in [0, 360) the same way; one that would round to 360 shows as 0.
std::string bearingText(double degrees, int decimals, std::string_view decimalSeparator);

}  // namespace guide
