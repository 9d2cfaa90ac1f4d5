#include "diagram/mount_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "diagram/layout.h"
#include "guide/number_text.h"
#include "mount/mount_text.h"
#include "svg_text.h"

namespace diagram {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

using svg_text::escaped;
using svg_text::n;

// A point `length` from the pivot at `angle` degrees above the horizon, measured from
// the right (0) through the zenith (90) to the left (180).
Point at(Point pivot, double angle, double length)
{
    return {pivot.x + length * std::cos(angle * kDegree), pivot.y - length * std::sin(angle * kDegree)};
}

struct Out {
    std::string s;
    void line(Point a, Point b, const char* colour, double width, const char* dash = nullptr, const char* id = nullptr)
    {
        s += "<line";
        if (id != nullptr)
            s += std::string(" id=\"") + id + "\"";
        s += " x1=\"" + n(a.x) + "\" y1=\"" + n(a.y) + "\" x2=\"" + n(b.x) + "\" y2=\"" + n(b.y) + "\" stroke=\"" + colour
            + "\" stroke-width=\"" + n(width) + "\"";
        if (dash != nullptr)
            s += std::string(" stroke-dasharray=\"") + dash + "\"";
        s += "/>\n";
    }
    // An arc about the pivot from one angle to another.
    void arc(Point pivot, double radius, double from, double to, const char* colour)
    {
        // Through its middle, as the picture's other arcs are written.
        const Point a = at(pivot, from, radius), m = at(pivot, (from + to) / 2, radius), b = at(pivot, to, radius);
        const std::string sweep = to > from ? " 0 0 0 " : " 0 0 1 ";
        s += "<path d=\"M " + n(a.x) + " " + n(a.y) + " A " + n(radius) + " " + n(radius) + sweep + n(m.x) + " "
            + n(m.y) + " A " + n(radius) + " " + n(radius) + sweep + n(b.x) + " " + n(b.y)
            + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>\n";
    }
    void text(const std::string& words, Point where, const char* anchor, const char* colour)
    {
        s += "<text x=\"" + n(where.x) + "\" y=\"" + n(where.y) + "\"";
        if (anchor != nullptr)
            s += std::string(" text-anchor=\"") + anchor + "\"";
        s += std::string(" fill=\"") + colour + "\">" + escaped(words) + "</text>\n";
    }
};

}  // namespace

MountViewWords mountViewWords(const calculator::MountAnswer& answer)
{
    const std::string separator = ".";
    const bool south = answer.station.latitude < 0;
    const mount::Mount& m = answer.modified.mount;
    MountViewWords words;
    words.title = south ? "极轴座侧视（从西面看）" : "极轴座侧视（从东面看）";
    words.left = south ? "北" : "南";
    words.right = south ? "南" : "北";
    words.key = {
        "极轴仰角 " + guide::degreesText(m.axisElevation, 1, separator) + "，下倾角 " + guide::degreesText(m.declination, 1, separator),
        "虚线与极轴垂直，它与波束之间是下倾角",
        "马达 0 位波束仰角 " + guide::degreesText(m.beamElevationAtZero, 1, separator)
            + (m.beamElevationAtZero > 90 - mount::kNoTurnDegrees ? "，朝天顶" : south ? "，朝正北" : "，朝正南"),
    };
    return words;
}

std::string mountSideViewSvg(const calculator::MountAnswer& answer, const Options& options)
{
    const MountViewWords words = mountViewWords(answer);
    const mount::Mount& m = answer.modified.mount;
    // Narrower than 360 px: drawn in fewer units (300 at least, which the drawing needs)
    // so that the text stays at minTextPx.
    // Rounded down as the viewBox writes it, so that the text is not a hair under.
    const double width = options.widthPx > 0
        ? std::floor(std::clamp(options.widthPx * kMountViewFontSize / options.minTextPx, kMountViewNarrowest,
                                kMountViewWidth) * 100) / 100
        : kMountViewWidth;
    const double shown = options.widthPx > 0 ? options.widthPx : kMountViewWidth;
    const double scale = shown / width;
    std::string description;
    for (const std::string& line : answer.lines)
        description += line + "。";
    Out out;
    out.s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(width * scale) + "\" height=\""
        + n(kMountViewHeight * scale) + "\" viewBox=\"0 0 " + n(width) + " " + n(kMountViewHeight)
        + "\" font-family=\"" + escaped(options.fontFamily) + "\" font-size=\"" + n(kMountViewFontSize)
        + "\" role=\"img\" aria-labelledby=\"dxt-mount-title dxt-mount-desc\">\n"
        + "<title id=\"dxt-mount-title\">" + escaped(words.title) + "</title>\n"
        + "<desc id=\"dxt-mount-desc\">" + escaped(description) + "</desc>\n";
    out.text(words.title, {width / 2, 20}, "middle", colour::text);

    const Point pivot{width / 2, 200};
    const double horizonY = pivot.y;
    out.line({16, horizonY}, {width - 16, horizonY}, colour::trueNorth, 1.5, nullptr, "dxt-mount-horizon");
    out.text(words.left, {16, horizonY + 20}, nullptr, colour::text);
    out.text(words.right, {width - 16, horizonY + 20}, "end", colour::text);
    out.text(words.horizon, {24, horizonY - 8}, nullptr, colour::trueNorth);

    // The axis up to the right, the plane square to it, the beam δ below that plane.
    const double axis = m.axisElevation;
    const double square = 90 + axis;  // from the right: the plane's side toward the equator
    const double beam = square + m.declination;
    const Point axisEnd = at(pivot, axis, 130);
    out.line(at(pivot, axis + 180, 30), axisEnd, colour::trueNorth, 4, nullptr, "dxt-mount-axis");
    out.text(words.axis, {axisEnd.x - 6, axisEnd.y - 8}, "end", colour::text);
    out.line(pivot, at(pivot, square, 120), colour::outline, 1.5, "6 4", "dxt-mount-square");
    const Point beamEnd = at(pivot, beam, 150);
    out.line(pivot, beamEnd, colour::satellite, 3, nullptr, "dxt-mount-beam");
    out.text(words.beam, {beamEnd.x, beamEnd.y - 8}, "middle", colour::satelliteDark);
    out.arc(pivot, 40, 0, axis, colour::magnetic);
    out.arc(pivot, 100, square, beam, colour::magnetic);
    out.s += "<circle cx=\"" + n(pivot.x) + "\" cy=\"" + n(pivot.y) + "\" r=\"4\" fill=\"" + colour::trueNorth + "\"/>\n";

    double y = horizonY + 45;
    for (const std::string& line : words.key) {
        out.text(line, {16, y}, nullptr, colour::text);
        y += 22;
    }
    out.s += "</svg>\n";
    return out.s;
}

}  // namespace diagram
