#pragma once
// The calculator's engine for JavaScript: the main window's fields and actions, run by
// the same core as the desktop window and the command line (calculator::SdiMainActions over
// a view that keeps texts, colours and enabled states in memory). The page calls only
// this; nothing here computes an answer of its own.
//
// Built by emscripten as an ES module (web/engine/CMakeLists.txt). It uses WebAssembly's
// own exception handling (Chrome 95, Firefox 100, Safari 15.2, Node 17 and later):
//
//   import createEngineModule from './diexiangtong-engine.mjs';
//   const module = await createEngineModule();               // browser: fetches the .wasm beside it
//   const module = await createEngineModule({ wasmBinary });  // Node (and tests): its bytes, no fetch
//   const engine = new module.Engine();                       // one window, initial state
//   engine.setText('bendijingdu', '北京');
//   engine.pressEnter('bendijingdu');                        // the place lookup
//   engine.setText('ComboBox1', module.satelliteRows()[21]); // a catalogue row ...
//   engine.selectorChanged('ComboBox1');                     // ... its longitude (newstarz)
//   const ok = engine.upperCalculate();                      // dxjsClick
//   engine.text('fangweijiao'); engine.takeMessages();       // texts, then message boxes
//   JSON.parse(engine.answerJson());                         // the answer, or its error
//   JSON.parse(engine.sunJson(2026, 12, 15, 'ku', 0));       // the Sun, when wanted
//   engine.delete();                                         // embind objects are freed by hand
//
// Strings cross as UTF-8 (embind std::string <-> JS string). Field names are the
// window's: ComboBox1, zhuxingjingdu, bendijingdu, bendiweidu, address, fangweijiao,
// yangjiao, jihuajiao, ComboBox2, pianxingjingdu, fangweijiao2, yangjiao2, jihuajiao2,
// tianxiankoujing, tianxianshendu, tianxianjiaoju, RB_weizhi, RB_yizhi,
// liangxingjiajiao, shuangjiaojuli, pianjiaopingyi, pianjiaochuiyi, ListBox1, dxjs, sxjs.
// A name that is not one of these is ignored by setters and reads as "" / false.
// The decimal separator is "." (the window's, in the C locale).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculator/answer.h"
#include "calculator/sdimain_actions.h"
#include "calculator/tracking_view.h"
#include "engine/camera_sky.h"

namespace engine {

class Engine {
public:
    Engine();

    // --- Fields -------------------------------------------------------------------
    // Every field name, in the window's order (tab order aside). JS: Array of strings.
    static std::vector<std::string> fieldNames();
    // The field's text ("" for buttons and radio buttons, whose captions are fixed).
    std::string text(const std::string& field) const;
    // Sets the text as typing would leave it; runs no handler (call selectorChanged for
    // the selectors, pressEnter for the lookup). False for an unknown field or one that
    // holds no text (buttons, radio buttons).
    bool setText(const std::string& field, const std::string& text);
    // "Window" (the system window colour), "ButtonFace", "Fuchsia" (RGB 255,0,255) or
    // "Red" (RGB 255,0,0). On the label `address` it is the background.
    std::string colour(const std::string& field) const;
    bool enabled(const std::string& field) const;
    // Every field at once: [{"name","text","colour","enabled"}, ...] in fieldNames order.
    std::string fieldsJson() const;

    // --- Actions (the window's handlers) -------------------------------------------
    // Checks RB_weizhi (focal length unknown) or RB_yizhi (known) and runs its handler
    // (jiaojuweizhi / jiaojuyizhi), which colours and enables the dish fields. False for
    // any other name. RB_weizhi is checked at start.
    bool chooseFocalMode(const std::string& radioButton);
    // "RB_weizhi" or "RB_yizhi".
    std::string focalMode() const;
    // Enter typed in bendijingdu or bendiweidu: looks the place up in the built-in
    // gazetteer. False for other fields (nothing happens).
    bool pressEnter(const std::string& field);
    // The text of ComboBox1 / ComboBox2 changed: newstarz / newstarp copy its longitude
    // into zhuxingjingdu / pianxingjingdu. False for other fields.
    bool selectorChanged(const std::string& selector);
    // Upper 计算 (dxjsClick) and lower 计算 (sxjsClick): true when every result was
    // written; otherwise a message says why (takeMessages). The lower 计算 with the
    // window's own dish refuses, as the command line does, a 口径, 深度 or 焦距 the window
    // reads as a number not below 1000000 (calculator/typed_input.h's sentence, an
    // information message and the answer's error, nothing written).
    bool upperCalculate();
    bool lowerCalculate();

