#include "calculator/sun_answer.h"

#include <algorithm>
#include <cmath>

#include "calculator/frequency.h"
#include "calculator/text_rules.h"
#include "guide/number_text.h"
#include "guide/wording.h"
#include "sun/sun_text.h"

namespace calculator {

namespace {

using Json = nlohmann::ordered_json;

using guide::rounded;

Json number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// Where a satellite of the answer stands, from its guide or, for a 计算 that failed on
// the equator, from sun::equatorDirection.
struct SatelliteSource {
    bool offset = false;
    std::optional<double> longitude;
    guide::SatelliteGuide guide;  // with the elevation at least: the below-horizon caution reads it
    sun::SatelliteDirection direction;
    std::optional<sun::EquatorDirection> equator;
};

sun::Station stationOf(const Answer& answer)
{
    return {answer.station.longitude.value.value_or(0), answer.station.latitude.value.value_or(0)};
}

SatelliteSun satelliteSun(const Answer& answer, const SatelliteSource& source, const SunRequest& request,
                          const SunAnswer& dish)
{
    SatelliteSun result;
    result.offset = source.offset;
    result.longitude = source.longitude;
    result.direction = source.direction;
    result.shadowBearing = sun::shadowBearing(result.direction);
    result.aiming.date = request.date;
    if (guide::isBelowHorizon(source.guide)) {
        result.belowHorizon = true;
        result.belowHorizonCaution = guide::belowHorizonCaution(source.offset, source.guide, answer.decimalSeparator);
        if (request.seasonsOfYear)
            for (const sun::Season season : {sun::Season::Spring, sun::Season::Autumn})
                result.seasons.push_back({season, *request.seasonsOfYear, {}, false});
        return result;
    }
    if (source.equator) {
        result.overhead = source.equator->overhead;
        result.equatorSentence = sun::equatorSentence(*source.equator);
    }
    const sun::Station station = stationOf(answer);
    const KnownAiming* known = nullptr;
    for (const KnownAiming& candidate : request.knownAiming)
        if (candidate.station.longitude == station.longitude && candidate.station.latitude == station.latitude
            && candidate.direction.trueBearing == result.direction.trueBearing
            && candidate.direction.elevation == result.direction.elevation && candidate.day.date == request.date)
            known = &candidate;
    // Straight overhead a vertical pole casts no shadow to aim by.
    const auto aimingTimes = [&] {
        sun::AimingDay aiming;
        aiming.date = request.date;
        return result.overhead ? aiming
            : known            ? known->day
                               : sun::aimingTimes(station, result.direction, request.date);
    };
    if (!request.outages) {
        result.aiming = aimingTimes();
        result.dubiousYear = result.aiming.dubiousYear;
        result.leapSecondCaution = sun::leapSecondCaution(result.aiming);
        return result;
    }
    if (request.seasonsOfYear) {
        result.aiming = aimingTimes();
        result.dubiousYear = result.aiming.dubiousYear;
        for (const sun::Season season : {sun::Season::Spring, sun::Season::Autumn}) {
            result.seasons.push_back(dish.dishTooSmall ? sun::OutageSeason{season, *request.seasonsOfYear, {}, false}
                                                       : sun::outageSeason(station, result.direction, dish.threshold,
                                                                           *request.seasonsOfYear, season));
            result.dubiousYear = result.dubiousYear || result.seasons.back().dubiousYear;
        }
        result.leapSecondCaution = sun::leapSecondCaution(result.aiming)
            || std::any_of(result.seasons.begin(), result.seasons.end(),
                           [](const sun::OutageSeason& season) { return sun::leapSecondCaution(season); });
        return result;
    }
    sun::SunSectionInputs inputs;
    inputs.station = station;
    inputs.satellite = result.direction;
    inputs.today = request.date;
    inputs.diameterCm = dish.diameterCm;
    inputs.diameterAssumed = dish.diameterAssumed;
    inputs.ghz = request.ghz;
    inputs.decimalSeparator = answer.decimalSeparator;
    if (known)
        inputs.aiming = known->day;
    sun::SunSection section = sun::sunSection(inputs);
    if (result.overhead) {
        section.aiming = aimingTimes();
        section.aimingSentences.clear();
        section.leapSecondCaution = sun::leapSecondCaution(section);
    }
    if (!result.equatorSentence.empty())
        section.aimingSentences.insert(section.aimingSentences.begin(), result.equatorSentence);
    result.aiming = std::move(section.aiming);
    result.shadowBearing = section.shadowBearing;
    result.lines = sunSectionLines(section);
    result.nextOutage = std::move(section.nextOutage);
    result.dubiousYear = section.dubiousYear;
    result.leapSecondCaution = section.leapSecondCaution;
    return result;
}

SatelliteSource guideSource(const Answer& answer, bool offset, bool namedOffset)
{
    SatelliteSource source;
    source.offset = offset || namedOffset;
    source.longitude = !offset ? answer.main.longitude.value
                     : answer.offset ? answer.offset->longitude.value
                                     : std::nullopt;
    source.guide = offset ? *answer.guide->offset : answer.guide->main;
    source.direction = sun::satelliteDirection(source.guide);
    return source;
}

std::optional<SatelliteSource> equatorSource(const Answer& answer, bool offset, bool namedOffset)
{
    std::optional<double> longitude;
    if (!offset) {
        longitude = answer.main.longitude.value;
    } else if (answer.offset) {
        // The action stopped at the main satellite, before it read the offset's longitude:
        // read by the window's rule from the text it would have read.
        longitude = answer.offset->longitude.value;
        if (!longitude) {
            try {
                longitude = static_cast<double>(parseNumber(answer.offset->longitude.text, answer.decimalSeparator));
            } catch (const ConversionError&) {
            }
        }
    }
    if (!longitude)
        return std::nullopt;
    const sun::Station station{*answer.station.longitude.value, *answer.station.latitude.value};
    const std::optional<sun::EquatorDirection> equator = sun::equatorDirection(*longitude, station);
    if (!equator)
        return std::nullopt;
    SatelliteSource source;
    source.offset = offset || namedOffset;
    source.longitude = longitude;
    source.direction = equator->direction;
    source.guide.trueBearing = equator->direction.trueBearing;
    source.guide.elevation = equator->direction.elevation;
    source.equator = equator;
    return source;
}

// The aiming day as every Sun JSON has it: {"date", "times": [{"time", "sun_elevation"}]}.
Json aimJson(const sun::AimingDay& aiming)
{
    Json times = Json::array();
    for (const sun::AimingTime& time : aiming.times)
        times.push_back({{"time", sun::clockText(time.minutes)}, {"sun_elevation", rounded(time.sunElevation, 2)}});
    return {{"date", sun::isoDateText(aiming.date)}, {"times", std::move(times)}};
}

// The 日凌 rule of a dish: {"ghz", "diameter_cm", "hpbw", "threshold"}, then `more`.
Json outageRuleJson(const SunAnswer& sun, const char* key, Json more)
{
    return {{"ghz", sun.ghz},
            {"diameter_cm", sun.diameterCm},
            {"hpbw", rounded(sun.hpbw, 3)},
            {"threshold", rounded(sun.threshold, 3)},
            {key, std::move(more)}};
}

}  // namespace

Json outageDaysJson(const std::vector<sun::OutageDay>& days)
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

std::vector<KnownAiming> knownAiming(const Answer& answer, const SunAnswer& sun)
{
    std::vector<KnownAiming> known;
    for (const SatelliteSun& satellite : sun.satellites)
        if (!satellite.belowHorizon && !satellite.overhead)
            known.push_back({stationOf(answer), satellite.direction, satellite.aiming});
    return known;
}

std::vector<std::string> sunSectionLines(const sun::SunSection& section)
{
    std::vector<std::string> lines{"太阳"};
    lines.insert(lines.end(), section.aimingSentences.begin(), section.aimingSentences.end());
    lines.push_back(section.outageSentence);
    lines.push_back("（" + section.dishSentence + "）");
    if (section.leapSecondCaution)
        lines.push_back(sun::dubiousYearNote());
    return lines;
}

std::optional<AnswerDiameter> answerDiameter(const Answer& answer)
{
    // An offset dish's beam is as wide as a round dish of its width: the rim's height
    // is the width seen slanted.
    if (answer.dish && answer.dish->width > 0)
        return AnswerDiameter{answer.dish->width, answer.dish->diameterAssumed};
    return std::nullopt;
}

BandChoice defaultBand(const Answer& answer)
{
    bool c = false;
    bool ku = false;
    for (const CurrentSatelliteRow& row : answer.main.current)
        for (const std::string& band : row.bands) {
            c = c || band == "C";
            ku = ku || band == "Ku";
        }
    if (c && !ku)
        return {"c", "按 C 波段：该星只有 C 波段。"};
    if (ku && !c)
        return {"ku", "按 Ku 波段：该星只有 Ku 波段。"};
    if (!c && !ku)
        return {"ku", "按 Ku 波段：不知道该星的波段，按常见的 Ku 波段。"};
    const std::optional<AnswerDiameter> diameter = answerDiameter(answer);
    const bool prime = answer.dish && answer.dish->type == optics::DishType::primeFocus;
    if (prime && diameter && diameter->cm >= kCBandDishCm)
        return {"c", "按 C 波段：该星有 C 和 Ku 波段，口径 1.2 m 以上的正馈锅多收 C 波段。"};
    return {"ku", "按 Ku 波段：该星有 C 和 Ku 波段，口径 1.2 m 以下的锅多收 Ku 波段。"};
}

std::optional<SunAnswer> sunAnswer(const Answer& answer, const SunRequest& request)
{
    const bool onEquator = failedOnEquator(answer);
    if (!(answer.guide || onEquator) || !guide::isRealDate(request.date) || !(request.ghz > 0))
        return std::nullopt;
    std::vector<SatelliteSource> sources;
    if (answer.guide) {
        sources.push_back(guideSource(answer, false, request.upperAsOffset));
        if (answer.guide->offset)
            sources.push_back(guideSource(answer, true, false));
    } else {
        for (const bool offset : {false, true})
            if (std::optional<SatelliteSource> source = equatorSource(answer, offset, !offset && request.upperAsOffset))
                sources.push_back(std::move(*source));
        if (sources.empty())
            return std::nullopt;
    }
    SunAnswer result;
    result.date = request.date;
    result.ghz = request.ghz;
    const std::optional<AnswerDiameter> diameter
        = request.diameterCm ? AnswerDiameter{*request.diameterCm, false} : answerDiameter(answer);
    result.diameterAssumed = !diameter || diameter->assumed;
    result.diameterCm = diameter ? diameter->cm : sun::kDefaultDiameterCm;
    result.hpbw = sun::halfPowerBeamwidth(result.ghz, result.diameterCm);
    result.threshold = sun::outageThreshold(result.ghz, result.diameterCm);
    result.dishTooSmall = !(result.hpbw <= 180);
    if (!result.dishTooSmall)
        result.forecastNote = sun::publishedForecastNote(result.diameterCm, result.diameterAssumed, result.ghz,
                                                         answer.decimalSeparator);
    for (const SatelliteSource& source : sources)
        result.satellites.push_back(satelliteSun(answer, source, request, result));
    for (const SatelliteSun& satellite : result.satellites) {
        result.dubiousYear = result.dubiousYear || satellite.dubiousYear;
        result.leapSecondCaution = result.leapSecondCaution || satellite.leapSecondCaution;
    }
    return result;
}

Json sunAnswerJson(const SunAnswer& sun, std::span<const std::string> headings)
{
    const std::optional<Band> band = bandAt(sun.ghz);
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
                    {"days", outageDaysJson(window.days)}};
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
             {"shadow_bearing", satellite.belowHorizon || satellite.overhead ? Json(nullptr) : number(rounded(satellite.shadowBearing, 2))},
             {"aim", aimJson(satellite.aiming)},
             {"outage", outageRuleJson(sun, "next", std::move(next))},
             {"dubious_year", satellite.dubiousYear},
             // The leap-second note is for the curious: the page folds it into 详情.
             {"details", satellite.leapSecondCaution ? Json::array({sun::dubiousYearNote()}) : Json::array()}});
        if (satellites.size() <= headings.size())
            satellites.back()["heading"] = headings[satellites.size() - 1];
    }
    return {{"date", sun::isoDateText(sun.date)},
            {"band", band ? Json(std::string(bandKey(*band))) : Json(nullptr)},
            {"ghz", sun.ghz},
            {"diameter_cm", sun.diameterCm},
            {"diameter_assumed", sun.diameterAssumed},
            {"hpbw", rounded(sun.hpbw, 3)},
            {"threshold", rounded(sun.threshold, 3)},
            {"dish_too_small", sun.dishTooSmall},
            {"forecast_note", sun.forecastNote},
            {"dubious_year", sun.dubiousYear},
            {"satellites", std::move(satellites)}};
}

Json sunSeasonsJson(double stationLongitude, double stationLatitude, const SunAnswer& sun)
{
    Json satellites = Json::array();
    for (const SatelliteSun& satellite : sun.satellites) {
        Json seasons = Json::array();
        for (const sun::OutageSeason& season : satellite.seasons)
            seasons.push_back({{"season", std::string(sun::seasonName(season.season))},
                               {"days", outageDaysJson(season.days)}});
        satellites.push_back({{"role", satellite.offset ? "offset" : "main"},
                              {"longitude", satellite.longitude.value_or(0)},
                              {"bearing_true", rounded(satellite.direction.trueBearing, 2)},
                              {"elevation", rounded(satellite.direction.elevation, 2)},
                              {"aim", aimJson(satellite.aiming)},
                              {"outage", outageRuleJson(sun, "seasons", std::move(seasons))}});
    }
    return {{"station", {{"lon", stationLongitude}, {"lat", stationLatitude}}}, {"satellites", std::move(satellites)}};
}

}  // namespace calculator
