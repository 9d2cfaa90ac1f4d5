#pragma once
// The one answer of a 计算: what the window wrote into its fields, the installer's guide
// computed from the very numbers the action used, the cautions, and for a 计算 that
// ended early the window's message and the fields written before it. The actions make it
// (SdiMainActions::lastAnswer) while they write the fields; every host reads it and none
// reads numbers back from displayed text or recomputes the guide.
//
// Plain data. Texts are UTF-8 as shown, with the decimal separator the window used.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/fields.h"
#include "guide/calendar.h"
#include "guide/installer_guide.h"
#include "optics/dish.h"

namespace calculator {

// The frequency the gain caution takes unless a host sets another: the Ku band's
// (sun::kKuBandGhz, checked equal where both are in reach).
inline constexpr double kDefaultFrequencyGhz = 11.95;

// A text as shown and the number its digits say (read once, where the text is made, by
// the window's number rule; the unit "度", "cm" or "°" is not part of the number).
// Empty for a text that says no number: "NAN", "INF", "—°", or no text at all. For an
// input field, the number the action read from the text (none when it read none).
struct Shown {
    std::string text;
    std::optional<double> value;
};

// A caution: a stable snake_case code decided from the numbers, and the whole sentence
// without the "注意：" that text output puts before it (guide/wording.h). The codes,
// their order and blocks are calculator/cautions.h's table. The feed's (feeds_too_close,
// beyond_rim, offset_gain_loss) on the optics model's place for the answer's dish:
// closer than the feed width, farther than the rim reaches (calculator/dish_answer.h),
// losing more than optics::kGainLossCautionDb (not where the diameter is assumed). In
// place of the model's place, face tilt and loss: dish_past_limits (the main block's)
// for a dish past a real dish's sizes (optics::Dish::pastLimit), offset_unreceivable for
// a loss above optics::kUnreceivableLossDb (the place and the other feed cautions left out).
struct Warning {
    std::string code;
    std::string sentence;
};

// The guide's directions as the 图示 window and the command line print them: degrees
// with one decimal and "°". True bearing clockwise from true north in [0, 360); compass
// bearing = true bearing - declination ("—°" and no value where the declination is
// undefined, a station beyond a pole); skew clockwise seen from behind the dish.
struct SatelliteBearings {
    Shown trueBearing;
    Shown compassBearing;
    Shown skewFromBehind;
};

// A transponder of a current satellite an installer can lock a receiver or a finder
// meter on (data/current_satellites.h): band "C", "Ku" or "Ka", MHz, polarisation 'H',
// 'V', 'L' (left circular) or 'R', symbol rate in kS/s, the band's local oscillator.
struct LockTransponder {
    std::string band;
    double frequencyMhz = 0;
    char polarisation = 'H';
    double symbolRateKs = 0;
    int lnbLoMhz = 0;
};

// A band a current row's notes call circular where it lists no carrier there (户户通's
// Ku), with its circular LNB's local oscillator.
struct CircularBand {
    std::string band;
    int lnbLoMhz = 0;
};

// A row of the current satellite table in the slot of a satellite's longitude.
struct CurrentSatelliteRow {
    std::string name;  // 中星10号
    double longitude = 0;
    std::vector<std::string> bands;
    std::string use;
    std::string checked;  // YYYY-MM-DD, the day the row's sources were read
    std::vector<LockTransponder> transponders;  // empty: no source worth trusting
    std::string notice;   // what a user must know first (户户通, a retirement); empty: none
    std::vector<CircularBand> circularBands;
    bool absS = false;  // ABS-S (户户通): no ordinary receiver or finder meter locks it
};

struct SatelliteAnswer {
    std::string selector;  // ComboBox1 / ComboBox2 as the action read it
    // zhuxingjingdu / pianxingjingdu: the longitude text the action read, degrees east,
    // and the number the action took from it (none before it read one).
    Shown longitude;
    // fangweijiao/yangjiao/jihuajiao (or …2): "-9.24度"; azimuth from south, east positive;
    // polarisation clockwise positive as seen from in front of the reflector.
    Shown azimuth, elevation, polarisation;
    std::optional<SatelliteBearings> bearings;  // with the guide
    // This block's cautions, in the order of calculator/cautions.h's table. The main
    // satellite's: main below the horizon, the dish past its limits, the date outside the
    // magnetic model's validity. The offset satellite's: offset below the horizon, then
    // its pair's feed cautions.
    std::vector<Warning> warnings;
    // The current table's rows within data::kSlotToleranceDegrees of the longitude the
    // action read, in table order (satellites sharing a slot together); empty when none
    // is there or the action read no longitude. The first row names the satellite.
    std::vector<CurrentSatelliteRow> current;
    // The main satellite's, with an offset dish within a real dish's sizes
    // (optics::faceTilt): the angle of the dish's face (its rim plane's normal) above
    // the horizon, "18.8°".
    std::optional<Shown> faceTilt;
};

// The lock line for a band ("Ku" or "C", any case) from a current row's first
// transponder in it (the table puts each band's lock carrier first):
// "锁星参考：12.38 GHz 左旋 符码率 28800 本振 10750". A row with none in the band but
// some in the other of C and Ku gives that one, labelled by band:
// "Ku 波段暂无锁星参考；C 波段锁星参考：3.84 GHz 水平 符码率 27500 本振 5150"; a row with
// neither "暂无锁星参考". An ABS-S row, in either band, says why it has none:
// "户户通为 ABS-S 制式，普通接收机和寻星仪锁不上，暂无锁星参考". Every host words it through here.
std::string lockLine(const CurrentSatelliteRow& row, std::string_view band, std::string_view decimalSeparator = ".");

// A row is circular in a band when every transponder it lists there is 'L' or 'R', or,
// with none listed, when its notes say so (circularBands: 户户通). Its LNB is a circular
// one, which is not turned for the polarisation:
// "圆极化：高频头不用转（本振 10750 的圆极化高频头）" with the band's local oscillator; empty
// for a band the row is not circular in. Hosts show it instead of the LNB's turn.
std::string circularLnbLine(const CurrentSatelliteRow& row, std::string_view band);

// The second feed's place across the beam seen from behind, as the optics model puts it
// for the answer's dish (optics::feedPlace, with the guide's true bearings and
// elevations; not the window's 双焦距离): "向右 10.05cm" / "向下 1.19cm"
// (guide::feedPlaceWords), and right and up in cm rounded to two decimals (no -0); the
// distance from the main feed, the angle between the lines of sight (degrees) and the
// gain the feed loses there at the answer's frequency (optics::gainLossDb, dB).
struct FeedPlace {
    std::string across, upDown;
    double right = 0, up = 0;
    double distance = 0;
    double offAxisAngle = 0;
    double gainLossDb = 0;
};

// The lower 计算's feed fields, in the dish's length unit.
struct FeedAnswer {
    Shown separation;       // liangxingjiajiao, "度"
    Shown feedDistance;     // shuangjiaojuli, "cm"
    Shown horizontalShift;  // pianjiaopingyi, "cm"
    Shown verticalShift;    // pianjiaochuiyi, "cm", up positive by the window's rule
    Shown focalLength;      // tianxianjiaoju as written back, two decimals, no unit
    std::string diameter;   // tianxiankoujing as read; empty with 已知 (size unknown)
    // With the guide, a dish and a feed to place (both satellites above the horizon),
    // the dish within a real dish's sizes and the loss not above kUnreceivableLossDb.
    std::optional<FeedPlace> place;
};

// The magnetic model at the answer's date, with the guide.
struct MagneticAnswer {
    guide::CalendarDate date;  // 北京时间; today unless a host set another
    std::string dateText;      // "2026-07-02"
    double decimalYear = 0;
    bool withinValidity = true;
    Shown declination;  // degrees east positive, one decimal and "°"
};

enum class FailureKind {
    information,  // the window's information box: an incomplete input
    error,        // the window's error box: a text that is no number, an arithmetic fault
};

struct WrittenField {
    Field field;
    std::string text;
};

// A 计算 that ended with a message box instead of its results.
struct Failure {
    FailureKind kind = FailureKind::information;
    std::string message;  // the box's exact text
    std::vector<WrittenField> written;  // every setText of this 计算 before it ended, in order
};

struct StationAnswer {
    // The place the address label names ("所在城市:" cut off), empty when it names none.
    // Hosts that know better (the command line's own place names) set it themselves.
    std::string place;
    // bendijingdu, bendiweidu as the action read them (degrees east and north), with the
    // numbers the action took from them.
    Shown longitude, latitude;
};

// How the sentence on a dish past a real dish's sizes names the size given: as the
// window's and the dish form's fields name it (口径, 偏馈天线的深度), or with the command
// line's option after it (深度 (--depth)).
enum class DishNames { fields, commandLine };

struct Answer {
    bool pair = false;  // the lower 计算: offset and feed present
    std::string decimalSeparator;
    double feedWidthCm = 0;  // the feeds' outer width the too-close caution used
    // The dish the optics model took: the host's (SdiMainActions::setDish), else for the
    // lower 计算 the prime-focus dish of the window's fields (dishFromWindowFields).
    // Empty for an upper 计算 without the host's dish, and where the fields make no dish.
    // With an offset dish the window's feed fields (双焦距离, shifts, focal length) say
    // nothing about it: hosts show the model's place and the face's tilt instead.
    std::optional<optics::Dish> dish;
    DishNames dishNames = DishNames::fields;
    double frequencyGhz = 0;  // for the gain caution