    // --- The dish (optics/dish.h) ----------------------------------------------------
    // The dish the next 计算 take for the feed's place, the face's tilt and the 日凌:
    // {"type":"prime"} — the window's own 口径 / 深度 / 焦距 (at start) — or an offset dish
    // from its form (calculator/dish_input.h), texts as typed:
    // {"type":"offset","sizes":"rim"|"angleAndFocusToCentre"|"angleAndFocalLength",
    //  "width","height","depth","offsetAngle","focusToCentre","focalLength"} (only those
    // the sizes use). "null" when taken; otherwise the dish stays as it was and
    // {"field":"width"|"height"|"depth"|"offsetAngle"|"focusToCentre"|"focalLength"|null,
    //  "sentence":"偏馈天线的宽须小于高"}. With an offset dish the lower 计算 needs no 口径,
    // 深度 or 焦距: the window's formulas run on its parent's f and the fields the user
    // typed stay as they were.
    std::string chooseDishJson(const std::string& form);

    // --- Messages ------------------------------------------------------------------
    // The information and error boxes the actions showed since the last take, in order,
    // and forgets them: [{"kind":"information"|"error","text":"..."}, ...]. The texts
    // are the boxes' exact texts; an error text carries its final ".". An action that
    // sounds the alert also shows a message, so the sound is not reported apart.
    std::string takeMessages();

    // --- Selectors -----------------------------------------------------------------
    // The rows both selectors list, top to bottom ("name longitude°").
    static std::vector<std::string> satelliteRows();
    // The row typed text completes to, as the desktop's selectors complete: the first
    // row that starts with it, ignoring case; -1 for none. The page shows the row and
    // selects the completed part; nothing is set here.
    static int completeSatellite(const std::string& typed);

    // --- The answer ----------------------------------------------------------------
    // The last 计算's answer (upper or lower, successful or not), written by the core's
    // one JSON writer (calculator/answer_json.h): exactly `diexiangtong-cli point --json`
    // (keys and value types as they are: texts stay texts) plus, beside every
    // "warnings", "warning_codes" (the same cautions' codes, in order) and "error": null,
    // or for a 计算 that ended with a message {"kind": "information" | "error",
    // "message": the box's text, "written": [{"field", "text"}, ...]}. "null" before any
    // 计算. Declared in web/engine/engine.d.ts as AnswerJson.
    std::string answerJson() const;

    // --- The Sun (calculator/sun_answer.h) ------------------------------------------
    // The Sun's answer for the last successful 计算, asked for apart from it: for the
    // given 北京时间 day and band "ku" (11.95 GHz) or "c" (3.95 GHz), each satellite's
    // aiming time(s) by a pole's shadow, the next 日凌 window for the dish (60 cm assumed
    // when its diameter is unknown: 已知 mode, or the upper 计算) and the 太阳 section's
    // lines; each satellite also carries its column's "heading". diameterCm above 0 is
    // the installer's own dish for the 日凌 (the page's 日凌 diameter); 0 or NaN takes the
    // answer's dish (an offset dish's width). "null" when no 计算 succeeded (but on the
    // equator, where the Sun still has an answer), for a date that does not exist or
    // another band. Declared in web/engine/engine.d.ts as SunJson.
    std::string sunJson(int year, int month, int day, const std::string& band, double diameterCm) const;

    // --- The polar mount (calculator/mount_answer.h) ---------------------------------
    // For the last 计算's station and satellites (on the equator too, where the 计算
    // fails), asked for apart from it: {"mount": `motor --json`'s object with "lines" and
    // each satellite's "line" and "asked" (the 计算's satellites, then every current one
    // on the arc, in arc order) | null, "no_arc": mount::noArcSentence() | null,
    // "svg": the side view (diagram/mount_view.h) at widthPx (0: its own 360) | ""}.
    // "null" before a 计算 that read a station and a satellite. Declared in
    // web/engine/engine.d.ts as MountJson.
    std::string mountJson(double widthPx) const;

    // --- The installer's guide at any date (the differential check's reader) ---------
    // The page reads answerJson; this gives the guide's plain numbers at full precision,
    // which tests/wasm compares between the desktop's and WebAssembly's arithmetic.
    // The guide for the last successful 计算 at the given date: "null" when the last 计算
    // failed or none ran, or for a date that does not exist:
    // {"pair":bool,
    //  "date":"YYYY-MM-DD","decimalYear":n,"withinValidity":bool,
    //  "declination":n|null,"declinationText":"...",
    //  "main":{"trueBearing":n,"compassBearing":n|null,"elevation":n,"skewFromBehind":n,
    //          "trueBearingText":"...","compassBearingText":"...","elevationText":"...",
    //          "skewText":"..."},
    //  "offset":{... as main ...}|null,
    //  "feed":{"right":n,"up":n,"rightText":"...","upText":"...","focalLength":n,
    //          "diameter":n|null}|null,
    //  "window":{"azimuth":"...", ... the window's own result texts ...},
    //  "warnings":["outsideValidity"|"noDeclination", ...]}
    std::string guideJson(int year, int month, int day) const;

