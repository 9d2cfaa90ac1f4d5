#pragma once
// Where everything of the 图示 picture goes, in picture units (1 unit = 1 CSS px at the
// natural size; x right, y down), with no font metrics: a label's box is estimated from
// its characters (a CJK character 1 em wide, any other 0.6 em), and text is anchored
// by its middle (text-anchor), so a host's font only has to be no wider than that.
// The SVG writer draws exactly this; tests read it to check directions and that no
// label sits on a line.
//
// The directions and places come from the core (calculator/picture_directions.h); here
// they only become points, and the SVG writer draws the points without trigonometry.
//
// Each picture is a square panel drawn in its own coordinates (0,0 at its top-left):
// - the compass rose, seen from above, true north up: the dial with its ticks and
//   北/东/南/西, the true-north arrow, the compass needle turned by the declination
//   (east positive = clockwise), the arc the compass reads (from the needle clockwise to
//   the satellite), and one ray per thing to aim at: the satellite's, then any
//   ExtraRay (words.h; the Sun's shadow, say), each with its label off every line;
// - the feed seen from behind the dish looking at the satellite, turned clockwise on
//   screen by the guide's skew (clockwise from behind), with the plumb line;
// - the dish seen from behind around the main feed, to scale: the second feed at the
//   guide's (right, up), the rim when the diameter is known; an offset dish as its oval
//   rim (centred) with the feed arm and the feeds on their rail, all to one scale, above
//   a side view of its face's tilt with the beam and the face's normal named;
// - that side view alone where an offset dish is aimed at the main satellite only.

#include <optional>
#include <string>
#include <vector>

#include "diagram/words.h"
#include "calculator/answer.h"
#include "calculator/picture_directions.h"

namespace diagram {

// The picture's colours (the window's QPainter drawing had the same).
namespace colour {
inline constexpr const char* text = "#000000";
inline constexpr const char* trueNorth = "#333333";  // also outlines of dark parts and plain labels
inline constexpr const char* magnetic = "#C62828";   // the needle, the arc, cautions
inline constexpr const char* magneticDark = "#981F1F";
inline constexpr const char* satellite = "#1565C0";  // the satellite's line, the second feed
inline constexpr const char* satelliteDark = "#1154A0";
inline constexpr const char* turn = "#E66A00";       // the second feed's arrows
inline constexpr const char* turnWords = "#A44C00";  // their words
inline constexpr const char* dial = "#FFFFFF";
inline constexpr const char* outline = "#808080";
inline constexpr const char* axis = "#C8C8C8";
inline constexpr const char* wholeDish = "#F2F2F2";
}  // namespace colour

inline constexpr double kFontSize = 12;
inline constexpr double kLineHeight = 16;
inline constexpr double kRoseSide = 11 * kLineHeight;
inline constexpr double kFeedSide = 8 * kLineHeight;
inline constexpr double kDishSide = 19 * kLineHeight;

struct Point {
    double x = 0, y = 0;
};

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool overlaps(const Box& other) const;
    bool crosses(Point a, Point b) const;  // the segment a-b touches the box
};

// Estimated size of a text at kFontSize, plus a small patch around it.
double textWidth(const std::string& utf8);
Box textBox(const std::string& utf8, Point centre);

struct Label {
    std::string text;
    Point centre;  // text-anchor middle; the baseline is a third of the font below
    Box box;
    std::string colour;
    bool patch = false;  // on a light patch
};

// A line as drawn: straight strokes; circles and arcs also appear in `strokes` as
// chords of at most 5°, so that a label's box can be checked against every line.
struct Segment {
    Point from, to;
};

struct Arrow {
    Point from, to;
    double head = 0;  // the head's length; none on an arrow shorter than 1.5 heads
};
// The head's three corners, empty when it has none.
std::vector<Point> arrowHead(const Arrow& arrow);

struct Ray {
    double bearing = 0;  // degrees from true north, clockwise
    Arrow arrow;         // from the centre
    std::string colour;
    double strokeWidth = 0;
    Label label;
};

// A tick of the dial: every 10°, longer every 30° and longest (and bolder) at the four
// cardinal points.
struct Tick {
    Point from, to;
    bool cardinal = false;
};

// What the compass reads, clockwise from the needle to the satellite: a circular arc of
// `radius` through three points (two half-arcs, each under 180°).
struct CompassArc {
    Point start, middle, end;
    double radius = 0;
};

struct RosePanel {
    Point centre;
    double radius = 0;
    double declination = 0;     // where the needle points (0 without a declination)
    double compassBearing = 0;  // the arc's span from the needle, clockwise
    double arcRadius = 0;
    std::vector<Tick> ticks;
    std::optional<CompassArc> arc;  // none when the compass reads 0°
    Point needleTip, needleTail, needleSide;  // needleSide: half the needle's width
    Arrow trueNorth;
    std::vector<Ray> rays;  // the satellite's first
    std::vector<Label> labels;  // cardinals, then the needle's and each ray's label
    std::vector<Segment> strokes;
};

