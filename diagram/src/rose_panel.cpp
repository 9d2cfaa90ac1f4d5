// The compass rose (diagram/layout.h: rosePanel).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "diagram/layout.h"
#include "drawing.h"
#include "placement.h"

namespace diagram {

namespace {

// The rose's proportions: lengths as shares of the dial's radius unless named in lines.
constexpr double kDialMarginLines = 1.4;      // from the panel's edge to the dial, for 北/东/南/西
constexpr double kCardinalOutsideLines = 0.75;  // 北/东/南/西 beyond the dial
constexpr double kCardinalTickFrom = 0.80;    // the ticks' inner ends: every 90°,
constexpr double kThirtyDegreeTickFrom = 0.87;  // every 30°,
constexpr double kTenDegreeTickFrom = 0.93;     // every 10°
constexpr double kTrueNorthLength = 0.80;
constexpr double kTrueNorthHeadLines = 0.55;
constexpr double kArcRadius = 0.32;       // the compass reading's arc
constexpr double kRayLength = 0.97;
constexpr double kRayHeadLines = 0.7;
constexpr double kSatelliteRayWidth = 2.4;
constexpr double kExtraRayWidth = 1.8;
constexpr double kNeedleTip = 0.72;
constexpr double kNeedleTail = 0.45;
constexpr double kNeedleHalfWidth = 0.07;
constexpr double kNeedleLabelClearance = 6;
// A ray closer than this to the needle decides which side 磁北 goes.
constexpr double kNearNeedleDegrees = 60;

}  // namespace

RosePanel rosePanel(const calculator::PictureDirections& directions, const SatelliteWords& words)
{
    RosePanel rose;
    const double side = kRoseSide;
    rose.centre = {side / 2, side / 2};
    rose.radius = side / 2 - kLineHeight * kDialMarginLines;
    rose.declination = directions.needle;
    rose.compassBearing = directions.compassReading;
    rose.arcRadius = rose.radius * kArcRadius;
    const Point c = rose.centre;
    const double r = rose.radius;

    addCircle(rose.strokes, c, r);
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const double inner = degrees % 90 == 0 ? kCardinalTickFrom
            : degrees % 30 == 0                ? kThirtyDegreeTickFrom
                                               : kTenDegreeTickFrom;
        rose.ticks.push_back({c + direction(degrees) * (r * inner), c + direction(degrees) * r, degrees % 90 == 0});
        rose.strokes.push_back({rose.ticks.back().from, rose.ticks.back().to});
    }
    rose.trueNorth = addArrow(rose.strokes, c, c + direction(0) * (r * kTrueNorthLength),
                              kLineHeight * kTrueNorthHeadLines);
    addCircle(rose.strokes, c, rose.arcRadius, rose.declination, rose.compassBearing);
    // Drawn as two half-arcs; a reading of a full turn is drawn just short of it.
    if (rose.compassBearing > 0.005) {
        const double span = std::min(rose.compassBearing, 359.99);
        rose.arc = CompassArc{c + direction(rose.declination) * rose.arcRadius,
                              c + direction(rose.declination + span / 2) * rose.arcRadius,
                              c + direction(rose.declination + span) * rose.arcRadius, rose.arcRadius};
    }
    rose.rays.push_back({directions.satellite, {}, kSatelliteColour, kSatelliteRayWidth,
                         {words.satelliteLabel, {}, {}, {}, true}});
    for (const ExtraRay& extra : words.extraRays)
        rose.rays.push_back({extra.bearing, {}, extra.colour, kExtraRayWidth, {extra.label, {}, {}, {}, true}});
    for (Ray& ray : rose.rays)
        ray.arrow = addArrow(rose.strokes, c, c + direction(ray.bearing) * (r * kRayLength),
                             kLineHeight * kRayHeadLines);
    rose.needleTip = c + direction(rose.declination) * (r * kNeedleTip);
    rose.needleTail = c - direction(rose.declination) * (r * kNeedleTail);
    rose.needleSide = Point{-direction(rose.declination).y, direction(rose.declination).x} * (r * kNeedleHalfWidth);
    addPolygon(rose.strokes, {rose.needleTip, c + rose.needleSide, rose.needleTail, c - rose.needleSide});

    const char* const cardinals[] = {"北", "东", "南", "西"};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Point at = c + direction(quarter * 90) * (r + kLineHeight * kCardinalOutsideLines);
        rose.labels.push_back({cardinals[quarter], at, textBox(cardinals[quarter], at), kTrueNorthColour, false});
    }
    // 磁北 beside the needle's tip: on the side away from a ray close to the needle,
    // else away from true north.
    double away = rose.declination > 0 ? 1 : -1;
    for (const Ray& ray : rose.rays)
        if (const double apart = std::remainder(rose.declination - ray.bearing, 360.0);
            std::abs(apart) < kNearNeedleDegrees)
            away = apart > 0 ? 1 : -1;
    std::vector<Point> needlePlaces = around(rose.needleTip, words.magneticNorthLabel,
                                             {{away, 0.5}, {away, 0}, {away, -0.5}, {away, 1}, {-away, 0.5},
                                              {-away, 0}, {0, -1}, {-away, 1}},
                                             kNeedleLabelClearance);
    // Beside the needle, nearer the centre, where a tip close to the dial leaves no room.
    const bool awayIsClockwise = away * std::cos(rose.declination * std::numbers::pi / 180) > 0;
    for (const Point beside :
         besideRay(c, rose.declination, r, words.magneticNorthLabel, awayIsClockwise, r * kNeedleHalfWidth))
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

}  // namespace diagram
