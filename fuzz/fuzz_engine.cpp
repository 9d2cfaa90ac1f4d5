// The page's engine (web/engine, engine::Engine) driven as the page drives it, with
// random field texts and a random order of actions. Besides surviving the sanitizers,
// every answerJson() and sunJson() must parse and have the shape web/engine/engine.d.ts
// declares (AnswerJson, SunJson): the same keys, required and optional, and value types,
// checked here against a transcription of that file; "null" only where it allows it.
// Before the first input the check is shown a real answer and wrong copies of it, and
// must pass the one and refuse each of the others.

#include <fuzzer/FuzzedDataProvider.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calculator/cautions.h"
#include "engine/engine.h"

namespace {

using Json = nlohmann::json;

std::string input;  // the JSON being checked, for the report

struct WrongShape {
    std::string what;
};

[[noreturn]] void report(const std::string& what)
{
    std::fprintf(stderr, "fuzz_engine: %s\nin: %s\n", what.c_str(), input.c_str());
    std::abort();
}

[[noreturn]] void fail(const std::string& what) { throw WrongShape{what}; }

// ---- engine.d.ts, transcribed ----------------------------------------------------------

using Check = std::function<void(const Json&, const std::string&)>;

struct Key {
    const char* name;
    Check check;
    bool optional = false;
};

void object(const Json& json, const std::string& where, const std::vector<Key>& keys)
{
    if (!json.is_object())
        fail(where + ": not an object");
    std::set<std::string> known;
    for (const Key& key : keys) {
        known.insert(key.name);
        if (!json.contains(key.name)) {
            if (!key.optional)
                fail(where + ": no \"" + key.name + "\"");
            continue;
        }
        key.check(json.at(key.name), where + "." + key.name);
    }
    for (const auto& [name, value] : json.items())
        if (!known.contains(name))
            fail(where + ": undeclared \"" + name + "\"");
}

const Check text = [](const Json& json, const std::string& where) {
    if (!json.is_string())
        fail(where + ": not a text");
};
const Check number = [](const Json& json, const std::string& where) {
    if (!json.is_number())
        fail(where + ": not a number");
};
const Check boolean = [](const Json& json, const std::string& where) {
    if (!json.is_boolean())
        fail(where + ": not true or false");
};
Check orNull(Check check)
{
    return [check](const Json& json, const std::string& where) {
        if (!json.is_null())
            check(json, where);
    };
}
Check oneOf(std::set<std::string> values)
{
    return [values](const Json& json, const std::string& where) {
        if (!json.is_string() || !values.contains(json.get<std::string>()))
            fail(where + ": not one of the declared texts");
    };
}
Check arrayOf(Check check)
{
    return [check](const Json& json, const std::string& where) {
        if (!json.is_array())
            fail(where + ": not an array");
        for (std::size_t i = 0; i < json.size(); ++i)
            check(json[i], where + "[" + std::to_string(i) + "]");
    };
}

// engine.d.ts's WarningCode: the caution table's codes (tests/test_caution_table.cpp).
std::set<std::string> warningCodes()
{
    std::set<std::string> codes;
    for (const calculator::CautionRow& row : calculator::kCautionTable)
        codes.emplace(row.code);
    return codes;
}
const std::set<std::string> kWarningCodes = warningCodes();
std::set<std::string> fieldNames()
{
    std::set<std::string> names;
    for (const std::string& name : engine::Engine::fieldNames())
        names.insert(name);
    return names;
}

const Check shown = [](const Json& json, const std::string& where) {
    object(json, where, {{"text", text}, {"value", orNull(number)}});
};

const Check lockTransponder = [](const Json& json, const std::string& where) {
    object(json, where,
           {{"band", oneOf({"C", "Ku", "Ka"})},
            {"frequency_mhz", number},
            {"polarisation", oneOf({"H", "V", "L", "R"})},
            {"symbol_rate_ks", number},
            {"lnb_lo_mhz", number}});
};
const Check currentRow = [](const Json& json, const std::string& where) {
    object(json, where,
           {{"name", text},
            {"longitude", number},
            {"bands", arrayOf(oneOf({"C", "Ku", "Ka"}))},
            {"use", text},
            {"checked", text},
            {"notice", orNull(text)},
            {"transponders", arrayOf(lockTransponder)},
            {"lock_lines", [](const Json& j, const std::string& w) { object(j, w, {{"ku", text}, {"c", text}}); }},
            {"circular_lnb", [](const Json& j, const std::string& w) {
                 object(j, w, {{"ku", orNull(text)}, {"c", orNull(text)}});
             }}});
};

void satelliteBlock(const Json& json, const std::string& where, bool offset)
{
    const Check codes = [](const Json& codes, const std::string& at) { arrayOf(oneOf(kWarningCodes))(codes, at); };
    const Check place = [](const Json& place, const std::string& at) {
        object(place, at,
               {{"across", [](const Json& j, const std::string& w) { object(j, w, {{"text", text}, {"right", number}}); }},
                {"up_down", [](const Json& j, const std::string& w) { object(j, w, {{"text", text}, {"up", number}}); }},
                {"distance_cm", number},
                {"off_axis_angle", number},
                {"gain_loss_db", number}});
    };
    std::vector<Key> keys{{"satellite", text},        {"longitude", text},          {"azimuth", shown},
                          {"elevation", shown},       {"polarisation", shown},      {"compass_bearing", shown, true},
                          {"warnings", arrayOf(text)}, {"name", orNull(text)},       {"current", arrayOf(currentRow)},
                          {"warning_codes", codes},   {"true_bearing", shown, true}, {"skew_from_behind", shown, true},
                          {"title", text},            {"warning_lines", arrayOf(text)},
                          {"lnb_turn", orNull([](const Json& j, const std::string& w) {
                               object(j, w, {{"ku", text}, {"c", text}});
                           })}};
    if (offset) {
        keys.insert(keys.end(), {{"separation", shown},
                                 {"feed_distance", orNull(shown)},
                                 {"horizontal_shift", orNull(shown)},
                                 {"vertical_shift", orNull(shown)},
                                 {"focal_length", orNull(shown)},
                                 {"feed_place", orNull(place), true},
                                 {"feed_place_line", orNull(text)}});
    } else {
        keys.insert(keys.end(), {{"face_tilt", shown, true}, {"face_tilt_line", orNull(text)}, {"wanted_tilt", shown}});
    }
    object(json, where, keys);
    if (json.at("warnings").size() != json.at("warning_codes").size())
        fail(where + ": warning_codes not parallel to warnings");
}

void answerJson(const Json& json)
{
    static const std::set<std::string> names = fieldNames();
    object(json, "answer",
           {{"station",
             [](const Json& j, const std::string& w) {
                 object(j, w, {{"longitude", text}, {"latitude", text}, {"place", orNull(text)}});
             }},
            {"main", [](const Json& j, const std::string& w) { satelliteBlock(j, w, false); }},
            {"offsets", arrayOf([](const Json& j, const std::string& w) { satelliteBlock(j, w, true); })},
            {"magnetic",
             [](const Json& j, const std::string& w) {
                 object(j, w,
                        {{"date", text}, {"decimal_year", number}, {"within_validity", boolean},
                         {"declination", shown}, {"sentence", text}});
             },
             true},
            {"dish", orNull([](const Json& j, const std::string& w) {
                 object(j, w,
                        {{"type", oneOf({"prime", "offset"})},
                         {"width_cm", orNull(number)},
                         {"height_cm", orNull(number)},
                         {"depth_cm", orNull(number)},
                         {"focal_cm", number},
                         {"offset_angle", number},
                         {"focus_to_centre_cm", number},
                         {"beam_deviation_factor", number},
                         {"past_limit",
                          orNull(oneOf({"diameter", "depth", "focal", "width", "height", "focus-to-centre"}))}});
             })},
            {"error", orNull([](const Json& j, const std::string& w) {
                 object(j, w,
                        {{"kind", oneOf({"information", "error"})},
                         {"message", text},
                         {"written", arrayOf([](const Json& f, const std::string& at) {
                              object(f, at, {{"field", oneOf(names)}, {"text", text}});
                          })},
                         {"sentence", orNull(text)}});
             })}});
}

void sunJson(const Json& json)
{
    const Check rule = [](const Json& j, const std::string& w) {
        const Check day = [](const Json& d, const std::string& at) {
            object(d, at,
                   {{"date", text}, {"start", text}, {"peak", text}, {"end", text}, {"min_separation", number}});
        };
        const Check window = [day](const Json& n, const std::string& at) {
            object(n, at,
                   {{"first", text}, {"last", text}, {"start", text}, {"end", text}, {"across_year", boolean},
                    {"days", arrayOf(day)}});
        };
        object(j, w,
               {{"ghz", number}, {"diameter_cm", number}, {"hpbw", number}, {"threshold", number},
                {"next", orNull(window)}});
    };
    const Check satellite = [rule](const Json& j, const std::string& w) {
        object(j, w,
               {{"role", oneOf({"main", "offset"})},
                {"bearing_true", number},
                {"elevation", number},
                {"aim",
                 [](const Json& a, const std::string& at) {
                     object(a, at,
                            {{"date", text},
                             {"times", arrayOf([](const Json& t, const std::string& tw) {
                                  object(t, tw, {{"time", text}, {"sun_elevation", number}});
                              })}});
                 }},
                {"longitude", orNull(number)},
                {"heading", text},
                {"below_horizon", boolean},
                {"caution", orNull(text)},
                {"lines", arrayOf(text)},
                {"shadow_bearing", orNull(number)},
                {"outage", rule},
                {"dubious_year", boolean},
                {"details", arrayOf(text)}});
    };
    object(json, "sun",
           {{"date", text}, {"band", orNull(oneOf({"ku", "c"}))}, {"ghz", number}, {"diameter_cm", number},
            {"diameter_assumed", boolean}, {"hpbw", number}, {"threshold", number}, {"dish_too_small", boolean},
            {"forecast_note", text}, {"dubious_year", boolean}, {"satellites", arrayOf(satellite)}});
}

void lnbJson(const Json& json)
{
    object(json, "lnb",
           {{"band", oneOf({"ku", "c"})},
            {"choices", arrayOf([](const Json& choice, const std::string& where) {
                 object(choice, where, {{"id", text}, {"label", text}});
             })},
            {"lo", text},
            {"assumed", boolean},
            {"sentence", text},
            {"lock_shown", [](const Json& shown, const std::string& where) {
                 object(shown, where, {{"main", boolean}, {"offset", boolean}});
             }}});
}

Json parsed(const std::string& text)
{
    input = text;
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        report(std::string("no JSON: ") + error.what());
    }
}

