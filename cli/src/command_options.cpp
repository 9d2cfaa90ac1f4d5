#include "command_options.h"

#include <optional>

#include "cli/command_line.h"

namespace cli {

const char* const kMainHelp
    = "主星：经度（如 110.5），在轨卫星表的名称或别名（如 中星10号、ChinaSat 10，见 satellites --current，按其经度计算），"
      "或卫星列表中一行的开头（如 鑫诺1号、亚太6）/ main satellite: a longitude (110.5), a name or alias of the current "
      "table (中星10号, ChinaSat 10; see satellites --current; computed at its longitude) or the start of a row of the "
      "satellite list (鑫诺1号, 亚太6)";

void addSatelliteOptions(CLI::App& command, std::string& main, std::vector<std::string>& offsets)
{
    command.add_option("--main", main, kMainHelp);
    command
        .add_option("--offset", offsets,
                    "偏星，写法同 --main；可重复，每颗偏星一段结果 / offset satellite, written like --main; "
                    "repeat it for one block per offset satellite")
        ->allow_extra_args(false);
}

void StationOptions::add(CLI::App& command)
{
    placeOption = command.add_option(
        "--place", place,
        "县市名、拼音或首字母（beijing、bj），市辖区找所在城市（昌平 → 北京）；同名的几处可写全称或加省名（朝阳县、"
        "辽宁朝阳县）/ place name, its pinyin or initials, or a city district for its city; of places that share a "
        "name, each by its full name or after its province");
    CLI::Option* longitudeOption
        = command.add_option("--lon", longitude, "本地经度，-180 至 360 / station longitude, degrees east, -180 to 360");
    CLI::Option* latitudeOption
        = command.add_option("--lat", latitude, "本地纬度，-90 至 90 / station latitude, degrees north, -90 to 90");
    placeOption->excludes(longitudeOption)->excludes(latitudeOption);
}

namespace {

[[noreturn]] void todayRefused(std::string_view name, const std::string& today)
{
    throw CommandFailure(kExitUsage, std::string(name) + ": 今天（北京时间）" + today + " 不在 1900 至 2100 年间，请用 "
                                         + std::string(name) + " 给出 / today (北京时间), " + today
                                         + ", is not from 1900 to 2100: give " + std::string(name));
}

}  // namespace

guide::CalendarDate parseDateOption(const std::string& given, std::string_view option)
{
    if (const std::optional<guide::CalendarDate> day = guide::parseDateText(given))
        if (day->year >= kFirstYear && day->year <= kLastYear)
            return *day;
    throw CommandFailure(kExitUsage, std::string(option) + ": \"" + given
                                         + "\" 不是 1900 至 2100 年间的日期 YYYY-MM-DD / is no date YYYY-MM-DD from "
                                           "1900 to 2100");
}

guide::CalendarDate dateOrToday(const CLI::Option* option, const std::string& given, std::string_view name,
                                const guide::CalendarDate& today)
{
    if (option != nullptr && option->count() > 0)
        return parseDateOption(given, name);
    if (today.year < kFirstYear || today.year > kLastYear)
        todayRefused(name, guide::dateText(today));
    return today;
}

int thisYear(std::string_view name, const guide::CalendarDate& today)
{
    if (today.year < kFirstYear || today.year > kLastYear)
        todayRefused(name, guide::dateText(today));
    return today.year;
}

}  // namespace cli
