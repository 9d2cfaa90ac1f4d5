// formatFixed2 on arbitrary 80-bit patterns against an oracle that decodes the bits
// itself, expands the value exactly in decimal (big-number arithmetic, no printf)
// and applies the two roundings: 18 significant digits ties to even, then two
// decimals half away from zero; from 1E18 on the general form, 15 significant digits
// (ties to even, on the exact value).
//
// Non-finite and non-canonical patterns, as the x87 reads them: infinity prints INF
// or -INF; NaN, pseudo-NaN, pseudo-infinity and unnormals (invalid operands to the
// FPU) print NAN; a pseudo-denormal is read as the denormal of the same significand.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/text_rules.h"

namespace {

// A non-negative integer in base 1e9, least significant limb first.
class Decimal {
public:
    explicit Decimal(std::uint64_t value)
    {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    std::string digits() const
    {
        std::string text = std::to_string(limbs_.back());
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            const std::string limb = std::to_string(*it);
            text.append(9 - limb.size(), '0');
            text += limb;
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// value = 0.digits * 10^(point) in the sense: digits with `point` digits before the
// decimal point (point may be <= 0 or > size).
struct Exact {
    std::string digits;  // no leading zero; "0" for zero
    int point = 0;       // number of digits before the decimal point
};

// significand * 2^exponent exactly.
Exact expand(std::uint64_t significand, int exponent)
{
    if (significand == 0)
        return {"0", 1};
    Decimal number(significand);
    int fractionDigits = 0;
    for (; exponent >= 29; exponent -= 29)
        number.multiply(1u << 29);
    if (exponent > 0)
        number.multiply(1u << exponent);
    // m * 2^-k = m * 5^k / 10^k
    for (; exponent <= -13; exponent += 13, fractionDigits += 13)
        number.multiply(1220703125u);  // 5^13
    for (; exponent < 0; ++exponent, ++fractionDigits)
        number.multiply(5);
    Exact exact{number.digits(), 0};
    exact.point = static_cast<int>(exact.digits.size()) - fractionDigits;
    return exact;
}

// Rounds to `count` significant digits, ties to even; returns the digits (exactly
// `count`, padded) and the decimal exponent of the first one.
std::string roundSignificant(const Exact& exact, std::size_t count, int& exponent)
{
    exponent = exact.point - 1;
    std::string head = exact.digits.substr(0, count);
    head.append(count - head.size(), '0');
    if (exact.digits.size() > count) {
        const std::string_view rest = std::string_view(exact.digits).substr(count);
        const bool belowHalf = rest[0] < '5';
        const bool exactlyHalf = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
        const bool up = !belowHalf && (!exactlyHalf || (head.back() - '0') % 2 == 1);
        if (up) {
            std::size_t i = count;
            while (i > 0 && head[i - 1] == '9')
                head[--i] = '0';
            if (i == 0) {
                head.insert(head.begin(), '1');
                head.pop_back();
                ++exponent;
            } else {
                ++head[i - 1];
            }
        }
    }
    return head;
}

std::string expectedText(bool negative, const Exact& exact, std::string_view separator)
{
    if (exact.digits == "0")
        return std::string("0") + std::string(separator) + "00";
    int exponent = 0;
    const std::string eighteen = roundSignificant(exact, 18, exponent);
    if (exponent >= 18) {
        std::string mantissa = roundSignificant(exact, 15, exponent);
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        std::string text = negative ? "-" : "";
        text += mantissa[0];
        if (mantissa.size() > 1)
            text += std::string(separator) + mantissa.substr(1);
        return text + "E" + std::to_string(exponent);
    }
    // Whole hundredths of the 18-digit value, and the digit that decides the rounding.
    const auto digitAt = [&](int weight) {
        const int index = exponent - weight;
        return index >= 0 && index < 18 ? eighteen[static_cast<std::size_t>(index)] : '0';
    };
    std::string hundredths;
    for (int weight = std::max(exponent, 0); weight >= -2; --weight)
        hundredths += digitAt(weight);
    const char next = digitAt(-3);
    if (next >= '5') {
        std::size_t i = hundredths.size();
        while (i > 0 && hundredths[i - 1] == '9')
            hundredths[--i] = '0';
        if (i == 0)
            hundredths.insert(hundredths.begin(), '1');
        else
            ++hundredths[i - 1];
    }
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    std::string text = negative && !zero ? "-" : "";
    text += hundredths.substr(0, hundredths.size() - 2);
    text += separator;
    text += hundredths.substr(hundredths.size() - 2);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    std::uint64_t significand = 0;
    std::memcpy(&significand, data, 8);
    unsigned signExponent = data[8] | (unsigned{data[9]} << 8);
    const std::uint8_t flags = size > 10 ? data[10] : 0;
    // Bit 0: exponent folded into the range where the two decimals matter.
    if (flags & 1)
        signExponent = (signExponent & 0x8000u) | (16383u - 70u + (signExponent & 0x7FFFu) % 140u);
    const std::string_view separator = (flags & 2) ? "," : ".";

    long double value = 0;
    static_assert(sizeof(long double) >= 10);
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signExponent, 2);

    const bool negative = (signExponent & 0x8000u) != 0;
    const int biased = static_cast<int>(signExponent & 0x7FFFu);
    const bool integerBit = (significand >> 63) != 0;
    std::string expected;
    if (biased == 0x7FFF)
        expected = integerBit && (significand << 1) == 0 ? (negative ? "-INF" : "INF") : "NAN";
    else if (biased != 0 && !integerBit)
        expected = "NAN";  // unnormal
    else
        expected = expectedText(negative, expand(significand, (biased == 0 ? 1 : biased) - 16383 - 63), separator);

    const std::string actual = calculator::formatFixed2(value, separator);
    if (actual != expected) {
        std::fprintf(stderr, "formatFixed2: got \"%s\", expected \"%s\"\n", actual.c_str(), expected.c_str());
        std::abort();
    }
    return 0;
}
