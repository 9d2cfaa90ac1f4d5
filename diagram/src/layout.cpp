#include "diagram/layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "guide/wording.h"
#include "text/utf8.h"

namespace diagram {

namespace {

const std::string kTrueNorthColour = colour::trueNorth;
const std::string kMagneticColour = colour::magnetic;
const std::string kSatelliteColour = colour::satellite;
const std::string kTurnWordsColour = colour::turnWords;
const std::string kTextColour = colour::text;

constexpr double kGap = 3;  // between a label's box and the line it names

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }

// The unit vector of a bearing on screen: degrees clockwise from up.
Point direction(double degreesClockwiseFromUp)
{
    const double radians = degreesClockwiseFromUp * std::numbers::pi / 180.0;
    return {std::sin(radians), -std::cos(radians)};
}

double characterWidth(char32_t point) { return (point < 0x2000 ? 0.6 : 1.0) * kFontSize; }

void addCircle(std::vector<Segment>& strokes, Point centre, double radius, double fromDegrees = 0,
               double spanDegrees = 360)
{
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(spanDegrees) / 5)));
    for (int i = 0; i < steps; ++i) {
        const double a = fromDegrees + spanDegrees * i / steps;
        const double b = fromDegrees + spanDegrees * (i + 1) / steps;
        strokes.push_back({centre + direction(a) * radius, centre + direction(b) * radius});
    }
}

void addPolygon(std::vector<Segment>& strokes, const std::vector<Point>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i)
        strokes.push_back({corners[i], corners[(i + 1) % corners.size()]});
}

// An arrow's shaft and head, as the writer draws them.
Arrow addArrow(std::vector<Segment>& strokes, Point from, Point to, double head)
{
    const Arrow arrow{from, to, head};
    strokes.push_back({from, to});
    if (const std::vector<Point> tip = arrowHead(arrow); !tip.empty())
        addPolygon(strokes, tip);
    return arrow;
}

bool fitsIn(const Box& tight, double width, double height, const std::vector<Segment>& strokes,
            const std::vector<Label>& labels)
{
    // A unit to spare, so that rounding in the written picture cannot make them touch.
    const Box box{tight.left - 1, tight.top - 1, tight.width + 2, tight.height + 2};
    if (box.left < 1 || box.top < 1 || box.right() > width - 1 || box.bottom() > height - 1)
        return false;
    for (const Segment& stroke : strokes)
        if (box.crosses(stroke.from, stroke.to))
            return false;
    for (const Label& label : labels)
        if (box.overlaps(label.box))
            return false;
    return true;
}

bool fits(const Box& tight, double side, const std::vector<Segment>& strokes, const std::vector<Label>& labels)
{
    return fitsIn(tight, side, side, strokes, labels);
}

// The first of the candidate centres where the label's box is inside the panel and
// clear of every line and label; the first candidate when none is.
// With `searchRadius`, when none is clear, the nearest clear place around the first
// candidate within that distance.
// In a panel `width` by `height`.
Label placeIn(const std::string& text, const std::string& colour, const std::vector<Point>& candidates, double width,
              double height, const std::vector<Segment>& strokes, const std::vector<Label>& labels,
              double searchRadius = 0)
{
    for (const Point candidate : candidates) {
        const Box box = textBox(text, candidate);
        if (fitsIn(box, width, height, strokes, labels))
            return {text, candidate, box, colour, true};
    }
    for (double distance = 4; distance <= searchRadius; distance += 4)
        for (int step = 0; step < 16; ++step) {
            const Point candidate = candidates.front() + direction(step * 22.5) * distance;
            const Box box = textBox(text, candidate);
            if (fitsIn(box, width, height, strokes, labels))
                return {text, candidate, box, colour, true};
        }
    return {text, candidates.front(), textBox(text, candidates.front()), colour, true};
}

Label place(const std::string& text, const std::string& colour, const std::vector<Point>& candidates, double side,
            const std::vector<Segment>& strokes, const std::vector<Label>& labels, double searchRadius = 0)
{
    return placeIn(text, colour, candidates, side, side, strokes, labels, searchRadius);
}

// Centres around an anchor at which the label's box clears it by kGap, in the order of
// the given directions (each component -1, 0 or 1).
std::vector<Point> around(Point anchor, const std::string& text, const std::vector<Point>& directions,
                          double clearance = kGap)
{
    const Box box = textBox(text, {});
    std::vector<Point> centres;
    for (const Point d : directions)
        centres.push_back(anchor + Point{d.x * (box.width / 2 + clearance), d.y * (box.height / 2 + clearance)});
    return centres;
}

