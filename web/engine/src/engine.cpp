#include "engine/engine.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "data/gazetteer.h"
#include "data/nearest_place.h"
#include "data/satellite_catalogue.h"
#include "diagram/sun_extras.h"
#include "diagram/svg.h"
#include "guide/number_text.h"
#include "guide/phone_compass.h"
#include "guide/wording.h"
#include "magnetic/world_magnetic_model.h"
#include "sun/sun_text.h"
#include "calculator/answer_content.h"
#include "calculator/fields.h"

namespace engine {

namespace {

// The window's own decimal separator in the C locale.
constexpr std::string_view kSeparator = ".";

// The last successful 计算 read with the magnetic model at a calendar date; nothing
// before one, or for a date that does not exist (31 February would roll over).
std::optional<calculator::AnswerContent> answerOn(const std::optional<calculator::TrackingView>& answered, bool pair,
                                              int year, int month, int day)
{
    if (!answered || year < 1 || month < 1 || month > 12 || day < 1
        || !std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}}
                .ok())
        return std::nullopt;
    return calculator::readAnswer(*answered, pair, kSeparator,
                              magnetic::decimalYear(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}
// Decimals of the guide's printed numbers (the 图示 window's and the command line's).
constexpr int kGuideDecimals = 1;

std::optional<calculator::Field> fieldNamed(std::string_view name)
{
    for (const auto& spec : calculator::kFieldSpecs)
        if (spec.name == name)
            return spec.field;
    return std::nullopt;
}

bool holdsText(calculator::Field field)
{
    const auto kind = calculator::fieldSpec(field).kind;
    return kind != calculator::FieldKind::Button && kind != calculator::FieldKind::RadioButton;
}

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;  // UTF-8 passes through
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    out += digits;
}

// "key": at the start of a member.
void appendKey(std::string& out, std::string_view key, bool first = false)
{
    if (!first)
        out += ',';
    appendJsonString(out, key);
    out += ':';
}

void appendSatellite(std::string& out, const guide::SatelliteGuide& satellite)
{
    out += '{';
    appendKey(out, "trueBearing", true);
    appendNumber(out, satellite.trueBearing);
    appendKey(out, "compassBearing");
    appendNumber(out, satellite.compassBearing);
    appendKey(out, "elevation");
    appendNumber(out, satellite.elevation);
    appendKey(out, "skewFromBehind");
    appendNumber(out, satellite.skewFromBehind);
    appendKey(out, "trueBearingText");
    appendJsonString(out, guide::bearingText(satellite.trueBearing, kGuideDecimals, kSeparator));
    appendKey(out, "compassBearingText");
    appendJsonString(out, guide::bearingText(satellite.compassBearing, kGuideDecimals, kSeparator));
    appendKey(out, "elevationText");
    appendJsonString(out, guide::fixedText(satellite.elevation, kGuideDecimals, kSeparator));
    appendKey(out, "skewText");
    appendJsonString(out, guide::fixedText(satellite.skewFromBehind, kGuideDecimals, kSeparator));
    out += '}';
}

}  // namespace

Engine::Engine() : actions_(view_, std::string(kSeparator)) {}

std::vector<std::string> Engine::fieldNames()
{
    std::vector<std::string> names;
    for (const auto& spec : calculator::kFieldSpecs)
        names.emplace_back(spec.name);
    return names;
}

std::string Engine::text(const std::string& field) const
{
    const auto found = fieldNamed(field);
    return found && holdsText(*found) ? view_.text(*found) : std::string();
}

bool Engine::setText(const std::string& field, const std::string& text)
{
    const auto found = fieldNamed(field);
    if (!found || !holdsText(*found))
        return false;
    view_.setText(*found, text);
    return true;
}

std::string Engine::colour(const std::string& field) const
{
    const auto found = fieldNamed(field);
    return found ? std::string(calculator::colourName(view_.colour(*found))) : std::string();
}

bool Engine::enabled(const std::string& field) const
{
    const auto found = fieldNamed(field);
    return found && view_.enabled(*found);
}

