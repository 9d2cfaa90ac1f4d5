#include "calculator/sun_answer.h"

#include <cmath>

#include "guide/wording.h"
#include "sun/sun_text.h"

namespace calculator {

namespace {

using Json = nlohmann::ordered_json;

double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double result = std::round(value * scale) / scale;
    return result == 0 ? 0.0 : result;  // no -0
}

Json number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

SatelliteSun satelliteSun(const Answer& answer, bool offset, const SunRequest& request, const SunAnswer& dish)
{
    const guide::SatelliteGuide& guide = offset ? *answer.guide->offset : answer.guide->main;
    SatelliteSun result;
    result.offset = offset;
    result.longitude = !offset ? answer.main.longitude.value
                     : answer.offset ? answer.offset->longitude.value
                                     : std::nullopt;
    result.direction = sun::satelliteDirection(guide);
    result.shadowBearing = sun::shadowBearing(result.direction);
    result.aiming.date = request.date;
    if (guide::isBelowHorizon(guide)) {
        result.belowHorizon = true;
        result.belowHorizonCaution = guide::belowHorizonCaution(offset, guide, answer.decimalSeparator);
        if (request.seasonsOfYear)
            for (const sun::Season season : {sun::Season::Spring, sun::Season::Autumn})
                result.seasons.push_back({season, *request.seasonsOfYear, {}, false});
        return result;
    }
    const sun::Station station{answer.station.longitude.value.value_or(0), answer.station.latitude.value.value_or(0)};
    if (!request.outages) {
        result.aiming = sun::aimingTimes(station, result.direction, request.date);
        result.dubiousYear = result.aiming.dubiousYear;
        return result;
    }
    if (request.seasonsOfYear) {
        result.aiming = sun::aimingTimes(station, result.direction, request.date);
        result.dubiousYear = result.aiming.dubiousYear;
        for (const sun::Season season : {sun::Season::Spring, sun::Season::Autumn}) {
            result.seasons.push_back(dish.dishTooSmall ? sun::OutageSeason{season, *request.seasonsOfYear, {}, false}
                                                       : sun::outageSeason(station, result.direction, dish.threshold,
                                                                           *request.seasonsOfYear, season));
            result.dubiousYear = result.dubiousYear || result.seasons.back().dubiousYear;
        }
        return result;
    }
    sun::SunSectionInputs inputs;
    inputs.station = station;
    inputs.satellite = result.direction;
    inputs.today = request.date;
    if (!dish.diameterAssumed)
        inputs.diameterCm = dish.diameterCm;
    inputs.ghz = request.ghz;
    inputs.decimalSeparator = answer.decimalSeparator;
    sun::SunSection section = sun::sunSection(inputs);
    result.aiming = std::move(section.aiming);
    result.shadowBearing = section.shadowBearing;
    result.lines = sunSectionLines(section);
    result.nextOutage = std::move(section.nextOutage);
    result.dubiousYear = section.dubiousYear;
    return result;
}

Json timesJson(const sun::AimingDay& aiming)
{
    Json times = Json::array();
    for (const sun::AimingTime& time : aiming.times)
        times.push_back({{"time", sun::clockText(time.minutes)}, {"sun_elevation", rounded(time.sunElevation, 2)}});
    return times;
}

Json daysJson(const std::vector<sun::OutageDay>& days)
{
    Json list = Json::array();
    for (const sun::OutageDay& day : days)
        list.push_back({{"date", sun::isoDateText(day.date)},
                        {"start", sun::clockText(day.start)},
                        {"peak", sun::clockText(day.peak)},
                        {"end", sun::clockText(day.end)},
                        {"min_separation", rounded(day.minSeparation, 3)}});
    return list;
}

}  // namespace

std::vector<std::string> sunSectionLines(const sun::SunSection& section)
{
    std::vector<std::string> lines{"太阳"};
    lines.insert(lines.end(), section.aimingSentences.begin(), section.aimingSentences.end());
    lines.push_back(section.outageSentence);
    lines.push_back("（" + section.dishSentence + "）");
    if (section.dubiousYear)
        lines.push_back(sun::dubiousYearNote());
    return lines;
}

