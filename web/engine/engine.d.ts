// The engine module's API (include/engine/engine.h, bound in src/bindings.cpp) and the
// JSON its methods return, declared once by hand: emscripten 3.1.6 emits no declarations.
// The answer's JSON is the command line's: `diexiangtong-cli point --json` is PointJson,
// the engine's answerJson() is AnswerJson (the same plus the page's extras), and the Sun's
// keys follow `diexiangtong-cli sun --json` (SunCommandJson) where they name the same thing.
// tests/declarations checks real outputs of both programs against this file with tsc.

// ---- The answer ----------------------------------------------------------------------

/** A text as the window shows it and the number its digits say (null: no number, "NAN"). */
export interface Shown {
  text: string;
  value: number | null;
}

/** A caution's stable name, decided from the numbers: calculator/cautions.h's table, in its order
 * (tests/test_caution_table.cpp holds the two equal). */
export type WarningCode =
  | 'main_below_horizon'
  | 'offset_below_horizon'
  /** The main block's: sizes no real dish has; no feed place, face tilt or loss then. */
  | 'dish_past_limits'
  | 'vertical_sign_disagrees'
  | 'feeds_too_close'
  | 'beyond_rim'
  /** More than 20 dB lost at the second feed: no feed place then. */
  | 'offset_unreceivable'
  | 'offset_gain_loss'
  | 'date_outside_validity';

export interface SatelliteBlock {
  /** The selector's text as the 计算 read it ("鑫诺1号 110.5°" or what was typed). */
  satellite: string;
  /** The longitude field's text, degrees east: a text, as scripts read it. */
  longitude: string;
  azimuth: Shown;
  elevation: Shown;
  polarisation: Shown;
  /** With the guide: "196.8°", or "—°" and null beyond a pole. */
  compass_bearing?: Shown;
  /** Whole sentences without "注意：". */
  warnings: string[];
  /** The same cautions' codes, in order. */
  warning_codes: WarningCode[];
  /** The current table's name at this longitude (within 0.05°), the slot's first row; null when none. */
  name: string | null;
  /** Every current row sharing the slot, in table order. */
  current: CurrentSatelliteRow[];
  /** The card's name: "主星 鑫诺1号", "主星 中星10R" or "主星 东经 100.25°". */
  title: string;
  /** The LNB per band, shown as it is: "高频头顺时针转 7.07°（从锅后看）", "高频头不用转" (0.00°),
   *  the circular LNB's "圆极化：高频头不用转（…）", or below the horizon "卫星在地平线以下，…";
   *  null without the guide. */
  lnb_turn: { ku: string; c: string } | null;
  /** The warnings as shown: each with "注意：". */
  warning_lines: string[];
}

/** The main block: with an offset dish, its face's angle above the horizon ("18.8°"). */
export interface MainBlock extends SatelliteBlock {
  face_tilt?: Shown;
  /** The face's tilt as shown: "18.8°（比卫星仰角低 25.0°）"; null without a face tilt. */
  face_tilt_line: string | null;
  /** What the phone's inclinometer aims at: the face's tilt, else the elevation ("43.81°"). */
  wanted_tilt: Shown;
}

/** A lock transponder, as `satellites --current --json` writes it. */
export interface LockTransponder {
  band: 'C' | 'Ku' | 'Ka';
  frequency_mhz: number;
  polarisation: 'H' | 'V' | 'L' | 'R';
  symbol_rate_ks: number;
  lnb_lo_mhz: number;
}

/** A row of the current satellite table in a block's slot. */
export interface CurrentSatelliteRow {
  name: string;
  longitude: number;
  bands: ('C' | 'Ku' | 'Ka')[];
  use: string;
  /** "2027-01-02", the day the row's sources were read. */
  checked: string;
  /** What a user must know first (户户通's licensed box, a satellite replaced or retired); null: nothing. */
  notice: string | null;
  transponders: LockTransponder[];
  /** "锁星参考：12.38 GHz 左旋 符码率 28800 本振 10750", the other band's labelled
   *  ("Ku 波段暂无锁星参考；C 波段锁星参考：…"), or "暂无锁星参考" (calculator::lockLine). */
  lock_lines: { ku: string; c: string };
  /** For a band the row is circular in, "圆极化：高频头不用转（本振 10750 的圆极化高频头）",
   *  shown instead of the LNB's turn; null otherwise (calculator::circularLnbLine). */
  circular_lnb: { ku: string | null; c: string | null };
}

