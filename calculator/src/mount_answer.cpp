#include "calculator/mount_answer.h"

#include <algorithm>
#include <cmath>

#include "data/current_satellites.h"
#include "geometry/angles.h"
#include "guide/number_text.h"
#include "mount/mount_text.h"

namespace calculator {

namespace {

std::optional<std::string> currentName(double longitude)
{
    const std::vector<const data::CurrentSatellite*> rows = data::currentSatellitesAt(longitude);
    if (rows.empty())
        return std::nullopt;
    return std::string(rows.front()->name);
}

double offsetFromMeridian(const mount::Station& station, double longitude)
{
    return geometry::wrapped180(longitude - station.longitude);
}

MountSatellite satelliteOnMount(const MountRequest& request, const MountAnswer& answer, double longitude, bool asked)
{
    const std::string& separator = request.decimalSeparator;
    MountSatellite satellite;
    satellite.longitude = geometry::wrapped180(longitude);
    satellite.name = currentName(satellite.longitude);
    satellite.asked = asked;
    const mount::Look look = mount::look(request.station, satellite.longitude);
    satellite.elevation = look.elevation;
    satellite.trueBearing = look.trueBearing;
    satellite.motorAngle = mount::motorAngle(request.station, satellite.longitude);
    satellite.motorWords = mount::motorWords(satellite.motorAngle, separator);
    satellite.motorSentence = mount::motorSentence(satellite.motorAngle, separator);
    satellite.plainError = mount::plainError(request.station, satellite.longitude);
    const mount::Pointing best = mount::pointing(request.station, answer.modified.mount, satellite.longitude);
    satellite.modifiedAngle = best.angle;
    satellite.modifiedError = best.error;
    if (std::abs(best.angle - satellite.motorAngle) >= mount::kNoTurnDegrees)
        satellite.modifiedWords = mount::motorWords(best.angle, separator);
    if (answer.offsetAngle)
        satellite.faceTilt = satellite.elevation - *answer.offsetAngle;
    satellite.inArc = mount::inArc(request.station, answer.modified.arc, satellite.longitude);
    satellite.line = (satellite.name ? *satellite.name + " " : std::string()) + mount::longitudeText(satellite.longitude, separator)
        + "：" + satellite.motorSentence + "（仰角 " + guide::fixedText(satellite.elevation, 1, separator) + "°，方位 "
        + guide::bearingText(satellite.trueBearing, 1, separator) + "°"
        + (satellite.inArc ? "" : "，在可用卫星弧外") + "）";
    return satellite;
}

}  // namespace

std::optional<MountAnswer> mountAnswer(const MountRequest& request)
{
    const std::optional<mount::ModifiedMount> modified = mount::modifiedMount(request.station);
    if (!modified)
        return std::nullopt;
    const std::string& separator = request.decimalSeparator;
    MountAnswer answer;
    answer.station = request.station;
    answer.usals = mount::usalsText(request.station);
    answer.plain = mount::plainMount(request.station);
    answer.modified = *modified;
    answer.plainLargestError = mount::largestError(request.station, answer.plain, modified->arc);
    if (request.dish && request.dish->type == optics::DishType::offset)
        answer.offsetAngle = request.dish->offsetAngle;

    const auto sameSlot = [&](double longitude) {
        return std::any_of(answer.satellites.begin(), answer.satellites.end(), [&](const MountSatellite& s) {
            return std::abs(geometry::wrapped180(s.longitude - longitude)) < data::kSlotToleranceDegrees;
        });
    };
    for (double longitude : request.satellites)
        if (!sameSlot(longitude))
            answer.satellites.push_back(satelliteOnMount(request, answer, longitude, true));
    if (request.current)
        for (const data::CurrentSatellite& row : data::currentSatellites())
            if (mount::inArc(request.station, modified->arc, row.longitude) && !sameSlot(row.longitude))
                answer.satellites.push_back(satelliteOnMount(request, answer, row.longitude, false));
    std::stable_sort(answer.satellites.begin(), answer.satellites.end(),
                     [&](const MountSatellite& a, const MountSatellite& b) {
                         return offsetFromMeridian(request.station, a.longitude)
                             < offsetFromMeridian(request.station, b.longitude);
                     });

    answer.lines = {
        "普通极轴座：" + mount::mountSentence(request.station, answer.plain, separator),
        "改进极轴座：" + mount::mountSentence(request.station, modified->mount, separator),
        mount::beamSentence(request.station, modified->mount, separator),
        mount::arcSentence(modified->arc, separator),
        mount::errorSentence(answer.plainLargestError, modified->largestError, separator),
    };
    if (answer.offsetAngle)
        answer.lines.push_back(mount::offsetFaceSentence(modified->mount, *answer.offsetAngle, separator));
    answer.lines.push_back(mount::usalsSentence(request.station));
    answer.lines.push_back(mount::storedPositionsSentence());
    return answer;
}

std::optional<MountRequest> mountRequestFor(const Answer& answer)
{
    if (!answer.station.longitude.value || !answer.station.latitude.value || !answer.main.longitude.value)
        return std::nullopt;
    MountRequest request;
    request.station = {*answer.station.longitude.value, *answer.station.latitude.value};
    request.satellites.push_back(*answer.main.longitude.value);
    if (answer.offset && answer.offset->longitude.value)
        request.satellites.push_back(*answer.offset->longitude.value);
    request.dish = answer.dish;
    request.decimalSeparator = answer.decimalSeparator.empty() ? "." : answer.decimalSeparator;
    return request;
}

nlohmann::json mountJson(const MountAnswer& answer, bool withSentences)
{
    using Json = nlohmann::json;
    Json satellites = Json::array();
    for (const MountSatellite& satellite : answer.satellites) {
        Json row = {{"name", satellite.name ? Json(*satellite.name) : Json(nullptr)},
                    {"longitude", satellite.longitude},
                    {"elevation", satellite.elevation},
                    {"true_bearing", satellite.trueBearing},
                    {"motor_angle", satellite.motorAngle},
                    {"motor_words", satellite.motorWords},
                    {"plain_error", satellite.plainError},
                    {"modified_error", satellite.modifiedError},
                    {"face_tilt", satellite.faceTilt ? Json(*satellite.faceTilt) : Json(nullptr)}};
        if (withSentences) {
            row["line"] = satellite.line;
            row["asked"] = satellite.asked;
        }
        satellites.push_back(std::move(row));
    }
    Json json = {{"station", {{"lon", answer.station.longitude}, {"lat", answer.station.latitude}}},
                 {"usals", answer.usals},
                 {"plain",
                  {{"axis_elevation", answer.plain.axisElevation},
                   {"declination", answer.plain.declination},
                   {"beam_elevation_at_zero", answer.plain.beamElevationAtZero}}},
                 {"modified",
                  {{"axis_elevation", answer.modified.mount.axisElevation},
                   {"declination", answer.modified.mount.declination},
                   {"max_error", answer.modified.largestError},
                   {"arc_west", answer.modified.arc.west},
                   {"arc_east", answer.modified.arc.east}}},
                 {"satellites", std::move(satellites)}};
    if (withSentences)
        json["lines"] = answer.lines;
    return json;
}

}  // namespace calculator
