#include "sun_command.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>

#include "answer.h"
#include "cli/command_line.h"
#include "guide/number_text.h"
#include "guide/wording.h"
#include "calculator/sun_answer.h"
#include "calculator/text_rules.h"
#include "options.h"
#include "sun/sun_outage.h"
#include "sun/sun_section.h"
#include "sun/sun_text.h"

namespace cli {

namespace {

// A satellite's selector and longitude as the window read them.
struct SatelliteShown {
    std::string selector, longitudeText;
};

struct SunAnswer {
    Station station;
    double longitude = 0, latitude = 0;
    std::vector<SatelliteShown> shown;
    // The dish's 日凌 rule, and each satellite's Sun from its own upper 计算, shown[i]'s
    // in satellites[i].
    calculator::SunAnswer sun;
};

int yearOption(const std::string& text)
{
    int year = 0;
    std::size_t used = 0;
    try {
        year = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || year < kFirstYear || year > kLastYear)
        throw CommandFailure(kExitUsage,
                             "--year: \"" + text + "\" 不是 1900 至 2100 间的年份 / is no year from 1900 to 2100");
    return year;
}

void writeText(std::ostream& out, const SunAnswer& answer, const std::string& separator)
{
    const auto degrees = [&](double value, int decimals) { return guide::degreesText(value, decimals, separator); };
    std::vector<std::pair<std::string, std::string>> lines;
    if (!answer.station.place.empty())
        lines.emplace_back("所在城市", answer.station.place);
    lines.emplace_back("本地经度", answer.station.longitude);
    lines.emplace_back("本地纬度", answer.station.latitude);
    lines.emplace_back("日凌按", sun::dishSentence(answer.sun.diameterCm, false, answer.sun.ghz, separator));
    lines.emplace_back("半功率波束宽度", degrees(answer.sun.hpbw, 2));
    lines.emplace_back("日凌夹角门限", degrees(answer.sun.threshold, 2));
    writeLines(out, lines);

    for (std::size_t i = 0; i < answer.shown.size(); ++i) {
        const SatelliteShown& satellite = answer.shown[i];
        const calculator::SatelliteSun& sun = answer.sun.satellites[i];
        lines = {{sun.offset ? "偏星" : "主星", satellite.selector},
                 {"卫星经度", satellite.longitudeText},
                 {"真北方位", sun.overhead ? std::string("—°")
                                           : guide::bearingText(sun.direction.trueBearing, 2, separator) + "°"},
                 {"仰角", degrees(sun.direction.elevation, 2)}};
        out << '\n';
        if (sun.belowHorizon) {
            writeLines(out, lines);
            out << guide::kCautionPrefix << sun.belowHorizonCaution << '\n';
            continue;
        }
        if (!sun.overhead) {
            lines.emplace_back("对星日期", sun::isoDateText(sun.aiming.date));
            for (const sun::AimingTime& time : sun.aiming.times)
                lines.emplace_back("对星时刻", sun::aimingSentence(time.minutes) + "（太阳仰角 "
                                                   + degrees(time.sunElevation, 1) + "，影子方位 "
                                                   + guide::bearingText(sun.shadowBearing, 1, separator) + "°）");
            if (sun.aiming.times.empty())
                lines.emplace_back("对星时刻", sun::noAimingSentence());
        }
        for (const sun::OutageSeason& season : sun.seasons) {
            const std::string label
                = std::to_string(season.year) + (season.season == sun::Season::Spring ? " 春季" : " 秋季");
            const std::optional<sun::OutageWindow> window = sun::outageWindow(season);
            lines.emplace_back(label, window ? sun::outageSentence(window->first, window->last, window->earliestStart,
                                                                   window->latestEnd)
                                             : "日凌：这一季没有");
            for (const sun::OutageDay& day : season.days)
                lines.emplace_back("  " + sun::isoDateText(day.date),
                                   "开始 " + sun::clockText(day.start) + "  最近 " + sun::clockText(day.peak) + "  结束 "
                                       + sun::clockText(day.end) + "  最小夹角 " + degrees(day.minSeparation, 2));
        }
        writeLines(out, lines);
        if (!sun.equatorSentence.empty())
            out << guide::kCautionPrefix << sun.equatorSentence << '\n';
    }
}

}  // namespace

SunCommand::SunCommand(CLI::App& app)
{
    command_ = app.add_subcommand(
        "sun", "日凌和对星时刻：太阳何时在卫星背后，何时竖直杆的影子背向卫星 / sun outages and aiming by the Sun: when "
               "the Sun stands behind each satellite, and when a vertical pole's shadow points away from it");
    addSatelliteOptions(*command_, main_, offsets_);
    station_.add(*command_);
    diameterOption_ = command_->add_option("--diameter", diameter_, "天线口径，厘米，默认 60 / dish diameter in cm, 60 by default");
    CLI::Option* band = command_->add_option("--band", band_, "ku（11.95 GHz，默认）或 c（3.95 GHz）/ ku (11.95 GHz, "
                                                               "the default) or c (3.95 GHz)")
                            ->check(CLI::IsMember({"ku", "c"}, CLI::ignore_case));
    ghzOption_ = command_->add_option("--ghz", ghz_, "频率，GHz，" + ghzRangeText() + " / the frequency, in GHz, "
                                                          + ghzRangeTextInEnglish());
    ghzOption_->excludes(band);
    yearOption_ = command_->add_option("--year", year_, "日凌的年份，默认今年 / year of the outages, this year by default");
    dateOption_ = command_->add_option(
        "--date", date_, "对星时刻的日期 YYYY-MM-DD（北京时间），默认今天 / date of the aiming time, YYYY-MM-DD "
                         "(北京时间), today by default");
    command_->add_flag("--json", json_, "以 JSON 输出 / write JSON");
}

int SunCommand::run(std::ostream& out, std::ostream& err, const std::string& separator,
                    const guide::CalendarDate& today) const
{
    // Every argument is checked before anything is computed.
    calculator::SunRequest request;
    request.diameterCm
        = diameterOption_->count() > 0 ? typedLength("--diameter", diameter_, separator) : sun::kDefaultDiameterCm;
    request.ghz = ghzOption_->count() > 0 ? typedFrequencyGhz(ghz_, separator) : bandFrequencyGhz(band_);
    if (!(sun::halfPowerBeamwidth(request.ghz, *request.diameterCm) <= 180))
        throw CommandFailure(kExitUsage,
                             std::string(ghzOption_->count() > 0 ? "--ghz" : "--diameter")
                                 + ": 半功率波束宽度将超过 180°，70·λ/D 对这么小的天线不适用 / the half-power "
                                   "beamwidth would exceed 180°: the 70·λ/D rule does not hold for so small a dish");
    request.seasonsOfYear = yearOption_->count() > 0 ? yearOption(year_) : thisYear("--year", today);
    request.date = dateOrToday(dateOption_, date_, "--date", today);

    // The satellites and the station checked and looked up as point does.
    std::vector<std::pair<bool, std::string>> selectors{{false, satelliteSelector(main_, "--main", separator)}};
    for (const std::string& offset : offsets_)
        selectors.emplace_back(true, satelliteSelector(offset, "--offset", separator));
    const bool placeGiven = station_.placeOption->count() > 0;
    checkStation(station_, separator);
    WindowSession session(separator);
    SunAnswer answer;
    answer.station = placeGiven ? lookUpPlace(session, station_.place, "--place", &err, separator)
                                : Station{"", station_.longitude, station_.latitude};

    for (const auto& [offset, selector] : selectors) {
        // The window's upper 计算 with this satellite, and the core's Sun for its answer:
        // on the equator, where the window's 计算 fails, the Sun has an answer still.
        std::optional<calculator::SunAnswer> sun;
        request.upperAsOffset = offset;
        try {
            sun = calculator::sunAnswer(session.ask({}, selector, nullptr, answer.station), request);
        } catch (const CommandFailure&) {
            if (!calculator::failedOnEquator(session.lastAnswer()))
                throw;
            sun = calculator::sunAnswer(session.lastAnswer(), request);
        }
        if (!sun)
            throw CommandFailure(kExitCalculationFailed, "参数不完整无法运算。");
        const calculator::Answer& result = session.lastAnswer();
        answer.longitude = *result.station.longitude.value;
        answer.latitude = *result.station.latitude.value;
        const bool leapSecondCaution = answer.sun.leapSecondCaution || sun->leapSecondCaution;
        std::vector<calculator::SatelliteSun> earlier = std::move(answer.sun.satellites);
        earlier.push_back(std::move(sun->satellites.front()));
        answer.sun = std::move(*sun);
        answer.sun.satellites = std::move(earlier);
        answer.sun.leapSecondCaution = leapSecondCaution;
        answer.shown.push_back({result.main.selector, result.main.longitude.text});
    }

    if (answer.sun.leapSecondCaution)
        err << sun::dubiousYearNote()
            << " / note: the year lies outside the leap-second table of the astronomy library ERFA; times may be off "
               "by under a second.\n";
    if (json_) {
        // Standard output holds the JSON only.
        for (const calculator::SatelliteSun& satellite : answer.sun.satellites)
            if (!satellite.equatorSentence.empty())
                err << guide::kCautionPrefix << satellite.equatorSentence << '\n';
        out << calculator::sunSeasonsJson(answer.longitude, answer.latitude, answer.sun)
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << '\n';
    } else {
        writeText(out, answer, separator);
    }
    return kExitSuccess;
}

}  // namespace cli
