#include "calculator/dish_input.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calculator/text_rules.h"
#include "calculator/typed_input.h"
#include "guide/number_text.h"

namespace calculator {

namespace {

struct FieldRule {
    DishField field;
    std::string OffsetDishTexts::*text;
    const char* key;
    const char* name;
    optics::DishQuantity quantity;  // as the optics model names it
};

constexpr FieldRule kFields[] = {
    {DishField::width, &OffsetDishTexts::width, "width", "偏馈天线的宽", optics::DishQuantity::width},
    {DishField::height, &OffsetDishTexts::height, "height", "偏馈天线的高", optics::DishQuantity::height},
    {DishField::depth, &OffsetDishTexts::depth, "depth", "偏馈天线的深度", optics::DishQuantity::depth},
    {DishField::offsetAngle, &OffsetDishTexts::offsetAngle, "offsetAngle", "偏馈角", optics::DishQuantity::offsetAngle},
    {DishField::focusToCentre, &OffsetDishTexts::focusToCentre, "focusToCentre", "焦点到锅心的距离", optics::DishQuantity::focusToCentre},
    {DishField::focalLength, &OffsetDishTexts::focalLength, "focalLength", "母抛物面焦距", optics::DishQuantity::focalLength},
};

const FieldRule& rule(DishField field)
{
    for (const FieldRule& candidate : kFields)
        if (candidate.field == field)
            return candidate;
    return kFields[0];
}

struct Read {
    double value = 0;
    std::optional<DishInputProblem> problem;
};

// A length, or the offset angle (whose range the optics model checks).
Read read(DishField field, const std::string& typed, std::string_view separator)
{
    const std::string name(dishFieldName(field));
    const std::string text = asciiNumberText(typed);
    if (text.empty())
        return {0, DishInputProblem{field, "请填写" + name}};
    long double value = 0;
    try {
        value = parseNumber(text, separator);
    } catch (const ConversionError&) {
        return {0, DishInputProblem{field, name + "须是数"}};
    }
    if (field != DishField::offsetAngle && !(value > 0))
        return {0, DishInputProblem{field, name + "须是大于 0 的数"}};
    if (field != DishField::offsetAngle && !lengthInLimits(value))
        return {0, DishInputProblem{field, name + "须小于 1000000"}};
    return {static_cast<double>(value), std::nullopt};
}

// The model's sentence, on the field of the quantity at fault.
DishInputProblem forTheForm(const optics::DishError& error)
{
    DishField field = DishField::width;
    for (const FieldRule& candidate : kFields)
        if (error.quantity == candidate.quantity)
            field = candidate.field;
    return {field, error.chinese};
}

}  // namespace

std::string_view dishFieldName(DishField field) { return rule(field).name; }

std::string_view dishFieldKey(DishField field) { return rule(field).key; }

std::string windowFocalLengthText(const optics::Dish& dish, std::string_view decimalSeparator)
{
    return guide::fixedText(dish.focalLength, 3, decimalSeparator);
}

std::array<DishField, 3> offsetDishFields(OffsetDishSizes sizes)
{
    switch (sizes) {
    case OffsetDishSizes::rim:
        return {DishField::width, DishField::height, DishField::depth};
    case OffsetDishSizes::angleAndFocusToCentre:
        return {DishField::width, DishField::offsetAngle, DishField::focusToCentre};
    case OffsetDishSizes::angleAndFocalLength:
        break;
    }
    return {DishField::width, DishField::offsetAngle, DishField::focalLength};
}

bool offsetDishTakes(OffsetDishSizes sizes, DishField field)
{
    const std::array<DishField, 3> fields = offsetDishFields(sizes);
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

namespace {

constexpr std::pair<OffsetDishSizes, std::string_view> kSizesKeys[] = {
    {OffsetDishSizes::rim, "rim"},
    {OffsetDishSizes::angleAndFocusToCentre, "angleAndFocusToCentre"},
    {OffsetDishSizes::angleAndFocalLength, "angleAndFocalLength"},
};

}  // namespace

std::string_view offsetDishSizesKey(OffsetDishSizes sizes)
{
    for (const auto& [candidate, key] : kSizesKeys)
        if (candidate == sizes)
            return key;
    return "";
}

std::optional<OffsetDishSizes> offsetDishSizesNamed(std::string_view key)
{
    for (const auto& [sizes, candidate] : kSizesKeys)
        if (candidate == key)
            return sizes;
    return std::nullopt;
}

optics::DishOrError offsetDishFromValues(OffsetDishSizes sizes, const std::array<double, 3>& values)
{
    const auto [width, second, third] = values;
    switch (sizes) {
    case OffsetDishSizes::rim:
        return optics::offsetFromRim(width, second, third);
    case OffsetDishSizes::angleAndFocusToCentre:
        return optics::offsetFromFocusToCentre(width, second, third);
    case OffsetDishSizes::angleAndFocalLength:
        break;
    }
    return optics::offsetFromFocalLength(width, second, third);
}

DishOrProblem offsetDishFromTexts(OffsetDishSizes sizes, const OffsetDishTexts& texts, std::string_view separator)
{
    const std::array<DishField, 3> fields = offsetDishFields(sizes);
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Read result = read(fields[i], texts.*rule(fields[i]).text, separator);
        if (result.problem)
            return *result.problem;
        values[i] = result.value;
    }
    const optics::DishOrError made = offsetDishFromValues(sizes, values);
    if (const auto* error = std::get_if<optics::DishError>(&made))
        return forTheForm(*error);
    return std::get<optics::Dish>(made);
}

}  // namespace calculator
