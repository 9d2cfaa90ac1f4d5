#pragma once
// One station's answers, as the core made them for the main satellite and for each
// offset satellite, and the ways the command line writes them out: labelled lines and
// table rows (the JSON is the core's own, calculator/answer_json.h).

#include <iosfwd>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calculator/answer.h"
#include "window_session.h"

namespace cli {

// The upper 计算 without offset satellites; else the lower 计算 once per offset
// satellite, each a request of its own (the dish, frequency, feed width and date of
// `request`). Each answer names the station's place as the command line was given it.
std::vector<calculator::Answer> computeAnswers(WindowSession& session, const calculator::Request& request,
                                               const std::string& mainSelector,
                                               const std::vector<std::string>& offsetSelectors,
                                               const Station& station);

// The window's labels and texts, one per line, with the compass bearings, declination
// and date, each satellite's LNB (calculator::lnbSentence in `band`, "Ku" or "C"); each
// block's cautions after it as "注意：" lines.
void writeLabelledAnswer(std::ostream& out, std::span<const calculator::Answer> answers, std::string_view band = "Ku");

// A table of the window's texts, one row per station: the place, its coordinates, the
// main satellite's angles and, with an offset satellite, its angles and the feed.
std::vector<std::string> tableHeader(bool withOffset);
std::vector<std::string> tableRow(std::span<const calculator::Answer> answers);

// The table written as its rows are made, so that a table of any length takes no more
// memory than its texts: CSV (RFC 4180: CRLF, quoted where needed) and Markdown write
// each row at once, the header before the first; the aligned text keeps each row's
// cells, since its columns take the widest, and writes the whole on finish().
enum class TableFormat { aligned, csv, markdown };
class TableWriter {
public:
    TableWriter(std::ostream& out, TableFormat format, std::vector<std::string> header);
    void add(const std::vector<std::string>& row);
    // The header alone where no row came.
    void finish();

private:
    void startOnce();
    void writeAligned(std::span<const std::string_view> row);
    std::ostream& out_;
    TableFormat format_;
    std::vector<std::string> header_;
    bool started_ = false;
    // The aligned text's cells, one after the other, each ending at its offset.
    std::vector<std::size_t> widths_;
    std::string cells_;
    std::vector<std::size_t> cellEnds_;
};

// Label and value pairs, one per line, the values in one column.
void writeLines(std::ostream& out, const std::vector<std::pair<std::string, std::string>>& lines);

// Terminal columns: East Asian wide characters take two.
std::size_t displayWidth(std::string_view utf8);

}  // namespace cli
