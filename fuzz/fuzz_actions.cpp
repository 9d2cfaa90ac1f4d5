// The window's actions on random texts in every input field, through the recording
// view. Besides surviving the sanitizers, each action may only show the program's own
// messages and error texts, may only write the fields it owns, in the order it
// writes them, and leaves every other field as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "data/gazetteer.h"
#include "data/satellite_catalogue.h"
#include "geometry/extended.h"
#include "recording_view.h"
#include "calculator/application_title.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_rules.h"

using calculator::Field;

namespace {

[[noreturn]] void fail(const char* what, const std::vector<std::string>& log)
{
    std::fprintf(stderr, "fuzz_actions: %s\nlog:\n", what);
    for (const auto& entry : log)
        std::fprintf(stderr, "  %s\n", entry.c_str());
    std::abort();
}

void check(bool condition, const char* what, const std::vector<std::string>& log)
{
    if (!condition)
        fail(what, log);
}

constexpr std::array kInputs = {Field::ComboBox1,       Field::ComboBox2,      Field::bendijingdu,
                                Field::bendiweidu,      Field::tianxiankoujing, Field::tianxianshendu,
                                Field::tianxianjiaoju,  Field::zhuxingjingdu,   Field::pianxingjingdu};

constexpr std::array kMainResults = {Field::fangweijiao, Field::yangjiao, Field::jihuajiao};
constexpr std::array kPairResults = {Field::fangweijiao,      Field::yangjiao,       Field::jihuajiao,
                                     Field::fangweijiao2,     Field::yangjiao2,      Field::jihuajiao2,
                                     Field::liangxingjiajiao, Field::shuangjiaojuli, Field::pianjiaopingyi,
                                     Field::pianjiaochuiyi,   Field::tianxianjiaoju};

bool parses(const std::string& text)
{
    try {
        calculator::parseNumber(text, ".");
        return true;
    } catch (const calculator::ConversionError&) {
        return false;
    }
}

// Every field's text, colour and enabled state.
struct Snapshot {
    std::array<std::string, calculator::kFieldCount> texts;
    std::array<calculator::FieldColour, calculator::kFieldCount> colours;
    std::array<bool, calculator::kFieldCount> enables;