// Centres beside a ray (of `halfWidth` either side) at several distances from the
// centre, on either side, far enough across it that the box does not touch it; first on
// its clockwise side or not.
std::vector<Point> besideRay(Point centre, double bearing, double radius, const std::string& text,
                             bool clockwiseFirst, double halfWidth = 0)
{
    const Box box = textBox(text, {});
    const Point along = direction(bearing);
    const Point across{-along.y, along.x};  // the ray's clockwise side on screen
    const double clearance
        = std::abs(across.x) * box.width / 2 + std::abs(across.y) * box.height / 2 + kGap + halfWidth;
    std::vector<Point> centres;
    for (const double away : {1.0, 1.6})
        for (const double at : {0.64, 0.54, 0.74, 0.44, 0.59, 0.69, 0.49, 0.79, 0.84})
            for (const double side : {clockwiseFirst ? 1.0 : -1.0, clockwiseFirst ? -1.0 : 1.0})
                centres.push_back(centre + along * (radius * at) + across * (side * clearance * away));
    return centres;
}

}  // namespace

std::vector<Point> arrowHead(const Arrow& arrow)
{
    const Point along = arrow.to - arrow.from;
    const double length = std::hypot(along.x, along.y);
    if (length < arrow.head * 1.5)
        return {};
    const Point unit = along * (1 / length);
    const Point normal{-unit.y, unit.x};
    const double head = arrow.head;
    return {arrow.to, arrow.to - unit * head + normal * (head * 0.45), arrow.to - unit * head - normal * (head * 0.45)};
}

bool Box::overlaps(const Box& other) const
{
    return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
}

