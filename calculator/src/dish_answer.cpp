#include "calculator/dish_answer.h"

#include <variant>

#include "calculator/dish_input.h"
#include "calculator/typed_input.h"
#include "guide/number_text.h"

namespace calculator {

namespace {

// A length or factor as a person writes it: "6", "5.5", "93.75".
std::string shortText(double value, int decimals, std::string_view separator)
{
    std::string text = guide::fixedText(value, decimals, separator);
    if (text.find(separator) == std::string::npos)
        return text;
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with(separator))
        text.resize(text.size() - separator.size());
    return text;
}

std::string cm(double value, std::string_view separator) { return shortText(value, 2, separator) + "cm"; }

std::optional<optics::Dish> dishOf(const optics::DishOrError& made)
{
    if (const auto* dish = std::get_if<optics::Dish>(&made))
        return *dish;
    return std::nullopt;
}

}  // namespace

std::optional<optics::Dish> dishFromWindowFields(std::optional<double> diameter, std::optional<double> depth,
                                                 std::optional<double> focalLength)
{
    if (diameter && depth)
        return dishOf(optics::primeFocusFromDiameterAndDepth(*diameter, *depth));
    if (focalLength)
        return dishOf(optics::primeFocusFromFocalLength(*focalLength, std::nullopt));
    return std::nullopt;
}

std::string dishLine(const optics::Dish& dish, std::string_view separator)
{
    const std::string factor = "波束偏离因子 " + guide::fixedText(dish.beamDeviationFactor, 2, separator);
    if (dish.type == optics::DishType::offset)
        return "偏馈 宽 " + cm(dish.width, separator) + " 高 " + cm(dish.height, separator) + "，偏馈角 "
            + guide::fixedText(dish.offsetAngle, 1, separator) + "°，焦距 " + cm(dish.focalLength, separator)
            + "，焦点到盘心 " + cm(dish.focusToCentre, separator) + "，" + factor;
    if (dish.diameterAssumed)
        return "正馈 焦距 " + cm(dish.focalLength, separator) + "，口径按 f/D "
            + shortText(optics::kAssumedFocalRatio, 2, separator) + " 估作 " + cm(dish.width, separator) + "，"
            + factor;
    std::string line = "正馈 口径 " + cm(dish.width, separator);
    if (dish.depth)
        line += " 深 " + cm(*dish.depth, separator);
    return line + "，焦距 " + cm(dish.focalLength, separator) + "，" + factor;
}

std::string faceTiltNote(const optics::Dish& dish, std::string_view separator)
{
    return "（比卫星仰角低 " + guide::fixedText(dish.offsetAngle, 1, separator) + "°）";
}

std::string faceTiltSentence(const optics::Dish& dish, const std::string& faceTiltText, std::string_view separator)
{
    return "锅面仰角 " + faceTiltText + faceTiltNote(dish, separator);
}

std::string feedsTooCloseSentence(double distance, double feedWidthCm, std::string_view separator)
{
    return "第二馈源离主馈源 " + guide::fixedText(distance, 2, separator) + "cm，小于馈源外径 "
        + cm(feedWidthCm, separator) + "，两个馈源并排装不下。";
}

std::string beyondRimSentence(double distance, const optics::Dish& dish, std::string_view separator)
{
    const std::string size = dish.type == optics::DishType::offset ? "锅宽 " + cm(dish.width, separator)
                                                                   : "口径 " + cm(dish.width, separator);
    return "第二馈源离主馈源 " + guide::fixedText(distance, 2, separator) + "cm，在锅边以外（" + size
        + "），这面锅收不到偏星。";
}

std::string gainLossSentence(double lossDb, double frequencyGhz, std::string_view separator)
{
    return "锅面对偏星聚焦不好：第二馈源处估计损失增益 " + guide::fixedText(lossDb, 1, separator) + " dB（"
        + shortText(frequencyGhz, 2, separator) + " GHz），偏星信号可能太弱；换焦距更长的锅或两颗星各用一面锅。";
}

std::string commandLineOption(optics::DishQuantity quantity) { return std::string("--") + optics::quantityKey(quantity); }

std::string dishQuantityLabel(optics::DishQuantity quantity, optics::DishType type, DishNames names)
{
    using optics::DishQuantity;
    std::string label;
    if (type == optics::DishType::primeFocus) {
        label = typedInputName(quantity == DishQuantity::depth         ? TypedInput::depth
                               : quantity == DishQuantity::focalLength ? TypedInput::focalLength
                                                                       : TypedInput::diameter);
    } else {
        label = dishFieldName(quantity == DishQuantity::height          ? DishField::height
                              : quantity == DishQuantity::depth         ? DishField::depth
                              : quantity == DishQuantity::focusToCentre ? DishField::focusToCentre
                              : quantity == DishQuantity::focalLength   ? DishField::focalLength
                                                                        : DishField::width);
    }
    if (names == DishNames::commandLine)
        label += std::string(" (") + commandLineOption(quantity) + ") ";
    return label;
}

std::string pastLimitSentence(const optics::Dish& dish, DishNames names, std::string_view separator)
{
    const optics::SizeLimit& limit = *dish.pastLimit;
    const bool offset = dish.type == optics::DishType::offset;
    std::string range = limit.focalRatio
        ? "须在 " + cm(limit.lowest, separator) + " 至 " + cm(limit.highest, separator) + " 之间（"
            + (offset ? "母抛物面焦距与宽之比 " + shortText(optics::kLowestOffsetFocalRatio, 2, separator)
                      : "焦距与口径之比 f/D " + shortText(optics::kLowestPrimeFocalRatio, 2, separator))
            + " 至 " + shortText(optics::kHighestFocalRatio, 2, separator) + "）"
        : "须大于 " + cm(limit.lowest, separator) + "、小于 " + cm(limit.highest, separator);
    return dishQuantityLabel(limit.quantity, dish.type, names) + range + "，才像一面真实的锅；不算第二馈源的位置"
        + (offset ? "、锅面仰角和增益。" : "和增益。");
}

std::string unreceivableSentence()
{
    return "这面锅收不到偏星：第二馈源处的增益损失超过 " + shortText(optics::kUnreceivableLossDb, 0, ".") + " dB。";
}

std::optional<double> rimReach(const optics::Dish& dish)
{
    if (dish.diameterAssumed)
        return std::nullopt;
    return dish.width / 2;
}

}  // namespace calculator
