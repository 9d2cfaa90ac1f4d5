// parseNumber against a second reading of the same grammar, written from the rules
// rather than from the parser: a regular expression for the shape, strtold for the
// value. Both must accept the same texts with bit-identical values, and a rejection
// must carry the text exactly as passed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

#include "calculator/text_rules.h"

namespace {

// "," and U+066B exercise locales whose separator is not "." or is several bytes.
constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB", "."};

std::string escapedForRegex(std::string_view separator)
{
    std::string escaped;
    for (const char c : separator) {
        if (std::strchr(".^$|()[]{}*+?\\", c) != nullptr)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

struct OracleResult {
    bool accepted = false;
    long double value = 0;
};

OracleResult oracle(std::string_view text, std::size_t separatorIndex)
{
    // Blanks (32 only) around: sign, integer digits, separator and fraction digits,
    // exponent letter with optional sign and optional digits.
    static const auto grammarFor = [](std::string_view separator) {
        return std::regex("^ *([+-]?)([0-9]*)(?:(" + escapedForRegex(separator)
                              + ")([0-9]*))?(?:[eE]([+-]?)([0-9]*))? *$",
                          std::regex::ECMAScript);
    };
    static const std::regex grammars[] = {grammarFor(kSeparators[0]), grammarFor(kSeparators[1]),
                                          grammarFor(kSeparators[2]), grammarFor(kSeparators[3])};
    const std::regex& grammar = grammars[separatorIndex];
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(text.begin(), text.end(), m, grammar))
        return {};
    const bool hasSeparator = m[3].matched;
    if (m[2].length() == 0 && !hasSeparator)
        return {};  // nothing after the sign (or nothing at all)

    std::string c = m[1].str();
    c += m[2].length() ? m[2].str() : "0";
    c += '.';
    c += m[4].str();
    if (m[6].length())
        c += "e" + m[5].str() + m[6].str();
    // The fuzzer's process never leaves the "C" locale.
    const long double value = std::strtold(c.c_str(), nullptr);
    if (std::isinf(value))
        return {};
    return {true, value};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // libstdc++'s regex recurses per character; keep texts to field-like lengths.
    if (size == 0 || size > 256)
        return 0;
    const std::size_t separatorIndex = data[0] % std::size(kSeparators);
    const std::string_view separator = kSeparators[separatorIndex];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const OracleResult expected = oracle(text, separatorIndex);
    bool accepted = false;
    long double value = 0;
    try {
        value = calculator::parseNumber(text, separator);
        accepted = true;
    } catch (const calculator::ConversionError& error) {
        // The text exactly as passed, a U+0000 in it included.
        const std::string message = "'" + std::string(text) + "' is not a valid floating point value";
        if (message != error.message())
            std::abort();
    }
    if (accepted != expected.accepted)
        std::abort();
    if (accepted && (value != expected.value || std::signbit(value) != std::signbit(expected.value)))
        std::abort();
    return 0;
}