std::string Engine::fieldsJson() const
{
    std::string out = "[";
    for (const auto& spec : calculator::kFieldSpecs) {
        if (out.size() > 1)
            out += ',';
        out += '{';
        appendKey(out, "name", true);
        appendJsonString(out, spec.name);
        appendKey(out, "text");
        appendJsonString(out, holdsText(spec.field) ? view_.text(spec.field) : std::string());
        appendKey(out, "colour");
        appendJsonString(out, calculator::colourName(view_.colour(spec.field)));
        appendKey(out, "enabled");
        out += view_.enabled(spec.field) ? "true" : "false";
        out += '}';
    }
    out += ']';
    return out;
}

bool Engine::chooseFocalMode(const std::string& radioButton)
{
    if (radioButton == calculator::fieldName(calculator::Field::RB_weizhi)) {
        view_.setWeizhiChecked(true);
        actions_.jiaojuweizhi();
        return true;
    }
    if (radioButton == calculator::fieldName(calculator::Field::RB_yizhi)) {
        view_.setWeizhiChecked(false);
        actions_.jiaojuyizhi();
        return true;
    }
    return false;
}

std::string Engine::focalMode() const
{
    return std::string(calculator::fieldName(view_.isWeizhiChecked() ? calculator::Field::RB_weizhi : calculator::Field::RB_yizhi));
}

bool Engine::pressEnter(const std::string& field)
{
    const auto found = fieldNamed(field);
    if (found != calculator::Field::bendijingdu && found != calculator::Field::bendiweidu)
        return false;
    return actions_.enter(calculator::kEnterKey);
}

bool Engine::selectorChanged(const std::string& selector)
{
    const auto found = fieldNamed(selector);
    if (found == calculator::Field::ComboBox1)
        actions_.newstarz();
    else if (found == calculator::Field::ComboBox2)
        actions_.newstarp();
    else
        return false;
    return true;
}

bool Engine::upperCalculate()
{
    const bool done = actions_.dxjsClick();
    answered_.reset();
    if (done) {
        answered_ = view_;
        answeredPair_ = false;
    }
    return done;
}

bool Engine::lowerCalculate()
{
    const bool done = actions_.sxjsClick();
    answered_.reset();
    if (done) {
        answered_ = view_;
        answeredPair_ = true;
    }
    return done;
}

std::string Engine::takeMessages()
{
    std::string out = "[";
    for (const auto& message : view_.messages()) {
        if (out.size() > 1)
            out += ',';
        out += '{';
        appendKey(out, "kind", true);
        appendJsonString(out, message.kind == calculator::TextOnlyView::Message::Kind::Error ? "error" : "information");
        appendKey(out, "text");
        appendJsonString(out, message.text);
        out += '}';
    }
    out += ']';
    view_.clearMessages();
    return out;
}

std::vector<std::string> Engine::satelliteRows()
{
    return {data::kSatelliteCatalogue.begin(), data::kSatelliteCatalogue.end()};
}

int Engine::completeSatellite(const std::string& typed)
{
    const auto row = data::completeSatellite(typed);
    return row ? static_cast<int>(*row) : -1;
}

