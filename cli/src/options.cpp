#include "options.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <variant>
#include <ostream>

#include "cli/command_line.h"
#include "command_options.h"
#include "data/place_choices.h"
#include "data/place_index.h"
#include "data/satellite_catalogue.h"
#include "guide/number_text.h"
#include "guide/wording.h"
#include "sun/sun_outage.h"
#include "subcommand.h"
#include "calculator/dish_answer.h"
#include "calculator/dish_input.h"
#include "calculator/frequency.h"
#include "calculator/text_rules.h"
#include "calculator/typed_input.h"

namespace cli {

std::optional<long double> windowNumber(const std::string& text, const std::string& decimalSeparator)
{
    try {
        return calculator::parseNumber(text, decimalSeparator);
    } catch (const calculator::ConversionError&) {
        return std::nullopt;
    }
}

void usageError(std::string_view option, const std::string& text, const std::string& chinese,
                const std::string& english)
{
    throw CommandFailure(kExitUsage, std::string(option) + ": \"" + text + "\" " + chinese + " / " + english);
}

namespace {

std::string degreesText(long double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

[[noreturn]] void lengthError(std::string_view option, const std::string& text)
{
    const std::string largest = std::to_string(static_cast<long long>(calculator::kLargestLength));
    usageError(option, text, "不是小于 " + largest + " 的正数", "is not a positive number below " + largest);
}

// A text the window cannot read is left to the window, which says so.
void checkLength(const CLI::Option* option, const std::string& text, const std::string& decimalSeparator)
{
    if (option == nullptr || option->count() == 0)
        return;
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (value && !calculator::lengthInLimits(*value))
        lengthError(option->get_name(), text);
}

}  // namespace

double typedLength(std::string_view option, const std::string& text, const std::string& decimalSeparator)
{
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (!value || !calculator::lengthInLimits(*value))
        lengthError(option, text);
    return static_cast<double>(*value);
}

void DishOptions::add(CLI::App& command)
{
    command.add_option("--dish", type, "天线：prime 正馈（默认）或 offset 偏馈 / the dish: prime focus (the default) or offset")
        ->check(CLI::IsMember({"prime", "offset"}));
    diameterOption = command.add_option("--diameter", diameter,
                                        "正馈天线口径，cm；与 --depth 同用（焦距未知），或与 --focal 同用 / prime-focus "
                                        "dish diameter in cm: with --depth (focal length unknown) or with --focal");
    depthOption = command.add_option("--depth", depth,
                                     "天线深度，cm：正馈锅心的深度，偏馈用直尺从锅边上沿到下沿量锅心 / dish depth in cm: "
                                     "a prime-focus dish's at its centre, an offset dish's under a straightedge from "
                                     "the rim's top to its bottom");
    focalLengthOption = command.add_option("--focal", focalLength,
                                           "天线焦距（焦距已知），cm；偏馈为其母抛物面的焦距；正馈不给口径时按 f/D 0.4 "
                                           "估口径 / focal length in cm (known); an offset dish's parent paraboloid's; "
                                           "a prime-focus dish without --diameter is taken as f/D 0.4");
    focalLengthOption->excludes(depthOption);
    widthOption = command.add_option("--width", width, "偏馈天线的宽（左右），cm / offset dish width (across), in cm");
    heightOption = command.add_option("--height", height,
                                      "偏馈天线的高（上下），cm，须大于宽 / offset dish height (top to bottom), in cm, "
                                      "above its width");
    offsetAngleOption = command.add_option("--offset-angle", offsetAngle,
                                           "偏馈角，度，10 至 35 / offset angle in degrees, 10 to 35");
    focusToCentreOption = command.add_option("--focus-to-centre", focusToCentre,
                                             "偏馈天线焦点到盘心的距离，cm / offset dish's focus-to-centre distance, in cm");
    focusToCentreOption->excludes(focalLengthOption);
    heightOption->excludes(offsetAngleOption);
    feedWidthOption = command.add_option("--feed-width", feedWidth,
                                         "馈源（高频头）外径，cm，默认正馈 6、偏馈 4；两馈源更近时提示装不下 / the "
                                         "feeds' outer diameter in cm, 6 by default (offset dish 4); feeds closer "
                                         "than this are warned of");
    CLI::Option* bandOption = command.add_option("--band", band, "增益提示的波段：ku（11.95 GHz，默认）或 c（3.95 GHz）"
                                                                 "/ band of the gain caution: ku (11.95 GHz, the "
                                                                 "default) or c (3.95 GHz)")
                                  ->check(CLI::IsMember({"ku", "c"}, CLI::ignore_case));
    ghzOption = command.add_option("--ghz", ghz, "增益提示的频率，GHz，" + ghzRangeText() + " / the gain caution's frequency, in GHz, "
                                                      + ghzRangeTextInEnglish());
    ghzOption->excludes(bandOption);
}

bool DishOptions::offset() const { return type == "offset"; }

bool DishOptions::sized() const
{
    for (const CLI::Option* option : {diameterOption, depthOption, focalLengthOption, widthOption, heightOption,
                                      offsetAngleOption, focusToCentreOption})
        if (option->count() > 0)
            return true;
    return false;
}

namespace {

// A size as the window's number rule reads it; a text it cannot read is the option's
// usage error.
double sizeOption(const CLI::Option* option, const std::string& text, const std::string& decimalSeparator)
{
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (!value)
        usageError(option->get_name().c_str(), text, "不是数", "is no number");
    return static_cast<double>(*value);
}

[[noreturn]] void dishError(const optics::DishError& error)
{
    throw CommandFailure(kExitUsage,
                         calculator::commandLineOption(error.quantity) + ": " + error.chinese + " / " + error.english);
}

[[noreturn]] void missing(const char* option, const std::string& chinese, const std::string& english)
{
    throw CommandFailure(kExitUsage, std::string(option) + ": " + chinese + " / " + english);
}

}  // namespace

std::optional<optics::Dish> DishOptions::opticsDish(bool needed, const std::string& decimalSeparator) const
{
    const auto given = [](const CLI::Option* option) { return option->count() > 0; };
    const auto number = [&](const CLI::Option* option, const std::string& text) {
        return sizeOption(option, text, decimalSeparator);
    };
    optics::DishOrError made;
    if (!offset()) {
        for (const CLI::Option* option : {widthOption, heightOption, offsetAngleOption, focusToCentreOption})
            if (given(option))
                missing(option->get_name().c_str(), "是偏馈天线的尺寸，须与 --dish offset 同用",
                        "sizes an offset dish: give --dish offset");
        // A text the window cannot read is left to the window, which says so.
        for (const auto& [option, text] : {std::pair{diameterOption, &diameter}, {depthOption, &depth},
                                           {focalLengthOption, &focalLength}})
            if (given(option) && !windowNumber(*text, decimalSeparator))
                return std::nullopt;
        if (given(focalLengthOption))
            made = optics::primeFocusFromFocalLength(
                number(focalLengthOption, focalLength),
                given(diameterOption) ? std::optional(number(diameterOption, diameter)) : std::nullopt);
        else if (given(diameterOption) && given(depthOption))
            made = optics::primeFocusFromDiameterAndDepth(number(diameterOption, diameter), number(depthOption, depth));
        else
            return std::nullopt;
    } else {
        if (given(diameterOption))
            missing("--diameter", "是正馈天线的口径；偏馈天线用 --width 和 --height",
                    "sizes a prime-focus dish; an offset dish takes --width and --height");
        if (!needed && !sized())
            return std::nullopt;
        if (!given(widthOption))
            missing("--width", "偏馈天线须给出宽 (--width)", "an offset dish needs its width (--width)");
        // The form by the options given; its fields (calculator::offsetDishFields) read in turn.
        using calculator::OffsetDishSizes;
        OffsetDishSizes sizes = OffsetDishSizes::rim;
        if (given(heightOption))
            sizes = OffsetDishSizes::rim;
        else if (given(offsetAngleOption) && given(focusToCentreOption))
            sizes = OffsetDishSizes::angleAndFocusToCentre;
        else if (given(offsetAngleOption) && given(focalLengthOption))
            sizes = OffsetDishSizes::angleAndFocalLength;
        else if (given(offsetAngleOption))
            missing("--focus-to-centre", "给了偏馈角，还须给焦点到盘心的距离 (--focus-to-centre) 或焦距 (--focal)",
                    "with the offset angle, give --focus-to-centre or --focal");
        else
            missing("--height", "偏馈天线须给出高 (--height) 和深度 (--depth)，或偏馈角 (--offset-angle)",
                    "an offset dish needs --height and --depth, or --offset-angle");
        const auto option = [&](calculator::DishField field) -> std::pair<const CLI::Option*, const std::string*> {
            switch (field) {
            case calculator::DishField::width: return {widthOption, &width};
            case calculator::DishField::height: return {heightOption, &height};
            case calculator::DishField::depth: return {depthOption, &depth};
            case calculator::DishField::offsetAngle: return {offsetAngleOption, &offsetAngle};
            case calculator::DishField::focusToCentre: return {focusToCentreOption, &focusToCentre};
            case calculator::DishField::focalLength: break;
            }
            return {focalLengthOption, &focalLength};
        };
        std::array<double, 3> values{};
        const std::array<calculator::DishField, 3> fields = calculator::offsetDishFields(sizes);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto [sizeOption, text] = option(fields[i]);
            // Only the rim's depth can be missing: the other forms were chosen by their options.
            if (!given(sizeOption))
                missing("--depth", "给了宽和高，还须给深度 (--depth)", "with the width and height, give the depth (--depth)");
            values[i] = number(sizeOption, *text);
        }
        made = calculator::offsetDishFromValues(sizes, values);
    }
    if (const auto* error = std::get_if<optics::DishError>(&made))
        dishError(*error);
    return std::get<optics::Dish>(made);
}

calculator::WindowDish DishOptions::windowDish() const
{
    calculator::WindowDish dish;
    if (offset())
        return dish;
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

calculator::Request DishOptions::request(bool pair, const std::string& decimalSeparator) const
{
    if (pair)
        checkLengths(decimalSeparator);
    calculator::Request request;
    request.dish = pair || offset() ? opticsDish(pair, decimalSeparator) : std::nullopt;
    request.feedWidthCm = feedWidthCm(decimalSeparator);
    request.frequencyGhz = frequencyGhz(decimalSeparator);
    request.windowDish = windowDish();
    return request;
}

void DishOptions::checkLengths(const std::string& decimalSeparator) const
{
    for (const auto& [option, text] : {std::pair{diameterOption, &diameter}, {depthOption, &depth},
                                       {focalLengthOption, &focalLength}, {widthOption, &width},
                                       {heightOption, &height}, {focusToCentreOption, &focusToCentre}})
        checkLength(option, *text, decimalSeparator);
}

std::optional<double> DishOptions::feedWidthCm(const std::string& decimalSeparator) const
{
    if (feedWidthOption->count() == 0)
        return std::nullopt;
    return typedLength("--feed-width", feedWidth, decimalSeparator);
}

std::string ghzRangeText()
{
    return "大于 " + degreesText(calculator::kLowestFrequencyGhz) + "、至多 " + degreesText(calculator::kHighestFrequencyGhz);
}

std::string ghzRangeTextInEnglish()
{
    return "above " + degreesText(calculator::kLowestFrequencyGhz) + " and at most "
           + degreesText(calculator::kHighestFrequencyGhz);
}

double typedFrequencyGhz(const std::string& text, const std::string& decimalSeparator)
{
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (!value || !calculator::frequencyInLimits(static_cast<double>(*value)))
        usageError("--ghz", text, "不是" + ghzRangeText() + " 的频率 (GHz)",
                   "is no frequency " + ghzRangeTextInEnglish() + " GHz");
    return static_cast<double>(*value);
}

double bandFrequencyGhz(const std::string& band)
{
    return calculator::bandGhz(calculator::bandNamed(band).value_or(calculator::Band::ku));
}

double DishOptions::frequencyGhz(const std::string& decimalSeparator) const
{
    static_assert(calculator::kDefaultFrequencyGhz == sun::kKuBandGhz);
    return ghzOption->count() == 0 ? bandFrequencyGhz(band) : typedFrequencyGhz(ghz, decimalSeparator);
}

std::string satelliteSelector(const std::string& given, const char* option, const std::string& decimalSeparator)
{
    std::string selector = selectorTextFor(given, option, decimalSeparator);
    // The longitude the action reads: the text as typed while it is short, else what the
    // change handler cut out of it.
    const std::string longitude
        = calculator::selectorLongitudeText(selector);
    const std::optional<long double> value = windowNumber(longitude, decimalSeparator);
    if (value && !calculator::longitudeInLimits(*value)) {
        const std::string lowest = degreesText(calculator::kLowestLongitude);
        const std::string highest = degreesText(calculator::kHighestLongitude);
        usageError(option, given, "不是 " + lowest + " 至 " + highest + " 之间的经度",
                   "is no longitude from " + lowest + " to " + highest);
    }
    return selector;
}

void checkCoordinate(const std::string& text, const char* option, bool latitude, const std::string& decimalSeparator)
{
    const long double lowest = latitude ? calculator::kLowestLatitude : calculator::kLowestLongitude;
    const long double highest = latitude ? calculator::kHighestLatitude : calculator::kHighestLongitude;
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (value && !(latitude ? calculator::latitudeInLimits(*value) : calculator::longitudeInLimits(*value)))
        usageError(option, text, "不在 " + degreesText(lowest) + " 至 " + degreesText(highest) + " 之间",
                   "is not from " + degreesText(lowest) + " to " + degreesText(highest));
}

void checkStation(const StationOptions& station, const std::string& decimalSeparator)
{
    if (station.placeOption->count() > 0)
        return;
    checkCoordinate(station.longitude, "--lon", false, decimalSeparator);
    checkCoordinate(station.latitude, "--lat", true, decimalSeparator);
}

Station lookUpPlace(WindowSession& session, std::string_view text, const char* option, std::ostream* notes,
                    const std::string& decimalSeparator)
{
    const data::PlaceIndex& index = data::PlaceIndex::builtIn();
    std::vector<data::PlaceEntry> rows = index.reached(text);
    // What the list lacks as a name: pinyin, initials, a district (昌平 -> 北京), as the page finds them.
    // The text as typed: a blank around it stays an unknown place, as in the window.
    const bool byChoices = rows.empty() && !text.empty() && text.front() != ' ' && text.back() != ' ';
    if (byChoices)
        rows = data::placeChoices(text).places;
    if (byChoices && rows.size() == 1 && notes != nullptr && rows.front().place.name != text)
        *notes << guide::kCautionPrefix << option << " \"" << text << "\" 按 " << rows.front().province << " "
               << rows.front().fullName << " / taken as " << rows.front().place.name << '\n';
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

}  // namespace cli
