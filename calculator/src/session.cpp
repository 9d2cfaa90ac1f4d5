#include "calculator/session.h"

#include "calculator/dish_input.h"
#include "calculator/text_rules.h"
#include "calculator/typed_input.h"

namespace calculator {

namespace {

bool isOffset(const std::optional<optics::Dish>& dish)
{
    return dish && dish->type == optics::DishType::offset;
}

// 焦距已知 (focal length known) or 未知, with the handler the radio button runs.
void chooseFocalLengthKnown(TextOnlyView& view, SdiMainActions& actions, bool known)
{
    view.setWeizhiChecked(!known);
    if (known)
        actions.jiaojuyizhi();
    else
        actions.jiaojuweizhi();
}

}  // namespace

Session::Session(std::string decimalSeparator, DishNames dishNames) : actions_(view_, std::move(decimalSeparator))
{
    actions_.setDishNames(dishNames);
}

const Answer& Session::ask(const Request& request)
{
    view_.clearMessages();
    actions_.setAnswerDate(request.date);
    actions_.setFeedWidthCm(request.feedWidthCm);
    actions_.setDish(request.dish);
    actions_.setFrequencyGhz(request.frequencyGhz);
    // Each selector's change handler runs on its new text, as when the user picks a row.
    view_.setText(Field::ComboBox1, request.mainSelector);
    actions_.newstarz();
    view_.setText(Field::ComboBox2, request.offsetSelector.value_or(""));
    actions_.newstarp();
    view_.setText(Field::bendijingdu, request.stationLongitude);
    view_.setText(Field::bendiweidu, request.stationLatitude);
    // Every dish text anew: the lower 计算 rewrites the focal length it used. The window's
    // formulas want a focal length: an offset dish's parent's f stands there.
    WindowDish dish = request.windowDish;
    if (isOffset(request.dish))
        dish = {std::nullopt, std::nullopt, windowFocalLengthText(*request.dish, decimalSeparator())};
    chooseFocalLengthKnown(view_, actions_, dish.focalLength.has_value());
    view_.setText(Field::tianxiankoujing, dish.diameter.value_or(""));
    view_.setText(Field::tianxianshendu, dish.depth.value_or(""));
    view_.setText(Field::tianxianjiaoju, dish.focalLength.value_or(""));
    if (request.offsetSelector)
        actions_.sxjsClick();
    else
        actions_.dxjsClick();
    return actions_.lastAnswer();
}

const TextOnlyView& Session::lookUpPlace(std::string_view name)
{
    view_.clearMessages();
    view_.setText(Field::bendijingdu, name);
    view_.setText(Field::bendiweidu, "");
    actions_.enter(kEnterKey);
    return view_;
}

bool calculateOnFields(TextOnlyView& view, SdiMainActions& actions, bool pair, const std::optional<optics::Dish>& dish)
{
    actions.setDish(dish);
    if (!pair || !isOffset(dish))
        return pair ? actions.sxjsClick() : actions.dxjsClick();
    const bool known = !view.isWeizhiChecked();
    const std::string focalLength = view.text(Field::tianxianjiaoju);
    chooseFocalLengthKnown(view, actions, true);
    view.setText(Field::tianxianjiaoju, windowFocalLengthText(*dish, actions.decimalSeparator()));
    const bool done = actions.sxjsClick();
    view.setText(Field::tianxianjiaoju, focalLength);
    chooseFocalLengthKnown(view, actions, known);
    return done;
}

std::optional<std::string> refusedDishLength(const TextOnlyView& view, std::string_view separator)
{
    const auto check = [&](Field field, TypedInput input) -> std::optional<std::string> {
        const std::string text = view.text(field);
        long double value = 0;
        try {
            value = parseNumber(text, separator);
        } catch (const ConversionError&) {
            return std::nullopt;
        }
        if (value < kLargestLength)
            return std::nullopt;
        const std::optional<InputProblem> problem = inputProblem(input, text, separator);
        return problem ? std::optional(problem->sentence) : std::nullopt;
    };
    if (!view.isWeizhiChecked())
        return check(Field::tianxianjiaoju, TypedInput::focalLength);
    if (std::optional<std::string> diameter = check(Field::tianxiankoujing, TypedInput::diameter))
        return diameter;
    return check(Field::tianxianshendu, TypedInput::depth);
}

}  // namespace calculator
