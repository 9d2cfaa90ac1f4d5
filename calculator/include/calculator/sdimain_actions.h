#pragma once
// The main window's event handlers, free of any toolkit: each reads field texts
// through MainWindowView, converts them, calls the pointing geometry and writes texts
// back. An error that ends a handler (a text that is no number, a trapped arithmetic
// fault) is shown in the error box; fields written before it keep their new texts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculator/answer.h"
#include "calculator/fields.h"
#include "calculator/main_window_view.h"
#include "geometry/look_angles.h"
#include "guide/installer_guide.h"

namespace calculator {

inline constexpr std::string_view kMainIncompleteMessage = "主星参数不完整，无法完成计算。";
inline constexpr std::string_view kPairIncompleteMessage = "参数不完整无法运算。";
inline constexpr std::string_view kNothingTypedMessage = "你什么也没输入";
inline constexpr std::string_view kPlaceFoundPrefix = "所在城市:";
inline constexpr std::string_view kPlaceNotFoundText = "无该市信息或输入不完整\r请输入完整名称或经纬度";
// Enter as `enter` receives it: character 13.
inline constexpr char32_t kEnterKey = 13;

class SdiMainActions {
public:
    explicit SdiMainActions(MainWindowView& view);
    SdiMainActions(MainWindowView& view, std::string decimalSeparator);

    // The upper 计算: the main satellite's look angles. True when they were written.
    bool dxjsClick();
    // The lower 计算: both satellites, the angle between them and the second feed.
    // True when every result was written.
    bool sxjsClick();
    // Text of ComboBox1 / ComboBox2 changed: its longitude into the hidden field.
    void newstarz();
    void newstarp();
    // A key typed into bendijingdu or bendiweidu; returns true when the key is
    // consumed (Enter, which looks the place name up).
    bool enter(char32_t key);
    // RB_weizhi / RB_yizhi became checked.
    void jiaojuweizhi();
    void jiaojuyizhi();
    // A mouse press on the window's own surface.
    void about();

    const std::string& decimalSeparator() const { return decimalSeparator_; }
    void setDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }
    // The system reported a change of its settings.
    void rereadDecimalSeparator();

    // The answer of the last 计算 (upper or lower), made while it wrote the fields; an
    // empty Answer before the first.
    const Answer& lastAnswer() const { return answer_; }
    // The date of the answer's magnetic model: today in 北京时间 at each 计算 unless set.
    void setAnswerDate(std::optional<guide::CalendarDate> date) { answerDate_ = date; }
    // The feeds' outer width in cm for the too-close caution; unless set, the dish's
    // (optics::defaultFeedWidthCm: 6 cm prime focus, 4 cm offset).
    void setFeedWidthCm(std::optional<double> width) { feedWidthCm_ = width; }
    // The dish for the optics model (the feed's place, the face's tilt, the cautions) in
    // place of the one the window's fields describe; the window's fields and texts do
    // not change. Empty: the fields' dish again.
    void setDish(std::optional<optics::Dish> dish) { dish_ = std::move(dish); }
    // The frequency of the gain caution, GHz (kDefaultFrequencyGhz unless set).
    void setFrequencyGhz(double ghz) { frequencyGhz_ = ghz; }

private:
    // The action's own verdict, or false when an error ended it (the answer's failure).
    template <typename Action> bool guarded(Action&& action);
    void incomplete(std::string_view message);
    // Writes a field and keeps it in the answer: in `shown` when given, and in the
    // fields written so far, for a 计算 that ends early.
    void write(Field field, std::string text, Shown* shown = nullptr);
    // The main (or offset) satellite's three angle fields.
    void writeAngles(bool offset, const geometry::LookAngles& angles, SatelliteAnswer& answer);
    void beginAnswer(bool pair);
    void readAnswerInputs(bool pair);
    void fail(FailureKind kind, std::string message);
    void addGuide(const guide::GuideInputs& numbers, const guide::WindowResults& results);
    void applyTypedLongitudeRule(Field selector, Field longitude);
    std::string selectorLongitude(Field selector) const;
    bool filled(Field field) const;
    long double number(Field field) const;

    MainWindowView& view_;
    std::string decimalSeparator_;
    std::optional<guide::CalendarDate> answerDate_;
    std::optional<double> feedWidthCm_;
    std::optional<optics::Dish> dish_;
    double frequencyGhz_ = kDefaultFrequencyGhz;
    Answer answer_;
    std::vector<WrittenField> written_;
};

}  // namespace calculator
