// satellites and places: the built-in lists as the window holds them, and the table of
// satellites in service today.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>

#include "cli/command_line.h"
#include "data/current_satellites.h"
#include "data/gazetteer.h"
#include "data/place_index.h"
#include "data/satellite_catalogue.h"
#include "subcommand.h"
#include "window_session.h"

namespace cli {

namespace {

// What the page says too when no source gives a transponder worth trusting.
constexpr const char* kNoLockReference = "暂无锁星参考";

// The columns line up on a terminal: a Chinese character takes two columns.
std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || (byte >= 0xC0 && byte < 0xE0))
            width += 1;
        else if (byte >= 0xE0)
            width += 2;
    }
    return width;
}

std::string padded(std::string text, std::size_t width)
{
    for (std::size_t used = displayWidth(text); used < width; ++used)
        text += ' ';
    return text + "  ";
}

// 3840, 110.5: as the scan files and the window's list write numbers.
std::string plainNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

nlohmann::ordered_json jsonNumber(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return static_cast<long long>(value);
    return value;
}

std::string longitudeText(const data::CurrentSatellite& row)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f°E", row.longitude);
    return text;
}

std::string joined(std::span<const std::string_view> parts, std::string_view separator)
{
    std::string text;
    for (const std::string_view part : parts)
        text += (text.empty() ? "" : std::string(separator)) + std::string(part);
    return text;
}

std::string transpondersText(const data::CurrentSatellite& row)
{
    if (row.transponders.empty())
        return kNoLockReference;
    std::string text;
    for (const data::CurrentTransponder& transponder : row.transponders)
        text += (text.empty() ? "" : "，") + plainNumber(transponder.frequencyMhz) + ' ' + transponder.polarisation
                + ' ' + plainNumber(transponder.symbolRateKs) + " 本振" + std::to_string(transponder.lnbLoMhz);
    return text;
}

nlohmann::ordered_json currentSatellitesJson()
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        nlohmann::ordered_json transponders = nlohmann::ordered_json::array();
        for (const data::CurrentTransponder& transponder : row.transponders)
            transponders.push_back({{"band", transponder.band},
                                    {"frequency_mhz", jsonNumber(transponder.frequencyMhz)},
                                    {"polarisation", std::string(1, transponder.polarisation)},
                                    {"symbol_rate_ks", jsonNumber(transponder.symbolRateKs)},
                                    {"lnb_lo_mhz", transponder.lnbLoMhz}});
        rows.push_back({{"name", row.name},
                        {"names", std::vector<std::string_view>(row.names.begin(), row.names.end())},
                        {"longitude", row.longitude},
                        {"bands", std::vector<std::string_view>(row.bands.begin(), row.bands.end())},
                        {"use", row.use},
                        {"transponders", transponders},
                        {"sources", std::vector<std::string_view>(row.sources.begin(), row.sources.end())},
                        {"checked", row.checked},
                        {"notice", row.notice.empty() ? nlohmann::ordered_json(nullptr)
                                                      : nlohmann::ordered_json(row.notice)}});
    }
    return rows;
}

void writeCurrentSatellites(std::ostream& out)
{
    static constexpr std::size_t kName = 14, kLongitude = 8, kBands = 9, kUse = 22;
    out << padded("名称", kName) << padded("经度", kLongitude) << padded("波段", kBands) << padded("用途", kUse)
        << "锁星参考（频率 MHz 极化 符号率 kS/s 本振 MHz）\n";
    std::string_view oldest = "9999", newest;
    for (const data::CurrentSatellite& row : data::currentSatellites()) {
        out << padded(std::string(row.name), kName) << padded(longitudeText(row), kLongitude)
            << padded(joined(row.bands, "/"), kBands) << padded(std::string(row.use), kUse) << transpondersText(row)
            << '\n';
        if (!row.notice.empty())
            out << std::string(kName, ' ') << "  " << row.notice << '\n';
        oldest = std::min(oldest, row.checked);
        newest = std::max(newest, row.checked);
    }
    out << "各行核对于 " << oldest << " 至 " << newest
        << "；转发器取自 Debian dtv-scan-tables（LyngSat 2019 年的快照），位置、发射、接替和退役另有公开网页为据，"
           "来源和每行的核对日期见 --json 的 sources、checked。"
           "卫星会换代、挪位，锁不上时以运营商公布的参数为准。\n";
}

