#include "engine/camera_sky.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "calculator/answer_words.h"
#include "calculator/text_rules.h"
#include "engine/engine.h"
#include "guide/calendar.h"
#include "guide/number_text.h"
#include "sun/solar_position.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Longitudes of the arc, and which of them are named in the picture.
constexpr double kArcFirst = 60, kArcLast = 180, kArcStep = 1;
constexpr int kArcMarkEvery = 10;

// Places to a hundredth of a pixel: the page needs no more, and each message stays small.
Json place(const std::optional<guide::ScreenPoint>& point)
{
    if (!point)
        return nullptr;
    return Json::array({guide::rounded(point->x, 2), guide::rounded(point->y, 2)});
}

// A longitude field's text, whether the answer keeps it alone or with its number.
[[maybe_unused]] const std::string& textOf(const std::string& text) { return text; }
[[maybe_unused]] const std::string& textOf(const calculator::Shown& shown) { return shown.text; }

guide::SkyTarget target(std::string id, std::string_view role, const calculator::SatelliteAnswer& satellite,
                        const guide::SatelliteGuide& guide, std::string_view separator)
{
    return {std::move(id),
            std::string(role) + " " + calculator::satelliteName(satellite) + "，仰角 " + guide::fixedText(guide.elevation, 1, separator)
                + "°",
            guide::directionOf(guide.trueBearing, guide.elevation)};
}

}  // namespace

std::optional<CameraSession> cameraSession(const calculator::Answer& answer, double unixMs)
{
    if (!answer.succeeded() || !answer.guide || !std::isfinite(unixMs))
        return std::nullopt;
    const guide::Guide& guide = *answer.guide;
    // The station as the 计算 read its fields, by the window's number rule.
    const double longitude = static_cast<double>(
        calculator::parseNumber(textOf(answer.station.longitude), answer.decimalSeparator));
    const double latitude = static_cast<double>(
        calculator::parseNumber(textOf(answer.station.latitude), answer.decimalSeparator));
    if (!std::isfinite(longitude) || !std::isfinite(latitude))
        return std::nullopt;

    CameraSession session;
    session.declination = std::isfinite(guide.magnetic.declination) ? guide.magnetic.declination : 0;
    session.scene.satellites.push_back(
        target("camera-main", "主星", answer.main, guide.main, answer.decimalSeparator));
    if (answer.offset && guide.offset)
        session.scene.satellites.push_back(
            target("camera-offset-1", "偏星", *answer.offset, *guide.offset, answer.decimalSeparator));
    session.scene.arc = guide::geostationaryArc(longitude, latitude, kArcFirst, kArcLast, kArcStep);

    // The Sun at that instant, counted from midnight 北京时间 of its day.
    const std::chrono::system_clock::time_point instant{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double, std::milli>(unixMs))};
    const guide::CalendarDate day = guide::beijingDate(instant);
    const auto midnight = std::chrono::sys_days{std::chrono::year_month_day{
                              std::chrono::year{day.year}, std::chrono::month{day.month}, std::chrono::day{day.day}}}
                          - guide::kBeijingOffset;
    const double minutes = std::chrono::duration<double, std::ratio<60>>(instant - midnight).count();
    // The tracker's route, as the 太阳 section's: eraAtco13's own would bring IAU 2000A
    // nutation's tables into the module for this one call.
    const sun::SolarPosition sunNow = sun::SunTracker({longitude, latitude}).at(sun::beijingInstant(day, minutes));
    if (sunNow.elevation > 0)
        session.scene.sun = guide::directionOf(sunNow.azimuth, sunNow.elevation);
    return session;
}

std::string cameraSkyJson(const CameraSession& session)
{
    Json satellites = Json::array();
    for (const guide::SkyTarget& satellite : session.scene.satellites)
        satellites.push_back({{"id", satellite.id},
                              {"label", satellite.label},
                              {"bearing", guide::bearingOf(satellite.direction)},
                              {"elevation", guide::elevationOf(satellite.direction)}});
    Json marks = Json::array();
    for (std::size_t i = 0; i < session.scene.arc.size(); ++i) {
        const double longitude = session.scene.arc[i].longitude;
        if (std::fmod(longitude, kArcMarkEvery) == 0)
            marks.push_back({{"index", i}, {"label", "东经 " + guide::fixedText(longitude, 0, ".") + "°"}});
    }
    Json sun = nullptr;
    if (session.scene.sun)
        sun = {{"bearing", guide::bearingOf(*session.scene.sun)},
               {"elevation", guide::elevationOf(*session.scene.sun)},
               {"label", "太阳"}};
    return Json{{"declination", session.declination}, {"satellites", satellites}, {"arcMarks", marks}, {"sun", sun}}
        .dump();
}

std::string cameraPictureJson(CameraSession& session, const guide::DeviceOrientation& reading, double compassHeading,
                              double correction, double fieldOfView, double width, double height,
                              double pictureLongSide)
{
    guide::DeviceOrientation absolute = reading;
    absolute.alpha = guide::absoluteAlpha(reading.alpha, compassHeading);
    if (!std::isfinite(correction))
        correction = 0;
    session.correction = correction;
    session.frame = guide::cameraFrame(absolute, session.declination + correction);
    session.size = {width, height, guide::focalLengthPx(fieldOfView, pictureLongSide)};
    const guide::CameraPicture picture = guide::cameraPicture(session.scene, *session.frame, session.size);

    Json satellites = Json::array(), arc = Json::array();
    for (const auto& point : picture.satellites)
        satellites.push_back(place(point));
    for (const auto& point : picture.arc)
        arc.push_back(place(point));
    Json horizon = nullptr;
    if (picture.horizon)
        horizon = {{"from", place(picture.horizon->from)},
                   {"to", place(picture.horizon->to)},
                   {"sky", {picture.horizon->skyX, picture.horizon->skyY}}};
    return Json{{"bearing", picture.bearing},
                {"elevation", picture.elevation},
                {"satellites", satellites},
                {"arc", arc},
                {"sun", place(picture.sun)},
                {"horizon", horizon},
                {"mainInView", picture.mainInView},
                {"turn", guide::turnWords(picture.towardMain)},
                {"arrow", picture.towardMain.screenAngle}}
        .dump();
}

std::string cameraSunCalibrationJson(const CameraSession& session, double x, double y)
{
    if (!session.scene.sun || !session.frame || !std::isfinite(x) || !std::isfinite(y))
        return "null";
    const guide::Enu seen = guide::directionAt({x, y}, *session.frame, session.size);
    const double correction = guide::addedSunCorrection(session.correction, seen, *session.scene.sun);
    return Json{{"correction", correction}, {"text", guide::sunCalibrationWords(correction)}}.dump();
}

}  // namespace engine

// The Engine's part: one session, opened on the actions' last answer.
namespace engine {

std::string Engine::cameraSkyJson(double unixMs)
{
    camera_ = cameraSession(actions_.lastAnswer(), unixMs);
    return camera_ ? engine::cameraSkyJson(*camera_) : "null";
}

std::string Engine::cameraPictureJson(double alpha, double beta, double gamma, double screenAngle,
                                      double compassHeading, double correction, double fieldOfView, double width,
                                      double height, double pictureLongSide)
{
    if (!camera_)
        return "null";
    return engine::cameraPictureJson(*camera_, {alpha, beta, gamma, screenAngle}, compassHeading, correction,
                                     fieldOfView, width, height, pictureLongSide);
}

std::string Engine::cameraSunCalibrationJson(double x, double y) const
{
    return camera_ ? engine::cameraSunCalibrationJson(*camera_, x, y) : "null";
}

}  // namespace engine
