#pragma once
// The window's fields filled as a user fills them, and its two 计算 actions run on a
// view without a screen: the command line's answers are the window's own texts.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "calculator/answer.h"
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

// The selector text for a satellite given on the command line, by the name rules of
// data::resolveSatelliteName: a row of the window's list as the selector shows it; a
// satellite of the current table as its longitude typed (so its answers are those of
// the longitude); else a longitude typed by hand (blanks around it dropped, and a "°"
// added when it is too long for the window's typed-longitude rule, as a user of the
// window types it); else the text itself when it holds a "°". Anything else is a usage
// error naming `option` with the candidates of an ambiguous name or the closest names.
std::string selectorTextFor(std::string_view given, std::string_view option, const std::string& decimalSeparator);

class WindowSession {
public:
    WindowSession(std::string decimalSeparator, Dish dish);

    // Enter in the station-longitude field; a name that finds nothing is a usage error
    // naming `option`.
    Station lookUpPlace(std::string_view name, std::string_view option);

    // The upper and the lower 计算, and the core's answer of it. A message the window
    // shows ends the command with status 1 and that message (on the equator with the
    // reason in Chinese on a line of its own).
    calculator::Answer mainSatellite(const std::string& mainSelector, const Station& station);
    calculator::Answer satellitePair(const std::string& mainSelector, const std::string& offsetSelector,
                                     const Station& station);

    // The answers' magnetic model date (today in 北京时间 unless set) and feed width.
    void setAnswerDate(const guide::CalendarDate& date) { actions_.setAnswerDate(date); }
    // Only the window's texts, without the guide or the current satellites (a text table).
    void setAnswerTextsOnly(bool textsOnly) { actions_.setAnswerTextsOnly(textsOnly); }
    void setFeedWidthCm(std::optional<double> width) { actions_.setFeedWidthCm(width); }
    // The optics model's dish and the gain caution's frequency (SdiMainActions).
    void setDish(std::optional<optics::Dish> dish) { actions_.setDish(std::move(dish)); }
    void setFrequencyGhz(double ghz) { actions_.setFrequencyGhz(ghz); }

    const std::string& decimalSeparator() const { return actions_.decimalSeparator(); }
    // The last 计算's answer, a failed one too.
    const calculator::Answer& lastAnswer() const { return actions_.lastAnswer(); }

private:
    void fill(const std::string& mainSelector, const std::string* offsetSelector, const Station& station);
    calculator::Answer answerOrFailure() const;

    calculator::TextOnlyView view_;
    calculator::SdiMainActions actions_;
    Dish dish_;
};

}  // namespace cli
