// Prints, as markdown, how far the window's look angles and feed geometry lie from the
// reference vector model (WGS84 station, satellite at 42164 km) for stations across
// China and the built-in satellites; docs/accuracy.md is its output.
//
//   accuracy_table > docs/accuracy.md

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "data/gazetteer.h"
#include "data/satellite_catalogue.h"
#include "geometry/angles.h"
#include "guide/installer_guide.h"
#include "reference/vector_model.h"

namespace {

constexpr const char* kStations[] = {"北京", "上海", "广州", "乌鲁木齐", "喀什", "拉萨", "哈尔滨",
                                     "漠河", "三亚",   "昆明",   "成都",     "长沙", "西宁"};
constexpr double kLowestUsableElevation = 5.0;
// Pairs a dual-feed dish can serve.
constexpr double kNearestPair = 2.0;
constexpr double kWidestPair = 20.0;
// The 150 cm dish 15 cm deep of the window's worked example.
constexpr double kDiameter = 150.0, kDepth = 15.0;
constexpr double kDisplayResolution = 0.005;
constexpr double kDecimalYear = 2026.0;

struct Station {
    std::string name;
    double longitude = 0, latitude = 0;
};

std::vector<Station> stations()
{
    std::vector<Station> result;
    for (const char* name : kStations) {
        const auto place = data::Gazetteer::builtIn().lookupPlace(name);
        if (place)
            result.push_back({name, std::stod(std::string(place->longitude)), std::stod(std::string(place->latitude))});
    }
    return result;
}

std::vector<double> satelliteLongitudes()
{
    std::set<double> unique;
    for (const auto row : data::kSatelliteCatalogue)
        unique.insert(std::stod(data::parseCatalogueLongitude(row)));
    return {unique.begin(), unique.end()};
}

double degrees(double radians) { return static_cast<double>(geometry::toDegrees(radians).value()); }
double angleBetween(double a, double b) { return std::remainder(a - b, 360.0); }
int signOf(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Largest and median absolute value, and the mean, of a set of differences.
struct Spread {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double largest() const
    {
        double m = 0;
        for (double v : values)
            m = std::max(m, std::fabs(v));
        return m;
    }
    double median() const
    {
        if (values.empty())
            return 0;
        std::vector<double> a;
        for (double v : values)
            a.push_back(std::fabs(v));
        std::nth_element(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(a.size() / 2), a.end());
        return a[a.size() / 2];
    }
    double mean() const
    {
        double s = 0;
        for (double v : values)
            s += v;
        return values.empty() ? 0 : s / static_cast<double>(values.size());
    }
    void merge(const Spread& other) { values.insert(values.end(), other.values.begin(), other.values.end()); }
};

guide::Guide guideFor(const Station& station, double main, std::optional<double> offset)
{
    guide::GuideInputs inputs;
    inputs.mainLongitude = main;
    if (offset)
        inputs.offsetLongitude = *offset;
    inputs.stationLongitude = station.longitude;
    inputs.stationLatitude = station.latitude;
    inputs.diameter = kDiameter;
    inputs.depth = kDepth;
    inputs.decimalYear = kDecimalYear;
    return guide::computeGuide(inputs);
}

bool usable(const reference::Station& station, double longitude)
{
    return reference::look(station, longitude).elevation >= kLowestUsableElevation;
}

struct LookSpread {
    Spread bearing, elevation, skew;
    int satellites = 0, polarisationOppositeToSkew = 0, skewCompared = 0;
    void merge(const LookSpread& o)
    {
        bearing.merge(o.bearing);
        elevation.merge(o.elevation);
        skew.merge(o.skew);
        satellites += o.satellites;
        polarisationOppositeToSkew += o.polarisationOppositeToSkew;
        skewCompared += o.skewCompared;
    }
};

struct PairSpread {
    Spread separationPercent, footPercent, feedDirection;
    int pairs = 0, horizontalAgrees = 0, horizontalCompared = 0, verticalAgrees = 0, verticalCompared = 0;
    void merge(const PairSpread& o)
    {
        separationPercent.merge(o.separationPercent);
        footPercent.merge(o.footPercent);
        feedDirection.merge(o.feedDirection);
        pairs += o.pairs;
        horizontalAgrees += o.horizontalAgrees;
        horizontalCompared += o.horizontalCompared;
        verticalAgrees += o.verticalAgrees;
        verticalCompared += o.verticalCompared;
    }
};

LookSpread lookSpread(const Station& station, const std::vector<double>& satellites)
{
    const reference::Station model{station.longitude, station.latitude};
    LookSpread spread;
    for (double satellite : satellites) {
        if (!usable(model, satellite))
            continue;
        const guide::Guide g = guideFor(station, satellite, std::nullopt);
        const reference::Look look = reference::look(model, satellite);
        const double skew = static_cast<double>(reference::skewFromBehind(model, satellite));
        spread.bearing.add(angleBetween(g.main.trueBearing, static_cast<double>(look.bearing)));
        spread.elevation.add(g.main.elevation - static_cast<double>(look.elevation));
        spread.skew.add(g.main.skewFromBehind - skew);
        const double polarisation = degrees(g.main.windowAngles.polarisation);
        if (std::fabs(skew) >= kDisplayResolution && std::fabs(polarisation) >= kDisplayResolution) {
            ++spread.skewCompared;
            if (signOf(polarisation) == -signOf(skew))
                ++spread.polarisationOppositeToSkew;
        }
        ++spread.satellites;
    }
    return spread;
}

PairSpread pairSpread(const Station& station, const std::vector<double>& satellites)
{
    const reference::Station model{station.longitude, station.latitude};
    PairSpread spread;
    for (double main : satellites) {
        for (double offset : satellites) {
            const double apart = std::fabs(offset - main);
            if (apart < kNearestPair || apart > kWidestPair || !usable(model, main) || !usable(model, offset))
                continue;
            const guide::Guide g = guideFor(station, main, offset);
            const guide::FeedGuide& feed = *g.feed;
            const double separation = degrees(feed.windowGeometry.separation);
            const double modelSeparation = static_cast<double>(reference::separation(model, main, offset));
            const reference::FeedOffset image = reference::feedOffset(model, main, offset, feed.focalLength);
            const double right = static_cast<double>(image.right), up = static_cast<double>(image.up);
            spread.separationPercent.add(100.0 * (separation / modelSeparation - 1.0));
            spread.footPercent.add(100.0 * (feed.windowGeometry.footDistance / static_cast<double>(image.distance) - 1.0));
            spread.feedDirection.add(angleBetween(std::atan2(feed.right, feed.up), std::atan2(right, up))
                                     * 180.0 / std::numbers::pi);
            const double horizontal = feed.windowGeometry.horizontalShift;
            const double vertical = feed.windowGeometry.verticalShift;
            if (std::fabs(horizontal) >= kDisplayResolution && std::fabs(right) >= kDisplayResolution) {
                ++spread.horizontalCompared;
                spread.horizontalAgrees += signOf(-horizontal) == signOf(right);
            }
            if (std::fabs(vertical) >= kDisplayResolution && std::fabs(up) >= kDisplayResolution) {
                ++spread.verticalCompared;
                spread.verticalAgrees += signOf(vertical) == signOf(up);
            }
            ++spread.pairs;
        }
    }
    return spread;
}

void printLookRow(const char* name, double longitude, double latitude, const LookSpread& s)
{
    std::printf("| %s | %.2f | %.2f | %d | %.4f / %.4f | %.4f / %.4f (mean %+.4f) | %.3f / %.3f | %d of %d |\n", name,
                longitude, latitude, s.satellites, s.bearing.largest(), s.bearing.median(), s.elevation.largest(),
                s.elevation.median(), s.elevation.mean(), s.skew.largest(), s.skew.median(),
                s.polarisationOppositeToSkew, s.skewCompared);
}

void printPairRow(const char* name, const PairSpread& s)
{
    std::printf("| %s | %d | %+.2f / %.2f (%.2f to %.2f) | %.2f / %.2f | %.3f / %.3f | %d of %d | %d of %d |\n", name,
                s.pairs, s.separationPercent.mean(), s.separationPercent.median(),
                *std::min_element(s.separationPercent.values.begin(), s.separationPercent.values.end()),
                *std::max_element(s.separationPercent.values.begin(), s.separationPercent.values.end()),
                s.footPercent.largest(), s.footPercent.median(), s.feedDirection.largest(), s.feedDirection.median(),
                s.horizontalAgrees, s.horizontalCompared, s.verticalAgrees, s.verticalCompared);
}

void printExamplePair(const Station& station, double main, double offset)
{
    const reference::Station model{station.longitude, station.latitude};
    const guide::Guide g = guideFor(station, main, offset);
    const guide::FeedGuide& feed = *g.feed;
    const reference::FeedOffset image = reference::feedOffset(model, main, offset, feed.focalLength);
    std::printf("| %s | %g / %g | %.3f | %.3f | %.2f | %.2f | %+.2f / %+.2f | %+.2f / %+.2f | %+.2f / %+.2f |\n",
                station.name.c_str(), main, offset, degrees(feed.windowGeometry.separation),
                static_cast<double>(reference::separation(model, main, offset)), feed.windowGeometry.footDistance,
                static_cast<double>(image.distance), feed.windowGeometry.horizontalShift,
                feed.windowGeometry.verticalShift, feed.right, feed.up, static_cast<double>(image.right),
                static_cast<double>(image.up));
}

}  // namespace

int main()
{
    const std::vector<Station> places = stations();
    const std::vector<double> satellites = satelliteLongitudes();

    std::printf("# Accuracy of the look angles and the feed geometry\n\n");
    std::printf("Made by `tools/accuracy-table` (target `accuracy_table`): `build/<dir>/tools/accuracy-table/"
                "accuracy_table > docs/accuracy.md`.\n\n");
    std::printf("The window's numbers (geometry/look_angles.h, geometry/feed_geometry.h: a sphere, the rounded "
                "ratio 0.1513, the feed model's own distance expression) against the reference vector model "
                "(reference/vector_model.h: station on the WGS84 ellipsoid at height 0, satellite at 42164 km in "
                "the equatorial plane, geodetic vertical). Stations from the built-in gazetteer; the %zu distinct "
                "longitudes of the built-in satellite list, each where it stands at least %.0f° above the "
                "horizon. Differences are window minus model, in degrees unless marked; \"largest / median\" are "
                "of the absolute differences.\n\n",
                satellites.size(), kLowestUsableElevation);

    std::printf("## Look angles, one satellite\n\n");
    std::printf("Bearing: the window's azimuth (from south, east positive, folded into ±90°) unfolded to a bearing "
                "from true north. Skew: minus the window's polarisation, against the model's skew clockwise as "
                "seen from behind the dish. The last column counts the satellites whose window polarisation has "
                "the opposite sign to the model's skew seen from behind (both at least 0.005°).\n\n");
    std::printf("| station | lon | lat | satellites | bearing largest / median | elevation largest / median | "
                "skew largest / median | polarisation opposite to skew from behind |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    LookSpread allLooks;
    for (const Station& station : places) {
        const LookSpread s = lookSpread(station, satellites);
        printLookRow(station.name.c_str(), station.longitude, station.latitude, s);
        allLooks.merge(s);
    }
    std::printf("| **all** | | | %d | **%.4f / %.4f** | **%.4f / %.4f (mean %+.4f)** | **%.3f / %.3f** | %d of %d |\n\n",
                allLooks.satellites, allLooks.bearing.largest(), allLooks.bearing.median(),
                allLooks.elevation.largest(), allLooks.elevation.median(), allLooks.elevation.mean(),
                allLooks.skew.largest(), allLooks.skew.median(), allLooks.polarisationOppositeToSkew,
                allLooks.skewCompared);

    std::printf("### 北京, every usable satellite\n\n");
    std::printf("| satellite | window azimuth | bearing | model | elevation | model | polarisation | skew from behind "
                "(model) |\n|---|---|---|---|---|---|---|---|\n");
    const Station& beijing = places.front();
    const reference::Station beijingModel{beijing.longitude, beijing.latitude};
    for (double satellite : satellites) {
        if (!usable(beijingModel, satellite))
            continue;
        const guide::Guide g = guideFor(beijing, satellite, std::nullopt);
        const reference::Look look = reference::look(beijingModel, satellite);
        std::printf("| %.1f | %+.3f | %.3f | %.3f | %.3f | %.3f | %+.3f | %+.3f |\n", satellite,
                    degrees(g.main.windowAngles.azimuth), g.main.trueBearing, static_cast<double>(look.bearing),
                    g.main.elevation, static_cast<double>(look.elevation), degrees(g.main.windowAngles.polarisation),
                    static_cast<double>(reference::skewFromBehind(beijingModel, satellite)));
    }

    std::printf("\n## Two satellites\n\n");
    std::printf("Pairs %.0f° to %.0f° apart, both usable, each order; dish %.0f across, %.0f deep (f = 93.75). "
                "Separation: window against the angle between the model's lines of sight, in %% (mean, median of "
                "the absolute value, range). Distance: the window's 双焦距离 (a chord, 2 f sin(separation / 2)) "
                "against the model's f tan(angle), in %%. Feed direction: the installer's guide (the window's "
                "distance turned by the sky position angle) against the model's image displacement across the "
                "beam. Shifts: how often the sign of the window's 偏焦平移 (as right = -shift) and 偏焦垂移 (as "
                "up) agrees with the model's right and up seen from behind the dish, both at least 0.005.\n\n",
                kNearestPair, kWidestPair, kDiameter, kDepth);
    std::printf("| station | pairs | separation %% mean / median (range) | distance %% largest / median | feed "
                "direction largest / median | horizontal sign agrees | vertical sign agrees |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    PairSpread allPairs;
    for (const Station& station : places) {
        const PairSpread s = pairSpread(station, satellites);
        printPairRow(station.name.c_str(), s);
        allPairs.merge(s);
    }
    printPairRow("**all**", allPairs);

    std::printf("\n### Examples\n\n");
    std::printf("| station | pair | separation | model | distance | model f tan | window shifts h / v | guide "
                "right / up | model right / up |\n|---|---|---|---|---|---|---|---|---|\n");
    printExamplePair(beijing, 110.5, 115.5);
    printExamplePair(beijing, 115.5, 110.5);
    printExamplePair(beijing, 110.5, 125.0);
    for (const Station& station : places) {
        if (station.name == "广州")
            printExamplePair(station, 110.5, 125.0);
        if (station.name == "喀什")
            printExamplePair(station, 76.5, 87.5);
        if (station.name == "哈尔滨")
            printExamplePair(station, 125.0, 134.0);
    }
    return 0;
}
