#include "guide/phone_inclinometer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "guide/number_text.h"

namespace guide {

std::optional<double> faceTiltFromOrientation(double betaDegrees, double gammaDegrees)
{
    if (!std::isfinite(betaDegrees) || !std::isfinite(gammaDegrees))
        return std::nullopt;
    constexpr double kRadian = std::numbers::pi / 180.0;
    const double rise = std::cos(betaDegrees * kRadian) * std::cos(gammaDegrees * kRadian);
    return std::asin(std::clamp(rise, -1.0, 1.0)) / kRadian;
}

std::optional<double> axisElevationFromOrientation(double betaDegrees)
{
    if (!std::isfinite(betaDegrees))
        return std::nullopt;
    constexpr double kRadian = std::numbers::pi / 180.0;
    return std::fabs(std::asin(std::clamp(std::sin(betaDegrees * kRadian), -1.0, 1.0))) / kRadian;
}

std::string faceTiltWords(double measuredDegrees, double wantedDegrees)
{
    const double change = wantedDegrees - measuredDegrees;
    if (!(std::fabs(change) >= kFaceTiltToleranceDegrees))
        return std::isfinite(change) ? "正好" : "";
    return std::string(change < 0 ? "再压低 " : "再抬高 ") + fixedText(std::fabs(change), 1, ".") + "°";
}

}  // namespace guide
