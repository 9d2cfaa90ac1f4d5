#pragma once
// Inside the diagram library: a label's estimated size and its place off every line.
// A panel gives its lines (`strokes`) and the labels already placed; a label goes to the
// first candidate centre where its box is clear of them and inside the panel.

#include <string>
#include <vector>

#include "diagram/layout.h"

namespace diagram {

// Between a label's box and the line it names.
inline constexpr double kGap = 3;
// Where no candidate is clear, how far around the first a dish's or a side view's label
// may move.
inline constexpr double kLabelSearchRadius = 8 * kLineHeight;

// A character's estimated width at kFontSize: a CJK character 1 em, any other 0.6 em.
double characterWidth(char32_t point);

// The box, with a unit to spare, is inside a panel `width` by `height` and clear of every
// line and label.
bool fitsIn(const Box& tight, double width, double height, const std::vector<Segment>& strokes,
            const std::vector<Label>& labels);
bool fits(const Box& tight, double side, const std::vector<Segment>& strokes, const std::vector<Label>& labels);

// The first of the candidate centres where the label's box is inside the panel and
// clear of every line and label; the first candidate when none is.
// With `searchRadius`, when none is clear, the nearest clear place around the first
// candidate within that distance.
// In a panel `width` by `height`.
Label placeIn(const std::string& text, const std::string& colour, const std::vector<Point>& candidates, double width,
              double height, const std::vector<Segment>& strokes, const std::vector<Label>& labels,
              double searchRadius = 0);
// In a square panel.
Label place(const std::string& text, const std::string& colour, const std::vector<Point>& candidates, double side,
            const std::vector<Segment>& strokes, const std::vector<Label>& labels, double searchRadius = 0);

// Centres around an anchor at which the label's box clears it by `clearance`, in the
// order of the given directions (each component -1, 0 or 1).
std::vector<Point> around(Point anchor, const std::string& text, const std::vector<Point>& directions,
                          double clearance = kGap);

// Centres beside a ray (of `halfWidth` either side) at several distances from the
// centre, on either side, far enough across it that the box does not touch it; first on
// its clockwise side or not.
std::vector<Point> besideRay(Point centre, double bearing, double radius, const std::string& text,
                             bool clockwiseFirst, double halfWidth = 0);

}  // namespace diagram
