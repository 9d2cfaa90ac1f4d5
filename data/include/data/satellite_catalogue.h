#pragma once
// The built-in satellite list both selectors offer, highest longitude first. Rows are
// "name longitude°": the name never holds a blank and the longitude (degrees east,
// one decimal) stands between the first blank and the "°".

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace data {

inline constexpr std::array<std::string_view, 50> kSatelliteCatalogue = {
    "AMC-23号 172.0°", "泛美2号 169.0°", "泛美8号 166.0°", "日本通信2A号 154.0°",
    "日本通信1B号 150.0°", "马星2号 148.0°", "马布海2号 146.0°", "超鸟C号 144.0°",
    "快车AM3号 140.0°", "亚太5号 138.0°", "亚太6号 134.0°", "日本通信3号 128.0°",
    "鑫诺3号 125.0°", "日本通信4A号 124.0°", "亚洲4号 122.0°", "泰星1A号 120.0°",
    "电信2号 118.0°", "韩星3号 116.0°", "中星6B号 115.5°", "帕拉帕C2号 113.0°",
    "韩星5号 113.0°", "鑫诺1号 110.5°", "BSAT-1A号 110.0°", "BSAT-2A号 110.0°",
    "N-Sat110号 110.0°", "AAP-1号 108.2°", "电信1号 108.0°", "亚洲3S号 105.5°",
    "快车A2号 103.0°", "亚洲2号 100.5°", "新天6号 95.0°", "印星3A号 93.5°",
    "马星1号 91.5°", "马星3号 91.5°", "雅玛尔201号 90.0°", "中新1号 88.0°",
    "中卫1号 87.5°", "印星2E号/3B号 83.0°", "印星4A号 83.0°", "快车AM2号 80.0°",
    "泰星2号/5号 78.5°", "亚太2R号 76.5°", "ABS-1号 75.0°", "印星3C号 74.0°",
    "泛美4号 72.0°", "欧星W5号 70.5°", "泛美7号/10号 68.5°", "国际704号 66.0°",
    "新天703号 57.0°", "雅玛尔202号 49.0°",
};

// The longitude text of a selector's text (UTF-8), counted in characters: trimmed of
// every character with a code of 32 or less, then the characters after the first
// blank (from the first character when there is none) and before the first "°",
// trimmed again. The result is not checked for being a number. A text without "°"
// gives an empty text (100.25), and so does one whose first "°" comes before its
// first blank; a typed 110.5° gives 110.5.
std::string parseCatalogueLongitude(std::string_view selectorText);

// The row a selector completes typed text to: the first row from the top that starts
// with the text, ignoring case. Empty text, text that is not UTF-8 and text that starts
// no row complete to nothing.
std::optional<std::size_t> completeSatellite(std::string_view typed);

}  // namespace data
