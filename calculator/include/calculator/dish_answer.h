#pragma once
// The dish in the answer: the optics model's dish from the window's own fields, and the
// words every host uses for what the model says about it (the dish line, the face's
// tilt, the cautions on the feeds' places). One home for each sentence.
//
// The window's 双焦距离 and shifts keep the window's formula; these speak of the second
// feed's place as the optics model has it (optics/dish.h), which is the place the
// answer's FeedPlace gives.

#include <optional>
#include <string>
#include <string_view>

#include "calculator/answer.h"
#include "optics/dish.h"

namespace calculator {

// The prime-focus dish the window's fields describe: diameter and depth (焦距未知), or
// the focal length alone (焦距已知; f/D 0.4 assumed for the diameter). Empty where the
// sizes make no dish (a size not above 0).
std::optional<optics::Dish> dishFromWindowFields(std::optional<double> diameter, std::optional<double> depth,
                                                 std::optional<double> focalLength);

// "正馈 口径 150cm 深 15cm，焦距 93.75cm，波束偏离因子 0.89"; with the diameter assumed
// "正馈 焦距 45cm，口径按 f/D 0.4 估作 112.5cm，波束偏离因子 0.82"; an offset dish
// "偏馈 宽 60cm 高 66.2cm，偏馈角 25.0°，焦距 …cm，焦点到盘心 …cm，波束偏离因子 0.98".
std::string dishLine(const optics::Dish& dish, std::string_view decimalSeparator);

// The face's tilt after its degrees ("18.8°"): "（比卫星仰角低 25.0°）" for an offset dish.
std::string faceTiltNote(const optics::Dish& dish, std::string_view decimalSeparator);
// The same as a line of its own, as the picture shows it beside 偏焦平移 and the rest:
// "锅面仰角 18.8°（比卫星仰角低 25.0°）", with the tilt as the answer shows it; the card
// and `point` put faceTiltLine (calculator/answer_words.h) after their own 锅面仰角 label.
std::string faceTiltSentence(const optics::Dish& dish, const std::string& faceTiltText,
                             std::string_view decimalSeparator);

// Cautions on the model's place of the second feed, `distance` cm from the main feed.
std::string feedsTooCloseSentence(double distance, double feedWidthCm, std::string_view decimalSeparator);
std::string beyondRimSentence(double distance, const optics::Dish& dish, std::string_view decimalSeparator);
std::string gainLossSentence(double lossDb, double frequencyGhz, std::string_view decimalSeparator);

// In place of the model's place, face tilt and loss for a dish past a real dish's sizes
// (dish.pastLimit), naming the size as `names` says: "深度须在 6.25cm 至 46.88cm 之间（焦距
// 与口径之比 f/D 0.2 至 1.5），才像一面真实的锅；不算第二馈源的位置和增益。"
std::string pastLimitSentence(const optics::Dish& dish, DishNames names, std::string_view decimalSeparator);
// The size as `names` names it before the sentence goes on: "口径", "偏馈天线的深度",
// "深度 (--depth) ".
std::string dishQuantityLabel(optics::DishQuantity quantity, optics::DishType type, DishNames names);
// The command line's option for a quantity, as DishNames::commandLine names it: "--" and
// the quantity's key (optics::quantityKey: "--depth", "--focal"), as the command line
// declares its dish options.
std::string commandLineOption(optics::DishQuantity quantity);
// In place of the second feed's place and its loss, above optics::kUnreceivableLossDb.
std::string unreceivableSentence();

// The reach of the reflector from the main feed for the beyond-the-rim caution: half
// the diameter, half an offset dish's width; none where the diameter was assumed.
std::optional<double> rimReach(const optics::Dish& dish);

}  // namespace calculator