class SatellitesCommand : public Subcommand {
public:
    explicit SatellitesCommand(CLI::App& app)
        : command_(app.add_subcommand("satellites", "卫星列表，一行一颗 / the satellite list, one a line"))
    {
        currentOption_ = command_->add_flag(
            "--current", current_,
            "列出在轨卫星表（东经 60°–180°，核对于 2027-01-02）：名称、经度、波段、用途和锁星用的转发器（频率、极化、"
            "符号率、本振），不是窗口的 50 行。转发器取自 Debian dtv-scan-tables 2019 年的快照，其余事实有公开网页为据；"
            "更新办法见源码的 tools/current-satellites/README.md / the satellites in service over 60°E–180°E "
            "(checked 2027-01-02) with the transponders to lock a receiver or finder on, instead of the window's 50 "
            "rows. Transponders from Debian's dtv-scan-tables, a 2019 snapshot, every other fact from a public page; "
            "the source's tools/current-satellites/README.md says how to update them");
        command_->add_flag("--json", json_,
                           "与 --current 同用：在轨卫星表写成 JSON 数组，每行带来源和编写日期 / with --current: the "
                           "table as a JSON array, each row with its sources and date")
            ->needs(currentOption_);
    }
    bool parsed() const override { return command_->parsed(); }
    int run(const Streams& io) override
    {
        if (json_) {
            io.out << currentSatellitesJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                   << '\n';
            return kExitSuccess;
        }
        if (current_) {
            writeCurrentSatellites(io.out);
            return kExitSuccess;
        }
        for (const std::string_view row : data::kSatelliteCatalogue)
            io.out << row << '\n';
        return kExitSuccess;
    }

private:
    CLI::App* command_;
    CLI::Option* currentOption_ = nullptr;
    bool current_ = false;
    bool json_ = false;
};

class PlacesCommand : public Subcommand {
public:
    explicit PlacesCommand(CLI::App& app)
        : command_(app.add_subcommand("places", "地名表，一行一处 / the gazetteer, one place a line"))
    {
        searchOption_ = command_->add_option(
            "--search", search_,
            "只列名称含此文字的地方，带省份、全称和能单独找到它的写法 / only the places whose name holds the text, with "
            "province, full name and a name that reaches each alone");
    }
    bool parsed() const override { return command_->parsed(); }
    int run(const Streams& io) override
    {
        if (searchOption_->count() == 0) {
            for (const std::string_view row : data::Gazetteer::builtIn().rows())
                io.out << row << '\n';
            return kExitSuccess;
        }
        const data::PlaceIndex& index = data::PlaceIndex::builtIn();
        const std::vector<data::PlaceEntry> found = index.search(search_);
        for (const data::PlaceEntry& entry : found) {
            io.out << entry.place.name << '=' << entry.place.longitude << ',' << entry.place.latitude << "  "
                   << entry.province << "  " << entry.fullName;
            if (const std::string name = index.uniqueName(entry); !name.empty())
                io.out << "  --place " << name;
            io.out << '\n';
        }
        if (found.empty())
            throw CommandFailure(kExitCalculationFailed, "--search: \"" + search_ + "\" 无该市信息 / no place holds it");
        return kExitSuccess;
    }

private:
    CLI::App* command_;
    std::string search_;
    CLI::Option* searchOption_ = nullptr;
};

}  // namespace

std::unique_ptr<Subcommand> addSatellitesCommand(CLI::App& app) { return std::make_unique<SatellitesCommand>(app); }
std::unique_ptr<Subcommand> addPlacesCommand(CLI::App& app) { return std::make_unique<PlacesCommand>(app); }

}  // namespace cli
