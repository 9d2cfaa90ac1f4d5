#pragma once
// The SVG writers' own text (svg.cpp, mount_view.cpp): numbers and escaped words. Internal
// to diagram/.

#include <string>

namespace diagram::svg_text {

// Beyond this a number is no picture's (sizes no dish has, reaching the layout): an
// element with one is left out rather than written as "nan", "inf" or an overflow.
inline constexpr double kLargestNumber = 1e6;

bool drawable(double value);

// A coordinate with at most two decimals and a point, whatever the C locale says; 0 for
// one that is not drawable (callers leave such an element out).
std::string n(double value);

// The text with & < > " as entities, for an element's text or an attribute.
std::string escaped(const std::string& text);

}  // namespace diagram::svg_text
