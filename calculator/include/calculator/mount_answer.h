#pragma once
// The polar mount (极轴座) or motor (马达) for one station: a second answer of its own,
// computed only when a host asks for it (the command line's `motor`, the 图示 window and
// the page with 极轴座 chosen), never as part of a 计算 or a `table` row. The maths and
// every sentence are mount/'s; this part picks the satellites, names them as `point`
// does (the current table's first row at the longitude), orders them along the arc and
// writes the one JSON.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculator/answer.h"
#include "mount/polar_mount.h"
#include "optics/dish.h"

namespace calculator {

struct MountRequest {
    mount::Station station;
    std::vector<double> satellites;  // degrees east, any turn (−180 … 360)
    bool current = false;            // every current satellite in the usable arc too
    std::optional<optics::Dish> dish;  // an offset dish gives each satellite its face tilt
    std::string decimalSeparator = ".";
};

struct MountSatellite {
    std::optional<std::string> name;  // the first current row at the longitude
    double longitude = 0;             // (−180, 180]
    double elevation = 0, trueBearing = 0;  // the mount's WGS84 geometry
    double motorAngle = 0;            // θ of the plain mount, + east
    std::string motorWords;           // "向东 19.8°"
    std::string motorSentence;        // "马达向东转 19.8°"
    double plainError = 0;
    double modifiedAngle = 0, modifiedError = 0;  // on the modified mount, at its best angle
    // The modified mount's angle in words where it differs from θ by 0.05° or more.
    std::optional<std::string> modifiedWords;
    std::optional<double> faceTilt;   // elevation − α, an offset dish only
    bool asked = false;               // false: from the current table
    bool inArc = true;                // 5° or more up and within 60° of the meridian
    // "中星6D 125.0°E：马达向东转 10.3°（仰角 42.6°，方位 167.4°）".
    std::string line;
};

struct MountAnswer {
    mount::Station station;
    std::string usals;  // "116.5°E 39.9°N"
    mount::Mount plain;
    double plainLargestError = 0;  // over the arc
    mount::ModifiedMount modified;
    std::optional<double> offsetAngle;  // α of an offset dish
    std::vector<MountSatellite> satellites;  // west to east
    // The settings in reading order: the plain mount, the modified one, the beam at 0,
    // the arc, the errors, an offset dish's face, USALS, stored positions.
    std::vector<std::string> lines;
};

// Empty where no satellite stands 5° or more above the horizon (mount::noArcSentence).
std::optional<MountAnswer> mountAnswer(const MountRequest& request);

// The request for a 计算's answer: its station and satellites as the action read them,
// and its dish. Empty when the action read no station or no satellite.
std::optional<MountRequest> mountRequestFor(const Answer& answer);

// As `diexiangtong-cli motor --json` writes it, numbers in degrees, unrounded:
//   {"station": {"lon", "lat"}, "usals": "116.5°E 39.9°N",
//    "plain": {"axis_elevation", "declination", "beam_elevation_at_zero"},
//    "modified": {"axis_elevation", "declination", "max_error", "arc_west", "arc_east"},
//    "satellites": [{"name": text | null, "longitude", "elevation", "true_bearing",
//      "motor_angle", "motor_words", "plain_error", "modified_error",
//      "face_tilt": n | null}]}
// withSentences (the page): also "lines" at the top, and each satellite's "line" and
// "asked" (false: from the current table).
nlohmann::ordered_json mountJson(const MountAnswer& answer, bool withSentences = false);

}  // namespace calculator