/** The second feed's place across the beam, seen from behind the dish, by the optics model. */
export interface FeedPlace {
  across: { text: string; right: number };
  up_down: { text: string; up: number };
  /** From the main feed, cm. */
  distance_cm: number;
  /** The angle between the two lines of sight, degrees. */
  off_axis_angle: number;
  /** Gain the feed loses there to the dish's aberration at the answer's frequency, dB. */
  gain_loss_db: number;
}

/** The optics model's dish (cm, degrees); null where unknown (an assumed diameter, no depth). */
export interface Dish {
  type: 'prime' | 'offset';
  width_cm: number | null;
  height_cm: number | null;
  depth_cm: number | null;
  focal_cm: number;
  /** 0 for prime focus. */
  offset_angle: number;
  /** The focal length for prime focus. */
  focus_to_centre_cm: number;
  beam_deviation_factor: number;
  /** The size past its limit (the dish_past_limits caution), as the command line's option names it. */
  past_limit: 'diameter' | 'depth' | 'focal' | 'width' | 'height' | 'focus-to-centre' | null;
}

export interface OffsetBlock extends SatelliteBlock {
  separation: Shown;
  /** The window's feed fields; null with an offset dish, which the window's formula does not describe. */
  feed_distance: Shown | null;
  horizontal_shift: Shown | null;
  vertical_shift: Shown | null;
  focal_length: Shown | null;
  /** null where there is no feed to place (a satellite below the horizon, a dish past a
   *  real dish's sizes, more than 20 dB lost: the block's or the main block's warnings say which). */
  feed_place?: FeedPlace | null;
  /** feed_place as shown: "向右 9.32cm，向下 1.19cm（从锅后看，对主高频头）"; null without one. */
  feed_place_line: string | null;
}

export interface Magnetic {
  /** "2026-07-02", 北京时间. */
  date: string;
  decimal_year: number;
  within_validity: boolean;
  declination: Shown;
  /** "磁偏角按北京时间的日期 2026-07-02 计算（世界地磁模型 WMM2025）。" */
  sentence: string;
}

/** `diexiangtong-cli point --json`: one upper 计算, or one lower 计算 per offset. */
export interface PointJson {
  station: { longitude: string; latitude: string; place: string | null };
  main: MainBlock;
  offsets: OffsetBlock[];
  magnetic?: Magnetic;
  /** The dish the feed's place and the cautions took; null without one (one satellite). */
  dish: Dish | null;
}

/** The window's message for a 计算 that ended early, and the fields it had written. */
export interface AnswerError {
  kind: 'information' | 'error';
  message: string;
  written: { field: FieldName; text: string }[];
  /** Said instead of the English message of an error box (the equator, a satellite below
   *  the horizon, else the inputs to check); null after an incomplete input. */
  sentence: string | null;
}

/** The page's extras last in a block with the guide: "196.8°" from true north, and the
 *  LNB's turn "-7.1°", clockwise seen from behind the dish. */
export interface TrueBearingAndSkew {
  true_bearing?: Shown;
  skew_from_behind?: Shown;
}

/** engine.answerJson(): PointJson of the last 计算 plus error, the true bearings and the skews. */
export interface AnswerJson extends PointJson {
  main: MainBlock & TrueBearingAndSkew;
  offsets: (OffsetBlock & TrueBearingAndSkew)[];
  error: AnswerError | null;
}

// ---- The Sun ---------------------------------------------------------------------------

export interface AimingTime {
  /** "12:30", 北京时间. */
  time: string;
  sun_elevation: number;
}

