#include "answer.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "calculator/answer_words.h"
#include "calculator/dish_answer.h"
#include "guide/wording.h"
#include "text/utf8.h"

namespace cli {

namespace {

// The window's own labels; 所在城市 is the lookup's prefix in the label `address`.
constexpr const char* kMain = "主星";
constexpr const char* kMainLongitude = "主星经度";
constexpr const char* kPlace = "所在城市";
constexpr const char* kStationLongitude = "本地经度";
constexpr const char* kStationLatitude = "本地纬度";
constexpr const char* kMainAngles[] = {"主星方位角", "主星仰角", "主星极化角"};
constexpr const char* kOffset = "偏星";
constexpr const char* kOffsetLongitude = "偏星经度";
constexpr const char* kOffsetAngles[] = {"偏星方位角", "偏星仰角", "偏星极化角"};
constexpr const char* kFeed[] = {"两星夹角", "双焦距离", "偏焦平移", "偏焦垂移", "天线焦距"};
constexpr const char* kMainCompass = "主星磁罗盘方位";
constexpr const char* kOffsetCompass = "偏星磁罗盘方位";
constexpr const char* kDeclination = "磁偏角";
constexpr const char* kDate = "日期";
constexpr const char* kFeedPlace = "锅面上第二馈源";
constexpr const char* kDish = "天线";
constexpr const char* kFaceTilt = "锅面仰角";
constexpr const char* kMainLnb = "主星高频头";
constexpr const char* kOffsetLnb = "偏星高频头";
constexpr const char* kNone = "—";

std::vector<std::string> angleTexts(const calculator::SatelliteAnswer& satellite)
{
    return {satellite.azimuth.text, satellite.elevation.text, satellite.polarisation.text};
}

// The window's feed texts; its formula does not describe an offset dish, so there only
// the angle between the satellites.
std::vector<std::string> feedTexts(const calculator::Answer& answer)
{
    const calculator::FeedAnswer& feed = *answer.feed;
    if (answer.dish && answer.dish->type == optics::DishType::offset)
        return {feed.separation.text, kNone, kNone, kNone, kNone};
    return {feed.separation.text, feed.feedDistance.text, feed.horizontalShift.text, feed.verticalShift.text,
            feed.focalLength.text};
}

void writeCautions(std::ostream& out, const std::vector<calculator::Warning>& warnings)
{
    for (const calculator::Warning& warning : warnings)
        out << guide::cautionLine(warning.sentence) << '\n';
}

void addCells(std::vector<std::string>& row, const std::vector<std::string>& cells)
{
    row.insert(row.end(), cells.begin(), cells.end());
}

}  // namespace

void writeLines(std::ostream& out, const std::vector<std::pair<std::string, std::string>>& lines)
{
    std::size_t width = 0;
    for (const auto& line : lines)
        width = std::max(width, displayWidth(line.first));
    for (const auto& [label, value] : lines)
        out << label << std::string(width - displayWidth(label) + 2, ' ') << value << '\n';
}

std::vector<calculator::Answer> computeAnswers(WindowSession& session, const calculator::Request& request,
                                               const std::string& mainSelector,
                                               const std::vector<std::string>& offsetSelectors,
                                               const Station& station)
{
    std::vector<calculator::Answer> answers;
    if (offsetSelectors.empty())
        answers.push_back(session.ask(request, mainSelector, nullptr, station));
    for (const std::string& offset : offsetSelectors)
        answers.push_back(session.ask(request, mainSelector, &offset, station));
    for (calculator::Answer& answer : answers)
        answer.station.place = station.place;
    return answers;
}

void writeLabelledAnswer(std::ostream& out, std::span<const calculator::Answer> answers, std::string_view band)
{
    const calculator::Answer& first = answers.front();
    const calculator::Answer& told = calculator::mainBlockOf(answers);
    std::vector<std::pair<std::string, std::string>> lines = {{kMain, first.main.selector},
                                                              {kMainLongitude, first.main.longitude.text}};
    if (!first.station.place.empty())
        lines.emplace_back(kPlace, first.station.place);
    lines.emplace_back(kStationLongitude, first.station.longitude.text);
    lines.emplace_back(kStationLatitude, first.station.latitude.text);
    const auto mainAngles = angleTexts(first.main);
    for (std::size_t i = 0; i < mainAngles.size(); ++i)
        lines.emplace_back(kMainAngles[i], mainAngles[i]);
    if (told.magnetic && told.main.bearings) {
        lines.emplace_back(kMainCompass, told.main.bearings->compassBearing.text);
        lines.emplace_back(kDeclination, told.magnetic->declination.text);
        lines.emplace_back(kDate, told.magnetic->dateText);
    }
    if (const std::string lnb = calculator::lnbSentence(told, false, band); !lnb.empty())
        lines.emplace_back(kMainLnb, lnb);
    // Past a real dish's sizes its caution says so in place of the model's lines.
    if (first.dish && !first.dish->pastLimit)
        lines.emplace_back(kDish, calculator::dishLine(*first.dish, first.decimalSeparator));
    if (const std::string tilt = calculator::faceTiltLine(told); !tilt.empty())
        lines.emplace_back(kFaceTilt, tilt);
    writeLines(out, lines);
    writeCautions(out, told.main.warnings);

    for (const calculator::Answer& answer : answers) {
        if (!answer.offset || !answer.feed)
            continue;
        const calculator::SatelliteAnswer& offset = *answer.offset;
        lines = {{kOffset, offset.selector}, {kOffsetLongitude, offset.longitude.text}};
        const auto angles = angleTexts(offset);
        for (std::size_t i = 0; i < angles.size(); ++i)
            lines.emplace_back(kOffsetAngles[i], angles[i]);
        if (offset.bearings)
            lines.emplace_back(kOffsetCompass, offset.bearings->compassBearing.text);
        if (const std::string lnb = calculator::lnbSentence(answer, true, band); !lnb.empty())
            lines.emplace_back(kOffsetLnb, lnb);
        const auto feed = feedTexts(answer);
        for (std::size_t i = 0; i < feed.size(); ++i)
            lines.emplace_back(kFeed[i], feed[i]);
        if (const auto& place = answer.feed->place)
            lines.emplace_back(kFeedPlace, calculator::feedPlaceLine(*place));
        out << '\n';
        writeLines(out, lines);
        writeCautions(out, offset.warnings);
    }
}

std::vector<std::string> tableHeader(bool withOffset)
{
    std::vector<std::string> header = {"地名", kStationLongitude, kStationLatitude};
    header.insert(header.end(), std::begin(kMainAngles), std::end(kMainAngles));
    if (withOffset) {
        header.insert(header.end(), std::begin(kOffsetAngles), std::end(kOffsetAngles));
        header.insert(header.end(), std::begin(kFeed), std::end(kFeed));
    }
    return header;
}

std::vector<std::string> tableRow(std::span<const calculator::Answer> answers)
{
    const calculator::Answer& answer = answers.front();
    std::vector<std::string> row = {answer.station.place, answer.station.longitude.text,
                                    answer.station.latitude.text};
    addCells(row, angleTexts(answer.main));
    if (answer.offset && answer.feed) {
        addCells(row, angleTexts(*answer.offset));
        addCells(row, feedTexts(answer));
    }
    return row;
}

std::size_t displayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (const char32_t c : text::codePoints(utf8)) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
                       || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
                       || (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
        width += wide ? 2 : 1;
    }
    return width;
}