bool Box::crosses(Point a, Point b) const
{
    // Liang-Barsky: clip the segment to the box.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - left, right() - a.x, a.y - top, bottom() - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

double textWidth(const std::string& utf8)
{
    double width = 0;
    for (const char32_t point : text::codePoints(utf8))
        width += characterWidth(point);
    return width;
}

Box textBox(const std::string& utf8, Point centre)
{
    const double width = textWidth(utf8) + 4;
    const double height = kLineHeight;
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// An offset dish's oval fills this much of the panel's height.
constexpr double kOffsetRimShare = 0.55;

double dishUnitsPerLength(const calculator::DishPlaces& feed)
{
    if (feed.offsetDish)
        return kDishSide * kOffsetRimShare / feed.offsetDish->height;
    // The offset fills 0.6 of the picture's half; feeds that coincide are drawn at the
    // scale of a 1 cm offset.
    const double extent = std::max({std::abs(feed.right), std::abs(feed.up), 1.0});
    return kDishSide / 2 * 0.6 / extent;
}

double scaleBarLength(double unitsPerLength)
{
    const double wanted = 0.3 * (kDishSide / 2) / unitsPerLength;
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * decade <= wanted)
            return step * decade;
    return decade;
}

RosePanel rosePanel(const calculator::PictureDirections& directions, const SatelliteWords& words)
{
    RosePanel rose;
    const double side = kRoseSide;
    rose.centre = {side / 2, side / 2};
    rose.radius = side / 2 - kLineHeight * 1.4;
    rose.declination = directions.needle;
    rose.compassBearing = directions.compassReading;
    rose.arcRadius = rose.radius * 0.32;
    const Point c = rose.centre;
    const double r = rose.radius;

    addCircle(rose.strokes, c, r);
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const double inner = degrees % 90 == 0 ? 0.80 : degrees % 30 == 0 ? 0.87 : 0.93;
        rose.ticks.push_back({c + direction(degrees) * (r * inner), c + direction(degrees) * r, degrees % 90 == 0});
        rose.strokes.push_back({rose.ticks.back().from, rose.ticks.back().to});
    }
    rose.trueNorth = addArrow(rose.strokes, c, c + direction(0) * (r * 0.80), kLineHeight * 0.55);
    addCircle(rose.strokes, c, rose.arcRadius, rose.declination, rose.compassBearing);
    // Drawn as two half-arcs; a reading of a full turn is drawn just short of it.
    if (rose.compassBearing > 0.005) {
        const double span = std::min(rose.compassBearing, 359.99);
        rose.arc = CompassArc{c + direction(rose.declination) * rose.arcRadius,
                              c + direction(rose.declination + span / 2) * rose.arcRadius,
                              c + direction(rose.declination + span) * rose.arcRadius, rose.arcRadius};
    }
    rose.rays.push_back({directions.satellite, {}, kSatelliteColour, 2.4, {words.satelliteLabel, {}, {}, {}, true}});
    for (const ExtraRay& extra : words.extraRays)
        rose.rays.push_back({extra.bearing, {}, extra.colour, 1.8, {extra.label, {}, {}, {}, true}});
    for (Ray& ray : rose.rays)
        ray.arrow = addArrow(rose.strokes, c, c + direction(ray.bearing) * (r * 0.97), kLineHeight * 0.7);
    rose.needleTip = c + direction(rose.declination) * (r * 0.72);
    rose.needleTail = c - direction(rose.declination) * (r * 0.45);
    rose.needleSide = Point{-direction(rose.declination).y, direction(rose.declination).x} * (r * 0.07);
    addPolygon(rose.strokes, {rose.needleTip, c + rose.needleSide, rose.needleTail, c - rose.needleSide});

    const char* const cardinals[] = {"北", "东", "南", "西"};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Point at = c + direction(quarter * 90) * (r + kLineHeight * 0.75);
        rose.labels.push_back({cardinals[quarter], at, textBox(cardinals[quarter], at), kTrueNorthColour, false});
    }
    // 磁北 beside the needle's tip: on the side away from a ray close to the needle,
    // else away from true north.
    double away = rose.declination > 0 ? 1 : -1;
    for (const Ray& ray : rose.rays)
        if (const double apart = std::remainder(rose.declination - ray.bearing, 360.0); std::abs(apart) < 60)
            away = apart > 0 ? 1 : -1;
    std::vector<Point> needlePlaces = around(rose.needleTip, words.magneticNorthLabel,
                                             {{away, 0.5}, {away, 0}, {away, -0.5}, {away, 1}, {-away, 0.5},
                                              {-away, 0}, {0, -1}, {-away, 1}},
                                             6);
    // Beside the needle, nearer the centre, where a tip close to the dial leaves no room.
    const bool awayIsClockwise = away * std::cos(rose.declination * std::numbers::pi / 180) > 0;
    for (const Point beside : besideRay(c, rose.declination, r, words.magneticNorthLabel, awayIsClockwise, r * 0.07))
        needlePlaces.push_back(beside);
    // The needle's label and the rays' together: the first place for 磁北 that leaves
    // every ray's label a clear place; where there is none, each in turn.
    const std::vector<Label> fixed = rose.labels;
    const auto placeRays = [&](std::vector<Label>& labels) {
        bool clear = true;
        for (Ray& ray : rose.rays) {
            // First on the side away from the needle.
            const bool clockwiseOfNeedle = std::remainder(ray.bearing - rose.declination, 360.0) >= 0;
            const std::string text = ray.label.text;
            ray.label = place(text, ray.colour, besideRay(c, ray.bearing, r, text, clockwiseOfNeedle), side,
                              rose.strokes, labels);
            clear = clear && fits(ray.label.box, side, rose.strokes, labels);
            labels.push_back(ray.label);
        }
        return clear;
    };
    bool placed = false;
    for (const Point candidate : needlePlaces) {
        const Label needle{words.magneticNorthLabel, candidate, textBox(words.magneticNorthLabel, candidate),
                           kMagneticColour, true};
        if (!fits(needle.box, side, rose.strokes, fixed))
            continue;
        std::vector<Label> labels = fixed;
        labels.push_back(needle);
        if (placeRays(labels)) {
            rose.labels = std::move(labels);
            placed = true;
            break;
        }
    }
    if (!placed) {
        rose.labels = fixed;
        rose.labels.push_back(place(words.magneticNorthLabel, kMagneticColour, needlePlaces, side, rose.strokes,
                                    rose.labels));
        placeRays(rose.labels);
    }
    return rose;
}

FeedPanel feedPanel(const calculator::PictureDirections& directions, const SatelliteWords& words)
{
    FeedPanel feed;
    const double side = kFeedSide;
    feed.centre = {side / 2, side / 2 + kLineHeight * 0.4};
    feed.radius = side / 2 - kLineHeight * 1.2;
    feed.turn = words.feedTurned ? directions.feedTurn : 0;
    addCircle(feed.strokes, feed.centre, feed.radius);
    addCircle(feed.strokes, feed.centre, feed.radius * 0.62);
    feed.strokes.push_back({feed.centre + Point{0, -feed.radius - 3}, feed.centre + Point{0, feed.radius + 3}});
    const Point plumb = feed.centre + Point{0, -feed.radius - kLineHeight * 0.85};
    feed.labels.push_back({words.plumbLabel, plumb, textBox(words.plumbLabel, plumb), kTrueNorthColour, false});
    return feed;
}

