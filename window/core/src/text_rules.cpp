#include "window/text_rules.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace window {

namespace {

std::string conversionMessage(std::string_view text)
{
    std::string message = "'";
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtold in the "C" locale, whatever locale the toolkit has set for the process.
long double strtoldC(const char* text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(text, nullptr, cLocale);
}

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

    const long double value = strtoldC(normalized.c_str());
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
    // ASCII is one byte in GBK too; most texts measured are typed numbers.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8.size();
    static const iconv_t converter = iconv_open("GBK", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return utf8.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);

    std::size_t length = 0;
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
        length += sizeof buffer - outLeft;
        if (converted != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // A character GBK lacks, or a broken sequence: one "?" in its place.
        ++length;
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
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

}  // namespace window
