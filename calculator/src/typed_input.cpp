#include "calculator/typed_input.h"

#include <cmath>

#include "calculator/text_rules.h"
#include "text/utf8.h"

namespace calculator {

bool latitudeInLimits(long double degrees) { return degrees >= kLowestLatitude && degrees <= kHighestLatitude; }

bool longitudeInLimits(long double degrees) { return degrees >= kLowestLongitude && degrees <= kHighestLongitude; }

bool lengthInLimits(long double length) { return length > 0 && length < kLargestLength; }

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

char32_t asciiOf(char32_t c)
{
    if (c >= U'０' && c <= U'９')
        return U'0' + (c - U'０');
    switch (c) {
    case U'．':
    case U'。':
        return U'.';
    case U'－':
    case U'−':  // the minus sign some keyboards offer
        return U'-';
    case U'＋':
        return U'+';
    default:
        return c;
    }
}

}  // namespace

std::string asciiNumberText(std::string_view typed)
{
    const auto characters = text::decodeUtf8(typed);
    if (!characters)
        return std::string(typed);
    std::size_t first = 0, last = characters->size();
    while (first < last && isBlank((*characters)[first]))
        ++first;
    while (last > first && isBlank((*characters)[last - 1]))
        --last;
    std::string out;
    for (std::size_t i = first; i < last; ++i)
        text::appendUtf8(out, asciiOf((*characters)[i]));
    return out;
}

std::string_view typedInputName(TypedInput input)
{
    switch (input) {
    case TypedInput::stationLongitude:
        return "经度";
    case TypedInput::stationLatitude:
        return "纬度";
    case TypedInput::mainLongitude:
        return "主星经度";
    case TypedInput::offsetLongitude:
        return "偏星经度";
    case TypedInput::diameter:
        return "口径";
    case TypedInput::depth:
        return "深度";
    case TypedInput::focalLength:
        return "焦距";
    }
    return "";
}

std::optional<InputProblem> inputProblem(TypedInput input, std::string_view text, std::string_view decimalSeparator)
{
    const std::string name(typedInputName(input));
    const bool satellite = input == TypedInput::mainLongitude || input == TypedInput::offsetLongitude;
    if (text.empty())
        return InputProblem{InputProblem::Kind::empty,
                            satellite ? "请选择" + name.substr(0, name.size() - std::string_view("经度").size())
                                            + "或键入它的经度"
                                      : "请填写" + name};
    long double value = 0;
    bool number = true;
    try {
        value = parseNumber(text, decimalSeparator);
    } catch (const ConversionError&) {
        number = false;
    }
    switch (input) {
    case TypedInput::stationLatitude:
        if (!number)
            return InputProblem{InputProblem::Kind::notANumber, name + "须是数，如 39.92"};
        if (!latitudeInLimits(value))
            return InputProblem{InputProblem::Kind::outOfLimits, name + "须在 −90 到 90 之间"};
        return std::nullopt;
    case TypedInput::stationLongitude:
    case TypedInput::mainLongitude:
    case TypedInput::offsetLongitude:
        if (!number)
            return InputProblem{InputProblem::Kind::notANumber,
                                name + (input == TypedInput::stationLongitude ? "须是数，如 116.46，或县市名" : "须是数，如 110.5")};
        if (!longitudeInLimits(value))
            return InputProblem{InputProblem::Kind::outOfLimits, name + "须在 −180 到 360 之间"};
        return std::nullopt;
    case TypedInput::diameter:
    case TypedInput::depth:
    case TypedInput::focalLength:
        if (!number || !(value > 0))
            return InputProblem{number ? InputProblem::Kind::outOfLimits : InputProblem::Kind::notANumber,
                                name + "须是大于 0 的数"};
        if (!lengthInLimits(value))
            return InputProblem{InputProblem::Kind::outOfLimits, name + "须小于 1000000"};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace calculator
