#pragma once
// The polar mount's and the motor's sentences, worded once here for every host. Angles
// at 0.1°, the given decimal separator; the USALS text always with a point, as the
// receivers' menus show it.

#include <string>
#include <string_view>

#include "mount/polar_mount.h"

namespace mount {

// Below this a motor angle is "不用转", and the modified mount's angle is said only
// where it differs from θ by this much or more.
inline constexpr double kNoTurnDegrees = 0.05;

// The mount's two settings: "极轴仰角 40.6°（按纬度 39.9° 再抬高 0.7°），下倾角 5.5°"; the
// plain mount "极轴仰角 39.9°（等于纬度），下倾角 6.2°"; south of the equator the axis
// rises toward the south ("极轴朝南仰 …（按南纬 33.9° …）"); on the equator
// "极轴水平（在赤道上，仰角 0°，朝南朝北均可），下倾角 0.0°".
std::string mountSentence(const Station& station, const Mount& mount, std::string_view decimalSeparator);

// θ in words: "向东 19.8°", "向西 44.6°", "不用转" (|θ| below 0.05°).
std::string motorWords(double motorAngle, std::string_view decimalSeparator);
// "马达向东转 19.8°", "马达向西转 44.6°", "马达不用转".
std::string motorSentence(double motorAngle, std::string_view decimalSeparator);

// The station as a USALS menu takes it: "116.5°E 39.9°N".
std::string usalsText(const Station& station);
// What the USALS user enters, and what the manual motor's user does instead.
std::string usalsSentence(const Station& station);
std::string storedPositionsSentence();

// The beam at motor 0 (due south toward the meridian's satellite, north in the south,
// overhead on the equator), and an offset dish's face then: its elevation minus α.
std::string beamSentence(const Station& station, const Mount& mount, std::string_view decimalSeparator);
std::string offsetFaceSentence(const Mount& mount, double offsetAngle, std::string_view decimalSeparator);

// The arc and the errors: "可用卫星弧 56.5°E 至 176.5°E（仰角 5° 以上，偏离本地子午线 60° 以内）",
// "普通极轴座在弧两端偏 0.41°，改进后最大偏 0.002°".
std::string arcSentence(const Arc& arc, std::string_view decimalSeparator);
std::string errorSentence(double plainLargestError, double modifiedLargestError, std::string_view decimalSeparator);

// "这里看不到仰角 5° 以上的同步卫星".
std::string noArcSentence();

// A longitude as "134.0°E" / "46.5°W" at one decimal.
std::string longitudeText(double longitude, std::string_view decimalSeparator);

}  // namespace mount
