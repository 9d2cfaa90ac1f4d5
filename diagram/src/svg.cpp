#include "diagram/svg.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "drawing.h"
#include "svg_text.h"

namespace diagram {

namespace {

const std::string kTrueNorth = colour::trueNorth;
const std::string kMagnetic = colour::magnetic;
const std::string kMagneticDark = colour::magneticDark;
const std::string kSatellite = colour::satellite;
const std::string kSatelliteDark = colour::satelliteDark;
const std::string kTurn = colour::turn;
const std::string kDial = colour::dial;
const std::string kOutline = colour::outline;
const std::string kAxis = colour::axis;
const std::string kWholeDishFill = colour::wholeDish;

using svg_text::drawable;
using svg_text::escaped;
using svg_text::n;

bool drawable(Point p) { return drawable(p.x) && drawable(p.y); }
bool drawable(const std::vector<Point>& corners)
{
    for (const Point p : corners)
        if (!drawable(p))
            return false;
    return true;
}
template <typename... Values> bool drawable(const Values&... values) { return (drawable(values) && ...); }

std::string points(const std::vector<Point>& corners)
{
    std::string text;
    for (const Point p : corners) {
        if (!text.empty())
            text += ' ';
        text.append(n(p.x)).append(",").append(n(p.y));
    }
    return text;
}

struct Out {
    std::string s;

