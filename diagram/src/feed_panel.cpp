// The feed seen from behind (diagram/layout.h: feedPanel).
#include "diagram/layout.h"
#include "drawing.h"
#include "placement.h"

namespace diagram {

namespace {

constexpr double kFeedLowerLines = 0.4;    // the feed below the panel's middle, for its label
constexpr double kFeedMarginLines = 1.2;   // from the panel's edge to the feed
constexpr double kPlumbLabelLines = 0.85;  // the plumb line's label above the feed

}  // namespace

FeedPanel feedPanel(const calculator::PictureDirections& directions, const SatelliteWords& words)
{
    FeedPanel feed;
    const double side = kFeedSide;
    feed.centre = {side / 2, side / 2 + kLineHeight * kFeedLowerLines};
    feed.radius = side / 2 - kLineHeight * kFeedMarginLines;
    feed.turn = words.feedTurned ? directions.feedTurn : 0;
    addCircle(feed.strokes, feed.centre, feed.radius);
    addCircle(feed.strokes, feed.centre, feed.radius * kFeedMouthShare);
    feed.strokes.push_back({feed.centre + Point{0, -feed.radius - kPlumbOvershoot},
                            feed.centre + Point{0, feed.radius + kPlumbOvershoot}});
    const Point plumb = feed.centre + Point{0, -feed.radius - kLineHeight * kPlumbLabelLines};
    feed.labels.push_back({words.plumbLabel, plumb, textBox(words.plumbLabel, plumb), kTrueNorthColour, false});
    return feed;
}

}  // namespace diagram
