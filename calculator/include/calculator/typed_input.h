#pragma once
// What a person types on a phone, read before the window's rules see it, and the limits
// an input must keep for a 计算 to mean anything. The window itself never uses these: it
// keeps its own behaviour (its error boxes for a text that is no number or a division by
// zero). The page refuses with these sentences before the engine runs, and the command
// line refuses the same values (latitude, longitude, lengths) by the same limits.

#include <optional>
#include <string>
#include <string_view>

namespace calculator {

// A length (diameter, depth, focal length, feed width) must be above 0 and below this,
// in the user's own unit.
inline constexpr long double kLargestLength = 1e6L;
inline constexpr long double kLowestLatitude = -90, kHighestLatitude = 90;
inline constexpr long double kLowestLongitude = -180, kHighestLongitude = 360;

bool latitudeInLimits(long double degrees);
bool longitudeInLimits(long double degrees);
bool lengthInLimits(long double length);

// A number as a Chinese keyboard types it, made ASCII: full-width digits, full stop,
// plus and minus (０-９ ． ＋ －), the ideographic full stop 。 and the minus sign − as
// the decimal point and sign they mean, and blanks around it (ASCII blank, tab and the
// full-width U+3000) dropped. Every other character is kept as it is, so a place name or
// a satellite row passes through unchanged; a text that is not UTF-8 is returned as is.
std::string asciiNumberText(std::string_view typed);

// The inputs of a 计算 that can be refused before it runs.
enum class TypedInput { stationLongitude, stationLatitude, mainLongitude, offsetLongitude, diameter, depth, focalLength };

struct InputProblem {
    enum class Kind { empty, notANumber, outOfLimits };
    Kind kind;
    std::string sentence;  // Chinese, naming the input: "纬度须在 −90 到 90 之间"
};

// The input's name as the sentences say it: 经度, 纬度, 主星经度, 偏星经度, 口径, 深度, 焦距.
std::string_view typedInputName(TypedInput input);

// Why a field's text (after asciiNumberText) cannot go into a 计算, or nothing when it
// can: empty, no number by the window's rule, or beyond its limits.
std::optional<InputProblem> inputProblem(TypedInput input, std::string_view text, std::string_view decimalSeparator);

}  // namespace calculator