namespace {

// The side view's height in a panel `width` wide.
double sideViewHeight(double width) { return 0.31 * width; }

// The side view in `box`, its lines added to `strokes`: the rim plane low on the left, so
// that the beam and the normal have room to rise and their words room on the right, at
// any elevation.
SideView sideView(const calculator::OffsetDishPlaces& offset, const Box& box, std::vector<Segment>& strokes)
{
    const double L = kLineHeight;
    SideView view;
    view.box = box;
    addPolygon(strokes, {{box.left, box.top}, {box.right(), box.top}, {box.right(), box.bottom()},
                         {box.left, box.bottom()}});
    const double rimHalf = 0.22 * box.height;
    const Point pivot{box.left + rimHalf + 10, box.bottom() - rimHalf - 5};
    view.horizon = {{box.left + 4, pivot.y}, {box.right() - 4, pivot.y}};
    // Screen directions of angles above the horizon toward the satellite (to the right).
    const auto rising = [](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return Point{std::cos(a), -std::sin(a)};
    };
    const Point normal = rising(offset.faceTilt);
    const Point rimAlong{-normal.y, normal.x};  // square to the normal, downward
    view.rimPlane = {pivot - rimAlong * rimHalf, pivot + rimAlong * rimHalf};
    const double beamLength = pivot.y - box.top - 10;
    view.normal = addArrow(strokes, pivot, pivot + normal * (beamLength * 0.75), L * 0.45);
    view.beam = addArrow(strokes, pivot, pivot + rising(offset.beamElevation) * beamLength, L * 0.45);
    strokes.push_back(view.horizon);
    strokes.push_back(view.rimPlane);
    return view;
}

// The side view's words through `add` (text, colour, candidate centres): each arrow named
// at its tip, the beam's above the normal's, and the view's name in a corner.
template <typename Words, typename Add>
void nameSideView(const SideView& view, const Words& words, const Add& add)
{
    const double L = kLineHeight;
    const auto atTip = [&](const Arrow& arrow, const std::string& text, double upward) {
        const Point tip = arrow.to;
        const double half = textBox(text, {}).width / 2;
        std::vector<Point> places;
        for (const double lift : {0.0, 0.5, 1.0, 1.5})
            places.push_back(tip + Point{half + 5, -upward * lift * L});
        for (const double lift : {0.5, 1.0, 1.5})
            places.push_back(tip + Point{half + 5, upward * lift * L});
        places.push_back(tip + Point{0, -upward * L * 0.9});
        return places;
    };
    add(words.beamLabel, kSatelliteColour, atTip(view.beam, words.beamLabel, 1));
    add(words.faceLabel, kMagneticColour, atTip(view.normal, words.faceLabel, -1));
    const Box& box = view.box;
    const double sideViewHalf = textBox(words.sideViewLabel, {}).width / 2;
    add(words.sideViewLabel, kTrueNorthColour,
        {Point{box.left + sideViewHalf + 3, box.top + L * 0.6 + 2},
         Point{box.right() - sideViewHalf - 3, box.top + L * 0.6 + 2},
         Point{box.right() - sideViewHalf - 3, box.bottom() - L * 0.6 - 2}});
}

// The offset dish seen from behind square to its rim: the oval centred at the top, the
// scale bar in the corner beside it, the side view across the foot; every length of the
// dish to one scale.
DishPanel offsetDishPanel(const calculator::DishPlaces& feed, const DishWords& words, double side)
{
    const calculator::OffsetDishPlaces& offset = *feed.offsetDish;
    DishPanel dish;
    dish.side = side;
    const double L = kLineHeight;
    const double u = dishUnitsPerLength(feed) * side / kDishSide;
    dish.unitsPerLength = u;
    OffsetDishDrawing drawing;
    drawing.rimHalfWidth = offset.width / 2 * u;
    drawing.rimHalfHeight = offset.height / 2 * u;
    drawing.rimMiddle = {side / 2, 8 + drawing.rimHalfHeight};
    const Point o = drawing.rimMiddle;
    dish.centre = o + Point{0, -offset.mainFeedUp * u};
    dish.secondFeed = Point{feed.right, -feed.up} * u;
    const Point c = dish.centre;
    const Point second = c + dish.secondFeed;

    addPolygon(dish.strokes, {{0.5, 0.5}, {side - 0.5, 0.5}, {side - 0.5, side - 0.5}, {0.5, side - 0.5}});
    for (int step = 0; step < 144; ++step) {
        const double a = step * 2.5 * std::numbers::pi / 180;
        drawing.rim.push_back(o + Point{std::sin(a) * drawing.rimHalfWidth, -std::cos(a) * drawing.rimHalfHeight});
    }
    addPolygon(dish.strokes, drawing.rim);
    drawing.armFoot = o + Point{0, drawing.rimHalfHeight};
    dish.strokes.push_back({drawing.armFoot, c});

    // The rail through both feeds, a feed's width beyond each; across when they coincide.
    drawing.feedRadius = std::max(offset.feedWidth / 2 * u, 3.0);
    const double apart = std::hypot(dish.secondFeed.x, dish.secondFeed.y);
    const Point along = apart > 0.01 ? dish.secondFeed * (1 / apart) : Point{1, 0};
    drawing.rail = {c - along * (drawing.feedRadius * 2), second + along * (drawing.feedRadius * 2)};
    dish.strokes.push_back(drawing.rail);
    const Point corner{second.x, c.y};
    const double head = L * 0.5;
    dish.across = addArrow(dish.strokes, c, corner, head);
    dish.upDown = addArrow(dish.strokes, corner, second, head);
    addCircle(dish.strokes, c, drawing.feedRadius);
    addCircle(dish.strokes, second, drawing.feedRadius);

    drawing.side = sideView(offset, {6, side - 6 - sideViewHeight(side), side - 12, sideViewHeight(side)}, dish.strokes);
    const Box& box = drawing.side.box;
    dish.offsetDish = drawing;

    dish.scaleBar.length = words.scaleBarLength;
    const double barLength = words.scaleBarLength * u;
    dish.scaleBar.from = {side - L - barLength, L * 1.9};
    dish.scaleBar.to = dish.scaleBar.from + Point{barLength, 0};
    dish.strokes.push_back({dish.scaleBar.from, dish.scaleBar.to});
    dish.strokes.push_back({dish.scaleBar.from + Point{0, -4}, dish.scaleBar.from + Point{0, 4}});
    dish.strokes.push_back({dish.scaleBar.to + Point{0, -4}, dish.scaleBar.to + Point{0, 4}});

    const auto add = [&](const std::string& text, const std::string& colour, const std::vector<Point>& candidates) {
        dish.labels.push_back(place(text, colour, candidates, side, dish.strokes, dish.labels, 8 * L));
    };
    const Point barMiddle = (dish.scaleBar.from + dish.scaleBar.to) * 0.5;
    add(words.scaleBarLabel, kTrueNorthColour, {barMiddle + Point{0, -L * 0.8}, barMiddle + Point{0, L * 0.8}});
    nameSideView(drawing.side, words, add);
    // The feeds' words stay out of the side view: it stands for the side view's place
    // while they are placed.
    const std::size_t sideViewLabels = dish.labels.size();
    dish.labels.push_back({{}, {}, box, {}, false});
    const double sideways = second.x >= c.x ? 1 : -1;
    const double down = second.y > c.y ? 1 : -1;
    add(words.mainFeedLabel, kTrueNorthColour,
        around(c, words.mainFeedLabel, {{-sideways, 0}, {-sideways, -1}, {-sideways, 1}, {0, -1}, {0, 1}},
               drawing.feedRadius + 3));
    add(words.secondFeedLabel, kSatelliteColour,
        around(second, words.secondFeedLabel, {{sideways, 0}, {sideways, -1}, {sideways, 1}, {0, -down}, {0, down}},
               drawing.feedRadius + 3));
    // Failing those, a shift's words in a row below (or above) words already placed, each
    // given as a label's index and rows down: the across words read before the up-down.
    const auto withStacked = [&](const std::string& text, std::vector<Point> places,
                                 const std::vector<std::pair<std::size_t, double>>& stacks) {
        const double half = textBox(text, {}).width / 2;
        for (const auto& [index, rows] : stacks) {
            const Label& on = dish.labels[index];
            const double x = sideways > 0 ? on.box.left + half : on.box.right() - half;
            places.push_back({x, on.centre.y + rows * (L + 1)});
        }
        return places;
    };
    const std::size_t mainLabel = dish.labels.size() - 2, secondLabel = dish.labels.size() - 1;
    add(words.across, kTurnWordsColour,
        withStacked(words.across,
                    around(second, words.across, {{sideways, -down * 2.2}, {sideways, down * 2.2}, {0, -down * 2.2}},
                           drawing.feedRadius + 3),
                    {{secondLabel, 1}, {secondLabel, -2}, {mainLabel, -2}, {mainLabel, 1}}));
    const std::size_t acrossLabel = dish.labels.size() - 1;
    add(words.upDown, kTurnWordsColour,
        withStacked(words.upDown,
                    around(second, words.upDown, {{sideways, down * 2.2}, {sideways, -down * 4.4}, {0, down * 2.2}},
                           drawing.feedRadius + 3),
                    {{acrossLabel, 1}, {secondLabel, 1}, {mainLabel, 1}, {acrossLabel, -1}}));
    // The up-down words above the across words: the two rows swapped where both still
    // fit, so that they read in the order of the arrows.
    if (dish.labels.back().centre.y < dish.labels[acrossLabel].centre.y - L / 2) {
        std::vector<Label> others(dish.labels.begin(), dish.labels.begin() + static_cast<std::ptrdiff_t>(acrossLabel));
        const auto moved = [&](const Label& label, const Label& row) {
            const double half = textBox(label.text, {}).width / 2;
            const double x = sideways > 0 ? std::min(label.box.left, row.box.left) + half
                                          : std::max(label.box.right(), row.box.right()) - half;
            Label result = label;
            result.centre = {x, row.centre.y};
            result.box = textBox(label.text, result.centre);
            return result;
        };
        const Label across = moved(dish.labels[acrossLabel], dish.labels.back());
        const Label upDown = moved(dish.labels.back(), dish.labels[acrossLabel]);
        others.push_back(across);
        if (fits(across.box, side, dish.strokes, std::vector<Label>(others.begin(), others.end() - 1))
            && fits(upDown.box, side, dish.strokes, others)) {
            dish.labels[acrossLabel] = across;
            dish.labels.back() = upDown;
        }
    }
    dish.labels.erase(dish.labels.begin() + static_cast<std::ptrdiff_t>(sideViewLabels));
    return dish;
}

}  // namespace