export interface OutageDay {
  date: string;
  start: string;
  peak: string;
  end: string;
  min_separation: number;
}

export interface OutageRule {
  ghz: number;
  diameter_cm: number;
  hpbw: number;
  threshold: number;
}

interface SunSatelliteCommon {
  role: 'main' | 'offset';
  bearing_true: number;
  elevation: number;
  aim: { date: string; times: AimingTime[] };
}

/** `diexiangtong-cli sun --json`: one year's seasons day by day. */
export interface SunCommandJson {
  station: { lon: number; lat: number };
  satellites: (SunSatelliteCommon & {
    longitude: number;
    outage: OutageRule & { seasons: { season: 'spring' | 'autumn'; days: OutageDay[] }[] };
  })[];
}

/** The next 日凌 window: its first and last day, earliest start and latest end. */
export interface OutageWindow {
  first: string;
  last: string;
  start: string;
  end: string;
  /** In the year after the date's. */
  across_year: boolean;
  days: OutageDay[];
}

export interface SunSatellite extends SunSatelliteCommon {
  longitude: number | null;
  /** The picture's heading of the satellite's column, "主星（东经 110.5°）". */
  heading: string;
  below_horizon: boolean;
  /** Below the horizon: why there is nothing to aim at. */
  caution: string | null;
  /** The 太阳 section: "太阳", the aiming sentence(s), the 日凌 sentence, the dish. */
  lines: string[];
  /** Where a vertical pole's shadow points at the aiming time(s), degrees true. */
  shadow_bearing: number | null;
  outage: OutageRule & { next: OutageWindow | null };
  dubious_year: boolean;
  /** The lines of `lines` the page folds into 详情 (the leap-second note). */
  details: string[];
}

/** engine.sunJson(year, month, day, band). */
export interface SunJson {
  date: string;
  band: Band | null;
  ghz: number;
  diameter_cm: number;
  diameter_assumed: boolean;
  hpbw: number;
  threshold: number;
  dish_too_small: boolean;
  /** Beside the 日凌 days: the dish and band they assume, and why published notices differ; empty where the dish is too small. */
  forecast_note: string;
  dubious_year: boolean;
  satellites: SunSatellite[];
}

// ---- The polar mount (calculator/mount_answer.h) ----------------------------------------

/** One satellite on the mount: degrees, unrounded; motor_angle + east. */
export interface MountSatellite {
  name: string | null;
  longitude: number;
  elevation: number;
  true_bearing: number;
  motor_angle: number;
  motor_words: string;
  plain_error: number;
  modified_error: number;
  face_tilt: number | null;
}

/** `diexiangtong-cli motor --json`. */
export interface MotorCommandJson {
  station: { lon: number; lat: number };
  usals: string;
  plain: { axis_elevation: number; declination: number; beam_elevation_at_zero: number };
  modified: { axis_elevation: number; declination: number; max_error: number; arc_west: number; arc_east: number };
  satellites: MountSatellite[];
}

/** engine.mountJson(widthPx): the command line's object with its sentences, and the side view. */
export interface MountJson {
  mount: (Omit<MotorCommandJson, 'satellites'> & {
    lines: string[];
    satellites: (MountSatellite & { line: string; asked: boolean })[];
  }) | null;
  no_arc: string | null;
  svg: string;
}

// ---- Fields, messages, the phone ----------------------------------------------------------

export type FieldName =
  | 'ComboBox1' | 'zhuxingjingdu' | 'bendijingdu' | 'bendiweidu' | 'address'
  | 'fangweijiao' | 'yangjiao' | 'jihuajiao' | 'ComboBox2' | 'pianxingjingdu'
  | 'fangweijiao2' | 'yangjiao2' | 'jihuajiao2' | 'tianxiankoujing' | 'tianxianshendu'
  | 'tianxianjiaoju' | 'RB_weizhi' | 'RB_yizhi' | 'liangxingjiajiao' | 'shuangjiaojuli'
  | 'pianjiaopingyi' | 'pianjiaochuiyi' | 'ListBox1' | 'dxjs' | 'sxjs';