    StationAnswer station;
    SatelliteAnswer main;
    std::optional<SatelliteAnswer> offset;  // the lower 计算
    std::optional<FeedAnswer> feed;         // the lower 计算
    // The guide from the numbers the action used, at the answer's date. Empty when the
    // 计算 failed, for a host that asked for the window's texts only
    // (SdiMainActions::setAnswerTextsOnly), and also where the guide faults
    // (geometry::FloatingPointFault) though the window's action succeeded: the window's
    // verdict and texts stand, and the answer then has no bearings, no magnetic, no feed
    // place and no warnings.
    std::optional<guide::Guide> guide;
    std::optional<MagneticAnswer> magnetic;  // with the guide
    std::optional<Failure> failure;          // empty when every result was written

    bool succeeded() const { return !failure.has_value(); }
};

// Of one station's answers (one lower 计算 per offset satellite, or one upper 计算), the
// one that tells the main satellite's block (its bearings, cautions, the magnetic model):
// the first with a guide, else the first. Not for an empty span.
const Answer& mainBlockOf(std::span<const Answer> answers);

// The same 计算's answer for another dish: the dish, the feeds' width (the dish's
// default), the second feed's place, the face's tilt and the cautions made again from
// the answer's guide, as the action makes them with SdiMainActions::setDish; the window's
// texts unchanged. Without a dish, or for an answer without a guide, the answer as given
// (with the dish set, where one is given).
Answer withDish(const Answer& answer, std::optional<optics::Dish> dish);

// The same 计算's answer at another date: the magnetic model, the compass bearings and
// the cautions made again from the answer's guide, as the action makes them with
// SdiMainActions::setAnswerDate; all else unchanged. An answer without a guide as given.
Answer withDate(const Answer& answer, const guide::CalendarDate& date);
// The same 计算's answer for another frequency of the gain caution (GHz: the band the
// dish receives), its cautions made again as withDish makes them.
Answer withFrequency(const Answer& answer, double frequencyGhz);

// Every caution of the answer in the order of calculator/cautions.h's table (main below
// the horizon, offset below it, the dish's, the feed's, the date's).
std::vector<Warning> allWarnings(const Answer& answer);

}  // namespace calculator