SideViewPanel sideViewPanel(const calculator::OffsetDishPlaces& places, const FaceTiltWords& words, double width)
{
    SideViewPanel panel;
    panel.width = width;
    panel.height = sideViewHeight(width) + 12;
    panel.view = sideView(places, {6, 6, width - 12, sideViewHeight(width)}, panel.strokes);
    nameSideView(panel.view, words, [&](const std::string& text, const std::string& colour,
                                        const std::vector<Point>& candidates) {
        panel.labels.push_back(
            placeIn(text, colour, candidates, width, panel.height, panel.strokes, panel.labels, 8 * kLineHeight));
    });
    return panel;
}

DishPanel dishPanel(const calculator::DishPlaces& feed, const DishWords& words, double side)
{
    if (feed.offsetDish)
        return offsetDishPanel(feed, words, side);
    DishPanel dish;
    dish.side = side;
    const double L = kLineHeight;
    dish.centre = {side / 2, side / 2};
    dish.unitsPerLength = dishUnitsPerLength(feed) * side / kDishSide;
    dish.secondFeed = Point{feed.right, -feed.up} * dish.unitsPerLength;
    dish.rimDrawn = feed.diameter && *feed.diameter > 0;
    const Point c = dish.centre;
    const Point second = c + dish.secondFeed;

    addPolygon(dish.strokes, {{0.5, 0.5}, {side - 0.5, 0.5}, {side - 0.5, side - 0.5}, {0.5, side - 0.5}});
    dish.strokes.push_back({{6, c.y}, {side - 6, c.y}});
    dish.strokes.push_back({{c.x, 6}, {c.x, side - 6}});
    if (dish.rimDrawn) {
        dish.rimRadius = *feed.diameter / 2 * dish.unitsPerLength;
        // Fine steps: the rim of a large dish is far bigger than the panel.
        const Box inside{1, 1, side - 2, side - 2};
        std::vector<Point> run;
        for (int step = 0; step <= 1440; ++step) {
            const Point p = c + direction(step * 0.25) * dish.rimRadius;
            const bool in = p.x >= inside.left && p.x <= inside.right() && p.y >= inside.top && p.y <= inside.bottom();
            if (in) {
                run.push_back(p);
            } else if (!run.empty()) {
                dish.rimInside.push_back(std::move(run));
                run.clear();
            }
        }
        if (!run.empty())
            dish.rimInside.push_back(std::move(run));
        for (const std::vector<Point>& points : dish.rimInside)
            for (std::size_t i = 1; i < points.size(); ++i)
                dish.strokes.push_back({points[i - 1], points[i]});
    }
    const Point corner{second.x, c.y};
    const double down = second.y > c.y ? 1 : -1;
    const double sideways = second.x >= c.x ? 1 : -1;
    const double head = L * 0.6;
    dish.across = addArrow(dish.strokes, c, corner, head);
    dish.upDown = addArrow(dish.strokes, corner, second, head);
    addCircle(dish.strokes, c, 5);
    addCircle(dish.strokes, second, 5);

    // The scale bar and the whole dish on the side away from the second feed.
    const bool left = sideways > 0;
    const bool bottom = down > 0;
    dish.scaleBar.length = words.scaleBarLength;
    const double barLength = words.scaleBarLength * dish.unitsPerLength;
    const double y = bottom ? side - L * 1.1 : L * 1.9;
    dish.scaleBar.from = {left ? L : side - L - barLength, y};
    dish.scaleBar.to = dish.scaleBar.from + Point{barLength, 0};
    dish.strokes.push_back({dish.scaleBar.from, dish.scaleBar.to});
    dish.strokes.push_back({dish.scaleBar.from + Point{0, -4}, dish.scaleBar.from + Point{0, 4}});
    dish.strokes.push_back({dish.scaleBar.to + Point{0, -4}, dish.scaleBar.to + Point{0, 4}});
    if (dish.rimDrawn) {
        const double inset = L * 3;
        const double margin = 6;
        WholeDish whole;
        whole.radius = inset;
        whole.centre = {left ? margin + inset : side - margin - inset,
                        bottom ? margin + inset : side - margin - L * 1.2 - inset};
        whole.secondFeed = whole.centre + Point{*feed.rightOnRim, -*feed.upOnRim} * inset;
        addCircle(dish.strokes, whole.centre, inset);
        dish.wholeDish = whole;
    }

    // Labels, each off every line: first where today's picture puts it.
    const auto add = [&](const std::string& text, const std::string& colour, const std::vector<Point>& candidates) {
        dish.labels.push_back(place(text, colour, candidates, side, dish.strokes, dish.labels, 8 * L));
    };
    const Point barMiddle = (dish.scaleBar.from + dish.scaleBar.to) * 0.5;
    add(words.scaleBarLabel, kTrueNorthColour, {barMiddle + Point{0, -L * 0.8}, barMiddle + Point{0, L * 0.8}});
    if (dish.wholeDish)
        add(words.wholeDishLabel, kTrueNorthColour,
            {dish.wholeDish->centre + Point{0, dish.wholeDish->radius + L * 0.65},
             dish.wholeDish->centre + Point{0, -dish.wholeDish->radius - L * 0.65}});
    const Point acrossMiddle{(c.x + corner.x) / 2, c.y};
    const double acrossHalf = textBox(words.across, {}).width / 2;
    add(words.across, kTurnWordsColour,
        {acrossMiddle + Point{0, -down * L * 1.1}, acrossMiddle + Point{0, down * L * 1.1},
         corner + Point{sideways * (acrossHalf + 8), -down * L * 1.1},
         Point{c.x + sideways * (acrossHalf + 8), c.y - down * L * 1.1},
         corner + Point{sideways * (acrossHalf + 8), down * L * 1.1},
         Point{c.x - sideways * (acrossHalf + 8), c.y - down * L * 1.1},
         Point{c.x - sideways * (acrossHalf + 8), c.y + down * L * 1.1}});
    add(words.mainFeedLabel, kTrueNorthColour,
        around(c, words.mainFeedLabel, {{-sideways, -down}, {-sideways, down}, {0, -down}, {0, down}}, 6));
    add(words.secondFeedLabel, kSatelliteColour,
        around(second, words.secondFeedLabel, {{0, down}, {sideways, down}, {-sideways, down}, {sideways, 0},
                                               {sideways, -down}},
               6));
    const double verticalHalf = textBox(words.upDown, {}).width / 2;
    std::vector<Point> upDownPlaces;
    if (std::abs(second.y - c.y) > L * 3)
        upDownPlaces.push_back({corner.x - sideways * (verticalHalf + L * 0.5), (corner.y + second.y) / 2});
    upDownPlaces.push_back(second + Point{0, down * 2 * L * 1.15});
    upDownPlaces.push_back(second + Point{sideways * (verticalHalf + 8), 0});
    upDownPlaces.push_back({corner.x + sideways * (verticalHalf + L * 0.5), (corner.y + second.y) / 2});
    for (const Point diagonal : around(second, words.upDown, {{sideways, 2.5 * down}, {-sideways, 2.5 * down},
                                                              {sideways, -2.5 * down}, {-sideways, -2.5 * down}}))
        upDownPlaces.push_back(diagonal);
    add(words.upDown, kTurnWordsColour, upDownPlaces);
    return dish;
}

