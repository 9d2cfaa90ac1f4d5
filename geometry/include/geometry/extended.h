#pragma once
// Extended: an 80-bit x87 long double whose every operation is checked the way a
// trapping FPU would check it. Invalid operations, division of a non-zero number by
// zero and overflow throw FloatingPointFault at the operation that causes them, so a
// calculation stops at its first faulting step. Underflow and inexact results pass.
//
// The checks look at values, not at the FPU status word: an operation on finite
// operands that yields an infinity overflowed (or divided by zero, which is tested
// before dividing), and one that yields a NaN was invalid. That is exactly what the
// IEEE flags would say here, since no operand is ever infinite or NaN (the first
// such result already threw), and it cannot be reordered away by the optimiser the
// way a fetestexcept() can.

#include <cmath>
#include <exception>
#include <limits>

namespace geometry {

// Every result is defined by the x87 80-bit format; an ABI whose long double is a
// plain double (or a 128-bit quad) would compute other digits without a word.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Extended needs long double with a 64-bit mantissa (x87 80-bit extended precision)");

enum class FloatingPointFaultKind { InvalidOperation, DivisionByZero, Overflow };

class FloatingPointFault : public std::exception {
public:
    explicit FloatingPointFault(FloatingPointFaultKind kind) noexcept : kind_(kind) {}
    FloatingPointFaultKind kind() const noexcept { return kind_; }
    // "Invalid floating point operation", "Floating point division by zero" or
    // "Floating point overflow".
    const char* what() const noexcept override;

private:
    FloatingPointFaultKind kind_;
};

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(long double value) : value_(value) {}  // NOLINT: implicit on purpose
    constexpr long double value() const { return value_; }

    // Rounds to a double as storing into a double variable does; a value beyond the
    // double range overflows.
    double toDouble() const;

    friend Extended operator+(Extended a, Extended b) { return checked(a.value_ + b.value_); }
    friend Extended operator-(Extended a, Extended b) { return checked(a.value_ - b.value_); }
    friend Extended operator*(Extended a, Extended b) { return checked(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a) { return Extended(-a.value_); }
    friend bool operator<(Extended a, Extended b) { return a.value_ < b.value_; }
    friend bool operator>(Extended a, Extended b) { return a.value_ > b.value_; }
    friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

    static Extended checked(long double result);

private:
    long double value_ = 0.0L;
};

Extended sin(Extended x);
Extended cos(Extended x);
Extended tan(Extended x);
Extended atan(Extended x);
Extended atan2(Extended y, Extended x);
Extended sqrt(Extended x);
Extended abs(Extended x);
Extended square(Extended x);
// -1, 0 or +1.
int sign(Extended x);

}  // namespace geometry
