#pragma once
// The window's fields filled as a user fills them, and its two 计算 actions run on a
// view without a screen: the command line's answers are the window's own texts.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "calculator/answer.h"
#include "calculator/session.h"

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

// The core's session (calculator::Session) as the command line asks it: a dish past a
// real dish's sizes named by the option that gave the size, a failed 计算 a command failure.
class WindowSession {
public:
    explicit WindowSession(std::string decimalSeparator);

    // Enter in the station-longitude field; a name that finds nothing is a usage error
    // naming `option`.
    Station lookUpPlace(std::string_view name, std::string_view option);

    // The request's 计算 with these satellites at this station, and the core's answer of
    // it. A message the window shows ends the command with status 1 and that message (on
    // the equator with the reason in Chinese on a line of its own).
    calculator::Answer ask(calculator::Request request, const std::string& mainSelector,
                           const std::string* offsetSelector, const Station& station);

    // Only the window's texts, without the guide or the current satellites (a text table).
    void setAnswerTextsOnly(bool textsOnly) { session_.setAnswerTextsOnly(textsOnly); }
    const std::string& decimalSeparator() const { return session_.decimalSeparator(); }
    // The last 计算's answer, a failed one too.
    const calculator::Answer& lastAnswer() const { return session_.lastAnswer(); }

private:
    calculator::Session session_;
};

}  // namespace cli