namespace {

bool breaksAfter(char32_t point)
{
    return point == U'，' || point == U'；' || point == U'。' || point == U'：' || point == U'、'
        || point == U'）';
}

std::string encode(const std::vector<char32_t>& points, std::size_t from, std::size_t to)
{
    std::string utf8;
    for (std::size_t i = from; i < to; ++i)
        text::appendUtf8(utf8, points[i]);
    return utf8;
}

}  // namespace

std::vector<std::string> wrappedLines(const std::string& text, double width)
{
    const std::vector<char32_t> points = text::codePoints(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < points.size()) {
        double used = 0;
        std::size_t end = start, lastBreak = start;
        while (end < points.size() && (end == start || used + characterWidth(points[end]) <= width)) {
            if (points[end] == U'（' && end > start)
                lastBreak = end;
            used += characterWidth(points[end]);
            if (breaksAfter(points[end]))
                lastBreak = end + 1;
            ++end;
        }
        if (end < points.size() && lastBreak > start)
            end = lastBreak;
        std::size_t shownEnd = end;
        while (shownEnd > start && points[shownEnd - 1] == U' ')
            --shownEnd;
        lines.push_back(encode(points, start, shownEnd));
        start = end;
        while (start < points.size() && points[start] == U' ')
            ++start;
    }
    return lines;
}

