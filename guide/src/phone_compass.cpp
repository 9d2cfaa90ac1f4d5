#include "guide/phone_compass.h"

#include <cmath>

#include "geometry/angles.h"
#include "guide/number_text.h"

namespace guide {

std::optional<double> headingFromAlpha(double alphaDegrees)
{
    if (!std::isfinite(alphaDegrees))
        return std::nullopt;
    return geometry::wrapped360(360.0 - alphaDegrees);
}

std::optional<double> remainingTurn(double headingDegrees, double bearingDegrees)
{
    if (!std::isfinite(headingDegrees) || !std::isfinite(bearingDegrees))
        return std::nullopt;
    const double clockwise = geometry::wrapped360(bearingDegrees - headingDegrees);  // [0, 360)
    return clockwise > 180.0 ? clockwise - 360.0 : clockwise;
}

std::string remainingTurnWords(double turnDegrees)
{
    const double whole = std::round(std::fabs(turnDegrees));
    if (whole == 0)
        return "已对准";
    return std::string(turnDegrees > 0 ? "向右转 " : "向左转 ") + fixedText(whole, 0, ".") + "°";
}

std::string headingText(double headingDegrees, std::string_view decimalSeparator)
{
    return bearingText(headingDegrees, 0, decimalSeparator) + "°";
}

}  // namespace guide