std::string Engine::guideJson(int year, int month, int day) const
{
    const auto answer = answerOn(answered_, answeredPair_, year, month, day);
    if (!answer)
        return "null";
    const guide::Guide& guide = answer->guide;

    std::string out = "{";
    appendKey(out, "pair", true);
    out += answer->pair ? "true" : "false";
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    appendKey(out, "date");
    appendJsonString(out, date);
    appendKey(out, "decimalYear");
    appendNumber(out, guide.magnetic.decimalYear);
    appendKey(out, "withinValidity");
    out += guide.magnetic.withinValidity ? "true" : "false";
    appendKey(out, "declination");
    appendNumber(out, guide.magnetic.declination);
    appendKey(out, "declinationText");
    appendJsonString(out, guide::fixedText(guide.magnetic.declination, kGuideDecimals, kSeparator));
    appendKey(out, "main");
    appendSatellite(out, guide.main);
    appendKey(out, "offset");
    if (guide.offset)
        appendSatellite(out, *guide.offset);
    else
        out += "null";
    appendKey(out, "feed");
    if (guide.feed) {
        out += '{';
        appendKey(out, "right", true);
        appendNumber(out, guide.feed->right);
        appendKey(out, "up");
        appendNumber(out, guide.feed->up);
        appendKey(out, "rightText");
        appendJsonString(out, guide::fixedText(guide.feed->right, kGuideDecimals, kSeparator));
        appendKey(out, "upText");
        appendJsonString(out, guide::fixedText(guide.feed->up, kGuideDecimals, kSeparator));
        appendKey(out, "focalLength");
        appendNumber(out, guide.feed->focalLength);
        appendKey(out, "diameter");
        if (guide.feed->diameter)
            appendNumber(out, *guide.feed->diameter);
        else
            out += "null";
        out += '}';
    } else {
        out += "null";
    }
    appendKey(out, "window");
    out += '{';
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"mainLongitude", &answer->mainLongitude}, {"azimuth", &answer->azimuth},
        {"elevation", &answer->elevation},         {"polarisation", &answer->polarisation},
        {"offsetLongitude", &answer->offsetLongitude}, {"azimuth2", &answer->azimuth2},
        {"elevation2", &answer->elevation2},       {"polarisation2", &answer->polarisation2},
        {"separation", &answer->separation},       {"feedDistance", &answer->feedDistance},
        {"horizontalShift", &answer->horizontalShift}, {"verticalShift", &answer->verticalShift},
        {"focalLength", &answer->focalLength},     {"diameter", &answer->diameter},
    };
    bool first = true;
    for (const auto& [key, value] : texts) {
        appendKey(out, key, first);
        appendJsonString(out, *value);
        first = false;
    }
    out += '}';
    appendKey(out, "warnings");
    out += '[';
    bool firstWarning = true;
    const auto warn = [&](std::string_view code) {
        if (!firstWarning)
            out += ',';
        appendJsonString(out, code);
        firstWarning = false;
    };
    if (!guide.magnetic.withinValidity)
        warn("outsideValidity");  // the model is valid from kValidFrom to kValidUntil
    if (!std::isfinite(guide.magnetic.declination))
        warn("noDeclination");
    out += "]}";
    return out;
}

std::string Engine::diagramSvg(int year, int month, int day, double widthPx) const
{
    const auto answer = answerOn(answered_, answeredPair_, year, month, day);
    if (!answer)
        return "";
    diagram::Options options;
    if (std::isfinite(widthPx) && widthPx > 0)
        options.widthPx = widthPx;
    return diagram::svg(*answer, options, diagram::shadowRays(*answer));
}

