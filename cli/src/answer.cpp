#include "answer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <utility>

#include "guide/installer_guide.h"
#include "guide/number_text.h"
#include "text/utf8.h"
#include "calculator/text_rules.h"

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
constexpr const char* kCaution = "注意：";

std::vector<std::string> angleTexts(const AngleTexts& angles)
{
    return {angles.azimuth, angles.elevation, angles.polarisation};
}

std::vector<std::string> feedTexts(const FeedTexts& feed)
{
    return {feed.separation, feed.footDistance, feed.horizontalShift, feed.verticalShift, feed.focalLength};
}

// The number a result text shows: the text without its unit, read back by the number rule.
nlohmann::ordered_json shown(const std::string& text, const std::string& decimalSeparator)
{
    std::string_view number = text;
    for (const std::string_view unit : {"度", "cm", "°"})
        if (number.ends_with(unit))
            number.remove_suffix(unit.size());
    nlohmann::ordered_json value;
    try {
        value = static_cast<double>(calculator::parseNumber(number, decimalSeparator));
    } catch (const calculator::ConversionError&) {
        value = nullptr;
    }
    return {{"text", text}, {"value", value}};
}

void addAngles(nlohmann::ordered_json& object, const AngleTexts& angles, const std::string& separator)
{
    object["azimuth"] = shown(angles.azimuth, separator);
    object["elevation"] = shown(angles.elevation, separator);
    object["polarisation"] = shown(angles.polarisation, separator);
}

// Degrees with one decimal, as the 图示 window shows them, and "°".
std::string degreesText(double degrees, bool bearing, const std::string& decimalSeparator)
{
    return (bearing ? guide::bearingText(degrees, 1, decimalSeparator) : guide::fixedText(degrees, 1, decimalSeparator))
        + "°";
}

void writeCautions(std::ostream& out, const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
        out << kCaution << warning << '\n';
}

nlohmann::ordered_json warningsJson(const std::vector<std::string>& warnings)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const std::string& warning : warnings)
        array.push_back(warning);
    return array;
}