export type FieldColour = 'Window' | 'ButtonFace' | 'Fuchsia' | 'Red';

/** engine.fieldsJson(): every field in fieldNames() order. */
export type FieldsJson = { name: FieldName; text: string; colour: FieldColour; enabled: boolean }[];

/** engine.takeMessages(). */
export type MessagesJson = { kind: 'information' | 'error'; text: string }[];

/** Engine.positionJson(longitude, latitude). */
export interface PositionJson {
  longitude: string;
  latitude: string;
  place: string | null;
  distanceKm: number | null;
  text: string;
}

/** Engine.compassTurnJson(heading, mainBearing, offsetBearing). */
export interface CompassTurnJson {
  heading: string | null;
  main: string | null;
  offset: string | null;
}

export type Band = 'ku' | 'c';

/** engine.bandChoiceJson(): the band assumed for the dish until the user chooses one
 *  (calculator::defaultBand), and the sentence saying why. */
export interface BandChoiceJson {
  band: Band;
  sentence: string;
}

/** engine.lnbJson(): the LNB's local oscillator for the chosen band (calculator/lnb.h):
 *  the ones offered (one for C), the chosen or assumed one, the sentence on it, and where
 *  the first current row's lock line is for another local oscillator (hidden). */
export interface LnbJson {
  band: Band;
  choices: { id: string; label: string }[];
  lo: string;
  assumed: boolean;
  sentence: string;
  lock_shown: { main: boolean; offset: boolean };
}

// ---- The camera view (engine/camera_sky.h) ------------------------------------------------

/** A place in the picture, CSS pixels from its top left, y down. */
export type ScreenPoint = [number, number];

/** engine.cameraSkyJson(unixMs): the last answer's sky; true bearings and elevations in degrees. */
export interface CameraSkyJson {
  declination: number;
  satellites: { id: string; label: string; bearing: number; elevation: number }[];
  /** Every 10° of longitude, by index into CameraPictureJson.arc. */
  arcMarks: { index: number; label: string }[];
  /** Null below the horizon. label: "太阳". */
  sun: { bearing: number; elevation: number; label: string } | null;
}

/** engine.cameraPictureJson(...): one orientation reading placed; null behind the camera. */
export interface CameraPictureJson {
  bearing: number;
  elevation: number;
  satellites: (ScreenPoint | null)[];
  arc: (ScreenPoint | null)[];
  sun: ScreenPoint | null;
  horizon: { from: ScreenPoint; to: ScreenPoint; sky: [number, number] } | null;
  mainInView: boolean;
  /** "向右转 23°，抬高 12°", "已对准". */
  turn: string;
  /** Toward the main satellite, degrees clockwise from the screen's right. */
  arrow: number;
}

/** engine.cameraSunCalibrationJson(x, y). */
export interface CameraSunCalibrationJson {
  correction: number;
  /** "已按太阳校准，罗盘偏差 +6.4°". */
  text: string;
}

/** A satellite selector's choice, one per satellite: the text shown, and the selector text
 *  taking it gives (a current satellite's name and longitude, "中星6E 115.5°", which the
 *  window's typed-longitude rule reads as 115.5). */
export interface SatelliteCandidate {
  text: string;
  selector: string;
  current: boolean;
  /** A window row no current satellite within 0.5° carries. */
  retired: boolean;
  /** A current satellite: the window list's name for the rows it carries, "旧表名称：中星6B号 115.5°". */
  second_line: string | null;
}
export type SatelliteCandidatesJson = SatelliteCandidate[];

/** pageWordsJson(): the page's own sentences by key (calculator/page_words.h). */
export type PageWordsJson = Record<string, string>;

