// An offset dish seen from behind square to its rim, and its face's side view, in the dish's
// panel or alone (diagram/layout.h: dishPanel, sideViewPanel).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "diagram/layout.h"
#include "drawing.h"
#include "offset_dish.h"
#include "placement.h"

namespace diagram {

namespace {

// The side view's height as a share of its panel's width.
constexpr double kSideViewHeightShare = 0.31;
// The side view's strip, this far inside its panel.
constexpr double kSideViewInset = 6;
// The rim plane's half length as a share of the side view's height; its pivot this far
// from the view's left and foot beyond it.
constexpr double kSideRimHalfShare = 0.22;
constexpr double kPivotFromLeft = 10, kPivotFromFoot = 5;
// The beam reaches this close to the view's top; the normal this share of the beam.
constexpr double kBeamClearTop = 10;
constexpr double kNormalShare = 0.75;
constexpr double kSideViewHeadLines = 0.45;
// The oval's top this far below the panel's, drawn in 2.5° steps.
constexpr double kRimTop = 8;
constexpr int kRimSteps = 144;
constexpr double kRimStepDegrees = 2.5;
// The feeds drawn no smaller than this, the rail a feed's width beyond each.
constexpr double kSmallestFeedRadius = 3;
constexpr double kOffsetHeadLines = 0.5;

// The side view's height in a panel `width` wide.
double sideViewHeight(double width) { return kSideViewHeightShare * width; }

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
    const double rimHalf = kSideRimHalfShare * box.height;
    const Point pivot{box.left + rimHalf + kPivotFromLeft, box.bottom() - rimHalf - kPivotFromFoot};
    view.horizon = {{box.left + 4, pivot.y}, {box.right() - 4, pivot.y}};
    // Screen directions of angles above the horizon toward the satellite (to the right).
    const auto rising = [](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return Point{std::cos(a), -std::sin(a)};
    };
    const Point normal = rising(offset.faceTilt);
    const Point rimAlong{-normal.y, normal.x};  // square to the normal, downward
    view.rimPlane = {pivot - rimAlong * rimHalf, pivot + rimAlong * rimHalf};
    const double beamLength = pivot.y - box.top - kBeamClearTop;
    view.normal = addArrow(strokes, pivot, pivot + normal * (beamLength * kNormalShare), L * kSideViewHeadLines);
    view.beam = addArrow(strokes, pivot, pivot + rising(offset.beamElevation) * beamLength, L * kSideViewHeadLines);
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

}  // namespace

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
    drawing.rimMiddle = {side / 2, kRimTop + drawing.rimHalfHeight};
    const Point o = drawing.rimMiddle;
    dish.centre = o + Point{0, -offset.mainFeedUp * u};
    dish.secondFeed = Point{feed.right, -feed.up} * u;
    const Point c = dish.centre;
    const Point second = c + dish.secondFeed;

    addFrame(dish.strokes, side);
    for (int step = 0; step < kRimSteps; ++step) {
        const double a = step * kRimStepDegrees * std::numbers::pi / 180;
        drawing.rim.push_back(o + Point{std::sin(a) * drawing.rimHalfWidth, -std::cos(a) * drawing.rimHalfHeight});
    }
    addPolygon(dish.strokes, drawing.rim);
    drawing.armFoot = o + Point{0, drawing.rimHalfHeight};
    dish.strokes.push_back({drawing.armFoot, c});

    // The rail through both feeds, a feed's width beyond each; across when they coincide.
    drawing.feedRadius = std::max(offset.feedWidth / 2 * u, kSmallestFeedRadius);
    const double apart = std::hypot(dish.secondFeed.x, dish.secondFeed.y);
    const Point along = apart > 0.01 ? dish.secondFeed * (1 / apart) : Point{1, 0};
    drawing.rail = {c - along * (drawing.feedRadius * 2), second + along * (drawing.feedRadius * 2)};
    dish.strokes.push_back(drawing.rail);
    const Point corner{second.x, c.y};
    const double head = L * kOffsetHeadLines;
    dish.across = addArrow(dish.strokes, c, corner, head);
    dish.upDown = addArrow(dish.strokes, corner, second, head);
    addCircle(dish.strokes, c, drawing.feedRadius);
    addCircle(dish.strokes, second, drawing.feedRadius);

    drawing.side = sideView(offset,
                            {kSideViewInset, side - kSideViewInset - sideViewHeight(side), side - 2 * kSideViewInset,
                             sideViewHeight(side)},
                            dish.strokes);
    const Box& box = drawing.side.box;
    dish.offsetDish = drawing;

    dish.scaleBar = addScaleBar(dish.strokes, words.scaleBarLength, u, side, false, false);

    const auto add = [&](const std::string& text, const std::string& colour, const std::vector<Point>& candidates) {
        dish.labels.push_back(place(text, colour, candidates, side, dish.strokes, dish.labels, kLabelSearchRadius));
    };
    add(words.scaleBarLabel, kTrueNorthColour, scaleBarLabelPlaces(dish.scaleBar));
    nameSideView(drawing.side, words, add);
    // The feeds' words stay out of the side view: it stands for the side view's place
    // while they are placed.
    const std::size_t sideViewLabels = dish.labels.size();
    dish.labels.push_back({{}, {}, box, {}, false});
    const double sideways = second.x >= c.x ? 1 : -1;
    const double down = second.y > c.y ? 1 : -1;
    const double feedClearance = drawing.feedRadius + 3;
    add(words.mainFeedLabel, kTrueNorthColour,
        around(c, words.mainFeedLabel, {{-sideways, 0}, {-sideways, -1}, {-sideways, 1}, {0, -1}, {0, 1}},
               feedClearance));
    add(words.secondFeedLabel, kSatelliteColour,
        around(second, words.secondFeedLabel, {{sideways, 0}, {sideways, -1}, {sideways, 1}, {0, -down}, {0, down}},
               feedClearance));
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
                           feedClearance),
                    {{secondLabel, 1}, {secondLabel, -2}, {mainLabel, -2}, {mainLabel, 1}}));
    const std::size_t acrossLabel = dish.labels.size() - 1;
    add(words.upDown, kTurnWordsColour,
        withStacked(words.upDown,
                    around(second, words.upDown, {{sideways, down * 2.2}, {sideways, -down * 4.4}, {0, down * 2.2}},
                           feedClearance),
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

SideViewPanel sideViewPanel(const calculator::OffsetDishPlaces& places, const FaceTiltWords& words, double width)
{
    SideViewPanel panel;
    panel.width = width;
    panel.height = sideViewHeight(width) + 2 * kSideViewInset;
    panel.view = sideView(places, {kSideViewInset, kSideViewInset, width - 2 * kSideViewInset, sideViewHeight(width)},
                          panel.strokes);
    nameSideView(panel.view, words, [&](const std::string& text, const std::string& colour,
                                        const std::vector<Point>& candidates) {
        panel.labels.push_back(
            placeIn(text, colour, candidates, width, panel.height, panel.strokes, panel.labels, kLabelSearchRadius));
    });
    return panel;
}

}  // namespace diagram
