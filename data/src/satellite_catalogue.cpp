#include "data/satellite_catalogue.h"

#include <algorithm>
#include <cstddef>

namespace data {

namespace {

std::string_view trimControlAndBlanks(std::string_view text)
{
    // Every character of code 32 or less is one byte in UTF-8.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string parseCatalogueLongitude(std::string_view selectorText)
{
    const std::string_view text = trimControlAndBlanks(selectorText);
    static constexpr std::string_view kDegreeSign = "°";

    // Character starts, so that positions and counts are in characters.
    std::size_t charIndex = 0;
    std::size_t blankPos = 0;   // 1-based character position, 0 when absent
    std::size_t degreePos = 0;
    std::basic_string<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i]))
            continue;
        starts.push_back(i);
        ++charIndex;
        if (blankPos == 0 && text[i] == ' ')
            blankPos = charIndex;
        if (degreePos == 0 && text.substr(i).starts_with(kDegreeSign))
            degreePos = charIndex;
    }
    starts.push_back(text.size());

    const long long count = static_cast<long long>(degreePos) - static_cast<long long>(blankPos) - 1;
    if (count <= 0)
        return {};
    const std::size_t first = blankPos;  // 0-based index of character blankPos + 1
    const std::size_t charCount = starts.size() - 1;
    if (first >= charCount)
        return {};
    const std::size_t last = std::min(charCount, first + static_cast<std::size_t>(count));
    return std::string(trimControlAndBlanks(text.substr(starts[first], starts[last] - starts[first])));
}

}  // namespace data
