// table: the window's answer for every place of the gazetteer, or for names read from
// standard input, as aligned text, CSV, Markdown or JSON.

#include <CLI/CLI.hpp>

#include <istream>
#include <ostream>

#include "answer.h"
#include "calculator/answer_json.h"
#include "cli/command_line.h"
#include "command_options.h"
#include "data/gazetteer.h"
#include "guide/calendar.h"
#include "options.h"
#include "subcommand.h"
#include "calculator/text_rules.h"

namespace cli {

namespace {

// A name as a line of standard input holds it: without the byte-order mark an editor
// may put before the first line, and without blanks, tabs, a carriage return or the
// full-width blank of Chinese input methods around it.
std::string_view nameOnLine(std::string_view line, bool first)
{
    if (first && line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";  // U+3000
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
            line.remove_prefix(1), trimmed = true;
        else if (line.starts_with(kFullWidthBlank))
            line.remove_prefix(kFullWidthBlank.size()), trimmed = true;
        if (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1), trimmed = true;
        else if (line.ends_with(kFullWidthBlank))
            line.remove_suffix(kFullWidthBlank.size()), trimmed = true;
    }
    return line;
}

class TableCommand : public Subcommand {
public:
    explicit TableCommand(CLI::App& app)
    {
        command_ = app.add_subcommand("table", "指向表：地名表中每一处一行 / pointing table: one row per row of the "
                                               "gazetteer");
        mainOption_ = command_->add_option("--main", main_, std::string(kMainHelp) + "；必需 / required");
        offsetOption_ = command_->add_option(
            "--offset", offset_, "偏星：加上偏星角度和高频头位置 / offset satellite: adds its angles and the feed");
        dish_.add(*command_);
        namesOption_ = command_->add_option(
            "--names", names_, "- ：从标准输入逐行读地名 / - : place names from standard input, one a line");
        CLI::Option* csv = command_->add_flag("--csv", csv_,
                                              "CSV（RFC 4180，UTF-8，有表头）/ CSV (RFC 4180, UTF-8, header row)");
        CLI::Option* json = command_->add_flag("--json", json_, "JSON，每行带 warnings / JSON, each row with its warnings");
        CLI::Option* markdown = command_->add_flag("--markdown", markdown_, "Markdown 表格 / Markdown table");
        csv->excludes(json)->excludes(markdown);
        json->excludes(markdown);
    }

    bool parsed() const override { return command_->parsed(); }

    int run(const Streams& io) override
    {
        const std::string& separator = io.decimalSeparator;
        // Without it every row would fail alike, each blamed on its place.
        if (mainOption_->count() == 0)
            throw CommandFailure(kExitUsage, "--main: 指向表需要主星 / the table needs the main satellite");
        const std::string main = satelliteSelector(main_, "--main", separator);
        std::vector<std::string> offsets;
        if (offsetOption_->count() > 0) {
            offsets.push_back(satelliteSelector(offset_, "--offset", separator));
            dish_.checkLengths(separator);
        }
        const bool pair = !offsets.empty();
        const std::optional<optics::Dish> dish
            = pair || dish_.offset() ? dish_.opticsDish(pair, separator) : std::nullopt;
        const std::optional<double> feedWidth = dish_.feedWidthCm(separator);
        const double ghz = dish_.frequencyGhz(separator);
        WindowSession session(separator, dish_.windowDish(dish, separator));
        session.setDish(dish);
        session.setFrequencyGhz(ghz);
        // The JSON's warnings on one date for every row: today in 北京时间.
        session.setAnswerDate(guide::todayInBeijing());
        session.setFeedWidthCm(feedWidth);
        // The text tables show the window's texts alone: no guide for them.
        session.setAnswerTextsOnly(!json_);

        int status = kExitSuccess;
        const std::vector<Station> stations = this->stations(session, io, status);
        std::vector<std::vector<calculator::Answer>> answers;
        answers.reserve(stations.size());
        for (const Station& station : stations) {
            try {
                answers.push_back(computeAnswers(session, main, offsets, station));
            } catch (const CommandFailure& failure) {
                throw CommandFailure(failure.status(), station.place + ": " + failure.message());
            }
        }

        if (json_) {
            // The window's texts and the cautions; the magnetic model's numbers are point's.
            calculator::AnswerJsonOptions options;
            options.magnetic = false;
            nlohmann::ordered_json rows = nlohmann::ordered_json::array();
            for (const auto& station : answers)
                rows.push_back(calculator::answerJson(station, options));
            io.out << rows.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
            return status;
        }
        TextTable table{tableHeader(!offsets.empty()), {}};
        for (const auto& station : answers)
            table.rows.push_back(tableRow(station));
        if (csv_) {
            writeCsv(io.out, table);
        } else if (markdown_) {
            writeMarkdown(io.out, table);
        } else {
            io.out << "主星  " << main << '\n';
            if (!offsets.empty())
                io.out << "偏星  " << offsets.front() << '\n';
            io.out << '\n';
            writeAligned(io.out, table);
        }
        return status;
    }

private:
    std::vector<Station> stations(WindowSession& session, const Streams& io, int& status) const
    {
        std::vector<Station> stations;
        if (namesOption_->count() == 0) {
            // Each row with its own coordinates: a name that stands twice has two places.
            for (const std::string_view row : data::Gazetteer::builtIn().rows()) {
                const data::PlaceRow place = data::splitPlaceRow(row);
                stations.push_back({std::string(place.name),
                                    calculator::builtInNumberText(place.longitude, io.decimalSeparator),
                                    calculator::builtInNumberText(place.latitude, io.decimalSeparator)});
            }
            return stations;
        }
        if (names_ != "-")
            throw CommandFailure(kExitUsage, "--names: 只读标准输入，写作 --names - / reads standard input only: --names -");
        bool first = true;
        for (std::string line; std::getline(io.in, line); first = false) {
            const std::string_view name = nameOnLine(line, first);
            if (name.empty())
                continue;
            try {
                stations.push_back(lookUpPlace(session, name, "--names", nullptr, io.decimalSeparator));
            } catch (const CommandFailure& unknown) {
                // One unknown name spoils no other row.
                io.err << kProgram << ": " << unknown.message() << '\n';
                status = kExitCalculationFailed;
            }
        }
        return stations;
    }

    CLI::App* command_ = nullptr;
    std::string main_, offset_, names_;
    CLI::Option* mainOption_ = nullptr;
    CLI::Option* offsetOption_ = nullptr;
    CLI::Option* namesOption_ = nullptr;
    DishOptions dish_;
    bool csv_ = false, json_ = false, markdown_ = false;
};

}  // namespace

std::unique_ptr<Subcommand> addTableCommand(CLI::App& app) { return std::make_unique<TableCommand>(app); }

}  // namespace cli