struct FeedPanel {
    Point centre;
    double radius = 0;
    double turn = 0;  // degrees clockwise on screen = clockwise seen from behind
    std::vector<Label> labels;
    std::vector<Segment> strokes;
};

struct ScaleBar {
    Point from, to;
    double length = 0;  // in the dish's unit
};

struct WholeDish {
    Point centre;
    double radius = 0;
    Point secondFeed;  // absolute, in panel units
};

// An offset dish's face seen from its side, in a strip `box`: the satellite to the right,
// the horizon, the rim plane square to its normal (at the face's tilt), the beam; the
// normal and the beam named at their tips.
struct SideView {
    Box box;
    Segment horizon, rimPlane;
    Arrow normal, beam;
};

// An offset dish seen from behind square to its rim, to scale, and a small side view.
struct OffsetDishDrawing {
    Point rimMiddle;
    double rimHalfWidth = 0, rimHalfHeight = 0;
    std::vector<Point> rim;  // the oval, closed
    Point armFoot;           // the rim's lowest point; the arm runs up to the main feed
    Segment rail;            // the feeds' rail, through both feeds
    double feedRadius = 0;   // the feeds' outer width, to scale
    SideView side;  // across the panel's foot, clear of the oval
};

struct DishPanel {
    double side = kDishSide;    // narrower on a phone
    Point centre;               // the main feed
    double unitsPerLength = 0;  // picture units per unit of the dish's length
    Point secondFeed;           // relative to the main feed: x right, y down, seen from behind
    Arrow across, upDown;       // from the main feed across, then up or down to the second
    bool rimDrawn = false;
    double rimRadius = 0;
    std::vector<std::vector<Point>> rimInside;  // the rim's runs inside the panel
    ScaleBar scaleBar;
    std::optional<WholeDish> wholeDish;
    std::optional<OffsetDishDrawing> offsetDish;
    std::vector<Label> labels;
    std::vector<Segment> strokes;
};

// The side view by itself, for an offset dish aimed at the main satellite alone: a strip
// as wide as the dish's panel would be.
struct SideViewPanel {
    double width = 0, height = 0;
    SideView view;
    std::vector<Label> labels;
    std::vector<Segment> strokes;
};

struct TextLine {
    std::string text;
    Point start;  // baseline start, text-anchor start
    std::string colour;
    bool bold = false;
};

struct Placed {
    Point origin;  // the panel's top-left in the document
    double side = 0;
};

struct SatelliteColumn {
    RosePanel rose;
    Placed rosePlace;
    std::optional<FeedPanel> feed;  // empty below the horizon
    Placed feedPlace;
};

struct Layout {
    Words words;
    double width = 0, height = 0;  // the viewBox, in picture units
    // How wide the document asks to be shown, in CSS px: widthPx, or `width` at the
    // natural size. Text shows at kFontSize * shownWidth / width px.
    double shownWidth = 0;
    std::vector<TextLine> lines;  // every text outside the panels
    SatelliteColumn main;
    std::optional<SatelliteColumn> offset;
    std::optional<DishPanel> dish;  // with a feed to place
    Placed dishPlace;
    std::optional<SideViewPanel> sideView;  // with words.faceTilt
    Placed sideViewPlace;                   // its top-left; `side` its width
};

// The answer must have a guide (a successful 计算).
Layout layout(const calculator::Answer& answer, const Options& options = {}, const Extras& extras = {});

// The panels by themselves, for a host that lays out the words itself.
RosePanel rosePanel(const calculator::PictureDirections& directions, const SatelliteWords& words);
FeedPanel feedPanel(const calculator::PictureDirections& directions, const SatelliteWords& words);
DishPanel dishPanel(const calculator::DishPlaces& places, const DishWords& words, double side = kDishSide);
SideViewPanel sideViewPanel(const calculator::OffsetDishPlaces& places, const FaceTiltWords& words,
                            double width = kDishSide);

// A text in lines no wider than `width` picture units by the estimate above, broken
// after punctuation or before （ where possible (never inside "向下 2.47cm"): as the
// picture wraps its own lines.
std::vector<std::string> wrappedLines(const std::string& utf8, double width);

// Picture units per unit of length for the second feed's offset, and the scale bar's
// length for it (1, 2 or 5 times a power of ten).
double dishUnitsPerLength(const calculator::DishPlaces& places);
double scaleBarLength(double unitsPerLength);

}  // namespace diagram
