#pragma once
// One request in, one answer out: the station, the satellites, the dish, the frequency,
// the feeds' width and the date. The session fills the window's fields as a user fills
// them and runs the window's own 计算 (SdiMainActions on a TextOnlyView), so that its
// answer holds the window's texts; a host asks it instead of filling fields itself. The
// Qt window keeps SdiMainActions as its field-driven adapter; the page's engine, whose
// fields the page fills one by one, runs its 计算 through calculateOnFields.

#include <optional>
#include <string>
#include <string_view>

#include "calculator/answer.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_only_view.h"
#include "guide/calendar.h"
#include "optics/dish.h"

namespace calculator {

// A prime-focus dish as the window's fields take it: diameter and depth (焦距未知) or the
// focal length (焦距已知), texts read by the window's number rule.
struct WindowDish {
    std::optional<std::string> diameter;
    std::optional<std::string> depth;
    std::optional<std::string> focalLength;
};

struct Request {
    std::string mainSelector;                   // ComboBox1: a row of the list, or a longitude typed
    std::optional<std::string> offsetSelector;  // ComboBox2; with it, the lower 计算
    std::string stationLongitude, stationLatitude;  // bendijingdu, bendiweidu, as typed or looked up
    // The window's dish fields; for an offset dish the session fills them itself.
    WindowDish windowDish;
    // The optics model's dish (prime focus or offset) in place of the fields' own.
    std::optional<optics::Dish> dish;
    std::optional<double> feedWidthCm;  // the dish's default (optics::defaultFeedWidthCm) unless given
    double frequencyGhz = kDefaultFrequencyGhz;
    std::optional<guide::CalendarDate> date;  // today in 北京时间 unless given
};

class Session {
public:
    explicit Session(std::string decimalSeparator, DishNames dishNames = DishNames::fields);

    // The upper 计算 without an offset satellite, else the lower one; each selector's
    // change handler runs on its text as when a user picks a row. The answer, a failed
    // one too (its failure the window's message).
    const Answer& ask(const Request& request);
    const Answer& lastAnswer() const { return actions_.lastAnswer(); }

    // Enter in the station-longitude field with `name`: the window's own lookup. The view
    // then holds what it wrote (address, coordinates) and any message it showed.
    const TextOnlyView& lookUpPlace(std::string_view name);

    // Only the window's texts, without the guide or the current satellites (a text table).
    void setAnswerTextsOnly(bool textsOnly) { actions_.setAnswerTextsOnly(textsOnly); }
    const std::string& decimalSeparator() const { return actions_.decimalSeparator(); }

private:
    TextOnlyView view_;
    SdiMainActions actions_;
};

// A 计算 on a host's own fields (the page's) with the host's dish: for an offset dish in
// the lower 计算 the window's formulas want a focal length, so 焦距 (已知) holds the
// parent's f while they run (calculator::windowFocalLengthText), and the fields as the
// user left them come back after. True when every result was written.
bool calculateOnFields(TextOnlyView& view, SdiMainActions& actions, bool pair,
                       const std::optional<optics::Dish>& dish);

// The window's dish fields the lower 计算 reads, refused as the command line refuses a
// length, for a host whose fields a user types freely (the page): one the window reads as
// a number not below kLargestLength (1e308, INF, NAN) would give the dish numbers JSON
// cannot hold. The sentence names the field; none to refuse for a text the window reads
// as no number, or a length not above 0, which the window answers with its own box.
std::optional<std::string> refusedDishLength(const TextOnlyView& view, std::string_view separator);

}  // namespace calculator
