#include "svg_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace diagram::svg_text {

bool drawable(double value) { return std::isfinite(value) && std::fabs(value) <= kLargestNumber; }

std::string n(double value)
{
    if (!drawable(value))
        return "0";
    const auto hundredths = static_cast<std::int64_t>(std::llround(value * 100));
    std::string text = hundredths < 0 ? "-" : "";
    const std::int64_t whole = std::llabs(hundredths) / 100, part = std::llabs(hundredths) % 100;
    text += std::to_string(whole);
    if (part != 0) {
        text += '.';
        text += static_cast<char>('0' + part / 10);
        if (part % 10 != 0)
            text += static_cast<char>('0' + part % 10);
    }
    return text == "-0" ? "0" : text;
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace diagram::svg_text
