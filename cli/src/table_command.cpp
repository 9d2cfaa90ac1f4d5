// table: the window's answer for every place of the gazetteer, or for names read from
// standard input, as aligned text, CSV, Markdown or JSON.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <istream>
#include <iterator>
#include <optional>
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
#include "text/utf8.h"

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

// Standard input's names, read whole before any row is written: a file that is not
// UTF-8 (a GBK or UTF-16 list from an editor on Windows) is a usage error saying so,
// not a row of garbled names each reported unknown. Only the names' bytes are kept.
std::string namesText(std::istream& in)
{
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")
                    || text.find('\0') != std::string::npos;
    std::size_t line = 1;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view row = std::string_view(text).substr(start, end - start);
        if (utf16 || !text::decodeUtf8(row)) {
            const std::string guess = utf16 ? "UTF-16" : "GBK";
            throw CommandFailure(kExitUsage, "--names: 标准输入第 " + std::to_string(utf16 ? 1 : line)
                                                 + " 行不是 UTF-8 文本（像是 " + guess + "），请先转成 UTF-8，如 iconv -f "
                                                 + guess + " -t UTF-8 / line " + std::to_string(utf16 ? 1 : line)
                                                 + " of standard input is no UTF-8 text (" + guess
                                                 + "?): convert it first, e.g. iconv -f " + guess + " -t UTF-8");
        }
        start = end + 1;
    }
    return text;
}

// A table --json writes as a top-level array, each row as it is made.
class JsonRows {
public:
    explicit JsonRows(std::ostream& out) : out_(out) {}
    void add(const nlohmann::ordered_json& row)
    {
        std::string text = row.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        // An array's element stands two blanks in; a newline inside a string is escaped.
        std::string indented = "  ";
        for (const char c : text) {
            indented += c;
            if (c == '\n')
                indented += "  ";
        }
        out_ << (any_ ? ",\n" : "[\n") << indented;
        any_ = true;
    }
    void finish() { out_ << (any_ ? "\n]\n" : "[]\n"); }

private:
    std::ostream& out_;
    bool any_ = false;
};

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
            "--names", names_, "- ：从标准输入逐行读地名（UTF-8）/ - : place names from standard input, one a line (UTF-8)");
        CLI::Option* csv = command_->add_flag("--csv", csv_,
                                              "CSV（RFC 4180，UTF-8，有表头）/ CSV (RFC 4180, UTF-8, header row)");
        CLI::Option* json = command_->add_flag("--json", json_, "JSON，每行带 warnings / JSON, each row with its warnings");
        CLI::Option* markdown = command_->add_flag("--markdown", markdown_, "Markdown 表格 / Markdown table");
        csv->excludes(json)->excludes(markdown);
        json->excludes(markdown);
        command_
            ->add_flag("--current-rows", currentRows_,
                       "JSON 每行带卫星所在轨位的在轨卫星表各行 (current) / JSON: each row with the current table's rows "
                       "of its satellites' slots (current)")
            ->needs(json);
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
        if (offsetOption_->count() > 0)
            offsets.push_back(satelliteSelector(offset_, "--offset", separator));
        const bool pair = !offsets.empty();
        calculator::Request request = dish_.request(pair, separator);
        // The JSON's warnings on one date for every row: today in 北京时间.
        request.date = io.today;
        if (namesOption_->count() > 0 && names_ != "-")
            throw CommandFailure(kExitUsage, "--names: 只读标准输入，写作 --names - / reads standard input only: --names -");
        const std::string names = namesOption_->count() > 0 ? namesText(io.in) : std::string();

        WindowSession session(separator);
        // The text tables show the window's texts alone: no guide for them.
        session.setAnswerTextsOnly(!json_);

        int status = kExitSuccess;
        if (json_) {
            // The window's texts and the cautions; the magnetic model's numbers are point's.
            calculator::AnswerJsonOptions options;
            options.magnetic = false;
            options.warningCodes = true;
            options.currentRows = currentRows_;
            options.sentences = false;
            JsonRows rows(io.out);
            forEachStation(session, request, io, names, status, main, offsets,
                           [&](const std::vector<calculator::Answer>& answers) {
                               rows.add(calculator::answerJson(answers, options));
                           });
            rows.finish();
            return status;
        }
        const TableFormat format = csv_ ? TableFormat::csv : markdown_ ? TableFormat::markdown : TableFormat::aligned;
        TableWriter table(io.out, format, tableHeader(pair));
        forEachStation(session, request, io, names, status, main, offsets,
                       [&](const std::vector<calculator::Answer>& answers) { table.add(tableRow(answers)); });
        if (format == TableFormat::aligned) {
            io.out << "主星  " << main << '\n';
            if (pair)
                io.out << "偏星  " << offsets.front() << '\n';
            io.out << '\n';
        }
        table.finish();
        return status;
    }

private:
    // Each station's answers in turn, handed to `write` and then dropped: the built-in
    // gazetteer's rows, or the names read from standard input.
    template <typename Write>
    void forEachStation(WindowSession& session, const calculator::Request& request, const Streams& io,
                        std::string_view names, int& status,
                        const std::string& main, const std::vector<std::string>& offsets, Write write) const
    {
        const auto answer = [&](const Station& station) {
            try {
                write(computeAnswers(session, request, main, offsets, station));
            } catch (const CommandFailure& failure) {
                throw CommandFailure(failure.status(), station.place + ": " + failure.message());
            }
        };
        if (namesOption_->count() == 0) {
            // Each row with its own coordinates: a name that stands twice has two places.
            for (const std::string_view row : data::Gazetteer::builtIn().rows()) {
                const data::PlaceRow place = data::splitPlaceRow(row);
                answer({std::string(place.name), calculator::builtInNumberText(place.longitude, io.decimalSeparator),
                        calculator::builtInNumberText(place.latitude, io.decimalSeparator)});
            }
            return;
        }
        bool first = true;
        for (std::size_t start = 0; start < names.size(); first = false) {
            const std::size_t end = std::min(names.find('\n', start), names.size());
            const std::string_view name = nameOnLine(names.substr(start, end - start), first);
            start = end + 1;
            if (name.empty())
                continue;
            std::optional<Station> station;
            try {
                station = lookUpPlace(session, name, "--names", nullptr, io.decimalSeparator);
            } catch (const CommandFailure& unknown) {
                // One unknown name spoils no other row.
                io.err << kProgram << ": " << unknown.message() << '\n';
                status = kExitCalculationFailed;
                continue;
            }
            answer(*station);
        }
    }

    CLI::App* command_ = nullptr;
    std::string main_, offset_, names_;
    CLI::Option* mainOption_ = nullptr;
    CLI::Option* offsetOption_ = nullptr;
    CLI::Option* namesOption_ = nullptr;
    DishOptions dish_;
    bool csv_ = false, json_ = false, markdown_ = false, currentRows_ = false;
};

}  // namespace

std::unique_ptr<Subcommand> addTableCommand(CLI::App& app) { return std::make_unique<TableCommand>(app); }

}  // namespace cli
