// The table of the 80-bit arithmetic: operations near the limits of the x87 format, built
// natively (the x87 backend of Extended) and for WebAssembly (its software backend). One
// line per row: the row's kind, the operation, its operands and its result (sign, 64-bit
// mantissa and exponent, or the fault). tests/wasm/compare-table.mjs compares the two
// outputs: rows of kind "exact" (+ - * / sqrt, the rounding to double, reading decimals,
// formatFixed2) must agree bit for bit; rows of kind "elementary" (sin cos tan atan
// atan2) must give the same fault or results at most one unit in the last bit apart,
// and the differing rows are counted.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/angles.h"
#include "geometry/extended.h"
#include "geometry/feed_geometry.h"
#include "calculator/text_rules.h"

namespace {

using geometry::Extended;
using geometry::FloatingPointFault;

// m * 2^e, exactly, on both backends.
long double make(std::uint64_t mantissa, int exponent, bool negative = false)
{
    const long double value = ldexpl(static_cast<long double>(mantissa), exponent);
    return negative ? -value : value;
}

std::string describe(long double value)
{
    char text[80];
    if (std::isinf(value))
        return value < 0 ? "-inf" : "+inf";
    if (std::isnan(value))
        return "nan";
    if (value == 0) {
        std::snprintf(text, sizeof text, "%s0", std::signbit(value) ? "-" : "+");
        return text;
    }
    int exponent = 0;
    const long double fraction = frexpl(fabsl(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(ldexpl(fraction, 64));
    std::snprintf(text, sizeof text, "%s0x%016llxp%d", value < 0 ? "-" : "+", static_cast<unsigned long long>(mantissa),
                  exponent - 64);
    return text;
}

std::string outcome(const std::function<long double()>& operation)
{
    try {
        return describe(operation());
    } catch (const FloatingPointFault& fault) {
        return std::string("fault:") + fault.what();
    }
}

struct Row {
    const char* kind;
    std::string operation;
    std::string result;
};
std::vector<Row> rows;

void binary(const char* name, long double a, long double b)
{
    const Extended x(a), y(b);
    std::function<long double()> operation;
    const std::string op = name;
    if (op == "+")
        operation = [&] { return (x + y).value(); };
    else if (op == "-")
        operation = [&] { return (x - y).value(); };
    else if (op == "*")
        operation = [&] { return (x * y).value(); };
    else if (op == "/")
        operation = [&] { return (x / y).value(); };
    else
        operation = [&] { return geometry::atan2(x, y).value(); };
    rows.push_back({op == "atan2" ? "elementary" : "exact", op + " " + describe(x.value()) + " " + describe(y.value()),
                    outcome(operation)});
}

void unary(const char* name, long double a)
{
    const Extended x(a);
    const std::string op = name;
    std::function<long double()> operation;
    const char* kind = "elementary";
    if (op == "sqrt") {
        operation = [&] { return geometry::sqrt(x).value(); };
        kind = "exact";
    } else if (op == "toDouble") {
        operation = [&] { return static_cast<long double>(x.toDouble()); };
        kind = "exact";
    } else if (op == "sin") {
        operation = [&] { return geometry::sin(x).value(); };
    } else if (op == "cos") {
        operation = [&] { return geometry::cos(x).value(); };
    } else if (op == "tan") {
        operation = [&] { return geometry::tan(x).value(); };
    } else {
        operation = [&] { return geometry::atan(x).value(); };
    }
    rows.push_back({kind, op + " " + describe(x.value()), outcome(operation)});
}

void decimal(const std::string& text)
{
    rows.push_back({"exact", "read " + text, outcome([&] { return geometry::readDecimal(text.c_str()); })});
}

void fixed2(long double value)
{
    value = Extended(value).value();
    rows.push_back({"exact", "formatFixed2 " + describe(value), calculator::formatFixed2(value, ".")});
}

// SplitMix64, as in engine_replay.
std::uint64_t state = 20261215;
std::uint64_t next()
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t mantissa() { return next() | (std::uint64_t(1) << 63); }
// Every draw in its own statement: the order of evaluating arguments differs between
// compilers, and both sides must draw the same numbers.
long double randomValue(int lowExponent, int highExponent)
{
    const int exponent = lowExponent + static_cast<int>(next() % static_cast<std::uint64_t>(highExponent - lowExponent + 1));
    const std::uint64_t bits = mantissa();
    const bool negative = (next() & 1) != 0;
    return make(bits, exponent - 63, negative);
}
void randomBinary(const char* name, int low1, int high1, int low2, int high2)
{
    const long double a = randomValue(low1, high1);
    const long double b = randomValue(low2, high2);
    binary(name, a, b);
}

}  // namespace

int main()
{
    const std::uint64_t all = ~std::uint64_t(0);
    const std::uint64_t top = std::uint64_t(1) << 63;
    const long double largest = make(all, 16320);
    const long double smallestNormal = make(top, -16382 - 63);
    const long double smallestSubnormal = make(1, -16445);
    const long double one = 1.0L;

    // Overflow and the largest numbers.
    binary("*", largest, 2.0L);
    binary("+", largest, largest);
    binary("*", largest, largest);
    binary("+", largest, make(top, 16320 - 64));          // half an ulp: ties to even, stays
    binary("+", largest, make(top + 1, 16320 - 64));      // just over half: overflows
    binary("/", largest, 0.5L);
    binary("/", 1.0L, smallestSubnormal);
    binary("/", 1.0L, smallestNormal);
    binary("/", 1.0L, 0.0L);
    binary("/", 0.0L, 0.0L);
    binary("/", -3.0L, 0.0L);
    unary("toDouble", largest);
    unary("toDouble", make(0xFFFFFFFFFFFFF800ULL, 1024 - 64));  // DBL_MAX + half ulp: overflows
    unary("toDouble", make(0xFFFFFFFFFFFFF7FFULL, 1024 - 64));  // just below: DBL_MAX
    unary("toDouble", make(0x8000000000000400ULL, -63));        // 1 + 2^-53: tie to even
    unary("toDouble", make(0x8000000000000C00ULL, -63));        // 1 + 3 * 2^-53: tie up
    unary("toDouble", make(0x8000000000000401ULL, -63));
    unary("toDouble", make(top, -1074 - 63 - 1));               // half the smallest double
    unary("toDouble", make(top + 1, -1074 - 63 - 1));
    unary("toDouble", make(top, -1080));
    unary("sqrt", -1.0L);
    unary("sqrt", make(1, -16445, true));
    unary("sqrt", -0.0L);

    // Tiny results: subnormals, underflow to zero, ties at the subnormal end.
    binary("*", smallestNormal, 0.5L);
    binary("*", smallestSubnormal, 0.5L);
    binary("*", smallestSubnormal, 0.75L);
    binary("*", make(3, -16445), 0.5L);
    binary("/", smallestNormal, 3.0L);
    binary("/", smallestSubnormal, 2.0L);
    binary("-", make(top + 1, -16382 - 63), smallestNormal);
    binary("*", make(all, -16382 - 63 - 1), 1.0L);
    binary("*", make(all, -16382 - 64), make(top + 1, -63));
    unary("sqrt", smallestSubnormal);
    unary("sqrt", make(all, -16445));

    // Ties in the last bit and cancellation.
    binary("+", one, make(1, -64));                  // 1 + half ulp: stays 1
    binary("+", make(top + 1, -63), make(1, -64));   // odd + half ulp: up
    binary("-", one, make(1, -65));
    binary("-", one, make(1, -64));
    binary("-", make(top, -62), make(1, -63));
    binary("+", one, make(1, -200));
    binary("-", one, make(1, -200));
    binary("+", make(all, -63), make(1, -64));
    binary("-", make(top + 1, -63), one);
    binary("-", one, one);
    binary("+", -0.0L, -0.0L);
    binary("+", 0.0L, -0.0L);
    binary("*", make(top + 1, -63), make(top + 1, -63));
    binary("*", make(all, -64), make(all, -64));
    binary("/", 1.0L, 3.0L);
    binary("/", 2.0L, 3.0L);
    binary("/", make(all, -64), make(top + 1, -63));
    unary("sqrt", 2.0L);
    unary("sqrt", 3.0L);
    unary("sqrt", make(all, -63));
    unary("sqrt", make(all, -64));

    // Random operands across the range, for every exact operation.
    for (int i = 0; i < 3000; ++i) {
        randomBinary("+", -70, 70, -70, 70);
        randomBinary("-", -5, 5, -5, 5);
        randomBinary("*", -8000, 8000, -8000, 8000);
        randomBinary("/", -8000, 8000, -8000, 8000);
        randomBinary("*", -16440, -16300, -80, 10);  // subnormal products
        unary("sqrt", fabsl(randomValue(-16445, 16383)));
        unary("toDouble", randomValue(-1100, 1030));
    }

    // Arguments near 6378 (the feed formula's cosine) and near multiples of pi.
    for (int i = 0; i < 400; ++i) {
        const long double x = Extended(6368.0L + ldexpl(static_cast<long double>(next() >> 11), -53) * 20).value();
        unary("cos", x);
        unary("sin", x);
    }
    const long double pi = make(0xC90FDAA22168C235ULL, -62);  // pi rounded to 64 bits
    for (int k = -8; k <= 8; ++k) {
        for (int ulps = -3; ulps <= 3; ++ulps) {
            const long double base = (Extended(static_cast<long double>(k)) * pi / 2.0L).value();
            const long double x
                = (Extended(base) + Extended(ldexpl(static_cast<long double>(ulps), std::ilogb(base == 0 ? 1.0L : base) - 63))).value();
            unary("sin", x);
            unary("cos", x);
            unary("tan", x);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const long double x = randomValue(-20, 1);
        unary("sin", x);
        unary("cos", x);
        unary("tan", x);
        unary("atan", randomValue(-20, 20));
        randomBinary("atan2", -10, 10, -10, 10);
    }
    unary("tan", make(0xC90FDAA22168C235ULL, -63));  // pi/2 rounded
    unary("sin", make(top, 1000));
    unary("cos", make(all, 16320));
    unary("atan", largest);
    binary("atan2", 0.0L, -1.0L);
    binary("atan2", -0.0L, -1.0L);
    binary("atan2", 1.0L, 0.0L);
    binary("atan2", smallestSubnormal, largest);

    // The geometry's constants as the compiler reads their literals (to 113 bits on
    // WebAssembly, then rounded once more to the 80-bit format).
    for (const auto& [name, value] : {std::pair{"kEarthRadius", geometry::kEarthRadius},
                                      std::pair{"kGeostationaryRadius", geometry::kGeostationaryRadius},
                                      std::pair{"kTwiceRadiiProduct", geometry::kTwiceRadiiProduct},
                                      std::pair{"kDegreesToRadians", geometry::kDegreesToRadians},
                                      std::pair{"kRadiansToDegrees", geometry::kRadiansToDegrees},
                                      std::pair{"0.1513L", 0.1513L}})
        rows.push_back({"exact", std::string("constant ") + name, describe(Extended(value).value())});

    // Reading decimal texts: ties and near-ties of the 80-bit format, and the range ends.
    for (const char* text : {"1.00000000000000000005421010862427522170037264004349708557128906250",
                             "1.0000000000000000000542101086242752217003726400434970855712890625000000000000000001",
                             "1.0000000000000000000542101086242752217003726400434970855712890624999999999999999999",
                             "1.00000000000000000016263032587282567", "6378.1", "42164.6", "537860070.52", "0.1513",
                             "0.017453292519943295769", "57.295779513082320877", "1e4932", "1.18973149535723176502e4932",
                             "1.18973149535723176509e4932", "3.6e-4951", "1.8e-4951", "1.9e-4951", "1e-5000", "0", "-0",
                             "123456789012345678901234567890", "0.1", "0.2", "0.3", "2.5", "1e308", "1e-320"})
        decimal(text);
    for (int i = 0; i < 2000; ++i) {
        char text[64];
        const auto whole = static_cast<unsigned long long>(next() % 100000000000ULL);
        const auto fraction = static_cast<unsigned long long>(next() % 10000000000ULL);
        const int exponent = static_cast<int>(next() % 80) - 40;
        std::snprintf(text, sizeof text, "%llu.%llue%d", whole, fraction, exponent);
        decimal(text);
    }

    // formatFixed2 of values at the rounding boundaries and across the range.
    for (const char* text : {"0.005", "0.015", "0.125", "1.005", "2.675", "-0.005", "-0.004999", "1e18", "9.99999999999999999e17",
                             "999999999999999999.5", "1.5e18", "-2.5e20", "123.455", "0.0049999999999999999"})
        fixed2(geometry::readDecimal(text));
    for (int i = 0; i < 2000; ++i) {
        fixed2(randomValue(-10, 64));
        const std::uint64_t bits = mantissa() & ~std::uint64_t(0xFF);
        fixed2(make(bits, -60 + static_cast<int>(next() % 8)));
    }

    // The text rules' own test rows (tests/test_text_rules.cpp): reading with each
    // separator, formatting to two decimals, the GBK length of the typed-longitude rule.
    // Texts are named by their bytes: Node's output would mend broken UTF-8.
    const auto bytes = [](std::string_view text) {
        std::string named;
        for (const char c : text) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
            named += hex;
        }
        return named;
    };
    for (const auto& [text, separator] : std::initializer_list<std::pair<const char*, const char*>>{
             {"116.46", "."}, {" 116.46 ", "."}, {"   -7   ", "."}, {".5", "."}, {"5.", "."}, {".", "."},
             {"-.", "."}, {"+12", "."}, {"1.5e3", "."}, {"25E-1", "."}, {"1e", "."}, {"2e+", "."}, {".e5", "."},
             {"1e400", "."}, {"1e-5000", "."}, {"0e99999", "."}, {"1,5", ","}, {"3٫25", "٫"},
             {"110.50000000000000000000001", "."}, {"", "."}, {"   ", "."}, {"-", "."}, {"+ 1", "."},
             {"1,5", "."}, {"1.5", ","}, {"1.2.3", "."}, {"116.46度", "."}, {"90°", "."}, {"\t5", "."},
             {"5\t", "."}, {"1 5", "."}, {"abc", "."}, {"INF", "."}, {"NAN", "."}, {"0x10", "."}, {"１２", "."},
             {"e5", "."}, {"--1", "."}, {"1e5000", "."}, {"-2e4932", "."}, {"115.5x", "."}}) {
        std::string result;
        try {
            result = describe(calculator::parseNumber(text, separator));
        } catch (const calculator::ConversionError& error) {
            result = error.message();
        }
        rows.push_back({"exact", "parseNumber " + bytes(text) + " " + bytes(separator), result});
    }
    for (const auto& [value, separator] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2.5", "."}, {"9.996", "."}, {"0.125", "."}, {"-0.004", "."}, {"-0.005", "."}, {"-0.0", "."},
             {"0", "."}, {"-1e-300", "."}, {"1234567.891", "."}, {"140.625", "."}, {"-140.625", "."},
             {"-9.2409", ","}, {"0.995", "."}, {"0.0004", "."}, {"999999999999999999", "."}, {"1e18", "."},
             {"1.5e18", "."}, {"-2.5e20", "."}, {"1.5e18", ","}, {"1.234567890123456789e25", "."},
             {"999999999999999999.7", "."}, {"1e400", "."}, {"0.1", "."}, {"0.09999", "."},
             {"99999999999999999.5", "."}, {"1e17", "."}, {"12345678901234567.25", "."},
             {"10000000000000000.25", "."}, {"10000000000000000.75", "."}, {"0.004999999999999999999", "."}})
        rows.push_back({"exact", std::string("formatFixed2 ") + value + " " + bytes(separator),
                        calculator::formatFixed2(geometry::readDecimal(value), separator)});
    for (const char* text : {"", "110.5", "100.25", "90°", "100.25°", "亚洲", "亚洲2号 100.5°", "，", "a😀b",
                             "a\xff" "b"})
        rows.push_back({"exact", "gbkByteLength " + bytes(text), std::to_string(calculator::gbkByteLength(text))});

    for (const Row& row : rows)
        std::printf("%s %s = %s\n", row.kind, row.operation.c_str(), row.result.c_str());
    return 0;
}
