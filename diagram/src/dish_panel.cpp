// The dish seen from behind around the main feed (diagram/layout.h: dishPanel); an offset
// dish in offset_dish_panel.cpp.
#include <algorithm>
#include <cmath>
#include <utility>

#include "diagram/layout.h"
#include "drawing.h"
#include "offset_dish.h"
#include "placement.h"

namespace diagram {

namespace {

// The second feed's offset fills this share of the panel's half; the scale bar about
// this share.
constexpr double kOffsetShareOfHalf = 0.6;
constexpr double kScaleBarShareOfHalf = 0.3;
// Feeds that coincide are drawn at the scale of this offset (cm).
constexpr double kSmallestOffsetDrawn = 1.0;
// The rim in quarter-degree steps: that of a large dish is far bigger than the panel.
constexpr int kRimSteps = 1440;
constexpr double kRimStepDegrees = 0.25;
constexpr double kShiftHeadLines = 0.6;
// The whole dish, small, in the corner away from the second feed, its label below it.
constexpr double kWholeDishRadiusLines = 3;
constexpr double kWholeDishMargin = 6;
constexpr double kWholeDishLabelRoomLines = 1.2;
constexpr double kWholeDishLabelLines = 0.65;
// The shifts' words: a line and a tenth off their arrow, or this far past its end.
constexpr double kShiftWordsOffLines = 1.1;
constexpr double kShiftWordsPast = 8;
constexpr double kFeedLabelClearance = 6;

}  // namespace

double dishUnitsPerLength(const calculator::DishPlaces& feed)
{
    if (feed.offsetDish)
        return kDishSide * kOffsetRimShare / feed.offsetDish->height;
    const double extent = std::max({std::abs(feed.right), std::abs(feed.up), kSmallestOffsetDrawn});
    return kDishSide / 2 * kOffsetShareOfHalf / extent;
}

double scaleBarLength(double unitsPerLength)
{
    const double wanted = kScaleBarShareOfHalf * (kDishSide / 2) / unitsPerLength;
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * decade <= wanted)
            return step * decade;
    return decade;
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

    addFrame(dish.strokes, side);
    dish.strokes.push_back({{kAxisInset, c.y}, {side - kAxisInset, c.y}});
    dish.strokes.push_back({{c.x, kAxisInset}, {c.x, side - kAxisInset}});
    if (dish.rimDrawn) {
        dish.rimRadius = *feed.diameter / 2 * dish.unitsPerLength;
        const Box inside{1, 1, side - 2, side - 2};
        std::vector<Point> run;
        for (int step = 0; step <= kRimSteps; ++step) {
            const Point p = c + direction(step * kRimStepDegrees) * dish.rimRadius;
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
    const double head = L * kShiftHeadLines;
    dish.across = addArrow(dish.strokes, c, corner, head);
    dish.upDown = addArrow(dish.strokes, corner, second, head);
    addCircle(dish.strokes, c, kFeedDotRadius);
    addCircle(dish.strokes, second, kFeedDotRadius);

    // The scale bar and the whole dish on the side away from the second feed.
    const bool left = sideways > 0;
    const bool bottom = down > 0;
    dish.scaleBar = addScaleBar(dish.strokes, words.scaleBarLength, dish.unitsPerLength, side, left, bottom);
    if (dish.rimDrawn) {
        const double inset = L * kWholeDishRadiusLines;
        const double margin = kWholeDishMargin;
        WholeDish whole;
        whole.radius = inset;
        whole.centre = {left ? margin + inset : side - margin - inset,
                        bottom ? margin + inset : side - margin - L * kWholeDishLabelRoomLines - inset};
        whole.secondFeed = whole.centre + Point{*feed.rightOnRim, -*feed.upOnRim} * inset;
        addCircle(dish.strokes, whole.centre, inset);
        dish.wholeDish = whole;
    }

    // Labels, each off every line: first where today's picture puts it.
    const auto add = [&](const std::string& text, const std::string& colour, const std::vector<Point>& candidates) {
        dish.labels.push_back(place(text, colour, candidates, side, dish.strokes, dish.labels, kLabelSearchRadius));
    };
    add(words.scaleBarLabel, kTrueNorthColour, scaleBarLabelPlaces(dish.scaleBar));
    if (dish.wholeDish)
        add(words.wholeDishLabel, kTrueNorthColour,
            {dish.wholeDish->centre + Point{0, dish.wholeDish->radius + L * kWholeDishLabelLines},
             dish.wholeDish->centre + Point{0, -dish.wholeDish->radius - L * kWholeDishLabelLines}});
    const Point acrossMiddle{(c.x + corner.x) / 2, c.y};
    const double acrossHalf = textBox(words.across, {}).width / 2;
    const double off = kShiftWordsOffLines;
    const double past = kShiftWordsPast;
    add(words.across, kTurnWordsColour,
        {acrossMiddle + Point{0, -down * L * off}, acrossMiddle + Point{0, down * L * off},
         corner + Point{sideways * (acrossHalf + past), -down * L * off},
         Point{c.x + sideways * (acrossHalf + past), c.y - down * L * off},
         corner + Point{sideways * (acrossHalf + past), down * L * off},
         Point{c.x - sideways * (acrossHalf + past), c.y - down * L * off},
         Point{c.x - sideways * (acrossHalf + past), c.y + down * L * off}});
    add(words.mainFeedLabel, kTrueNorthColour,
        around(c, words.mainFeedLabel, {{-sideways, -down}, {-sideways, down}, {0, -down}, {0, down}},
               kFeedLabelClearance));
    add(words.secondFeedLabel, kSatelliteColour,
        around(second, words.secondFeedLabel, {{0, down}, {sideways, down}, {-sideways, down}, {sideways, 0},
                                               {sideways, -down}},
               kFeedLabelClearance));
    // The up-down words beside their arrow where it is long enough, else below or beside
    // the second feed.
    const double verticalHalf = textBox(words.upDown, {}).width / 2;
    std::vector<Point> upDownPlaces;
    if (std::abs(second.y - c.y) > L * 3)
        upDownPlaces.push_back({corner.x - sideways * (verticalHalf + L * 0.5), (corner.y + second.y) / 2});
    upDownPlaces.push_back(second + Point{0, down * 2 * L * 1.15});
    upDownPlaces.push_back(second + Point{sideways * (verticalHalf + past), 0});
    upDownPlaces.push_back({corner.x + sideways * (verticalHalf + L * 0.5), (corner.y + second.y) / 2});
    for (const Point diagonal : around(second, words.upDown, {{sideways, 2.5 * down}, {-sideways, 2.5 * down},
                                                              {sideways, -2.5 * down}, {-sideways, -2.5 * down}}))
        upDownPlaces.push_back(diagonal);
    add(words.upDown, kTurnWordsColour, upDownPlaces);
    return dish;
}

}  // namespace diagram
