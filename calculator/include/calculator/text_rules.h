#pragma once
// How field texts become numbers and numbers become texts. Texts are UTF-8; lengths
// that the rules compare are counted in GBK bytes (ASCII 1, a Chinese character or
// "°" 2), as the program's users' code page counts them.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace calculator {

// A text that is no number: "'<text>' is not a valid floating point value".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
    // The whole message; what() ends at a NUL the text may hold.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Text to an 80-bit number: leading and trailing blanks (character 32 only) skipped;
// an optional sign; digits with at most one decimal separator (either side may be
// empty, but something must follow the sign); an optional exponent "E"/"e", sign,
// digits (the digits may be missing). Nothing else is allowed, and a value beyond the
// extended range is rejected. Throws ConversionError with the text as passed.
long double parseNumber(std::string_view text, std::string_view decimalSeparator);

// Number to text with two decimals: the magnitude is first rounded to 18 significant
// digits (ties to even), then to two decimals with ties away from zero. "-" only when
// the value is negative and does not round to zero; no thousands separator. From 1E18
// on (after the first rounding) the general form with 15 significant digits: 1E18,
// 1.5E18, -2.5E20.
std::string formatFixed2(long double value, std::string_view decimalSeparator);

// formatFixed2 of an angle in degrees followed by "度".
std::string angleText(long double degrees, std::string_view decimalSeparator);
// formatFixed2 of a length followed by "cm".
std::string lengthText(long double length, std::string_view decimalSeparator);

// A number of the built-in lists (plain decimal text with ".") as the program writes it
// into a field: with the separator that field's number rule reads, so that a chosen
// satellite or place reads back in every locale. Typed text is never passed through here.
std::string builtInNumberText(std::string_view text, std::string_view decimalSeparator);

// An error's message as the error box shows it: "." appended unless the last
// character already sorts at or below ".".
std::string errorBoxText(std::string_view message);

// Length in GBK bytes; a character GBK lacks counts as the one "?" it becomes.
std::size_t gbkByteLength(std::string_view utf8);

// The window's typed-longitude rule: a selector text shorter than 6 GBK bytes is the
// longitude as it stands; from 6 bytes on, the longitude is what the change handler cuts
// out of it (the text between the first blank and the first "°"), so 100.25 gives none,
// 100.25° does.
bool typedAsLongitude(std::string_view selectorText);
// The longitude text a 计算 reads from a selector's text, by that rule (a row of the list
// as its own digits, before builtInNumberText).
std::string selectorLongitudeText(std::string_view selectorText);

// The decimal separator of the user's locale (LC_NUMERIC, LC_ALL, LANG), "." when it
// cannot be read. Reads the environment each time: call it again when the system
// reports a change of its settings.
std::string readLocaleDecimalSeparator();

}  // namespace calculator
