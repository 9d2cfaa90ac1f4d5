#pragma once
// What a successful 计算 left in the main window, read once for every host that shows
// more than the window does (the 图示 window, the command line, the page): the window's
// own texts, unchanged, and the installer's guide computed from the same field texts by
// the same number rule, so that both describe one calculation.

#include <optional>
#include <string>
#include <string_view>

#include "guide/installer_guide.h"
#include "calculator/main_window_view.h"

namespace calculator {

struct AnswerContent {
    guide::Guide guide;
    std::string decimalSeparator;
    bool pair = false;  // the lower 计算: the offset satellite, and the feed with a dish
    std::string mainLongitude, offsetLongitude;  // the hidden longitude fields
    std::string stationLongitude, stationLatitude;
    std::string azimuth, elevation, polarisation;
    std::string azimuth2, elevation2, polarisation2;
    std::string separation, feedDistance, horizontalShift, verticalShift, focalLength;
    std::string diameter;  // empty in 已知 mode, where the dish's size is unknown
};

// Reads the fields after a successful upper (pair = false) or lower 计算 with the
// window's number rule and separator, and computes the guide for the date (a decimal
// year). Empty when a text does not read or the guide faults, which a successful
// calculation rules out.
std::optional<AnswerContent> readAnswer(const MainWindowView& view, bool pair, std::string_view decimalSeparator,
                                        double decimalYear);

}  // namespace calculator