/** The dish the page's next 计算 take: the window's own, or an offset dish's sizes as typed. */
export type DishForm =
  | { type: 'prime' }
  | { type: 'offset'; sizes: 'rim'; width: string; height: string; depth: string }
  | { type: 'offset'; sizes: 'angleAndFocusToCentre'; width: string; offsetAngle: string; focusToCentre: string }
  | { type: 'offset'; sizes: 'angleAndFocalLength'; width: string; offsetAngle: string; focalLength: string };

export type DishField = 'width' | 'height' | 'depth' | 'offsetAngle' | 'focusToCentre' | 'focalLength';

/** Why a dish form was refused: the field to fix (null: no such form) and a Chinese sentence. */
export interface DishProblemJson {
  field: DishField | null;
  sentence: string;
  /** The sentence as the line above the 计算 buttons says it: "请先改正：…。" */
  alert: string;
}

/** inputProblemsJson(...): the fields a 计算 would refuse, and the line above the buttons. */
export interface InputProblemsJson {
  problems: { field: FieldName; kind: string; sentence: string }[];
  /** "请先改正：…；…。", null with no problem. */
  alert: string | null;
}

/** One place a typed name may mean. */
export interface PlaceChoice {
  name: string;
  province: string;
  fullName: string;
  /** As the gazetteer writes them. */
  longitude: string;
  latitude: string;
  /** The window's own lookup finds this row by the name. */
  windowFinds: boolean;
  /** "所在地：…（经度 …，纬度 …）" once it is chosen. */
  note: string;
}

/** placeChoicesJson(typed). */
export interface PlaceChoicesJson {
  kind: 'places' | 'cityDistrict' | 'none';
  lookedUp: string;
  places: PlaceChoice[];
  /** Above several choices, or for a district, or (kind none) for a name no table holds; null for one place. */
  sentence: string | null;
}

/** The 太阳 section's own diameter as typed: both null when empty (the answer's dish). */
export interface SunDiameterJson {
  cm: number | null;
  sentence: string | null;
}

/** The phone on the rim as an inclinometer. */
export interface FaceTiltJson {
  /** Degrees above the horizon of the face's normal; null for no reading. */
  tilt: number | null;
  /** "43.4°", "" for no reading. */
  tiltText: string;
  /** gamma within 10°: the phone lies level across the rim. */
  level: boolean;
  /** "再压低 2.1°", "再抬高 0.8°", "正好", or "". */
  words: string;
}

/** The phone laid along a polar mount's axis tube. */
export interface AxisElevationJson {
  /** Degrees above the horizon of the axis, [0, 90]; null for no reading. */
  elevation: number | null;
  /** "40.6°", "" for no reading. */
  elevationText: string;
  /** The wanted axis elevation, "40.6°"; "" for none. */
  wantedText: string;
  /** "再压低 0.4°", "再抬高 0.7°", "正好", or "". */
  words: string;
}

// ---- The module ---------------------------------------------------------------------------

