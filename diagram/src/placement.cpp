#include "placement.h"

#include <cmath>

#include "drawing.h"
#include "text/utf8.h"

namespace diagram {

double characterWidth(char32_t point) { return (point < 0x2000 ? 0.6 : 1.0) * kFontSize; }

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

Label placeIn(const std::string& text, const std::string& colour, const std::vector<Point>& candidates, double width,
              double height, const std::vector<Segment>& strokes, const std::vector<Label>& labels,
              double searchRadius)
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
            const std::vector<Segment>& strokes, const std::vector<Label>& labels, double searchRadius)
{
    return placeIn(text, colour, candidates, side, side, strokes, labels, searchRadius);
}

std::vector<Point> around(Point anchor, const std::string& text, const std::vector<Point>& directions,
                          double clearance)
{
    const Box box = textBox(text, {});
    std::vector<Point> centres;
    for (const Point d : directions)
        centres.push_back(anchor + Point{d.x * (box.width / 2 + clearance), d.y * (box.height / 2 + clearance)});
    return centres;
}

std::vector<Point> besideRay(Point centre, double bearing, double radius, const std::string& text,
                             bool clockwiseFirst, double halfWidth)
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

}  // namespace diagram
