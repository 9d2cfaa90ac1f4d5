#pragma once
// The frequency an answer is asked at (the gain caution, the 日凌's beam): a band's, or
// one a user types. Header only: the command line's `point`, the page's engine and the
// 图示 window reach it without the astronomy.

#include <optional>
#include <string_view>

#include "sun/sun_outage.h"

namespace calculator {

enum class Band { ku, c };

// "ku" or "c", in any case; none for another name.
constexpr std::optional<Band> bandNamed(std::string_view name)
{
    if (name == "ku" || name == "Ku" || name == "KU" || name == "kU")
        return Band::ku;
    if (name == "c" || name == "C")
        return Band::c;
    return std::nullopt;
}

constexpr double bandGhz(Band band) { return band == Band::c ? sun::kCBandGhz : sun::kKuBandGhz; }

// The band as the lock lines and the current table name it: "Ku", "C".
constexpr std::string_view bandName(Band band) { return band == Band::c ? "C" : "Ku"; }

// The band as JSON and the command line's --band write it: "ku", "c".
constexpr std::string_view bandKey(Band band) { return band == Band::c ? "c" : "ku"; }

// The band whose frequency this is (one asked for by the band's name); none for a
// frequency typed in.
constexpr std::optional<Band> bandAt(double ghz)
{
    if (ghz == bandGhz(Band::ku))
        return Band::ku;
    if (ghz == bandGhz(Band::c))
        return Band::c;
    return std::nullopt;
}

// A typed frequency is a satellite's downlink: above 0.5 and at most 100 GHz. Past
// these the 70·λ/D beam and the gain loss describe no dish a satellite is received by.
inline constexpr double kLowestFrequencyGhz = 0.5;
inline constexpr double kHighestFrequencyGhz = 100;
constexpr bool frequencyInLimits(double ghz) { return ghz > kLowestFrequencyGhz && ghz <= kHighestFrequencyGhz; }

}  // namespace calculator
