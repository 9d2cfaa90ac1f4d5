#pragma once
// Every word of the 图示 picture, for each host that shows it: the SVG writer draws them
// as text, the 图示 window puts them on labels for screen readers, the page may use them
// as elements. Built from one answer (calculator/answer.h): the window's own texts
// unchanged, the guide's numbers by guide/number_text.h, and the answer's own cautions,
// date and feed place. Every direction-word is decided from the answer's numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guide/wording.h"
#include "calculator/answer.h"
#include "calculator/lnb.h"

namespace diagram {

// Where the picture waits for a 计算, each host naming its own buttons: before any
// calculation, waitingSentence("主窗口上方的“计算”", "下方的“计算”") is the 图示 window's
// "这里将画出…：按主窗口上方的“计算”画主星，按下方的“计算”画两颗星和第二馈源。"; in a
// column the upper 计算 leaves empty, afterLowerCalculationSentence("“计算双星”") is the
// page's "按“计算双星”后画出。".
std::string waitingSentence(std::string_view upperButton, std::string_view lowerButton);
std::string afterLowerCalculationSentence(std::string_view lowerButton);
// Above the dish's picture, or its waiting line.
extern const char* const kDishHeading;

struct Options {
    // 0: the columns side by side. Otherwise the document is at most this wide in
    // picture units (1 unit = 1 CSS px at the natural size): the columns flow into as
    // many rows as needed, and long lines wrap.
    double widthPx = 0;
    // With a widthPx: the smallest size, in CSS px, of any text once the picture is
    // shown widthPx wide. The picture is then laid out in fewer units than widthPx
    // (margins and the dish's panel shrink to fit a phone) and scaled up to it, so that
    // labels grow rather than thin out. Without a widthPx the picture is as it was.
    double minTextPx = 14;
    // The band ("Ku" or "C") of each satellite's lock line.
    std::string lockBand = "Ku";
    // The LNB the lock lines are for (calculator/lnb.h): a row's line for another local
    // oscillator is left out. None: every row's line.
    const calculator::LnbOscillator* lockOscillator = nullptr;
    // The second feed's place from the optics model alone, without the window's
    // 双焦距离 / 偏焦平移 / 偏焦垂移 beside it (the page: one number per part).
    bool modelPlaceOnly = false;
    // The host's lower 计算 button, where a part waits for it (afterLowerCalculationSentence).
    std::string lowerButton = "下方的“计算”";
    std::string fontFamily = "sans-serif";
};

// More to show for one satellite, worded by another part of the program (the Sun's
// shadow on the compass rose and sentences about it, say): each ray is drawn from the
// rose's centre with its label beside it, each line below the satellite's column.
struct ExtraRay {
    double bearing = 0;       // degrees from true north, clockwise
    std::string colour;       // "#RRGGBB"
    std::string label;        // drawn beside the ray
    std::string description;  // for screen readers, added to the rose's description
};
struct SatelliteExtras {
    std::vector<ExtraRay> rays;
    std::vector<std::string> lines;
};
struct Extras {
    SatelliteExtras main, offset;
};

struct SatelliteWords {
    std::string heading;                    // "主星（东经 110.5°）"
    std::vector<std::string> bearingLines;  // under the compass rose
    std::string roseName, roseDescription;  // the rose for a screen reader
    bool feedDrawn = true;                  // false below the horizon: no feed to turn
    // False where the slot's first current row (the one naming the satellite) is circular
    // in the band (calculator::circularLnbLine): the LNB is drawn upright and the skew
    // lines give that sentence instead of a turn.
    bool feedTurned = true;
    std::vector<std::string> skewLines;     // under the feed
    // The current satellites' lock references in the band asked for, one per row in the
    // slot, each with the day its row was compiled.
    std::vector<std::string> lockLines;
    std::string feedName, feedDescription;
    // Words drawn on the pictures.
    std::string magneticNorthLabel, satelliteLabel, plumbLabel;
    // From Extras: more rays on the rose, more lines at the column's foot.
    std::vector<ExtraRay> extraRays;
    std::vector<std::string> extraLines;
};

struct DishWords {
    std::string heading;
    bool feedDrawn = false;  // false without a dish or with a satellite below the horizon
    std::vector<std::string> lines;  // under the picture
    std::string name, description;
    // Drawn on the picture.
    std::string across, upDown, mainFeedLabel, secondFeedLabel, scaleBarLabel, wholeDishLabel;
    // An offset dish's side view, and its two arrows named with their angles above the
    // horizon: "波束（仰角 43.4°）", "锅面（仰角 18.4°）".
    std::string sideViewLabel, beamLabel, faceLabel;
    double scaleBarLength = 0;  // in the dish's unit
};

// An offset dish aimed at the main satellite alone (the upper 计算): its face's tilt,
// drawn as the side view the dish's picture has at its foot.
struct FaceTiltWords {
    std::vector<std::string> lines;  // the dish line and the face's tilt, under the view
    std::string name, description;   // the view for a screen reader
    std::string sideViewLabel, beamLabel, faceLabel;  // as on the dish's side view
};

struct Words {
    std::string title;                  // "碟向通 图示"
    std::vector<std::string> header;    // the date and how the pictures are seen
    std::vector<std::string> cautions;  // each with guide::kCautionPrefix; empty when none
    SatelliteWords main;
    std::optional<SatelliteWords> offset;  // empty after the upper 计算
    std::string offsetWaitingHeading;      // "偏星", shown when offset is empty
    std::optional<DishWords> dish;         // empty after the upper 计算
    std::optional<FaceTiltWords> faceTilt;  // with an offset dish where `dish` is empty
};

// The answer must have a guide (answer.guide: a successful 计算).
Words words(const calculator::Answer& answer, const Extras& extras = {}, std::string_view lockBand = "Ku",
            bool modelPlaceOnly = false, const calculator::LnbOscillator* lockOscillator = nullptr);

// "锁星参考：12.38 GHz 左旋 符码率 28800 本振 10750（2026-12-15 整理）" for each current row of a
// satellite (its name first where several share the slot); calculator::lockLine's
// "暂无锁星参考" where none is there; with an oscillator, not the lines for another
// (calculator::lockLineFits).
std::vector<std::string> lockLines(const calculator::SatelliteAnswer& satellite, std::string_view band,
                                   const std::string& decimalSeparator,
                                   const calculator::LnbOscillator* oscillator = nullptr);

// "磁罗盘方位 196.8°（真北方位 189.24°，磁偏角 -7.6°）" for the main or offset satellite.
std::string compassBearingLine(const calculator::Answer& answer, bool offset);
// The main window's hint on a 方位角 above its "F1: 图示": compassBearingLine, then, for a
// date outside the magnetic model's years, that caution as the 图示 window words it.
std::vector<std::string> azimuthHintLines(const calculator::Answer& answer, bool offset);

}  // namespace diagram
