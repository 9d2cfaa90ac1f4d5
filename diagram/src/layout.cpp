// The whole picture (diagram/layout.h: layout): the words above, then columns of panels
// and their lines that flow into rows within the width. The panels are drawn in
// rose_panel.cpp, feed_panel.cpp, dish_panel.cpp and offset_dish_panel.cpp; labels are
// placed by placement.cpp and lines wrapped by wrapping.cpp.
#include "diagram/layout.h"

#include <algorithm>

#include "drawing.h"

namespace diagram {

namespace {

// The document's proportions, in lines: a line's baseline below its top, the room above
// and below a panel, the space between paragraphs, the narrowest margin on a phone.
constexpr double kBaselineLines = 0.78;
constexpr double kAbovePanelLines = 0.25;
constexpr double kBelowPanelLines = 0.5;
constexpr double kParagraphSpaceLines = 0.5;
constexpr double kNarrowestMarginLines = 0.25;

// Lays text lines downward from `y` (the top of the first line) at x.
struct Writer {
    // Refers to the layout's own list, so lines from the columns gather there in the order
    // written. Only `y` moves on, and the caller reads it afterwards to learn how tall the column
    // became.
    std::vector<TextLine>& lines;
    double x, y, width;

    void write(const std::string& text, const std::string& colour, bool bold = false)
    {
        for (const std::string& line : wrappedLines(text, width)) {
            lines.push_back({line, {x, y + kLineHeight * kBaselineLines}, colour, bold});
            y += kLineHeight;
        }
    }
    void space() { y += kLineHeight * kParagraphSpaceLines; }
    // A panel `width` by `height`, centred in the column.
    Placed strip(double width, double height, double columnWidth)
    {
        Placed placed{{x + (columnWidth - width) / 2, y + kLineHeight * kAbovePanelLines}, width};
        y += height + kLineHeight * kBelowPanelLines;
        return placed;
    }
    Placed panel(double side, double columnWidth) { return strip(side, side, columnWidth); }
};

constexpr double kMargin = kLineHeight;
constexpr double kMinimumDishSide = 14 * kLineHeight;
constexpr double kColumnGap = kLineHeight * 1.5;

}  // namespace

Layout layout(const calculator::Answer& answer, const Options& options, const Extras& extras)
{
    Layout result;
    result.words = words(answer, extras, options.lockBand, options.modelPlaceOnly, options.lockOscillator);
    const Words& w = result.words;
    const double natural = 2 * kMargin + 2 * kRoseSide + kDishSide + 2 * kColumnGap;
    double width = natural, margin = kMargin, dishSide = kDishSide;
    if (options.widthPx > 0) {
        // Fewer units than pixels, so that the text is shown at least minTextPx high; on
        // a phone the margins and then the dish's panel give way, down to a floor below
        // which the text shrinks instead.
        const double textScale = std::max(1.0, options.minTextPx / kFontSize);
        width = options.widthPx / textScale;
        margin = std::clamp((width - kDishSide) / 2, kLineHeight * kNarrowestMarginLines, kMargin);
        dishSide = std::clamp(width - 2 * margin, kMinimumDishSide, kDishSide);
        width = std::max(width, dishSide + 2 * margin);
        result.shownWidth = std::max(options.widthPx, width);
    }
    const double inner = width - 2 * margin;

    Writer top{result.lines, margin, margin, inner};
    std::string header;
    for (const std::string& sentence : w.header)
        header += sentence;
    top.write(header, kTrueNorthColour);
    for (const std::string& caution : w.cautions)
        top.write(caution, kMagneticColour);
    const double columnsTop = top.y + kLineHeight * kParagraphSpaceLines;

    // Columns flow left to right and wrap into rows within the width.
    double x = margin, rowTop = columnsTop, rowBottom = columnsTop;
    const auto column = [&](double columnWidth, const auto& fill) {
        if (x > margin && x + columnWidth > width - margin + 0.01) {
            x = margin;
            rowTop = rowBottom + kLineHeight;
        }
        Writer writer{result.lines, x, rowTop, columnWidth};
        fill(writer);
        rowBottom = std::max(rowBottom, writer.y);
        x += columnWidth + kColumnGap;
    };

    const auto satellite = [&](Writer& writer, bool offset, const SatelliteWords& words) {
        const calculator::PictureDirections directions = calculator::pictureDirections(answer, offset);
        SatelliteColumn placed;
        writer.write(words.heading, kTextColour, true);
        placed.rose = rosePanel(directions, words);
        placed.rosePlace = writer.panel(kRoseSide, writer.width);
        for (const std::string& line : words.bearingLines)
            writer.write(line, kTextColour);
        writer.space();
        if (words.feedDrawn) {
            placed.feed = feedPanel(directions, words);
            placed.feedPlace = writer.panel(kFeedSide, writer.width);
        }
        for (std::size_t i = 0; i < words.skewLines.size(); ++i)
            writer.write(words.skewLines[i], words.feedDrawn || i == 0 ? kTextColour : kMagneticColour);
        writer.space();
        for (const std::string& line : words.lockLines)
            writer.write(line, kTextColour);
        if (!words.extraLines.empty())
            writer.space();
        for (const std::string& line : words.extraLines)
            writer.write(line, kTextColour);
        return placed;
    };
    // One satellite a row on a phone: its lines may use the whole width.
    const double satelliteWidth = 2 * kRoseSide + kColumnGap > inner ? inner : kRoseSide;
    column(satelliteWidth, [&](Writer& writer) { result.main = satellite(writer, false, w.main); });
    column(satelliteWidth, [&](Writer& writer) {
        if (w.offset) {
            result.offset = satellite(writer, true, *w.offset);
        } else {
            writer.write(w.offsetWaitingHeading, kTextColour, true);
            writer.write(afterLowerCalculationSentence(options.lowerButton), kTextColour);
        }
    });
    column(dishSide, [&](Writer& writer) {
        if (!w.dish) {
            writer.write(kDishHeading, kTextColour, true);
            writer.write(afterLowerCalculationSentence(options.lowerButton), kTextColour);
            // One satellite's offset dish: its face's tilt meanwhile.
            if (w.faceTilt) {
                result.sideView = sideViewPanel(*calculator::mainSatelliteFaceTilt(answer), *w.faceTilt, dishSide);
                result.sideViewPlace = writer.strip(dishSide, result.sideView->height, dishSide);
                for (const std::string& line : w.faceTilt->lines)
                    writer.write(line, kTextColour);
            }
            return;
        }
        writer.write(w.dish->heading, kTextColour, true);
        if (w.dish->feedDrawn) {
            result.dish = dishPanel(*calculator::dishPlaces(answer), *w.dish, dishSide);
            result.dishPlace = writer.panel(dishSide, dishSide);
        }
        for (const std::string& line : w.dish->lines)
            writer.write(line, w.dish->feedDrawn || &line != &w.dish->lines.back() ? kTextColour : kMagneticColour);
    });
    result.width = width;
    result.height = rowBottom + margin;
    if (result.shownWidth == 0)
        result.shownWidth = width;
    return result;
}

}  // namespace diagram
