#include "guide/number_text.h"

#include <cmath>
#include <cstdio>

namespace guide {

double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double result = std::round(value * scale) / scale;
    return result == 0 ? 0.0 : result;  // no -0
}

namespace {

std::string roundedText(double value, int decimals, std::string_view decimalSeparator)
{
    if (!std::isfinite(value))
        return "—";
    if (value == 0)
        value = 0;  // no "-0.0"
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    std::string text(digits);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

}  // namespace

std::string fixedText(double value, int decimals, std::string_view decimalSeparator)
{
    return roundedText(rounded(value, decimals), decimals, decimalSeparator);
}

std::string degreesText(double value, int decimals, std::string_view decimalSeparator)
{
    return fixedText(value, decimals, decimalSeparator) + "°";
}

std::string bearingText(double degrees, int decimals, std::string_view decimalSeparator)
{
    double shown = rounded(degrees, decimals);
    if (shown >= 360)
        shown -= 360;
    return roundedText(shown, decimals, decimalSeparator);
}

std::string plainText(double value, int decimals, std::string_view decimalSeparator)
{
    std::string text = fixedText(value, decimals, decimalSeparator);
    if (text.find(decimalSeparator) == std::string::npos)
        return text;
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with(decimalSeparator))
        text.resize(text.size() - decimalSeparator.size());
    return text;
}

}  // namespace guide