/** One main window, initial state. Free it with delete(). Each *Json method returns JSON text. */
export interface Engine {
  /** text, colour, enabled: only in the check's module (diexiangtong-engine-check); the page reads fieldsJson(). */
  text(field: FieldName): string;
  setText(field: FieldName, text: string): boolean;
  colour(field: FieldName): FieldColour | '';
  enabled(field: FieldName): boolean;
  /** FieldsJson. */
  fieldsJson(): string;
  chooseFocalMode(radioButton: 'RB_weizhi' | 'RB_yizhi'): boolean;
  focalMode(): 'RB_weizhi' | 'RB_yizhi';
  pressEnter(field: FieldName): boolean;
  selectorChanged(selector: FieldName): boolean;
  upperCalculate(): boolean;
  lowerCalculate(): boolean;
  /** MessagesJson. */
  takeMessages(): string;
  /** AnswerJson, or "null" before any 计算. */
  answerJson(): string;
  /** SunJson, or "null": no successful 计算 (but on the equator), no such day, another band.
   *  diameterCm above 0: the installer's own dish for the 日凌; 0 or NaN: the answer's. */
  sunJson(year: number, month: number, day: number, band: Band, diameterCm: number): string;
  /** MountJson, or "null" before a 计算 that read a station and a satellite (the equator's too).
   *  widthPx above 0: the side view drawn that wide; 0: its own 360. */
  mountJson(widthPx: number): string;
  /** "null" when the next 计算 take this dish, else DishProblemJson (the dish unchanged). */
  chooseDishJson(form: string /* DishForm as JSON */): string;
  /** An SVG document, "" without a successful 计算. */
  diagramSvg(year: number, month: number, day: number, widthPx: number, band: Band): string;
  /** BandChoiceJson, or "null" without a successful 计算. */
  bandChoiceJson(): string;
  /** The band of the gain caution, the lock lines and the LNB, for the last answer and the
   *  next 计算; false for another band. */
  chooseBand(band: Band): boolean;
  /** The LNB by a choice's id of LnbJson, "" for the assumed one; false for one not offered. */
  chooseLnb(lo: string): boolean;
  /** LnbJson, or "null" without a successful 计算. */
  lnbJson(): string;
  /** The differential check's readers (tests/wasm), only in the check's module
   * (diexiangtong-engine-check); the page reads answerJson and sunJson. */
  guideJson(year: number, month: number, day: number): string;
  sunSectionJson(year: number, month: number, day: number, band: Band): string;
  /** CameraSkyJson, or "null" when the last 计算 failed; unixMs as Date.now(). */
  cameraSkyJson(unixMs: number): string;
  /** CameraPictureJson, or "null" before cameraSkyJson. compassHeading: Safari's, else NaN. */
  cameraPictureJson(alpha: number, beta: number, gamma: number, screenAngle: number, compassHeading: number,
                    correction: number, fieldOfView: number, width: number, height: number,
                    pictureLongSide: number): string;
  /** CameraSunCalibrationJson, or "null" with no Sun up or no picture placed yet. */
  cameraSunCalibrationJson(x: number, y: number): string;
  delete(): void;
}

export interface EngineConstructor {
  new (): Engine;
  /** PositionJson. */
  positionJson(longitude: number, latitude: number): string;
  /** NaN when alpha is not finite. */
  headingFromAlpha(alpha: number): number;
  /** Today in 北京时间, "YYYY-MM-DD", whatever the device's zone: the answers' day. */
  today(): string;
  /** CompassTurnJson; NaN for no bearing. */
  compassTurnJson(heading: number, mainBearing: number, offsetBearing: number): string;
}

export interface EngineModule {
  Engine: EngineConstructor;
  /** fieldNames, completeSatellite: only in the check's module (diexiangtong-engine-check). */
  fieldNames(): FieldName[];
  satelliteRows(): string[];
  /** The row typed text completes to, -1 for none. */
  completeSatellite(typed: string): number;
  /** SatelliteCandidatesJson: current satellites first, then the window's rows. */
  satelliteCandidatesJson(typed: string): string;
  /** PageWordsJson. */
  pageWordsJson(): string;
  /** SunDiameterJson. */
  sunDiameterJson(typed: string): string;
  /** FaceTiltJson; wantedTilt NaN for no words. */
  faceTiltJson(beta: number, gamma: number, wantedTilt: number): string;
  /** AxisElevationJson; wantedAxis (the modified mount's axis_elevation) NaN for no words. */
  axisElevationJson(beta: number, wantedAxis: number): string;
  /** The typed text as the engine reads a phone's digits (full-width digits to ASCII). */
  typedNumberText(typed: string): string;
  /** InputProblemsJson: the fields a 计算 would refuse; focalMode 'offset' for the offset form. */
  inputProblemsJson(button: 'dxjs' | 'sxjs', focalMode: 'RB_weizhi' | 'RB_yizhi' | 'offset', mainSatellite: string,
                    offsetSatellite: string, longitude: string, latitude: string, diameter: string, depth: string,
                    focalLength: string): string;
  /** PlaceChoicesJson: the places a typed name may mean. */
  placeChoicesJson(typed: string): string;
}

