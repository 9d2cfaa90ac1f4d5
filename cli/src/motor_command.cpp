// motor: the polar mount's two settings and each satellite's motor angle for one station.

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>

#include "answer.h"
#include "calculator/mount_answer.h"
#include "calculator/text_rules.h"
#include "cli/command_line.h"
#include "command_options.h"
#include "geometry/angles.h"
#include "guide/number_text.h"
#include "mount/mount_text.h"
#include "options.h"
#include "subcommand.h"

namespace cli {

namespace {

// The coordinate the window's number rule reads from the text, within its limits.
double coordinate(const std::string& text, const char* option, bool latitude, const std::string& decimalSeparator)
{
    const std::optional<long double> value = windowNumber(text, decimalSeparator);
    if (!value)
        usageError(option, text, "不是数", "is no number");
    checkCoordinate(text, option, latitude, decimalSeparator);
    return static_cast<double>(*value);
}

// A satellite as `point` resolves it, then the longitude the window reads from it.
double satelliteLongitude(const std::string& given, const std::string& decimalSeparator)
{
    const std::string selector = satelliteSelector(given, "--sat", decimalSeparator);
    const std::string longitude
        = calculator::selectorLongitudeText(selector);
    const std::optional<long double> value = windowNumber(longitude, decimalSeparator);
    if (!value)
        usageError("--sat", given, "不是卫星名称，也不是经度", "names no satellite and is no longitude");
    return static_cast<double>(*value);
}

void writeText(std::ostream& out, const calculator::MountAnswer& answer, const std::string& place,
               const std::string& separator)
{
    out << "极轴座 / 马达：" << (place.empty() ? "" : place + " ") << "经度 " << guide::degreesText(answer.station.longitude, 2, separator)
        << " 纬度 " << guide::degreesText(answer.station.latitude, 2, separator) << '\n';
    for (const std::string& line : answer.lines)
        out << line << '\n';
    std::vector<std::string> header = {"卫星", "经度", "仰角", "真方位", "马达角度", "普通座偏差", "改进座角度"};
    if (answer.offsetAngle)
        header.push_back("盘面仰角");
    out << '\n';
    TableWriter table(out, TableFormat::aligned, std::move(header));
    for (const calculator::MountSatellite& satellite : answer.satellites) {
        std::vector<std::string> row = {
            satellite.name.value_or("—"),
            mount::longitudeText(satellite.longitude, separator),
            guide::degreesText(satellite.elevation, 1, separator) + (satellite.inArc ? "" : "（弧外）"),
            guide::bearingText(satellite.trueBearing, 1, separator) + "°",
            satellite.motorWords,
            guide::degreesText(satellite.plainError, 2, separator),
            satellite.modifiedWords.value_or("同左"),
        };
        if (answer.offsetAngle)
            row.push_back(satellite.faceTilt ? guide::degreesText(*satellite.faceTilt, 1, separator) : "—");
        table.add(row);
    }
    table.finish();
}

class MotorCommand : public Subcommand {
public:
    explicit MotorCommand(CLI::App& app)
    {
        command_ = app.add_subcommand("motor", "极轴座和马达：两个设置（极轴仰角、下倾角）和每颗卫星的马达角度 / polar "
                                               "mount and motor: its two settings (axis elevation, declination "
                                               "offset) and each satellite's motor angle");
        station_.add(*command_);
        command_
            ->add_option("--sat", satellites_,
                         "卫星，写法同 point 的 --main；可重复 / a satellite, written like point's --main; repeat it "
                         "for more")
            ->allow_extra_args(false);
        command_->add_flag("--current", current_,
                           "加上在轨卫星表中可用卫星弧上的每一颗（仰角 5° 以上，偏离子午线 60° 以内）/ add every "
                           "satellite of the current table on the usable arc (5° or more up, within 60° of the "
                           "meridian)");
        dish_.add(*command_);
        // The mount needs only the dish's shape (an offset dish's face tilt).
        for (const char* unused : {"--feed-width", "--band", "--ghz"})
            command_->remove_option(command_->get_option(unused));
        command_->add_flag("--json", json_, "以 JSON 输出 / write JSON");
    }

    bool parsed() const override { return command_->parsed(); }

    int run(const Streams& io) override
    {
        const std::string& separator = io.decimalSeparator;
        if (satellites_.empty() && !current_)
            throw CommandFailure(kExitUsage, "--sat: 须给出卫星 (--sat) 或 --current / give --sat or --current");
        std::vector<double> longitudes;
        for (const std::string& satellite : satellites_)
            longitudes.push_back(satelliteLongitude(satellite, separator));
        const bool placeGiven = station_.placeOption->count() > 0;
        if (!placeGiven && (station_.longitude.empty() || station_.latitude.empty()))
            throw CommandFailure(kExitUsage, "--place: 须给出地点 (--place) 或经纬度 (--lon 和 --lat) / give --place, "
                                             "or --lon and --lat");
        const std::optional<optics::Dish> dish = dish_.offset() ? dish_.opticsDish(false, separator) : std::nullopt;

        Station station{"", station_.longitude, station_.latitude};
        if (placeGiven) {
            WindowSession session(separator);
            station = lookUpPlace(session, station_.place, "--place", &io.err, separator);
        }
        calculator::MountRequest request;
        request.station = {coordinate(station.longitude, "--lon", false, separator),
                           coordinate(station.latitude, "--lat", true, separator)};
        request.station.longitude = geometry::wrapped180(request.station.longitude);
        request.satellites = longitudes;
        request.current = current_;
        request.dish = dish;
        request.decimalSeparator = separator;
        const std::optional<calculator::MountAnswer> answer = calculator::mountAnswer(request);
        if (!answer)
            throw CommandFailure(kExitCalculationFailed,
                                 mount::noArcSentence() + " / no geostationary satellite stands 5° or more above the "
                                                          "horizon here");
        if (json_) {
            // Laid out as point's JSON, keys in the documented order.
            io.out << calculator::mountJson(*answer).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                   << '\n';
        } else {
            writeText(io.out, *answer, station.place, separator);
        }
        return kExitSuccess;
    }

private:
    CLI::App* command_ = nullptr;
    StationOptions station_;
    std::vector<std::string> satellites_;
    bool current_ = false;
    DishOptions dish_;
    bool json_ = false;
};

}  // namespace

std::unique_ptr<Subcommand> addMotorCommand(CLI::App& app) { return std::make_unique<MotorCommand>(app); }

}  // namespace cli
