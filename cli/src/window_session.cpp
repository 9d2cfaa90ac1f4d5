#include "window_session.h"

#include <charconv>

#include "cli/command_line.h"
#include "data/current_satellites.h"
#include "data/satellite_catalogue.h"
#include "calculator/answer_words.h"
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

WindowSession::WindowSession(std::string decimalSeparator)
    : session_(std::move(decimalSeparator), calculator::DishNames::commandLine)
{
}

Station WindowSession::lookUpPlace(std::string_view name, std::string_view option)
{
    const calculator::TextOnlyView& view = session_.lookUpPlace(name);
    if (!view.messages().empty())
        throw CommandFailure(kExitUsage, std::string(option) + ": " + view.messages().front().text);
    const std::string address = view.text(Field::address);
    if (!address.starts_with(calculator::kPlaceFoundPrefix))
        throw CommandFailure(kExitUsage,
                             std::string(option) + ": \"" + std::string(name) + "\" " + oneLine(address)
                                 + " / no place of the gazetteer bears exactly this name");
    return {address.substr(calculator::kPlaceFoundPrefix.size()), view.text(Field::bendijingdu),
            view.text(Field::bendiweidu)};
}

calculator::Answer WindowSession::ask(calculator::Request request, const std::string& mainSelector,
                                      const std::string* offsetSelector, const Station& station)
{
    request.mainSelector = mainSelector;
    request.offsetSelector = offsetSelector != nullptr ? std::optional(*offsetSelector) : std::nullopt;
    request.stationLongitude = station.longitude;
    request.stationLatitude = station.latitude;
    const calculator::Answer& answer = session_.ask(request);
    if (answer.failure) {
        const std::string note = calculator::failureNote(answer, calculator::DishNames::commandLine);
        throw CommandFailure(kExitCalculationFailed,
                             note.empty() ? answer.failure->message : answer.failure->message + "\n" + note);
    }
    return answer;
}

}  // namespace cli
