#pragma once
// Inside the diagram library: the plane's arithmetic, the lines every panel is drawn
// with (as `strokes`, so that a label can be checked against each), the panels' frame
// and the dish's scale bar, and the proportions the layout and the SVG writer share.

#include <string>
#include <vector>

#include "diagram/layout.h"

namespace diagram {

// --- Proportions shared by the layout and the SVG writer -----------------------------
// The feed's mouth, as a share of the feed's outer radius.
inline constexpr double kFeedMouthShare = 0.62;
// How far the feed's plumb line runs past its outer circle.
inline constexpr double kPlumbOvershoot = 3;
// The prime dish's feeds: a dot of this radius each.
inline constexpr double kFeedDotRadius = 5;
// The prime dish's cross of axes stops this far inside its frame.
inline constexpr double kAxisInset = 6;
// A scale bar's end ticks reach this far above and below it.
inline constexpr double kScaleBarTick = 4;

inline const std::string kTrueNorthColour = colour::trueNorth;
inline const std::string kMagneticColour = colour::magnetic;
inline const std::string kSatelliteColour = colour::satellite;
inline const std::string kTurnWordsColour = colour::turnWords;
inline const std::string kTextColour = colour::text;

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }

// The unit vector of a bearing on screen: degrees clockwise from up.
Point direction(double degreesClockwiseFromUp);

// A circle, or an arc of it, as chords of at most 5°.
void addCircle(std::vector<Segment>& strokes, Point centre, double radius, double fromDegrees = 0,
               double spanDegrees = 360);
void addPolygon(std::vector<Segment>& strokes, const std::vector<Point>& corners);
// An arrow's shaft and head, as the writer draws them.
Arrow addArrow(std::vector<Segment>& strokes, Point from, Point to, double head);

// A square panel's frame, half a unit inside its edge (the writer's rect).
void addFrame(std::vector<Segment>& strokes, double side);

// The dish's scale bar of `length` in the dish's unit, in a corner of a panel `side`
// wide: at the left or the right, near the foot or the top.
ScaleBar addScaleBar(std::vector<Segment>& strokes, double length, double unitsPerLength, double side, bool left,
                     bool bottom);
// Where the scale bar's words go: above it, else below.
std::vector<Point> scaleBarLabelPlaces(const ScaleBar& bar);

}  // namespace diagram
