#pragma once
// The page's camera view, in the engine: what the sky holds for the last answer (the
// satellites, the geostationary arc, the Sun at an instant) and, for each reading of the
// phone's orientation sensor, where each of them appears in the picture. The geometry is
// guide/camera_view.h; this only gathers its inputs from the answer and writes JSON, so
// the page draws and computes nothing. The Engine holds one CameraSession (engine.h:
// cameraSkyJson, cameraPictureJson, cameraSunCalibrationJson).

#include <optional>
#include <string>

#include "calculator/answer.h"
#include "guide/camera_view.h"

namespace engine {

struct CameraSession {
    guide::CameraScene scene;
    double declination = 0;  // of the answer, east positive
    // The last picture placed, for a tap on it.
    std::optional<guide::CameraFrame> frame;
    guide::ViewSize size;
    double correction = 0;
};

// The scene of a successful answer with its guide, the Sun taken at `unixMs`
// (milliseconds since 1970 UTC, as Date.now()); empty otherwise.
std::optional<CameraSession> cameraSession(const calculator::Answer& answer, double unixMs);

// {"declination":n,"satellites":[{"id":"camera-main","label":"主星 中星10R，仰角 43.4°","bearing":n,
//  "elevation":n}],                               // named as the card names them
//  "arcMarks":[{"index":i,"label":"东经 110°"}],   // every 10°, i into the picture's arc
//  "sun":{"bearing":n,"elevation":n,"label":"太阳"}|null}  // null below the horizon
std::string cameraSkyJson(const CameraSession& session);

// Places everything for one reading and keeps the frame for a tap. Angles in degrees;
// compassHeading is Safari's webkitCompassHeading or NaN; correction the Sun calibration
// (added to the declination); fieldOfView across pictureLongSide CSS pixels (the
// camera's picture as shown, which may overflow the view of width x height).
// {"bearing":n,"elevation":n,               // the camera's axis, true
//  "satellites":[[x,y]|null, ...],          // scene order; null behind the camera
//  "arc":[[x,y]|null, ...],"sun":[x,y]|null,
//  "horizon":{"from":[x,y],"to":[x,y],"sky":[x,y]}|null,
//  "mainInView":bool,"turn":"向右转 23°，抬高 12°","arrow":n}  // arrow: degrees clockwise from the screen's right
std::string cameraPictureJson(CameraSession& session, const guide::DeviceOrientation& reading,
                              double compassHeading, double correction, double fieldOfView, double width,
                              double height, double pictureLongSide);

// The user saw the Sun at (x, y) of the last picture: the new calibration and its words,
// {"correction":n,"text":"已按太阳校准，罗盘偏差 +6.4°"}; "null" with no Sun up or no
// picture yet.
std::string cameraSunCalibrationJson(const CameraSession& session, double x, double y);

}  // namespace engine