double roundedToHundredths(double value)
{
    const double rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0.0 : rounded;  // no -0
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

Answer computeAnswer(WindowSession& session, const std::string& mainSelector,
                     const std::vector<std::string>& offsetSelectors, const Station& station,
                     std::optional<double> decimalYear)
{
    Answer answer;
    answer.station = station;
    const auto guide = [&](bool pair) -> std::optional<guide::Guide> {
        if (!decimalYear)
            return std::nullopt;
        std::optional<calculator::AnswerContent> content = session.readAnswer(pair, *decimalYear);
        return content ? std::optional(std::move(content->guide)) : std::nullopt;
    };
    if (offsetSelectors.empty()) {
        const MainResult result = session.mainSatellite(mainSelector, station);
        answer.main = result.main;
        answer.mainAngles = result.angles;
        answer.mainGuide = guide(false);
        return answer;
    }
    for (const std::string& offset : offsetSelectors) {
        const PairResult result = session.satellitePair(mainSelector, offset, station);
        answer.main = result.main;
        answer.mainAngles = result.mainAngles;
        answer.offsets.push_back({result.offset, result.offsetAngles, result.feed, {}, guide(true), {}, {}});
        if (!answer.mainGuide)
            answer.mainGuide = answer.offsets.back().guide;
    }
    return answer;
}

void addCompassBearings(Answer& answer, const std::string& date, double decimalYear,
                        const std::string& decimalSeparator)
{
    if (!answer.mainGuide)
        return;
    const guide::Guide& main = *answer.mainGuide;
    answer.mainCompassBearing = degreesText(main.main.compassBearing, true, decimalSeparator);
    answer.magnetic = MagneticTexts{date, decimalYear, main.magnetic.withinValidity,
                                    degreesText(main.magnetic.declination, false, decimalSeparator)};
    for (OffsetAnswer& offset : answer.offsets)
        if (offset.guide && offset.guide->offset)
            offset.compassBearing = degreesText(offset.guide->offset->compassBearing, true, decimalSeparator);
}

void addCautionsAndFeedPlaces(Answer& answer, const std::string& decimalSeparator, double feedWidthCm)
{
    if (!answer.mainGuide)
        return;
    guide::Guide mainOnly = *answer.mainGuide;
    mainOnly.offset.reset();
    mainOnly.feed.reset();
    answer.mainWarnings = guide::cautions(mainOnly, decimalSeparator, feedWidthCm);
    for (OffsetAnswer& offset : answer.offsets) {
        if (!offset.guide)
            continue;
        for (std::string& warning : guide::cautions(*offset.guide, decimalSeparator, feedWidthCm))
            if (std::find(answer.mainWarnings.begin(), answer.mainWarnings.end(), warning) == answer.mainWarnings.end())
                offset.warnings.push_back(std::move(warning));
        if (const auto& feed = offset.guide->feed)
            offset.feedPlace = FeedPlace{guide::feedPlaceWords(*feed, decimalSeparator), roundedToHundredths(feed->right),
                                         roundedToHundredths(feed->up)};
    }
}

void writeLabelledAnswer(std::ostream& out, const Answer& answer)
{
    std::vector<std::pair<std::string, std::string>> lines = {{kMain, answer.main.selectorText},
                                                              {kMainLongitude, answer.main.longitude}};
    if (!answer.station.place.empty())
        lines.emplace_back(kPlace, answer.station.place);
    lines.emplace_back(kStationLongitude, answer.station.longitude);
    lines.emplace_back(kStationLatitude, answer.station.latitude);
    const auto mainAngles = angleTexts(answer.mainAngles);
    for (std::size_t i = 0; i < mainAngles.size(); ++i)
        lines.emplace_back(kMainAngles[i], mainAngles[i]);
    if (answer.magnetic) {
        lines.emplace_back(kMainCompass, answer.mainCompassBearing);
        lines.emplace_back(kDeclination, answer.magnetic->declination);
        lines.emplace_back(kDate, answer.magnetic->date);
    }
    writeLines(out, lines);
    writeCautions(out, answer.mainWarnings);

    for (const OffsetAnswer& offset : answer.offsets) {
        lines = {{kOffset, offset.satellite.selectorText}, {kOffsetLongitude, offset.satellite.longitude}};
        const auto angles = angleTexts(offset.angles);
        for (std::size_t i = 0; i < angles.size(); ++i)
            lines.emplace_back(kOffsetAngles[i], angles[i]);
        if (!offset.compassBearing.empty())
            lines.emplace_back(kOffsetCompass, offset.compassBearing);
        const auto feed = feedTexts(offset.feed);
        for (std::size_t i = 0; i < feed.size(); ++i)
            lines.emplace_back(kFeed[i], feed[i]);
        if (offset.feedPlace)
            lines.emplace_back(kFeedPlace,
                               offset.feedPlace->words.across + "，" + offset.feedPlace->words.upDown + "（从锅后看）");
        out << '\n';
        writeLines(out, lines);
        writeCautions(out, offset.warnings);
    }
}

nlohmann::ordered_json answerJson(const Answer& answer, const std::string& decimalSeparator)
{
    nlohmann::ordered_json main = {{"satellite", answer.main.selectorText}, {"longitude", answer.main.longitude}};
    addAngles(main, answer.mainAngles, decimalSeparator);
    if (!answer.mainCompassBearing.empty())
        main["compass_bearing"] = shown(answer.mainCompassBearing, decimalSeparator);
    main["warnings"] = warningsJson(answer.mainWarnings);
    nlohmann::ordered_json station = {{"longitude", answer.station.longitude}, {"latitude", answer.station.latitude}};
    station["place"] = answer.station.place.empty() ? nlohmann::ordered_json(nullptr)
                                                    : nlohmann::ordered_json(answer.station.place);
    nlohmann::ordered_json offsets = nlohmann::ordered_json::array();
    for (const OffsetAnswer& offset : answer.offsets) {
        nlohmann::ordered_json block = {{"satellite", offset.satellite.selectorText},
                                {"longitude", offset.satellite.longitude}};
        addAngles(block, offset.angles, decimalSeparator);
        if (!offset.compassBearing.empty())
            block["compass_bearing"] = shown(offset.compassBearing, decimalSeparator);
        block["separation"] = shown(offset.feed.separation, decimalSeparator);
        block["feed_distance"] = shown(offset.feed.footDistance, decimalSeparator);
        block["horizontal_shift"] = shown(offset.feed.horizontalShift, decimalSeparator);
        block["vertical_shift"] = shown(offset.feed.verticalShift, decimalSeparator);
        block["focal_length"] = shown(offset.feed.focalLength, decimalSeparator);
        if (offset.feedPlace)
            block["feed_place"] = {{"across", {{"text", offset.feedPlace->words.across}, {"right", offset.feedPlace->right}}},
                                   {"up_down", {{"text", offset.feedPlace->words.upDown}, {"up", offset.feedPlace->up}}}};
        else if (offset.guide)
            block["feed_place"] = nullptr;
        block["warnings"] = warningsJson(offset.warnings);
        offsets.push_back(std::move(block));
    }
    nlohmann::ordered_json json
        = {{"station", std::move(station)}, {"main", std::move(main)}, {"offsets", std::move(offsets)}};
    if (answer.magnetic)
        json["magnetic"] = {{"date", answer.magnetic->date},
                            {"decimal_year", answer.magnetic->decimalYear},
                            {"within_validity", answer.magnetic->withinValidity},
                            {"declination", shown(answer.magnetic->declination, decimalSeparator)}};
    return json;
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

std::vector<std::string> tableRow(const Answer& answer)
{
    std::vector<std::string> row = {answer.station.place, answer.station.longitude, answer.station.latitude};
    addCells(row, angleTexts(answer.mainAngles));
    if (!answer.offsets.empty()) {
        const OffsetAnswer& offset = answer.offsets.front();
        addCells(row, angleTexts(offset.angles));
        addCells(row, feedTexts(offset.feed));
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

void writeAligned(std::ostream& out, const TextTable& table)
{
    std::vector<std::size_t> widths(table.header.size(), 0);
    const auto measure = [&](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], displayWidth(row[i]));
    };
    measure(table.header);
    for (const auto& row : table.rows)
        measure(row);
    // The place left-aligned, the numbers right-aligned, two blanks between columns.
    const auto write = [&](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string padding(widths[i] - displayWidth(row[i]), ' ');
            if (i > 0)
                out << "  ";
            if (i == 0)
                out << row[i] << (row.size() > 1 ? padding : "");
            else
                out << padding << row[i];
        }
        out << '\n';
    };
    write(table.header);
    for (const auto& row : table.rows)
        write(row);
}

void writeCsv(std::ostream& out, const TextTable& table)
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
    const auto record = [&](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out << ',';
            field(row[i]);
        }
        out << "\r\n";
    };
    record(table.header);
    for (const auto& row : table.rows)
        record(row);
}

void writeMarkdown(std::ostream& out, const TextTable& table)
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
    const auto record = [&](const std::vector<std::string>& row) {
        out << '|';
        for (const auto& text : row)
            out << ' ' << cell(text) << " |";
        out << '\n';
    };
    record(table.header);
    out << '|';
    for (std::size_t i = 0; i < table.header.size(); ++i)
        out << (i == 0 ? " --- |" : " ---: |");
    out << '\n';
    for (const auto& row : table.rows)
        record(row);
}

}  // namespace cli
