#include "mount/mount_text.h"

#include <cmath>

#include "geometry/angles.h"
#include "guide/number_text.h"

namespace mount {

namespace {

// An error as it reads best: 0.41°, 0.002°.
std::string errorText(double value, std::string_view separator)
{
    return guide::plainText(value, value >= 0.01 ? 2 : 3, separator) + "°";
}

double tenths(double value) { return guide::rounded(value, 1); }

}  // namespace

std::string mountSentence(const Station& station, const Mount& mount, std::string_view separator)
{
    const double latitude = std::abs(station.latitude);
    if (tenths(latitude) == 0 && tenths(mount.axisElevation) == 0)
        return "极轴水平（在赤道上，仰角 0°，朝南朝北均可），下倾角 " + guide::degreesText(mount.declination, 1, separator);
    const bool south = station.latitude < 0;
    // The raise from the two rounded figures, so that the sentence adds up.
    const double raise = tenths(mount.axisElevation) - tenths(latitude);
    std::string why;
    const std::string latitudeText = (south ? "南纬 " : "纬度 ") + guide::degreesText(latitude, 1, separator);
    if (std::abs(raise) < 0.05)
        why = south ? "等于南纬" : "等于纬度";
    else
        why = "按" + latitudeText + (raise > 0 ? " 再抬高 " : " 再放低 ") + guide::degreesText(std::abs(raise), 1, separator);
    return std::string(south ? "极轴朝南仰，仰角 " : "极轴仰角 ") + guide::degreesText(mount.axisElevation, 1, separator) + "（" + why
        + "），下倾角 " + guide::degreesText(mount.declination, 1, separator);
}

std::string motorWords(double motorAngle, std::string_view separator)
{
    if (std::abs(motorAngle) < kNoTurnDegrees)
        return "不用转";
    return (motorAngle > 0 ? "向东 " : "向西 ") + guide::degreesText(std::abs(motorAngle), 1, separator);
}

std::string motorSentence(double motorAngle, std::string_view separator)
{
    if (std::abs(motorAngle) < kNoTurnDegrees)
        return "马达不用转";
    return (motorAngle > 0 ? "马达向东转 " : "马达向西转 ") + guide::degreesText(std::abs(motorAngle), 1, separator);
}

std::string longitudeText(double longitude, std::string_view separator)
{
    const double value = geometry::wrapped180(longitude);
    // 180°: neither east nor west; written E as the menus do.
    return guide::fixedText(std::abs(value), 1, separator) + (value < 0 && tenths(value) != 0 ? "°W" : "°E");
}

std::string usalsText(const Station& station)
{
    const std::string latitude
        = guide::fixedText(std::abs(station.latitude), 1, ".") + (station.latitude < 0 && tenths(station.latitude) != 0 ? "°S" : "°N");
    return longitudeText(station.longitude, ".") + " " + latitude;
}

std::string usalsSentence(const Station& station)
{
    return "USALS 接收机：在马达菜单里填本地经纬度 " + usalsText(station)
        + "，接收机自己算出每颗卫星的马达角度（马达先装在普通极轴座的仰角和下倾角上）";
}

std::string storedPositionsSentence()
{
    return "手动马达或存储位置：按下表的马达角度从西到东逐颗转到，再微调存好";
}

std::string beamSentence(const Station& station, const Mount& mount, std::string_view separator)
{
    if (mount.beamElevationAtZero > 90 - kNoTurnDegrees)
        return "马达 0 位时波束朝天顶，对着头顶的卫星";
    return std::string(station.latitude < 0 ? "马达 0 位时波束朝正北" : "马达 0 位时波束朝正南")
        + "，对着本地子午线上的卫星，仰角 " + guide::degreesText(mount.beamElevationAtZero, 1, separator);
}

std::string offsetFaceSentence(const Mount& mount, double offsetAngle, std::string_view separator)
{
    return "偏馈天线：马达 0 位时盘面仰角 " + guide::degreesText(mount.beamElevationAtZero - offsetAngle, 1, separator) + "（波束仰角 "
        + guide::degreesText(mount.beamElevationAtZero, 1, separator) + " 减偏馈角 " + guide::degreesText(offsetAngle, 1, separator) + "）";
}

std::string arcSentence(const Arc& arc, std::string_view separator)
{
    return "可用卫星弧 " + longitudeText(arc.west, separator) + " 至 " + longitudeText(arc.east, separator)
        + "（仰角 5° 以上，偏离本地子午线 60° 以内）";
}

std::string errorSentence(double plainLargestError, double modifiedLargestError, std::string_view separator)
{
    return "普通极轴座在弧的两端偏 " + errorText(plainLargestError, separator) + "，改进后全弧最大偏 "
        + errorText(modifiedLargestError, separator);
}

std::string noArcSentence() { return "这里看不到仰角 5° 以上的同步卫星"; }

}  // namespace mount
