#include "optics/dish.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <utility>

namespace optics {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kLightCmGHz = 29.9792458;  // wavelength in cm times frequency in GHz
// Field at the rim against the centre for the loss estimate: −10 dB.
const double kRimField = std::pow(10.0, -10.0 / 20.0);
constexpr int kRings = 24;
constexpr int kSpokes = 48;

struct Vector {
    double x = 0, y = 0, z = 0;
};
Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector operator*(double s, Vector v) { return {s * v.x, s * v.y, s * v.z}; }
double dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vector v) { return std::sqrt(dot(v, v)); }
Vector normalised(Vector v) { return (1 / length(v)) * v; }

bool isSize(double value) { return value > 0 && std::isfinite(value); }

struct Named {
    DishQuantity quantity;
    const char* chinese;
    const char* english;
};
constexpr Named kDiameter{DishQuantity::diameter, "天线口径", "the dish diameter"};
constexpr Named kDepth{DishQuantity::depth, "天线深度", "the dish depth"};
constexpr Named kFocal{DishQuantity::focalLength, "天线焦距", "the focal length"};
constexpr Named kWidth{DishQuantity::width, "偏馈天线的宽", "the offset dish's width"};
constexpr Named kHeight{DishQuantity::height, "偏馈天线的高", "the offset dish's height"};
constexpr Named kFocusToCentre{DishQuantity::focusToCentre, "焦点到盘心的距离", "the focus-to-centre distance"};

DishError notASize(const Named& name)
{
    return {name.quantity, std::string(name.chinese) + "须为正数", std::string(name.english) + " must be a positive number"};
}

std::string degreesText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string rangeText() { return degreesText(kSmallestOffsetAngle) + "° 至 " + degreesText(kLargestOffsetAngle) + "°"; }
std::string rangeTextEnglish()
{
    return degreesText(kSmallestOffsetAngle) + "° to " + degreesText(kLargestOffsetAngle) + "°";
}

bool isOffsetAngle(double degrees) { return degrees >= kSmallestOffsetAngle && degrees <= kLargestOffsetAngle; }

double lo(double kSquared) { return std::isfinite(kSquared) ? (1 + 0.36 * kSquared) / (1 + kSquared) : 0.36; }

// A length derived from sizes past the limits may overflow: kept a number.
double finite(double length) { return std::isfinite(length) ? length : std::numeric_limits<double>::max(); }

std::optional<SizeLimit> lengthPastLimit(std::initializer_list<std::pair<DishQuantity, double>> given)
{
    for (const auto& [quantity, value] : given)
        if (!(value > kSmallestLengthCm && value < kLargestLengthCm))
            return SizeLimit{quantity, kSmallestLengthCm, kLargestLengthCm, false};
    return std::nullopt;
}

// `value` of `quantity` outside the range a focal ratio leaves it.
std::optional<SizeLimit> ratioPastLimit(DishQuantity quantity, double value, double lowest, double highest)
{
    if (value >= lowest && value <= highest)
        return std::nullopt;
    return SizeLimit{quantity, lowest, highest, true};
}

Dish primeFocus(double diameter, double focalLength, bool assumed)
{
    Dish dish;
    dish.type = DishType::primeFocus;
    dish.width = dish.height = diameter;
    dish.focalLength = dish.focusToCentre = finite(focalLength);
    const double k = diameter / (4 * dish.focalLength);
    dish.beamDeviationFactor = lo(k * k);
    dish.diameterAssumed = assumed;
    return dish;
}

Dish offset(double width, double offsetAngle, double focalLength)
{
    Dish dish;
    dish.type = DishType::offset;
    const double cosine = std::cos(offsetAngle * kDegree);
    const double tangent = std::tan(offsetAngle * kDegree);
    dish.width = width;
    dish.height = width / cosine;
    dish.focalLength = finite(focalLength);
    dish.offsetAngle = offsetAngle;
    dish.focusToCentre = finite(dish.focalLength / (cosine * cosine));
    // The 1/ρ spreading brightens the part nearer the focus (see the header).
    const double k = width / (4 * dish.focusToCentre);
    dish.beamDeviationFactor = lo(k * k * (1 - tangent * tangent));
    return dish;
}

// A maker's sheet: the width and the offset angle.
std::optional<DishError> sheetError(double width, double offsetAngle)
{
    if (!isSize(width))
        return notASize(kWidth);
    if (!isOffsetAngle(offsetAngle))
        return DishError{DishQuantity::offsetAngle, "偏馈角须在 " + rangeText() + " 之间",
                         "the offset angle must be from " + rangeTextEnglish()};
    return std::nullopt;
}

}  // namespace