std::string Engine::sunSectionJson(int year, int month, int day, const std::string& band) const
{
    if (band != "ku" && band != "c")
        return "null";
    const double ghz = band == "c" ? sun::kCBandGhz : sun::kKuBandGhz;
    const auto answer = answerOn(answered_, answeredPair_, year, month, day);
    if (!answer)
        return "null";
    const double decimalYear = answer->guide.magnetic.decimalYear;
    const diagram::SunSections sections = diagram::sunSections(*answer, ghz);
    const diagram::Words words = diagram::words(*answer);

    std::string out = "{";
    appendKey(out, "date", true);
    appendJsonString(out, guide::dateText(decimalYear));
    appendKey(out, "band");
    appendJsonString(out, band);
    appendKey(out, "ghz");
    appendNumber(out, ghz);
    appendKey(out, "satellites");
    out += '[';
    const auto appendSection = [&](const char* role, const std::string& heading,
                                   const std::optional<sun::SunSection>& section) {
        appendKey(out, "role", true);
        appendJsonString(out, role);
        appendKey(out, "heading");
        appendJsonString(out, heading);
        appendKey(out, "belowHorizon");
        out += section ? "false" : "true";
        appendKey(out, "lines");
        out += '[';
        if (section) {
            const std::vector<std::string> lines = diagram::sunLines(*section);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    out += ',';
                appendJsonString(out, lines[i]);
            }
        }
        out += ']';
        appendKey(out, "shadowBearing");
        appendNumber(out, section ? section->shadowBearing : NAN);
        appendKey(out, "aiming");
        out += '[';
        if (section)
            for (std::size_t i = 0; i < section->aiming.times.size(); ++i) {
                const sun::AimingTime& time = section->aiming.times[i];
                out += i > 0 ? ",{" : "{";
                appendKey(out, "time", true);
                appendJsonString(out, sun::clockText(time.minutes));
                appendKey(out, "sunElevation");
                appendNumber(out, time.sunElevation);
                out += '}';
            }
        out += ']';
        appendKey(out, "diameterCm");
        appendNumber(out, section ? section->diameterCm : NAN);
        appendKey(out, "diameterAssumed");
        out += section && section->diameterAssumed ? "true" : "false";
        appendKey(out, "hpbw");
        appendNumber(out, section ? section->hpbw : NAN);
        appendKey(out, "threshold");
        appendNumber(out, section ? section->threshold : NAN);
        appendKey(out, "outage");
        if (section && section->nextOutage) {
            const sun::OutageWindow& window = *section->nextOutage;
            out += '{';
            appendKey(out, "first", true);
            appendJsonString(out, sun::isoDateText(window.first));
            appendKey(out, "last");
            appendJsonString(out, sun::isoDateText(window.last));
            appendKey(out, "start");
            appendJsonString(out, sun::clockText(window.earliestStart));
            appendKey(out, "end");
            appendJsonString(out, sun::clockText(window.latestEnd));
            appendKey(out, "days");
            out += '[';
            for (std::size_t i = 0; i < window.days.size(); ++i) {
                const sun::OutageDay& outageDay = window.days[i];
                out += i > 0 ? ",{" : "{";
                appendKey(out, "date", true);
                appendJsonString(out, sun::isoDateText(outageDay.date));
                appendKey(out, "start");
                appendJsonString(out, sun::clockText(outageDay.start));
                appendKey(out, "peak");
                appendJsonString(out, sun::clockText(outageDay.peak));
                appendKey(out, "end");
                appendJsonString(out, sun::clockText(outageDay.end));
                appendKey(out, "minSeparation");
                appendNumber(out, outageDay.minSeparation);
                out += '}';
            }
            out += "]}";
        } else {
            out += "null";
        }
        appendKey(out, "dubiousYear");
        out += section && section->dubiousYear ? "true" : "false";
    };
    out += '{';
    appendSection("main", words.main.heading, sections.main);
    out += '}';
    if (words.offset) {
        out += ",{";
        appendSection("offset", words.offset->heading, sections.offset);
        out += '}';
    }
    out += "]}";
    return out;
}

std::string Engine::positionJson(double longitude, double latitude)
{
    const std::string longitudeText = guide::fixedText(longitude, 2, kSeparator);
    const std::string latitudeText = guide::fixedText(latitude, 2, kSeparator);
    const auto nearest = data::nearestPlace(data::Gazetteer::builtIn(), longitude, latitude);
    std::string sentence = "已按定位填入本地经度 " + longitudeText + "、本地纬度 " + latitudeText + "。";
    if (nearest) {
        const std::string distance = nearest->distanceKm < 0.5
                                         ? std::string("不到 1 公里")
                                         : "约 " + guide::fixedText(nearest->distanceKm, 0, kSeparator) + " 公里";
        sentence += "最近的县市：" + std::string(nearest->row.name) + "（" + distance + "）。";
    }
    std::string out = "{";
    appendKey(out, "longitude", true);
    appendJsonString(out, longitudeText);
    appendKey(out, "latitude");
    appendJsonString(out, latitudeText);
    appendKey(out, "place");
    if (nearest)
        appendJsonString(out, nearest->row.name);
    else
        out += "null";
    appendKey(out, "distanceKm");
    appendNumber(out, nearest ? nearest->distanceKm : NAN);
    appendKey(out, "text");
    appendJsonString(out, sentence);
    out += '}';
    return out;
}

double Engine::headingFromAlpha(double alpha) { return guide::headingFromAlpha(alpha).value_or(NAN); }

std::string Engine::compassTurnJson(double heading, double mainBearing, double offsetBearing)
{
    const auto turnWords = [&](double bearing) {
        const auto turn = guide::remainingTurn(heading, bearing);
        std::string words;
        if (turn)
            appendJsonString(words, guide::remainingTurnWords(*turn));
        else
            words = "null";
        return words;
    };
    std::string out = "{";
    appendKey(out, "heading", true);
    if (std::isfinite(heading))
        appendJsonString(out, guide::headingText(heading, kSeparator));
    else
        out += "null";
    appendKey(out, "main");
    out += turnWords(mainBearing);
    appendKey(out, "offset");
    out += turnWords(offsetBearing);
    out += '}';
    return out;
}

}  // namespace engine
