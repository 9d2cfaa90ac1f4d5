#pragma once
// Options and checks that several subcommands share. Every number is read as the window
// reads the field it goes into (its number rule and the locale's separator); a text the
// window cannot read is left to the window, which says so with its own message.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guide/calendar.h"
#include "optics/dish.h"
#include "command_options.h"
#include "window_session.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace cli {

// The dish: --dish prime (diameter and depth, or the focal length with the diameter if
// known) or --dish offset (--width with --height and --depth, or with --offset-angle and
// --focus-to-centre or --focal); the feeds' outer width; the band for the gain caution.
struct DishOptions {
    std::string type = "prime";
    std::string diameter, depth, focalLength;
    std::string width, height, offsetAngle, focusToCentre;
    std::string feedWidth;
    std::string band = "ku", ghz;
    CLI::Option* diameterOption = nullptr;
    CLI::Option* depthOption = nullptr;
    CLI::Option* focalLengthOption = nullptr;
    CLI::Option* widthOption = nullptr;
    CLI::Option* heightOption = nullptr;
    CLI::Option* offsetAngleOption = nullptr;
    CLI::Option* focusToCentreOption = nullptr;
    CLI::Option* feedWidthOption = nullptr;
    CLI::Option* ghzOption = nullptr;

    void add(CLI::App& command);
    bool offset() const;
    // Whether any size of the dish was given.
    bool sized() const;
    // The window's dish fields: a prime-focus dish as given (the focal length alone when
    // given, 焦距已知); none for an offset dish, which the session gives the window itself.
    calculator::WindowDish windowDish() const;
    // A request's dish, feed width and frequency from these options, every size checked
    // first (the lengths for a satellite pair only). A prime-focus dish matters for a
    // pair only, an offset dish's face also for one satellite.
    calculator::Request request(bool pair, const std::string& decimalSeparator) const;
    // The optics model's dish from the sizes given: empty for a prime-focus dish without
    // them, or with only one of diameter and depth (the window says what is missing).
    // A size missing or contradictory is a usage error naming the option, in Chinese
    // and English. `needed`: a satellite pair, which an offset dish must be sized for.
    std::optional<optics::Dish> opticsDish(bool needed, const std::string& decimalSeparator) const;
    // Each length given must be a positive number below kLargestLength: a usage error
    // naming the option and its text otherwise. Checked where the dish is used, for a
    // satellite pair.
    void checkLengths(const std::string& decimalSeparator) const;
    // --feed-width in cm; empty when not given (the dish's own then).
    std::optional<double> feedWidthCm(const std::string& decimalSeparator) const;
    // --ghz, else --band's (Ku by default).
    double frequencyGhz(const std::string& decimalSeparator) const;
};

// The number the window would read from the text, if it reads one.
std::optional<long double> windowNumber(const std::string& text, const std::string& decimalSeparator);

// Exit 2: `option: "text" chinese / english`.
[[noreturn]] void usageError(std::string_view option, const std::string& text, const std::string& chinese,
                             const std::string& english);

// A length given as `option`: a number in calculator::lengthInLimits, else the usage
// error naming the option.
double typedLength(std::string_view option, const std::string& text, const std::string& decimalSeparator);

// --ghz as `point` and `sun` read it: a frequency in calculator::frequencyInLimits, else
// the usage error naming --ghz.
double typedFrequencyGhz(const std::string& text, const std::string& decimalSeparator);
// The range --ghz takes, for the options' help: "大于 0.5、至多 100".
std::string ghzRangeText();
std::string ghzRangeTextInEnglish();
// --band's frequency (CLI11 has checked the name).
double bandFrequencyGhz(const std::string& band);

// The selector text for a satellite given as `option`: as selectorTextFor, and a
// longitude the window would read outside -180...360 is a usage error.
std::string satelliteSelector(const std::string& given, const char* option, const std::string& decimalSeparator);

// A typed station longitude (or latitude) the window would read outside the limits of
// calculator/typed_input.h is a usage error naming the option and its text.
void checkCoordinate(const std::string& text, const char* option, bool latitude, const std::string& decimalSeparator);
// --lon and --lat so checked, unless --place was given.
void checkStation(const StationOptions& station, const std::string& decimalSeparator);

// A place given on the command line: a name the window's lookup finds gives the window's
// row (its first of that name); else a full name or a name after its province (朝阳县,
// 辽宁朝阳) gives the row it reaches. Where a text reaches several rows the first is taken
// and, with `notes`, a note there lists them all with the names that reach each.
// A text that reaches nothing is the window's usage error naming `option`.
Station lookUpPlace(WindowSession& session, std::string_view text, const char* option, std::ostream* notes,
                    const std::string& decimalSeparator);

}  // namespace cli