    explicit Snapshot(const RecordingView& view)
    {
        for (const auto& spec : calculator::kFieldSpecs) {
            const auto i = static_cast<std::size_t>(spec.field);
            texts[i] = view.text(spec.field);
            colours[i] = view.colour(spec.field);
            enables[i] = view.enabled(spec.field);
        }
    }
    const std::string& text(Field field) const { return texts[static_cast<std::size_t>(field)]; }
};

// Fields whose text changed must be among `written`; colours and enabled states stay.
void checkUntouched(const Snapshot& before, const RecordingView& view, const std::vector<Field>& written)
{
    const Snapshot after(view);
    for (const auto& spec : calculator::kFieldSpecs) {
        const auto i = static_cast<std::size_t>(spec.field);
        const bool mayChange = std::find(written.begin(), written.end(), spec.field) != written.end();
        check(mayChange || before.texts[i] == after.texts[i], "a field the action does not own changed", view.log);
        check(before.colours[i] == after.colours[i] && before.enables[i] == after.enables[i],
              "a colour or enabled state changed", view.log);
    }
}

bool isErrorEntry(const std::string& entry) { return entry.starts_with("error:"); }

// The error box text of an action that converts `order` in this order: one of the
// three faults, or the conversion error of the first text that is no number.
void checkErrorText(const std::string& entry, const Snapshot& before, const std::vector<Field>& order,
                    const std::vector<std::string>& log)
{
    const std::string text = entry.substr(6);
    for (const char* fault : {"Invalid floating point operation.", "Floating point division by zero.",
                              "Floating point overflow."})
        if (text == fault)
            return;
    for (const Field field : order) {
        const std::string& fieldText = before.text(field);
        if (!parses(fieldText)) {
            const std::string message = "'" + fieldText + "' is not a valid floating point value";
            check(text == calculator::errorBoxText(message),
                  "conversion error names a text other than the first one that is no number", log);
            return;
        }
    }
    fail("error text is neither a fault nor a conversion error", log);
}

const std::regex& resultPattern()
{
    static const std::regex pattern("-?([0-9]+\\.[0-9]{2}|[1-9](\\.[0-9]*[1-9])?E[0-9]+)(度|cm)?");
    return pattern;
}

// dxjsClick / sxjsClick: [typed-longitude writes] then either alert + information,
// or a prefix of the result fields in order (whole groups only), with an error box
// last unless every result was written.
void checkCalculation(bool pair, const Snapshot& before, const RecordingView& view, bool weizhi)
{
    const auto& log = view.log;
    std::size_t at = 0;
    std::vector<Field> written;
    const std::vector<std::pair<Field, Field>> rules
        = pair ? std::vector<std::pair<Field, Field>>{{Field::ComboBox1, Field::zhuxingjingdu},
                                                      {Field::ComboBox2, Field::pianxingjingdu}}
               : std::vector<std::pair<Field, Field>>{{Field::ComboBox1, Field::zhuxingjingdu}};
    for (const auto& [selector, longitude] : rules) {
        const std::string& typed = before.text(selector);
        if (calculator::gbkByteLength(typed) < 6) {
            check(at < log.size() && log[at] == std::string(calculator::fieldName(longitude)) + "=" + typed,
                  "typed-longitude rule not applied first", log);
            ++at;
            written.push_back(longitude);
        }
    }
    const auto& expectedResults = pair ? std::vector<Field>(kPairResults.begin(), kPairResults.end())
                                       : std::vector<Field>(kMainResults.begin(), kMainResults.end());
    const std::string incomplete(pair ? calculator::kPairIncompleteMessage : calculator::kMainIncompleteMessage);

    if (at < log.size() && log[at] == "alert") {
        check(log.size() == at + 2 && log[at + 1] == "information:" + incomplete,
              "alert without the incomplete-input message", log);
        checkUntouched(before, view, written);
        return;
    }
    std::size_t results = 0;
    while (at < log.size() && !isErrorEntry(log[at])) {
        check(results < expectedResults.size(), "more writes than results", log);
        const std::string name(calculator::fieldName(expectedResults[results]));
        check(log[at].starts_with(name + "="), "result written out of order", log);
        check(std::regex_match(log[at].substr(name.size() + 1), resultPattern()), "malformed result text", log);
        written.push_back(expectedResults[results]);
        ++results;
        ++at;
    }
    const bool wholeGroups = pair ? (results == 0 || results == 3 || results == 6 || results == 11) : (results == 0 || results == 3);
    check(wholeGroups, "results stop inside a group", log);
    if (results == expectedResults.size()) {
        check(at == log.size(), "something after the last result", log);
    } else {
        check(at + 1 == log.size(), "results stop without exactly one error box", log);
        std::vector<Field> order = {Field::zhuxingjingdu, Field::bendijingdu, Field::bendiweidu};
        if (pair) {
            order.push_back(Field::pianxingjingdu);
            if (weizhi)
                order.insert(order.end(), {Field::tianxiankoujing, Field::tianxianshendu});
            else
                order.push_back(Field::tianxianjiaoju);
        }
        // Texts as the action saw them: after the typed-longitude rule.
        Snapshot seen = before;
        for (const auto& [selector, longitude] : rules)
            if (calculator::gbkByteLength(before.text(selector)) < 6)
                seen.texts[static_cast<std::size_t>(longitude)] = before.text(selector);
        checkErrorText(log[at], seen, order, log);
    }
    // A focal length given by hand comes back in two-decimal form.
    if (pair && !weizhi && results == expectedResults.size()) {
        const long double given = calculator::parseNumber(before.text(Field::tianxianjiaoju), ".");
        check(view.text(Field::tianxianjiaoju) == calculator::formatFixed2(static_cast<double>(given), "."),
              "focal length not written back as given", log);
    }
    checkUntouched(before, view, written);
}

// The lookup as the rules state it: the first row, in built-in order, whose name
// (the text before its first "=") equals the text.
std::optional<data::PlaceRow> linearLookup(const std::string& name)
{
    for (const std::string_view row : data::Gazetteer::builtIn().rows())
        if (row.substr(0, row.find('=')) == name)
            return data::splitPlaceRow(row);
    return std::nullopt;
}

void checkEnter(const Snapshot& before, const RecordingView& view)
{
    const auto& log = view.log;
    const std::string& name = before.text(Field::bendijingdu);
    if (name.empty() && before.text(Field::bendiweidu).empty()) {
        check(log.size() == 1 && log[0] == "information:" + std::string(calculator::kNothingTypedMessage),
              "empty fields: wrong message", log);
        checkUntouched(before, view, {});
        return;
    }
    const auto place = linearLookup(name);
    if (!place) {
        check(log.size() == 2 && log[0] == "address=" + std::string(calculator::kPlaceNotFoundText)
                  && view.colour(Field::address) == calculator::FieldColour::Red,
              "not-found text or colour wrong", log);
        return;
    }
    check(log.size() == 4 && log[0] == "address=" + std::string(calculator::kPlaceFoundPrefix) + name
              && log[1] == "colour address" && log[2] == "bendijingdu=" + std::string(place->longitude)
              && log[3] == "bendiweidu=" + std::string(place->latitude)
              && view.colour(Field::address) == calculator::FieldColour::Fuchsia,
          "lookup differs from the first matching row", log);
}

// A text for a field: random bytes, or a catalogue row, gazetteer name or number,
// so that the runs reach the successful roads too.
std::string someText(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: {
        const auto& rows = data::kSatelliteCatalogue;
        return std::string(rows[input.ConsumeIntegralInRange<std::size_t>(0, rows.size() - 1)]);
    }
    case 1: {
        const auto rows = data::Gazetteer::builtIn().rows();
        const std::string_view row = rows[input.ConsumeIntegralInRange<std::size_t>(0, rows.size() - 1)];
        return std::string(row.substr(0, row.find('=')));
    }
    case 2: {
        static constexpr const char* kNumbers[] = {"110.5", "116.46", "39.92", "0", "150", "15", "45",
                                                   "-1e400", "1e400", ".", " ", "1e4932", "93.75"};
        return kNumbers[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNumbers) - 1)];
    }
    default:
        return input.ConsumeRandomLengthString(40);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    RecordingView view;
    calculator::SdiMainActions actions(view, ".");

    for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
        view.clearLog();
        const Snapshot before(view);
        switch (input.ConsumeIntegralInRange(0, 9)) {
        case 0:
        case 1: {
            const Field field = kInputs[input.ConsumeIntegralInRange<std::size_t>(0, kInputs.size() - 1)];
            view.type(field, someText(input));
            // A selector's text change runs its handler, as the window does.
            if (field == Field::ComboBox1)
                actions.newstarz();
            else if (field == Field::ComboBox2)
                actions.newstarp();
            break;
        }
        case 2:
            actions.dxjsClick();
            checkCalculation(false, before, view, view.weizhiChecked);
            break;
        case 3:
            actions.sxjsClick();
            checkCalculation(true, before, view, view.weizhiChecked);
            break;
        case 4: {
            const bool consumed = actions.enter(13);
            check(consumed, "Enter not consumed", view.log);
            checkEnter(before, view);
            break;
        }
        case 5: {
            const auto key = input.ConsumeIntegral<char32_t>();
            const bool consumed = actions.enter(key);
            if (key != 13) {
                check(!consumed && view.log.empty(), "a key other than Enter did something", view.log);
            } else {
                checkEnter(before, view);
            }
            break;
        }
        case 6:
            view.clickRadio(Field::RB_weizhi, actions);
            break;
        case 7:
            view.clickRadio(Field::RB_yizhi, actions);
            break;
        case 8:
            actions.about();
            check(view.log.size() == 1 && view.log[0] == "about", "about box", view.log);
            break;
        default:
            view.type(Field::ComboBox1, input.ConsumeRandomLengthString(40));
            actions.newstarz();
            break;
        }
    }
    return 0;
}