// ---- The session -------------------------------------------------------------------------

const char* const kInputs[] = {"ComboBox1",       "zhuxingjingdu",  "bendijingdu",    "bendiweidu",
                               "ComboBox2",       "pianxingjingdu", "tianxiankoujing", "tianxianshendu",
                               "tianxianjiaoju", "fangweijiao",    "address",         "nothing"};
// Texts that reach deep paths: catalogue rows, places, numbers near the limits.
const char* const kTexts[] = {"鑫诺1号 110.5°", "中星6B号 115.5°", "北京", "喀什", "116.46", "39.92", "150", "15",
                              "0",              "-0",              "93.75", "1e308", "90", "-90", "180.0001", "NAN",
                              "１１０.５",      "",                "172", "76.5", "0.0000001", "1,5"};

std::string someText(FuzzedDataProvider& data)
{
    if (data.ConsumeBool())
        return kTexts[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kTexts) - 1)];
    return data.ConsumeRandomLengthString(24);
}

void session(FuzzedDataProvider& data);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Engine engine;
    engine.setText("ComboBox1", kTexts[0]);
    engine.selectorChanged("ComboBox1");
    engine.setText("ComboBox2", kTexts[1]);
    engine.selectorChanged("ComboBox2");
    engine.setText("bendijingdu", "116.46");
    engine.setText("bendiweidu", "39.92");
    engine.setText("tianxiankoujing", "150");
    engine.setText("tianxianshendu", "15");
    if (!engine.lowerCalculate())
        report("the worked case failed");
    const Json answer = parsed(engine.answerJson());
    try {
        answerJson(answer);
    } catch (const WrongShape& wrong) {
        report("a real answer refused: " + wrong.what);
    }
    std::vector<Json> wrongs(5, answer);
    wrongs[0]["station"]["longitude"] = 116.46;               // a number where a text is
    wrongs[1]["offsets"][0]["azimuth"]["value"] = "-9.24";    // a text where a number is
    wrongs[2]["main"]["warning_codes"] = {"outsideValidity"};  // no such code
    wrongs[3].erase("error");
    wrongs[4]["offsets"][0]["feedPlace"] = nullptr;           // an undeclared key
    for (const Json& wrong : wrongs) {
        input = wrong.dump();
        try {
            answerJson(wrong);
        } catch (const WrongShape&) {
            continue;
        }
        report("the shape check accepts a wrong shape");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    try {
        session(data);
    } catch (const WrongShape& wrong) {
        report(wrong.what);
    }
    return 0;
}