namespace {

void writeCsvRecord(std::ostream& out, std::span<const std::string> row)
{
    const auto field = [&](const std::string& text) {
        if (text.find_first_of(",\"\r\n") == std::string::npos) {
            out << text;
            return;
        }
        out << '"';
        for (const char c : text)
            out << (c == '"' ? "\"\"" : std::string(1, c));
        out << '"';
    };
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            out << ',';
        field(row[i]);
    }
    out << "\r\n";
}

void writeMarkdownRecord(std::ostream& out, std::span<const std::string> row)
{
    const auto cell = [](const std::string& text) {
        std::string escaped;
        for (const char c : text) {
            if (c == '|' || c == '\\')
                escaped += '\\';
            escaped += (c == '\r' || c == '\n') ? ' ' : c;
        }
        return escaped;
    };
    out << '|';
    for (const auto& text : row)
        out << ' ' << cell(text) << " |";
    out << '\n';
}

}  // namespace

TableWriter::TableWriter(std::ostream& out, TableFormat format, std::vector<std::string> header)
    : out_(out), format_(format), header_(std::move(header)), widths_(header_.size(), 0)
{
    for (std::size_t i = 0; i < header_.size(); ++i)
        widths_[i] = displayWidth(header_[i]);
}

void TableWriter::startOnce()
{
    if (started_)
        return;
    started_ = true;
    if (format_ == TableFormat::csv) {
        writeCsvRecord(out_, header_);
    } else if (format_ == TableFormat::markdown) {
        writeMarkdownRecord(out_, header_);
        out_ << '|';
        for (std::size_t i = 0; i < header_.size(); ++i)
            out_ << (i == 0 ? " --- |" : " ---: |");
        out_ << '\n';
    }
}

void TableWriter::add(const std::vector<std::string>& row)
{
    startOnce();
    if (format_ == TableFormat::csv) {
        writeCsvRecord(out_, row);
        return;
    }
    if (format_ == TableFormat::markdown) {
        writeMarkdownRecord(out_, row);
        return;
    }
    // Every row of a table has the header's cells.
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        const std::string& text = i < row.size() ? row[i] : std::string();
        widths_[i] = std::max(widths_[i], displayWidth(text));
        cells_ += text;
        cellEnds_.push_back(cells_.size());
    }
}

void TableWriter::writeAligned(std::span<const std::string_view> row)
{
    // The place left-aligned, the numbers right-aligned, two blanks between columns.
    for (std::size_t i = 0; i < row.size(); ++i) {
        const std::string padding(widths_[i] - displayWidth(row[i]), ' ');
        if (i > 0)
            out_ << "  ";
        if (i == 0)
            out_ << row[i] << (row.size() > 1 ? padding : "");
        else
            out_ << padding << row[i];
    }
    out_ << '\n';
}

void TableWriter::finish()
{
    startOnce();
    if (format_ != TableFormat::aligned)
        return;
    std::vector<std::string_view> row(header_.begin(), header_.end());
    writeAligned(row);
    const std::string_view cells = cells_;
    for (std::size_t first = 0; first < cellEnds_.size(); first += row.size()) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::size_t begin = first + i == 0 ? 0 : cellEnds_[first + i - 1];
            row[i] = cells.substr(begin, cellEnds_[first + i] - begin);
        }
        writeAligned(row);
    }
}

}  // namespace cli
