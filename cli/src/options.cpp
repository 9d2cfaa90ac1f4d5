#include "options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "command_options.h"
#include "data/place_index.h"
#include "data/satellite_catalogue.h"
#include "guide/wording.h"
#include "subcommand.h"
#include "calculator/text_rules.h"

namespace cli {

namespace {

// The number the window would read from the text, if it reads one.
std::optional<long double> windowNumber(const std::string& text, const std::string& decimalSeparator)
{
    try {
        return calculator::parseNumber(text, decimalSeparator);
    } catch (const calculator::ConversionError&) {
        return std::nullopt;
    }
}

[[noreturn]] void usageError(const char* option, const std::string& text, const std::string& chinese,
                             const std::string& english)
{
    throw CommandFailure(kExitUsage, std::string(option) + ": \"" + text + "\" " + chinese + " / " + english);
}

void checkLength(const CLI::Option* option, const std::string& text, const std::string& decimalSeparator)
{
    if (option == nullptr || option->count() == 0)
        return;
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (value && !(*value > 0 && *value < kLargestLength))
        usageError(option->get_name().c_str(), text, "不是小于 1000000 的正数", "is not a positive number below 1000000");
}

std::string degreesText(long double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void DishOptions::add(CLI::App& command)
{
    diameterOption = command.add_option("--diameter", diameter,
                                        "天线口径（焦距未知）/ dish diameter (focal length unknown)");
    depthOption = command.add_option("--depth", depth, "天线深度（焦距未知）/ dish depth (focal length unknown)");
    focalLengthOption = command.add_option("--focal", focalLength,
                                           "天线焦距（焦距已知），与口径、深度同一单位 / focal length (known), "
                                           "in the unit of diameter and depth");
    focalLengthOption->excludes(diameterOption)->excludes(depthOption);
    feedWidthOption = command.add_option("--feed-width", feedWidth,
                                         "馈源（高频头）外径，cm，默认 6；双焦距离更小时提示装不下 / the feeds' outer "
                                         "diameter in cm, 6 by default; a feed distance below it is warned of");
}

Dish DishOptions::dish() const
{
    Dish dish;
    if (focalLengthOption->count() > 0) {
        dish.focalLength = focalLength;
    } else {
        if (diameterOption->count() > 0)
            dish.diameter = diameter;
        if (depthOption->count() > 0)
            dish.depth = depth;
    }
    return dish;
}

void DishOptions::checkLengths(const std::string& decimalSeparator) const
{
    checkLength(diameterOption, diameter, decimalSeparator);
    checkLength(depthOption, depth, decimalSeparator);
    checkLength(focalLengthOption, focalLength, decimalSeparator);
}

double DishOptions::feedWidthCm(const std::string& decimalSeparator) const
{
    if (feedWidthOption->count() == 0)
        return guide::kDefaultFeedWidthCm;
    const std::optional<long double> value = windowNumber(feedWidth, decimalSeparator);
    if (!value || !(*value > 0 && *value < kLargestLength))
        usageError("--feed-width", feedWidth, "不是小于 1000000 的正数", "is not a positive number below 1000000");
    return static_cast<double>(*value);
}

std::string satelliteSelector(const std::string& given, const char* option, const std::string& decimalSeparator)
{
    std::string selector = selectorTextFor(given, option, decimalSeparator);
    // The longitude the action reads: the text as typed while it is short, else what the
    // change handler cut out of it.
    const std::string longitude
        = calculator::gbkByteLength(selector) < 6 ? selector : data::parseCatalogueLongitude(selector);
    const std::optional<long double> value = windowNumber(longitude, decimalSeparator);
    if (value && !(*value >= -180 && *value <= 360))
        usageError(option, given, "不是 -180 至 360 之间的经度", "is no longitude from -180 to 360");
    return selector;
}

void checkCoordinate(const std::string& text, const char* option, long double lowest, long double highest,
                     const std::string& decimalSeparator)
{
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (value && !(*value >= lowest && *value <= highest))
        usageError(option, text, "不在 " + degreesText(lowest) + " 至 " + degreesText(highest) + " 之间",
                   "is not from " + degreesText(lowest) + " to " + degreesText(highest));
}

Station lookUpPlace(WindowSession& session, std::string_view text, const char* option, std::ostream* notes,
                    const std::string& decimalSeparator)
{
    const data::PlaceIndex& index = data::PlaceIndex::builtIn();
    const std::vector<data::PlaceEntry> rows = index.reached(text);
    if (rows.size() > 1 && notes != nullptr) {
        *notes << guide::kCautionPrefix << option << " \"" << text << "\" 有 " << rows.size() << " 处，取第一处 / names "
               << rows.size() << " places; the first is taken:\n";
        for (const data::PlaceEntry& row : rows) {
            const std::string name = index.uniqueName(row);
            *notes << "  " << row.province << " " << row.fullName << "  " << row.place.longitude << ","
                   << row.place.latitude;
            if (!name.empty())
                *notes << "  " << option << " " << name;
            *notes << '\n';
        }
    }
    // A name of the list: the window's own lookup, its first row.
    if (rows.empty() || rows.front().place.name == text)
        return session.lookUpPlace(text, option);
    const data::PlaceEntry& row = rows.front();
    return {std::string(text), calculator::builtInNumberText(row.place.longitude, decimalSeparator),
            calculator::builtInNumberText(row.place.latitude, decimalSeparator)};
}

guide::CalendarDate modelDate(const CLI::Option* option, const std::string& given)
{
    if (option == nullptr || option->count() == 0)
        return guide::todayInBeijing();
    return parseDateOption(given, "--date");
}

}  // namespace cli