namespace {

void session(FuzzedDataProvider& data)
{
    engine::Engine engine;
    bool sunAsked = false;
    while (data.remaining_bytes() > 0) {
        switch (data.ConsumeIntegralInRange(0, 11)) {
        case 0:
        case 1:
        case 2: {
            const char* field = kInputs[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kInputs) - 1)];
            engine.setText(field, someText(data));
            break;
        }
        case 3:
            engine.pressEnter(data.ConsumeBool() ? "bendijingdu" : "tianxiankoujing");
            break;
        case 4:
            engine.selectorChanged(data.ConsumeBool() ? "ComboBox1" : "ComboBox2");
            break;
        case 5:
            engine.chooseFocalMode(data.ConsumeBool() ? "RB_weizhi" : "RB_yizhi");
            break;
        case 6:
        case 7: {
            const bool done = data.ConsumeBool() ? engine.lowerCalculate() : engine.upperCalculate();
            const Json answer = parsed(engine.answerJson());
            answerJson(answer);
            if (answer.at("error").is_null() != done)
                fail("error set after a successful 计算, or missing after a failed one");
            if (!parsed(engine.takeMessages()).is_array())
                fail("messages are no array");
            break;
        }
        case 8: {
            // The 日凌 search takes its time: once an input, on a date near the answer's.
            if (sunAsked)
                break;
            sunAsked = true;
            const int year = data.ConsumeIntegralInRange(1990, 2060);
            const int month = data.ConsumeIntegralInRange(0, 13);
            const int day = data.ConsumeIntegralInRange(0, 32);
            const std::string band = data.PickValueInArray({"ku", "c", "x"});
            const double diameter = data.PickValueInArray({0.0, std::nan(""), 45.0, 1e-3, 1e9, -5.0});
            const std::string json = engine.sunJson(year, month, day, band, diameter);
            if (json == "null")
                break;
            if (band == "x")
                fail("a Sun for a band that is none");
            sunJson(parsed(json));
            break;
        }
        case 9: {
            // A dish form as the page sends it, sizes from the deep texts or random.
            Json form = {{"type", data.ConsumeBool() ? "offset" : "prime"},
                         {"sizes", data.PickValueInArray({"rim", "angleAndFocusToCentre", "angleAndFocalLength", "x"})}};
            for (const char* key : {"width", "height", "depth", "offsetAngle", "focusToCentre", "focalLength"})
                form[key] = someText(data);
            const Json problem = parsed(engine.chooseDishJson(form.dump(-1, ' ', false, Json::error_handler_t::replace)));
            if (!problem.is_null())
                object(problem, "dish problem", {{"field", orNull(text)}, {"sentence", text}, {"alert", text}});
            break;
        }
        case 10: {
            const std::string band = data.PickValueInArray({"ku", "c", "x"});
            if (engine.chooseBand(band) == (band == "x"))
                fail("chooseBand took a band that is none, or refused ku / c");
            engine.chooseLnb(data.PickValueInArray({"", "ku-11300", "c-5150", "x"}));
            const std::string json = engine.lnbJson();
            if (json != "null")
                lnbJson(parsed(json));
            if (const std::string answer = engine.answerJson(); answer != "null")
                answerJson(parsed(answer));
            break;
        }
        default:
            engine.diagramSvg(data.ConsumeIntegralInRange(1990, 2060), 7, 2, data.ConsumeFloatingPoint<double>(), "ku");
            break;
        }
    }
    const std::string last = engine.answerJson();
    if (last != "null")
        answerJson(parsed(last));
}

}  // namespace
