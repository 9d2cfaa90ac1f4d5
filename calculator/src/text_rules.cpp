#include "calculator/text_rules.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <optional>

#include "data/satellite_catalogue.h"
#include "gbk_code_points.h"
#include "geometry/extended.h"
#include "text/utf8.h"

namespace calculator {

namespace {

std::string conversionMessage(std::string_view text)
{
    std::string message = "'";
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A magnitude rounded to a number of significant digits (ties to even, by the C
// library's exact conversion): value = d.ddd... * 10^exponent.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;    // value = d.ddd... * 10^exponent
};

SignificantDigits significantDigits(long double magnitude, int count)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, magnitude);
    SignificantDigits result;
    const char* p = buffer;
    // The radix character follows the process locale; only the digits matter.
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p))
            result.digits.push_back(*p);
    if (*p == 'e')
        result.exponent = std::atoi(p + 1);
    return result;
}

void incrementDecimal(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string generalForm(long double value, std::string_view decimalSeparator)
{
    const SignificantDigits rounded = significantDigits(std::fabs(value), 15);
    std::string mantissa = rounded.digits;
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    std::string text = value < 0 ? "-" : "";
    text += mantissa.front();
    if (mantissa.size() > 1) {
        text += decimalSeparator;
        text.append(mantissa, 1);
    }
    text += 'E';
    text += std::to_string(rounded.exponent);
    return text;
}

// Bytes of a character above U+007F in GBK (0 for a tag character, which the converter
// drops); nothing when GBK lacks it.
std::optional<std::size_t> gbkLengthOf(char32_t codePoint)
{
    const auto ranges = gbk::codePointRanges();
    const auto range = std::upper_bound(ranges.begin(), ranges.end(), codePoint,
                                        [](char32_t c, const gbk::CodePointRange& r) { return c < r.first; });
    if (range == ranges.begin() || codePoint > std::prev(range)->last)
        return std::nullopt;
    return std::prev(range)->length;
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(conversionMessage(text)), message_(conversionMessage(text))
{
}

long double parseNumber(std::string_view text, std::string_view decimalSeparator)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);

    // The number rewritten in the "C" form for strtold.
    std::string normalized;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        normalized += rest.front();
        rest.remove_prefix(1);
    }
    bool mantissaSeen = false;
    while (!rest.empty() && isDigit(rest.front())) {
        normalized += rest.front();
        rest.remove_prefix(1);
        mantissaSeen = true;
    }
    if (!decimalSeparator.empty() && rest.starts_with(decimalSeparator)) {
        rest.remove_prefix(decimalSeparator.size());
        if (!mantissaSeen)
            normalized += '0';  // a bare separator reads as 0
        mantissaSeen = true;
        normalized += '.';
        while (!rest.empty() && isDigit(rest.front())) {
            normalized += rest.front();
            rest.remove_prefix(1);
        }
    }
    if (!mantissaSeen)
        throw ConversionError(text);
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        rest.remove_prefix(1);
        std::string exponent = "e";
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            exponent += rest.front();
            rest.remove_prefix(1);
        }
        bool exponentDigits = false;
        while (!rest.empty() && isDigit(rest.front())) {
            exponent += rest.front();
            rest.remove_prefix(1);
            exponentDigits = true;
        }
        if (exponentDigits)
            normalized += exponent;
    }
    if (!rest.empty())
        throw ConversionError(text);

    const long double value = geometry::readDecimal(normalized.c_str());
    if (std::isinf(value))
        throw ConversionError(text);
    return value;
}

std::string formatFixed2(long double value, std::string_view decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    const SignificantDigits rounded = significantDigits(std::fabs(value), 18);
    if (rounded.exponent >= 18)
        return generalForm(value, decimalSeparator);

    // Digits of value * 100: those weighing at least 1/100, then half away from zero
    // on the first digit dropped (the 18-digit expansion is exact from here on).
    const int kept = rounded.exponent + 3;
    std::string hundredths;
    bool roundUp = false;
    if (kept <= 0) {
        hundredths = "0";
        roundUp = kept == 0 && rounded.digits[0] >= '5';
    } else {
        const int available = static_cast<int>(rounded.digits.size());
        hundredths = rounded.digits.substr(0, static_cast<std::size_t>(std::min(kept, available)));
        if (kept > available)
            hundredths.append(static_cast<std::size_t>(kept - available), '0');
        roundUp = kept < available && rounded.digits[static_cast<std::size_t>(kept)] >= '5';
    }
    if (roundUp)
        incrementDecimal(hundredths);
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');

    const bool isZero = hundredths.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !isZero) ? "-" : "";
    text.append(hundredths, 0, hundredths.size() - 2);
    text += decimalSeparator;
    text.append(hundredths, hundredths.size() - 2);
    return text;
}

std::string angleText(long double degrees, std::string_view decimalSeparator)
{
    return formatFixed2(degrees, decimalSeparator) + "度";
}

std::string lengthText(long double length, std::string_view decimalSeparator)
{
    return formatFixed2(length, decimalSeparator) + "cm";
}

std::string builtInNumberText(std::string_view text, std::string_view decimalSeparator)
{
    std::string written(text);
    if (const auto point = written.find('.'); point != std::string::npos)
        written.replace(point, 1, decimalSeparator);
    return written;
}

std::string errorBoxText(std::string_view message)
{
    std::string text(message);
    // A UTF-8 text's last byte is above "." whenever its last character is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::size_t gbkByteLength(std::string_view utf8)
{
    std::size_t length = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {  // ASCII is one byte in GBK too
            ++length;
            ++at;
            continue;
        }
        if (const auto character = text::decodeUtf8Character(utf8, at)) {
            if (const auto bytes = gbkLengthOf(character->codePoint)) {
                length += *bytes;
                at += character->size;
                continue;
            }
        }
        // A character GBK lacks, or a broken sequence: one "?" in its place, and the
        // converter goes on after the continuation bytes that follow.
        ++length;
        do {
            ++at;
        } while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80);
    }
    return length;
}

std::string readLocaleDecimalSeparator()
{
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = (radix != nullptr && *radix != '\0') ? radix : ".";
    freelocale(user);
    return separator;
}

bool typedAsLongitude(std::string_view selectorText) { return gbkByteLength(selectorText) < 6; }

std::string selectorLongitudeText(std::string_view selectorText)
{
    return typedAsLongitude(selectorText) ? std::string(selectorText) : data::parseCatalogueLongitude(selectorText);
}

}  // namespace calculator