    void line(Point a, Point b, const std::string& colour, double width, const char* dash = nullptr)
    {
        if (!drawable(a, b, width))
            return;
        s += "<line x1=\"" + n(a.x) + "\" y1=\"" + n(a.y) + "\" x2=\"" + n(b.x) + "\" y2=\"" + n(b.y) + "\" stroke=\""
            + colour + "\" stroke-width=\"" + n(width) + "\"";
        if (dash != nullptr)
            s += std::string(" stroke-dasharray=\"") + dash + "\"";
        s += "/>\n";
    }
    void circle(Point c, double r, const std::string& fill, const std::string& stroke, double width)
    {
        if (!drawable(c, r, width))
            return;
        s += "<circle cx=\"" + n(c.x) + "\" cy=\"" + n(c.y) + "\" r=\"" + n(r) + "\" fill=\"" + fill + "\"";
        if (stroke != "none")
            s += " stroke=\"" + stroke + "\" stroke-width=\"" + n(width) + "\"";
        s += "/>\n";
    }
    void polygon(const std::vector<Point>& corners, const std::string& fill, const std::string& stroke, double width)
    {
        if (!drawable(corners, width))
            return;
        s += "<polygon points=\"" + points(corners) + "\" fill=\"" + fill + "\"";
        if (stroke != "none")
            s += " stroke=\"" + stroke + "\" stroke-width=\"" + n(width) + "\"";
        s += "/>\n";
    }
    void arrow(const Arrow& arrow, const std::string& colour, double width, const char* dash = nullptr)
    {
        line(arrow.from, arrow.to, colour, width, dash);
        if (const std::vector<Point> tip = arrowHead(arrow); !tip.empty())
            polygon(tip, colour, "none", 0);
    }
    void text(const std::string& words, Point position, const std::string& colour, const char* anchor,
              bool bold = false)
    {
        if (!drawable(position))
            return;
        s += "<text x=\"" + n(position.x) + "\" y=\"" + n(position.y) + "\" fill=\"" + colour + "\"";
        if (anchor != nullptr)
            s += std::string(" text-anchor=\"") + anchor + "\"";
        if (bold)
            s += " font-weight=\"bold\"";
        s.append(">").append(escaped(words)).append("</text>\n");
    }
    void label(const Label& label)
    {
        if (label.patch && drawable(label.box.left, label.box.top, label.box.width, label.box.height))
            s += "<rect x=\"" + n(label.box.left) + "\" y=\"" + n(label.box.top) + "\" width=\"" + n(label.box.width)
                + "\" height=\"" + n(label.box.height) + "\" rx=\"2\" fill=\"" + kDial + "\" fill-opacity=\"0.82\"/>\n";
        text(label.text, {label.centre.x, label.centre.y + kFontSize * 0.35}, label.colour, "middle");
    }
    void titled(const std::string& id, const std::string& title, const std::string& description)
    {
        s += "<title id=\"" + id + "-title\">" + escaped(title) + "</title>\n";
        if (!description.empty())
            s += "<desc id=\"" + id + "-desc\">" + escaped(description) + "</desc>\n";
    }
};

void roseBody(Out& out, const RosePanel& rose)
{
    const Point c = rose.centre;
    const double r = rose.radius;
    out.circle(c, r, kDial, kOutline, 1);
    for (const Tick& tick : rose.ticks)
        out.line(tick.from, tick.to, kOutline, tick.cardinal ? 1.6 : 1);
    out.arrow(rose.trueNorth, kTrueNorth, 1.2);
    // What the compass reads: clockwise from the needle to the satellite.
    if (rose.arc && drawable(rose.arc->start, rose.arc->middle, rose.arc->end, rose.arc->radius)) {
        const CompassArc& arc = *rose.arc;
        const std::string radius = n(arc.radius) + " " + n(arc.radius);
        out.s += "<path d=\"M" + n(arc.start.x) + " " + n(arc.start.y) + " A" + radius + " 0 0 1 " + n(arc.middle.x)
            + " " + n(arc.middle.y) + " A" + radius + " 0 0 1 " + n(arc.end.x) + " " + n(arc.end.y)
            + "\" fill=\"none\" stroke=\"" + kMagnetic + "\" stroke-width=\"1.2\"/>\n";
    }
    for (const Ray& ray : rose.rays)
        out.arrow(ray.arrow, ray.colour, ray.strokeWidth);
    // The compass needle: red toward magnetic north, white tail.
    out.polygon({rose.needleTip, {c.x + rose.needleSide.x, c.y + rose.needleSide.y},
                 {c.x - rose.needleSide.x, c.y - rose.needleSide.y}},
                kMagnetic, kMagneticDark, 1);
    out.polygon({rose.needleTail, {c.x + rose.needleSide.x, c.y + rose.needleSide.y},
                 {c.x - rose.needleSide.x, c.y - rose.needleSide.y}},
                kDial, kMagneticDark, 1);
    out.circle(c, 2.2, kTrueNorth, kMagneticDark, 1);
    for (const Label& label : rose.labels)
        out.label(label);
}

void feedBody(Out& out, const FeedPanel& feed)
{
    const Point c = feed.centre;
    const double r = feed.radius;
    out.circle(c, r, kDial, kOutline, 1);
    out.circle(c, r * kFeedMouthShare, "none", kOutline, 1);
    out.line({c.x, c.y - r - kPlumbOvershoot}, {c.x, c.y + r + kPlumbOvershoot}, kTrueNorth, 1, "4 2");
    for (const Label& label : feed.labels)
        out.label(label);
    // The feed's mark: a bar across the mouth with a tab at its foot.
    const double half = r * kFeedMouthShare;
    if (!drawable(c, feed.turn, r * 0.32, 2 * half))
        return;
    out.s += "<g transform=\"translate(" + n(c.x) + " " + n(c.y) + ") rotate(" + n(feed.turn) + ")\" fill=\""
        + kSatellite + "\" stroke=\"" + kSatelliteDark + "\" stroke-width=\"1\">\n";
    out.s += "<rect x=\"" + n(-r * 0.09) + "\" y=\"" + n(-half) + "\" width=\"" + n(r * 0.18) + "\" height=\""
        + n(2 * half) + "\" rx=\"2\"/>\n";
    out.s += "<rect x=\"" + n(-r * 0.16) + "\" y=\"" + n(half) + "\" width=\"" + n(r * 0.32) + "\" height=\""
        + n(r * 0.22) + "\"/>\n";
    out.s += "</g>\n";
}

void primeDishBody(Out& out, const DishPanel& dish)
{
    const double side = dish.side;
    const Point c = dish.centre;
    out.line({kAxisInset, c.y}, {side - kAxisInset, c.y}, kAxis, 1, "4 2");
    out.line({c.x, kAxisInset}, {c.x, side - kAxisInset}, kAxis, 1, "4 2");
    for (const std::vector<Point>& run : dish.rimInside)
        if (drawable(run))
            out.s += "<polyline points=\"" + points(run) + "\" fill=\"none\" stroke=\"" + kTrueNorth
            + "\" stroke-width=\"2\"/>\n";
    out.arrow(dish.across, kTurn, 1.8);
    out.arrow(dish.upDown, kTurn, 1.8);
    out.circle(c, kFeedDotRadius, kTrueNorth, colour::text, 1);
    out.circle({c.x + dish.secondFeed.x, c.y + dish.secondFeed.y}, kFeedDotRadius, kSatellite, colour::text, 1);
}

void sideViewBody(Out& out, const SideView& view)
{
    const Box& box = view.box;
    out.s += "<g id=\"dxt-dish-side\">\n";
    out.polygon({{box.left, box.top}, {box.right(), box.top}, {box.right(), box.bottom()}, {box.left, box.bottom()}},
                kDial, kOutline, 1);
    out.line(view.horizon.from, view.horizon.to, kOutline, 1, "4 2");
    out.line(view.rimPlane.from, view.rimPlane.to, kTrueNorth, 3);
    // Dashed, so that it differs from the beam by more than its colour.
    out.arrow(view.normal, kMagnetic, 1.5, "5 2.5");
    out.arrow(view.beam, kSatellite, 1.5);
    out.s += "</g>\n";
}

void offsetDishBody(Out& out, const DishPanel& dish)
{
    const OffsetDishDrawing& drawing = *dish.offsetDish;
    const Point c = dish.centre;
    const Point second{c.x + dish.secondFeed.x, c.y + dish.secondFeed.y};
    out.polygon(drawing.rim, kWholeDishFill, kTrueNorth, 2);
    out.line(drawing.armFoot, c, kOutline, 4);
    out.line(drawing.rail.from, drawing.rail.to, kOutline, 3);
    out.arrow(dish.across, kTurn, 1.5);
    out.arrow(dish.upDown, kTurn, 1.5);
    out.circle(c, drawing.feedRadius, kTrueNorth, colour::text, 1);
    out.circle(second, drawing.feedRadius, kSatellite, colour::text, 1);
    sideViewBody(out, drawing.side);
}

void sideViewPanelBody(Out& out, const SideViewPanel& panel)
{
    sideViewBody(out, panel.view);
    for (const Label& label : panel.labels)
        out.label(label);
}

void dishBody(Out& out, const DishPanel& dish)
{
    const double side = dish.side;
    out.s += "<rect x=\"0.5\" y=\"0.5\" width=\"" + n(side - 1) + "\" height=\"" + n(side - 1) + "\" fill=\"" + kDial
        + "\" stroke=\"" + kOutline + "\" stroke-width=\"1\"/>\n";
    if (dish.offsetDish)
        offsetDishBody(out, dish);
    else
        primeDishBody(out, dish);
    const ScaleBar& bar = dish.scaleBar;
    out.line(bar.from, bar.to, kTrueNorth, 1.5);
    out.line({bar.from.x, bar.from.y - kScaleBarTick}, {bar.from.x, bar.from.y + kScaleBarTick}, kTrueNorth, 1.5);
    out.line({bar.to.x, bar.to.y - kScaleBarTick}, {bar.to.x, bar.to.y + kScaleBarTick}, kTrueNorth, 1.5);
    if (dish.wholeDish) {
        out.circle(dish.wholeDish->centre, dish.wholeDish->radius, kWholeDishFill, kTrueNorth, 1.5);
        out.circle(dish.wholeDish->centre, 2.2, kTrueNorth, "none", 0);
        out.circle(dish.wholeDish->secondFeed, 2.2, kSatellite, "none", 0);
    }
    for (const Label& label : dish.labels)
        out.label(label);
}

struct PanelParts {
    std::string id, title, description;
    double side = 0;
    Point origin;
    void (*body)(Out&, const void*) = nullptr;
    const void* panel = nullptr;
    double height = 0;  // 0: as high as it is wide
};

std::optional<PanelParts> parts(const Layout& layout, Panel which)
{
    const auto rose = [](Out& out, const void* panel) { roseBody(out, *static_cast<const RosePanel*>(panel)); };
    const auto feed = [](Out& out, const void* panel) { feedBody(out, *static_cast<const FeedPanel*>(panel)); };
    const auto dish = [](Out& out, const void* panel) { dishBody(out, *static_cast<const DishPanel*>(panel)); };
    const auto sideView
        = [](Out& out, const void* panel) { sideViewPanelBody(out, *static_cast<const SideViewPanel*>(panel)); };
    const bool offset = which == Panel::offsetRose || which == Panel::offsetFeed;
    const SatelliteColumn* column = offset ? (layout.offset ? &*layout.offset : nullptr) : &layout.main;
    const SatelliteWords* words = offset ? (layout.words.offset ? &*layout.words.offset : nullptr) : &layout.words.main;
    const std::string prefix = offset ? "dxt-offset" : "dxt-main";
    switch (which) {
    case Panel::mainRose:
    case Panel::offsetRose:
        if (column == nullptr)
            return std::nullopt;
        return PanelParts{prefix + "-rose", words->roseName, words->roseDescription, kRoseSide,
                          column->rosePlace.origin, rose, &column->rose};
    case Panel::mainFeed:
    case Panel::offsetFeed:
        if (column == nullptr || !column->feed)
            return std::nullopt;
        return PanelParts{prefix + "-feed", words->feedName, words->feedDescription, kFeedSide,
                          column->feedPlace.origin, feed, &*column->feed};
    case Panel::dish:
        if (!layout.dish)
            return std::nullopt;
        return PanelParts{"dxt-dish", layout.words.dish->name, layout.words.dish->description, layout.dish->side,
                          layout.dishPlace.origin, dish, &*layout.dish};
    case Panel::sideView:
        if (!layout.sideView)
            return std::nullopt;
        return PanelParts{"dxt-side-view",           layout.words.faceTilt->name,  layout.words.faceTilt->description,
                          layout.sideView->width,    layout.sideViewPlace.origin, sideView,
                          &*layout.sideView,         layout.sideView->height};
    }
    return std::nullopt;
}

// `shown`: the width the document asks to be shown at, in CSS px (its height in
// proportion); the viewBox is in picture units.
std::string documentStart(double width, double height, const Options& options, const std::string& id,
                          double shown = 0)
{
    const double scale = shown > 0 ? shown / width : 1;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(width * scale) + "\" height=\""
        + n(height * scale) + "\" viewBox=\"0 0 " + n(width) + " " + n(height) + "\" font-family=\""
        + escaped(options.fontFamily)
        + "\" font-size=\"" + n(kFontSize) + "\" role=\"img\" aria-labelledby=\"" + id + "-title " + id
        + "-desc\">\n";
}

std::string summary(const Words& words)
{
    std::string text;
    for (const std::string& sentence : words.header)
        text += sentence;
    for (const std::string& caution : words.cautions)
        text += caution;
    return text;
}

}  // namespace

std::string svg(const calculator::Answer& answer, const Options& options, const Extras& extras)
{
    return svg(layout(answer, options, extras), options);
}

std::string svg(const Layout& layout, const Options& options)
{
    Out out;
    out.s = documentStart(layout.width, layout.height, options, "dxt-picture", layout.shownWidth);
    out.s.replace(out.s.find("role=\"img\""), 10, "role=\"group\"");
    out.titled("dxt-picture", layout.words.title, summary(layout.words));
    for (const TextLine& line : layout.lines)
        out.text(line.text, line.start, line.colour, nullptr, line.bold);
    for (const Panel which :
         {Panel::mainRose, Panel::mainFeed, Panel::offsetRose, Panel::offsetFeed, Panel::dish, Panel::sideView}) {
        const std::optional<PanelParts> panel = parts(layout, which);
        if (!panel)
            continue;
        out.s += "<g id=\"" + panel->id + "\" transform=\"translate(" + n(panel->origin.x) + " " + n(panel->origin.y)
            + ")\" role=\"img\" aria-labelledby=\"" + panel->id + "-title " + panel->id + "-desc\">\n";
        out.titled(panel->id, panel->title, panel->description);
        panel->body(out, panel->panel);
        out.s += "</g>\n";
    }
    out.s += "</svg>\n";
    return out.s;
}

std::string panelSvg(const Layout& layout, Panel which, const Options& options)
{
    const std::optional<PanelParts> panel = parts(layout, which);
    if (!panel)
        return {};
    Out out;
    out.s = documentStart(panel->side, panel->height > 0 ? panel->height : panel->side, options, panel->id);
    out.titled(panel->id, panel->title, panel->description);
    panel->body(out, panel->panel);
    out.s += "</svg>\n";
    return out.s;
}

}  // namespace diagram