// ---- The page's requests --------------------------------------------------------------------
// web/page/engine.js ask(name, fields) sends one; engine-worker.js unpacks its fields into the
// engine's call (its UNPACK table, checked against this list). fields null: no fields, the
// engine's method of that name; result: what the call returns (a *Json method's JSON text).

export interface EngineRequests {
  setText: { fields: { field: FieldName; text: string }; result: boolean };
  chooseFocalMode: { fields: { mode: 'RB_weizhi' | 'RB_yizhi' }; result: boolean };
  pressEnter: { fields: { field: FieldName }; result: boolean };
  selectorChanged: { fields: { selector: FieldName }; result: boolean };
  chooseDishJson: { fields: { form: DishForm }; result: string };
  inputProblemsJson: {
    fields: { button: 'dxjs' | 'sxjs'; focalMode: 'RB_weizhi' | 'RB_yizhi' | 'offset'; mainSatellite: string;
              offsetSatellite: string; longitude: string; latitude: string; diameter: string; depth: string;
              focalLength: string };
    result: string;
  };
  typedNumberText: { fields: { typed: string }; result: string };
  placeChoicesJson: { fields: { typed: string }; result: string };
  satelliteCandidatesJson: { fields: { typed: string }; result: string };
  positionJson: { fields: { longitude: number; latitude: number }; result: string };
  sunDiameterJson: { fields: { typed: string }; result: string };
  sunJson: { fields: { year: number; month: number; day: number; band: Band; diameterCm: number }; result: string };
  mountJson: { fields: { widthPx: number }; result: string };
  diagramSvg: { fields: { year: number; month: number; day: number; widthPx: number; band: Band }; result: string };
  headingFromAlpha: { fields: { alpha: number }; result: number };
  compassTurnJson: { fields: { heading: number; mainBearing: number; offsetBearing: number }; result: string };
  faceTiltJson: { fields: { beta: number; gamma: number; wantedTilt: number }; result: string };
  axisElevationJson: { fields: { beta: number; wantedAxis: number }; result: string };
  cameraSkyJson: { fields: { unixMs: number }; result: string };
  cameraPictureJson: {
    fields: { alpha: number; beta: number; gamma: number; screenAngle: number; compassHeading: number;
              correction: number; fieldOfView: number; width: number; height: number; pictureLongSide: number };
    result: string;
  };
  cameraSunCalibrationJson: { fields: { x: number; y: number }; result: string };
  chooseBand: { fields: { band: Band }; result: boolean };
  /** The LNB's id from lnbJson's choices; "" for the assumed one. */
  chooseLnb: { fields: { lo: string }; result: boolean };
  fieldsJson: { fields: null; result: string };
  focalMode: { fields: null; result: 'RB_weizhi' | 'RB_yizhi' };
  takeMessages: { fields: null; result: string };
  upperCalculate: { fields: null; result: boolean };
  lowerCalculate: { fields: null; result: boolean };
  answerJson: { fields: null; result: string };
  bandChoiceJson: { fields: null; result: string };
  lnbJson: { fields: null; result: string };
  today: { fields: null; result: string };
  satelliteRows: { fields: null; result: string[] };
  /** A fresh window. */
  reset: { fields: null; result: boolean };
}
export type RequestName = keyof EngineRequests;
/** The requests that carry fields, which engine-worker.js unpacks. */
export type FieldsRequestName = { [K in RequestName]: EngineRequests[K]['fields'] extends null ? never : K }[RequestName];

/** A browser fetches diexiangtong-engine.wasm beside the module; Node hands it the bytes.
 * gazetteerText gives the text of diexiangtong-gazetteer.txt (beside the module) when a
 * place is first looked up (engine-worker.js asks synchronously); without it that throws. */
export default function createEngineModule(options?: {
  wasmBinary?: ArrayBuffer | Uint8Array;
  /** Where a browser finds a file the module loads (the .wasm), by its name. */
  locateFile?: (path: string) => string;
  gazetteerText?: () => string;
}): Promise<EngineModule>;