DishOrError primeFocusFromDiameterAndDepth(double diameter, double depth)
{
    if (!isSize(diameter))
        return notASize(kDiameter);
    if (!isSize(depth))
        return notASize(kDepth);
    Dish dish = primeFocus(diameter, diameter * diameter / (16 * depth), false);
    dish.depth = depth;
    dish.pastLimit = lengthPastLimit({{DishQuantity::diameter, diameter}, {DishQuantity::depth, depth}});
    if (!dish.pastLimit)
        dish.pastLimit = ratioPastLimit(DishQuantity::depth, depth, diameter / (16 * kHighestFocalRatio),
                                        diameter / (16 * kLowestPrimeFocalRatio));
    return dish;
}

DishOrError primeFocusFromFocalLength(double focalLength, std::optional<double> diameter)
{
    if (!isSize(focalLength))
        return notASize(kFocal);
    if (diameter && !isSize(*diameter))
        return notASize(kDiameter);
    if (!diameter) {
        Dish dish = primeFocus(focalLength / kAssumedFocalRatio, focalLength, true);
        dish.pastLimit = lengthPastLimit({{DishQuantity::focalLength, focalLength}});
        return dish;
    }
    Dish dish = primeFocus(*diameter, focalLength, false);
    dish.pastLimit = lengthPastLimit({{DishQuantity::diameter, *diameter}, {DishQuantity::focalLength, focalLength}});
    if (!dish.pastLimit)
        dish.pastLimit = ratioPastLimit(DishQuantity::focalLength, focalLength, *diameter * kLowestPrimeFocalRatio,
                                        *diameter * kHighestFocalRatio);
    return dish;
}

DishOrError offsetFromRim(double width, double height, double depth)
{
    if (!isSize(width))
        return notASize(kWidth);
    if (!isSize(height))
        return notASize(kHeight);
    if (!isSize(depth))
        return notASize(kDepth);
    if (!(width < height))
        return DishError{DishQuantity::width, "偏馈天线的宽须小于高",
                         "the offset dish's width must be less than its height"};
    const double offsetAngle = std::acos(width / height) / kDegree;
    if (!isOffsetAngle(offsetAngle))
        return DishError{DishQuantity::width,
                         "宽与高之比给出偏馈角 " + degreesText(offsetAngle) + "°，不在 " + rangeText() + " 之间",
                         "the width over the height gives an offset angle of " + degreesText(offsetAngle)
                             + "°, not from " + rangeTextEnglish()};
    Dish dish = offset(width, offsetAngle, width * width * width / (16 * depth * height));
    // The measured height, not width / cos α recomputed.
    dish.height = height;
    dish.depth = depth;
    dish.pastLimit = lengthPastLimit(
        {{DishQuantity::width, width}, {DishQuantity::height, height}, {DishQuantity::depth, depth}});
    // f = W³ / (16 d H) from 0.3 W to 1.5 W.
    if (!dish.pastLimit)
        dish.pastLimit = ratioPastLimit(DishQuantity::depth, depth, width * width / (16 * kHighestFocalRatio * height),
                                        width * width / (16 * kLowestOffsetFocalRatio * height));
    return dish;
}

DishOrError offsetFromFocusToCentre(double width, double offsetAngle, double focusToCentre)
{
    if (std::optional<DishError> error = sheetError(width, offsetAngle))
        return *error;
    if (!isSize(focusToCentre))
        return notASize(kFocusToCentre);
    const double cosine = std::cos(offsetAngle * kDegree);
    Dish dish = offset(width, offsetAngle, focusToCentre * cosine * cosine);
    dish.pastLimit
        = lengthPastLimit({{DishQuantity::width, width}, {DishQuantity::focusToCentre, focusToCentre}});
    // r0 = f / cos² α.
    if (!dish.pastLimit)
        dish.pastLimit = ratioPastLimit(DishQuantity::focusToCentre, focusToCentre,
                                        width * kLowestOffsetFocalRatio / (cosine * cosine),
                                        width * kHighestFocalRatio / (cosine * cosine));
    return dish;
}

DishOrError offsetFromFocalLength(double width, double offsetAngle, double focalLength)
{
    if (std::optional<DishError> error = sheetError(width, offsetAngle))
        return *error;
    if (!isSize(focalLength))
        return notASize(kFocal);
    Dish dish = offset(width, offsetAngle, focalLength);
    dish.pastLimit = lengthPastLimit({{DishQuantity::width, width}, {DishQuantity::focalLength, focalLength}});
    if (!dish.pastLimit)
        dish.pastLimit = ratioPastLimit(DishQuantity::focalLength, focalLength, width * kLowestOffsetFocalRatio,
                                        width * kHighestFocalRatio);
    return dish;
}