namespace {

// Lays text lines downward from `y` (the top of the first line) at x.
struct Writer {
    std::vector<TextLine>& lines;
    double x, y, width;

    void write(const std::string& text, const std::string& colour, bool bold = false)
    {
        for (const std::string& line : wrappedLines(text, width)) {
            lines.push_back({line, {x, y + kLineHeight * 0.78}, colour, bold});
            y += kLineHeight;
        }
    }
    Placed panel(double side, double columnWidth)
    {
        Placed placed{{x + (columnWidth - side) / 2, y + kLineHeight * 0.25}, side};
        y += side + kLineHeight * 0.5;
        return placed;
    }
    Placed strip(double width, double height, double columnWidth)
    {
        Placed placed{{x + (columnWidth - width) / 2, y + kLineHeight * 0.25}, width};
        y += height + kLineHeight * 0.5;
        return placed;
    }
};

constexpr double kMargin = kLineHeight;
constexpr double kMinimumDishSide = 14 * kLineHeight;
constexpr double kColumnGap = kLineHeight * 1.5;

}  // namespace

Layout layout(const calculator::Answer& answer, const Options& options, const Extras& extras)
{
    Layout result;
    result.words = words(answer, extras, options.lockBand, options.modelPlaceOnly);
    const Words& w = result.words;
    const double natural = 2 * kMargin + 2 * kRoseSide + kDishSide + 2 * kColumnGap;
    double width = natural, margin = kMargin, dishSide = kDishSide;
    if (options.widthPx > 0) {
        // Fewer units than pixels, so that the text is shown at least minTextPx high; on
        // a phone the margins and then the dish's panel give way, down to a floor below
        // which the text shrinks instead.
        const double textScale = std::max(1.0, options.minTextPx / kFontSize);
        width = options.widthPx / textScale;
        margin = std::clamp((width - kDishSide) / 2, kLineHeight * 0.25, kMargin);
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
    const double columnsTop = top.y + kLineHeight * 0.5;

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
        writer.y += kLineHeight * 0.5;
        if (words.feedDrawn) {
            placed.feed = feedPanel(directions, words);
            placed.feedPlace = writer.panel(kFeedSide, writer.width);
        }
        for (std::size_t i = 0; i < words.skewLines.size(); ++i)
            writer.write(words.skewLines[i], words.feedDrawn || i == 0 ? kTextColour : kMagneticColour);
        writer.y += kLineHeight * 0.5;
        for (const std::string& line : words.lockLines)
            writer.write(line, kTextColour);
        if (!words.extraLines.empty())
            writer.y += kLineHeight * 0.5;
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
            writer.write(options.afterLowerCalculation, kTextColour);
        }
    });
    column(dishSide, [&](Writer& writer) {
        if (!w.dish) {
            writer.write(kDishHeading, kTextColour, true);
            writer.write(options.afterLowerCalculation, kTextColour);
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
