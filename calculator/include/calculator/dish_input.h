#pragma once
// An offset (偏馈) dish as the 图示 window and the page ask for it: the sizes the user has,
// as typed. The texts go through the phone-keyboard rule and the window's number rule,
// each must be a length as `typed_input.h` allows, and the dish's own limits (the width
// below the height, the offset angle 10-35°) come from the optics model, its sentence
// naming the field rather than a command-line option. A prime-focus dish needs none of
// this: it is the window's own 口径 / 深度 / 焦距.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "optics/dish.h"

namespace calculator {

// Which sizes the user gives: the rim measured (宽, 高, 深) or a maker's sheet (宽 and
// 偏馈角 with 焦点到锅心 r0 or the parent's 焦距 f).
enum class OffsetDishSizes { rim, angleAndFocusToCentre, angleAndFocalLength };

enum class DishField { width, height, depth, offsetAngle, focusToCentre, focalLength };

// Each form's fields, in the order the optics model takes them: the width and two more.
// The one home of which fields a form shows and reads (the 图示 window, the engine, the
// command line's options).
std::array<DishField, 3> offsetDishFields(OffsetDishSizes sizes);
bool offsetDishTakes(OffsetDishSizes sizes, DishField field);
// "rim", "angleAndFocusToCentre", "angleAndFocalLength": the form's name for hosts that
// speak JSON; none for another name.
std::string_view offsetDishSizesKey(OffsetDishSizes sizes);
std::optional<OffsetDishSizes> offsetDishSizesNamed(std::string_view key);

struct OffsetDishTexts {
    std::string width, height, depth, offsetAngle, focusToCentre, focalLength;
};

struct DishInputProblem {
    DishField field;
    std::string sentence;  // "偏馈天线的宽须小于高"
};

using DishOrProblem = std::variant<optics::Dish, DishInputProblem>;

// The optics model's dish from the numbers of the form's fields, in offsetDishFields'
// order (a host that reads its numbers itself: the command line's options).
optics::DishOrError offsetDishFromValues(OffsetDishSizes sizes, const std::array<double, 3>& values);

// Only the texts `sizes` uses are read.
DishOrProblem offsetDishFromTexts(OffsetDishSizes sizes, const OffsetDishTexts& texts,
                                  std::string_view decimalSeparator);

// "偏馈天线的宽", as the sentences name the field.
std::string_view dishFieldName(DishField field);
// "width", "offsetAngle", ...: the field's name for hosts that speak JSON.
std::string_view dishFieldKey(DishField field);

// What the window's 焦距 field (已知 mode) holds for a lower 计算 with an offset dish:
// its parent's f, three decimals, so that the window's own formulas still run. Their feed
// fields (双焦距离 and the shifts) then say nothing about this dish: hosts leave them out.
std::string windowFocalLengthText(const optics::Dish& dish, std::string_view decimalSeparator);

}  // namespace calculator