const char* quantityKey(DishQuantity quantity)
{
    switch (quantity) {
    case DishQuantity::diameter: return "diameter";
    case DishQuantity::depth: return "depth";
    case DishQuantity::focalLength: return "focal";
    case DishQuantity::width: return "width";
    case DishQuantity::height: return "height";
    case DishQuantity::focusToCentre: return "focus-to-centre";
    case DishQuantity::offsetAngle: return "offset-angle";
    }
    return "";
}

FeedPlace feedPlace(const Dish& dish, SkyDirection mainSatellite, SkyDirection offsetSatellite)
{
    // East, north, up. Up and right as seen from behind the dish: the line of sight turned
    // 90° up in its vertical plane, and the line of sight × up (east when facing north).
    const double b1 = mainSatellite.trueBearing * kDegree, e1 = mainSatellite.elevation * kDegree;
    const double b2 = offsetSatellite.trueBearing * kDegree, e2 = offsetSatellite.elevation * kDegree;
    const Vector main{std::sin(b1) * std::cos(e1), std::cos(b1) * std::cos(e1), std::sin(e1)};
    const Vector other{std::sin(b2) * std::cos(e2), std::cos(b2) * std::cos(e2), std::sin(e2)};
    const Vector upHat{-std::sin(e1) * std::sin(b1), -std::sin(e1) * std::cos(b1), std::cos(e1)};
    const Vector rightHat{std::cos(b1), -std::sin(b1), 0};

    const double acrossRight = dot(other, rightHat);
    const double acrossUp = dot(other, upHat);
    const double across = std::hypot(acrossRight, acrossUp);
    FeedPlace place;
    place.offAxisAngle = std::atan2(across, dot(other, main)) / kDegree;
    if (across == 0)
        return place;
    place.distance = dish.focusToCentre * std::tan(place.offAxisAngle * kDegree) / dish.beamDeviationFactor;
    place.right = -place.distance * acrossRight / across;
    place.up = -place.distance * acrossUp / across;
    return place;
}

double faceTilt(const Dish& dish, double mainElevation) { return mainElevation - dish.offsetAngle; }

double gainLossDb(const Dish& dish, const FeedPlace& place, double frequencyGHz)
{
    if (place.distance == 0)
        return 0;
    // The paraboloid's frame: right, up, and forward along the beam.
    const double f = dish.focalLength;
    const double radius = dish.width / 2;
    const double middle = 2 * f * std::tan(dish.offsetAngle * kDegree);
    const Vector focus{0, 0, f};
    const Vector axis = normalised(Vector{0, middle, middle * middle / (4 * f)} - focus);
    const Vector upInPlane = normalised(Vector{0, 1, 0} - axis.y * axis);
    const Vector feed = focus + Vector{place.right, 0, 0} + place.up * upInPlane;
    // The source lies opposite the feed's side of the focus.
    const double offAxis = place.offAxisAngle * kDegree;
    const double across = std::sin(offAxis) / place.distance;
    const Vector source{-place.right * across, -place.up * across, std::cos(offAxis)};

    // Every ring samples the same spokes: their cosines and sines once for all calls.
    static const std::array<std::array<double, 2>, kSpokes> spokes = [] {
        std::array<std::array<double, 2>, kSpokes> table{};
        for (int spoke = 0; spoke < kSpokes; ++spoke) {
            const double angle = 2 * std::numbers::pi * (spoke + 0.5) / kSpokes;
            table[spoke] = {std::cos(angle), std::sin(angle)};
        }
        return table;
    }();
    std::array<double, kRings * kSpokes> paths, weights;
    std::size_t sample = 0;
    for (int ring = 0; ring < kRings; ++ring) {
        const double fraction = (ring + 0.5) / kRings;
        const double field = 1 - (1 - kRimField) * fraction * fraction;
        for (const auto& [cosine, sine] : spokes) {
            const double x = fraction * radius * cosine;
            const double y = middle + fraction * radius * sine;
            const Vector surface{x, y, (x * x + y * y) / (4 * f)};
            paths[sample] = -dot(source, surface) + length(feed - surface);
            weights[sample] = field * fraction;  // the polar area element
            ++sample;
        }
    }
    double total = 0, mean = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        total += weights[i];
        mean += weights[i] * paths[i];
    }
    mean /= total;
    double variance = 0;
    for (std::size_t i = 0; i < paths.size(); ++i)
        variance += weights[i] * (paths[i] - mean) * (paths[i] - mean);
    variance /= total;
    const double phase = 2 * std::numbers::pi * std::sqrt(variance) * frequencyGHz / kLightCmGHz;
    return 10 * std::log10(std::exp(1.0)) * phase * phase;
}

double defaultFeedWidthCm(const Dish& dish) { return dish.type == DishType::offset ? 4 : 6; }

}  // namespace optics