    // --- The 图示 picture ------------------------------------------------------------
    // The picture of the last successful 计算 (diagram/svg.h), as the 图示 window shows
    // it, with the magnetic model at the given date: one SVG document, its words as
    // <text> and each drawing with its <title> and <desc>. widthPx > 0 lets the columns
    // flow into rows no wider than that (a phone's screen); 0 puts them side by side.
    // "" when the last 计算 failed or none ran.
    // On each satellite's rose, the shadow of a vertical pole at that day's aiming
    // time(s); the sentences come from sunJson.
    // band "ku" or "c": the lock lines' and the shadow's; the second feed's place from
    // the optics model only (the window's shifts are in 结果). "" for another band.
    std::string diagramSvg(int year, int month, int day, double widthPx, const std::string& band) const;
    // The band the last successful 计算's dish most likely receives (calculator::defaultBand):
    // {"band": "ku" | "c", "sentence"}, or "null".
    std::string bandChoiceJson() const;
    // The band the dish receives ("ku" 11.95 GHz or "c" 3.95 GHz, as sunJson's; "ku" at
    // start): the gain caution of the last 计算's answer and of the next ones is for it.
    // A new band takes its assumed LNB again. False (nothing changed) for another band.
    bool chooseBand(const std::string& band);
    // The LNB's local oscillator for the chosen band, by its id in lnbJson's choices; ""
    // for the one assumed. False (nothing changed) for an id the band does not offer.
    bool chooseLnb(const std::string& lo);
    // The LNB for the chosen band (calculator/lnb.h): {"band", "choices": [{"id",
    // "label"}] (one for C), "lo": the chosen id or, with none chosen, the assumed one,
    // "assumed", "sentence", "lock_shown": {"main", "offset"}: false where the slot's first
    // current row's lock line is for another local oscillator (the page hides it, and
    // diagramSvg for that band draws no such line)}. "null" without a successful 计算.
    std::string lnbJson() const;

    // --- The 太阳 section for the differential check (the page reads sunJson) ---------
    // sunJson's JSON (calculator::sunAnswerJson) for the last 计算 made again on that
    // day with the answer's own dish, or "null".
    std::string sunSectionJson(int year, int month, int day, const std::string& band) const;

    // --- The phone's GPS and compass (the page's 定位 and 手机当罗盘) -------------------
    // A GPS fix as the station: the texts the page puts into bendijingdu and bendiweidu
    // (two decimals), the nearest gazetteer place and its distance (data/nearest_place.h)
    // and a sentence saying so:
    // {"longitude":"116.40","latitude":"39.91","place":"北京"|null,"distanceKm":n|null,
    //  "text":"..."}
    static std::string positionJson(double longitude, double latitude);
    // The direction of the phone's top edge, the phone lying flat, from an absolute
    // orientation's alpha (guide/phone_compass.h); NaN when alpha is not finite.
    static double headingFromAlpha(double alpha);
    // Today in 北京时间, "2027-01-03" (guide/calendar.h): the day of every answer, whatever
    // zone the phone is set to; the page asks it for the picture and the Sun.
    static std::string today();
    // The live view: the heading's text and the turn that remains toward each bearing,
    // both measured from the same north (NaN for no bearing):
    // {"heading":"185°","main":"向右转 12°"|null,"offset":"向左转 3°"|null}
    static std::string compassTurnJson(double heading, double mainBearing, double offsetBearing);

    // --- The camera view (engine/camera_sky.h) --------------------------------------------
    // Opens it on the last 计算's answer with the Sun at unixMs (Date.now()): the sky's
    // JSON, "null" when that 计算 failed. Again each minute, for the Sun.
    std::string cameraSkyJson(double unixMs);
    // One reading of the orientation sensor placed: see engine/camera_sky.h. "null" before
    // cameraSkyJson.
    std::string cameraPictureJson(double alpha, double beta, double gamma, double screenAngle, double compassHeading,
                                  double correction, double fieldOfView, double width, double height,
                                  double pictureLongSide);
    // The Sun seen at (x, y) of the last picture: the new correction and its words.
    std::string cameraSunCalibrationJson(double x, double y) const;

private:
    std::optional<CameraSession> camera_;
    calculator::TrackingView view_;
    calculator::SdiMainActions actions_;
    // The last 计算's answer, and whether it succeeded with a guide (calculator::withDate
    // answers it at another date).
    std::optional<calculator::Answer> answer_;
    bool answered_ = false;
    std::optional<optics::Dish> dish_;  // the host's dish: empty for the window's own
    std::string band_ = "ku";  // chooseBand's
    std::string lnb_;          // chooseLnb's: "" the assumed one
    // The aiming days the last picture or 太阳 section worked out: the page asks for both
    // after a 计算, for the same day (a memo; a request it does not fit works them out).
    struct AimedDays;
    std::shared_ptr<AimedDays> aimed_;

    bool calculate(bool pair);
    // The last successful 计算's answer at a date: the same 计算 on the same inputs with
    // the magnetic model at that date; empty before one, or for a day that does not exist.
    std::optional<calculator::Answer> answerOn(int year, int month, int day) const;
};

}  // namespace engine
