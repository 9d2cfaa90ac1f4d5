#pragma once
// The window's fields filled as a user fills them, and its two 计算 actions run on a
// view without a screen: the command line's answers are the window's own texts.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "calculator/answer_content.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_only_view.h"

namespace cli {

// Ends the command: the message goes to standard error, the status is the exit status.
class CommandFailure : public std::runtime_error {
public:
    CommandFailure(int status, std::string message)
        : std::runtime_error(message), status_(status), message_(std::move(message))
    {
    }
    int status() const { return status_; }
    // The whole message; what() ends at a NUL a text from standard input may hold.
    const std::string& message() const { return message_; }

private:
    int status_;
    std::string message_;
};

// The dish as the window takes it: diameter and depth (焦距未知) or the focal length
// (焦距已知). Texts, read by the window's number rule.
struct Dish {
    std::optional<std::string> diameter;
    std::optional<std::string> depth;
    std::optional<std::string> focalLength;
};

// The station fields after a lookup (or as typed): texts exactly as the window holds them.
struct Station {
    std::string place;  // empty when the coordinates were typed
    std::string longitude;
    std::string latitude;
};

// A satellite as its selector shows it, and the longitude text the action used.
struct Satellite {
    std::string selectorText;
    std::string longitude;
};

struct AngleTexts {
    std::string azimuth;
    std::string elevation;
    std::string polarisation;
};

struct FeedTexts {
    std::string separation;
    std::string footDistance;
    std::string horizontalShift;
    std::string verticalShift;
    std::string focalLength;
};

struct MainResult {
    Satellite main;
    AngleTexts angles;
};

struct PairResult {
    Satellite main;
    AngleTexts mainAngles;
    Satellite offset;
    AngleTexts offsetAngles;
    FeedTexts feed;
};

// The selector text for a satellite given on the command line: the catalogue row the
// selector completes it to; else a longitude typed by hand (blanks around it dropped,
// and a "°" added when it is too long for the window's typed-longitude rule, as a
// user of the window types it); else the text itself when it holds a "°". Anything
// else names no satellite: a usage error naming `option`.
std::string selectorTextFor(std::string_view given, std::string_view option, const std::string& decimalSeparator);

class WindowSession {
public:
    WindowSession(std::string decimalSeparator, Dish dish);

    // Enter in the station-longitude field; a name that finds nothing is a usage error
    // naming `option`.
    Station lookUpPlace(std::string_view name, std::string_view option);

    // The upper and the lower 计算. A message the window shows ends the command with
    // status 1 and that message.
    MainResult mainSatellite(const std::string& mainSelector, const Station& station);
    PairResult satellitePair(const std::string& mainSelector, const std::string& offsetSelector,
                             const Station& station);

    // What the last successful 计算 left in the fields, with the guide for the date.
    std::optional<calculator::AnswerContent> readAnswer(bool pair, double decimalYear) const
    {
        return calculator::readAnswer(view_, pair, decimalSeparator(), decimalYear);
    }

    const std::string& decimalSeparator() const { return actions_.decimalSeparator(); }

private:
    void fill(const std::string& mainSelector, const std::string* offsetSelector, const Station& station);
    void failOnMessage();
    AngleTexts angles(calculator::Field azimuth, calculator::Field elevation, calculator::Field polarisation) const;

    calculator::TextOnlyView view_;
    calculator::SdiMainActions actions_;
    Dish dish_;
};

}  // namespace cli
