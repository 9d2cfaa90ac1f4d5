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

    // The answer of the last 计算 (upper or lower); an empty Answer before the first.
    // The action keeps its texts and the very numbers it read and computed while it
    // writes the fields; what follows from them (the numbers the texts say, the guide
    // and magnetic model at the answer's date, the cautions, the current satellites) is
    // worked out once, at the first call after the 计算, so that a 计算 nobody asks
    // about costs the window no more than its own work. Not for several threads at once.
    const Answer& lastAnswer() const;
    // The date of the answer's magnetic model: today in 北京时间 at each 计算 unless set.
    void setAnswerDate(std::optional<guide::CalendarDate> date) { answerDate_ = date; }
    // The feeds' outer width in cm for the too-close caution; unless set, the dish's
    // (optics::defaultFeedWidthCm: 6 cm prime focus, 4 cm offset).
    void setFeedWidthCm(std::optional<double> width) { feedWidthCm_ = width; }
    // The dish for the optics model (the feed's place, the face's tilt, the cautions) in
    // place of the one the window's fields describe; the window's fields and texts do
    // not change. Empty: the fields' dish again.
    void setDish(std::optional<optics::Dish> dish) { dish_ = std::move(dish); }
    // How the answer names a dish's size past a real dish's (DishNames::fields unless set).
    void setDishNames(DishNames names) { dishNames_ = names; }
    // The frequency of the gain caution, GHz (kDefaultFrequencyGhz unless set).
    void setFrequencyGhz(double ghz) { frequencyGhz_ = ghz; }
    // For a host that shows only the window's texts (a text table of every place): its
    // answers then go without the guide and all that follows from it, and without the
    // current satellites.
    void setAnswerTextsOnly(bool textsOnly) { textsOnly_ = textsOnly; }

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
    void completeAnswer() const;
    void applyTypedLongitudeRule(Field selector, Field longitude);
    std::string selectorLongitude(Field selector) const;
    bool filled(Field field) const;
    long double number(Field field) const;

    MainWindowView& view_;
    std::string decimalSeparator_;
    std::optional<guide::CalendarDate> answerDate_;
    std::optional<double> feedWidthCm_;
    std::optional<optics::Dish> dish_;
    DishNames dishNames_ = DishNames::fields;
    double frequencyGhz_ = kDefaultFrequencyGhz;
    bool textsOnly_ = false;
    // The last 计算's answer, and what it still lacks until lastAnswer() completes it.
    struct PendingGuide {
        guide::GuideInputs inputs;
        guide::WindowResults results;
        guide::CalendarDate date;
    };
    mutable Answer answer_;
    mutable std::optional<PendingGuide> pendingGuide_;
    mutable bool answerComplete_ = true;
    std::vector<WrittenField> written_;
};

}  // namespace calculator
