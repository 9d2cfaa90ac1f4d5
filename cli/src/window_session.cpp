#include "window_session.h"

#include <charconv>

#include "cli/command_line.h"
#include "data/current_satellites.h"
#include "data/satellite_catalogue.h"
#include "calculator/sun_answer.h"
#include "calculator/text_rules.h"
#include "guide/wording.h"

namespace cli {

using calculator::Field;

namespace {

std::string_view withoutBlanks(std::string_view text)
{
    // The number rule skips blanks (character 32) on both sides, and nothing else.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool isNumber(std::string_view text, const std::string& decimalSeparator)
{
    try {
        calculator::parseNumber(text, decimalSeparator);
        return true;
    } catch (const calculator::ConversionError&) {
        return false;
    }
}

// The window's texts as stored for the label: a carriage return breaks its line.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r')
            c = ' ';
    return text;
}

}  // namespace

std::string selectorTextFor(std::string_view given, std::string_view option, const std::string& decimalSeparator)
{
    const data::SatelliteNameMatch match = data::resolveSatelliteName(given);
    if (match.kind == data::SatelliteNameMatch::Kind::windowRow)
        return std::string(data::kSatelliteCatalogue[match.windowRow]);
    std::string number;
    if (match.kind == data::SatelliteNameMatch::Kind::current) {
        // A satellite the window's list lacks is typed into the selector as its longitude,
        // written with the decimal separator the window reads.
        char text[32];
        const auto end
            = std::to_chars(text, text + sizeof text, match.current->longitude, std::chars_format::fixed, 1).ptr;
        number.assign(text, end);
        if (const auto point = number.find('.'); point != std::string::npos)
            number.replace(point, 1, decimalSeparator);
    } else {
        // An empty selector is the window's incomplete input, and the window says so.
        if (given.empty())
            return {};
        number = withoutBlanks(given);
    }
    if (isNumber(number, decimalSeparator)) {
        if (!calculator::typedAsLongitude(number))
            number += "°";
        return number;
    }
    if (given.find("°") != std::string_view::npos)
        return std::string(given);
    std::string names;
    for (const std::string& candidate : match.candidates)
        names += (names.empty() ? "" : "、") + candidate;
    const std::string quoted = std::string(option) + ": \"" + std::string(given) + "\" ";
    if (match.kind == data::SatelliteNameMatch::Kind::ambiguous)
        throw CommandFailure(kExitUsage, quoted + "可指多颗卫星：" + names
                                             + "；请写全名称或经度 / fits several satellites; give a full name or "
                                               "the longitude");
    throw CommandFailure(kExitUsage, quoted + "不是卫星列表或在轨卫星表中的名称，也不是经度"
                                         + (names.empty() ? std::string() : "；相近的有：" + names)
                                         + " / names no satellite of either list and is no longitude");
}

WindowSession::WindowSession(std::string decimalSeparator, Dish dish)
    : actions_(view_, std::move(decimalSeparator)), dish_(std::move(dish))
{
    // A dish past a real dish's sizes is named by the option that gave the size.
    actions_.setDishNames(calculator::DishNames::commandLine);
}

Station WindowSession::lookUpPlace(std::string_view name, std::string_view option)
{
    view_.clearMessages();
    view_.setText(Field::bendijingdu, name);
    view_.setText(Field::bendiweidu, "");
    actions_.enter(13);
    if (!view_.messages().empty())
        throw CommandFailure(kExitUsage, std::string(option) + ": " + view_.messages().front().text);
    const std::string address = view_.text(Field::address);
    if (!address.starts_with(calculator::kPlaceFoundPrefix))
        throw CommandFailure(kExitUsage,
                             std::string(option) + ": \"" + std::string(name) + "\" " + oneLine(address)
                                 + " / no place of the gazetteer bears exactly this name");
    return {address.substr(calculator::kPlaceFoundPrefix.size()), view_.text(Field::bendijingdu),
            view_.text(Field::bendiweidu)};
}

void WindowSession::fill(const std::string& mainSelector, const std::string* offsetSelector, const Station& station)
{
    view_.clearMessages();
    // Each selector's change handler runs on its new text, as when the user picks a row.
    view_.setText(Field::ComboBox1, mainSelector);
    actions_.newstarz();
    view_.setText(Field::ComboBox2, offsetSelector != nullptr ? *offsetSelector : std::string());
    actions_.newstarp();
    view_.setText(Field::bendijingdu, station.longitude);
    view_.setText(Field::bendiweidu, station.latitude);
    // Every dish text anew: the lower 计算 rewrites the focal length it used.
    const bool focalLengthGiven = dish_.focalLength.has_value();
    view_.setWeizhiChecked(!focalLengthGiven);
    if (focalLengthGiven)
        actions_.jiaojuyizhi();
    else
        actions_.jiaojuweizhi();
    view_.setText(Field::tianxiankoujing, dish_.diameter.value_or(""));
    view_.setText(Field::tianxianshendu, dish_.depth.value_or(""));
    view_.setText(Field::tianxianjiaoju, dish_.focalLength.value_or(""));
}

calculator::Answer WindowSession::answerOrFailure() const
{
    const calculator::Answer& answer = actions_.lastAnswer();
    if (answer.failure)
        throw CommandFailure(kExitCalculationFailed,
                             calculator::failedOnEquator(answer)
                                 ? answer.failure->message + "\n" + guide::equatorCaution()
                                 : answer.failure->message);
    return answer;
}

calculator::Answer WindowSession::mainSatellite(const std::string& mainSelector, const Station& station)
{
    fill(mainSelector, nullptr, station);
    actions_.dxjsClick();
    return answerOrFailure();
}

calculator::Answer WindowSession::satellitePair(const std::string& mainSelector, const std::string& offsetSelector,
                                                const Station& station)
{
    fill(mainSelector, &offsetSelector, station);
    actions_.sxjsClick();
    return answerOrFailure();
}

}  // namespace cli