std::optional<double> answerDiameterCm(const Answer& answer)
{
    if (answer.guide && answer.guide->feed && answer.guide->feed->diameter && *answer.guide->feed->diameter > 0)
        return *answer.guide->feed->diameter;
    return std::nullopt;
}

std::optional<SunAnswer> sunAnswer(const Answer& answer, const SunRequest& request)
{
    if (!answer.guide || !guide::isRealDate(request.date) || !(request.ghz > 0))
        return std::nullopt;
    SunAnswer result;
    result.date = request.date;
    result.ghz = request.ghz;
    const std::optional<double> diameter = request.diameterCm ? request.diameterCm : answerDiameterCm(answer);
    result.diameterAssumed = !diameter;
    result.diameterCm = diameter.value_or(sun::kDefaultDiameterCm);
    result.hpbw = sun::halfPowerBeamwidth(result.ghz, result.diameterCm);
    result.threshold = sun::outageThreshold(result.ghz, result.diameterCm);
    result.dishTooSmall = !(result.hpbw <= 180);
    result.satellites.push_back(satelliteSun(answer, false, request, result));
    if (answer.guide->offset)
        result.satellites.push_back(satelliteSun(answer, true, request, result));
    for (const SatelliteSun& satellite : result.satellites)
        result.dubiousYear = result.dubiousYear || satellite.dubiousYear;
    return result;
}

std::string bandName(double ghz)
{
    if (ghz == sun::kKuBandGhz)
        return "ku";
    if (ghz == sun::kCBandGhz)
        return "c";
    return {};
}

Json sunAnswerJson(const SunAnswer& sun)
{
    const std::string band = bandName(sun.ghz);
    Json satellites = Json::array();
    for (const SatelliteSun& satellite : sun.satellites) {
        Json next = nullptr;
        if (satellite.nextOutage) {
            const sun::OutageWindow& window = *satellite.nextOutage;
            next = {{"first", sun::isoDateText(window.first)},
                    {"last", sun::isoDateText(window.last)},
                    {"start", sun::clockText(window.earliestStart)},
                    {"end", sun::clockText(window.latestEnd)},
                    {"across_year", window.year != sun.date.year},
                    {"days", daysJson(window.days)}};
        }
        Json lines = Json::array();
        for (const std::string& line : satellite.lines)
            lines.push_back(line);
        satellites.push_back(
            {{"role", satellite.offset ? "offset" : "main"},
             {"longitude", satellite.longitude ? Json(*satellite.longitude) : Json(nullptr)},
             {"bearing_true", rounded(satellite.direction.trueBearing, 2)},
             {"elevation", rounded(satellite.direction.elevation, 2)},
             {"below_horizon", satellite.belowHorizon},
             {"caution", satellite.belowHorizon ? Json(satellite.belowHorizonCaution) : Json(nullptr)},
             {"lines", std::move(lines)},
             {"shadow_bearing", satellite.belowHorizon ? Json(nullptr) : number(rounded(satellite.shadowBearing, 2))},
             {"aim", {{"date", sun::isoDateText(satellite.aiming.date)}, {"times", timesJson(satellite.aiming)}}},
             {"outage",
              {{"ghz", sun.ghz},
               {"diameter_cm", sun.diameterCm},
               {"hpbw", rounded(sun.hpbw, 3)},
               {"threshold", rounded(sun.threshold, 3)},
               {"next", std::move(next)}}},
             {"dubious_year", satellite.dubiousYear}});
    }
    return {{"date", sun::isoDateText(sun.date)},
            {"band", band.empty() ? Json(nullptr) : Json(band)},
            {"ghz", sun.ghz},
            {"diameter_cm", sun.diameterCm},
            {"diameter_assumed", sun.diameterAssumed},
            {"hpbw", rounded(sun.hpbw, 3)},
            {"threshold", rounded(sun.threshold, 3)},
            {"dish_too_small", sun.dishTooSmall},
            {"dubious_year", sun.dubiousYear},
            {"satellites", std::move(satellites)}};
}

}  // namespace calculator
