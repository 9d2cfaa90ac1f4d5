#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace diagram {

Point direction(double degreesClockwiseFromUp)
{
    const double radians = degreesClockwiseFromUp * std::numbers::pi / 180.0;
    return {std::sin(radians), -std::cos(radians)};
}

void addCircle(std::vector<Segment>& strokes, Point centre, double radius, double fromDegrees, double spanDegrees)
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

Arrow addArrow(std::vector<Segment>& strokes, Point from, Point to, double head)
{
    const Arrow arrow{from, to, head};
    strokes.push_back({from, to});
    if (const std::vector<Point> tip = arrowHead(arrow); !tip.empty())
        addPolygon(strokes, tip);
    return arrow;
}

void addFrame(std::vector<Segment>& strokes, double side)
{
    addPolygon(strokes, {{0.5, 0.5}, {side - 0.5, 0.5}, {side - 0.5, side - 0.5}, {0.5, side - 0.5}});
}

ScaleBar addScaleBar(std::vector<Segment>& strokes, double length, double unitsPerLength, double side, bool left,
                     bool bottom)
{
    const double L = kLineHeight;
    ScaleBar bar;
    bar.length = length;
    const double barLength = length * unitsPerLength;
    const double y = bottom ? side - L * 1.1 : L * 1.9;
    bar.from = {left ? L : side - L - barLength, y};
    bar.to = bar.from + Point{barLength, 0};
    strokes.push_back({bar.from, bar.to});
    strokes.push_back({bar.from + Point{0, -kScaleBarTick}, bar.from + Point{0, kScaleBarTick}});
    strokes.push_back({bar.to + Point{0, -kScaleBarTick}, bar.to + Point{0, kScaleBarTick}});
    return bar;
}

std::vector<Point> scaleBarLabelPlaces(const ScaleBar& bar)
{
    const double L = kLineHeight;
    const Point middle = (bar.from + bar.to) * 0.5;
    return {middle + Point{0, -L * 0.8}, middle + Point{0, L * 0.8}};
}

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

}  // namespace diagram
