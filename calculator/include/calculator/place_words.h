#pragma once
// The sentences of a place lookup and of input to correct, with what the user typed in
// them: the phone page's, which asks the choices a name may mean (data/place_choices.h)
// and shows them beside its fields.

#include <span>
#include <string>
#include <string_view>

namespace calculator {

// "所在地：北京 北京市（经度 116.46，纬度 39.92）": the place chosen, its coordinates as the
// gazetteer writes them.
std::string placeFoundSentence(std::string_view province, std::string_view fullName, std::string_view longitude,
                               std::string_view latitude);
// "“朝阳”有 2 处，请选一处：" above the choices.
std::string placeChoicesSentence(std::string_view typed, std::size_t count);
// A city district the table has only the city of: above its city's choices, or where the
// city is not known either, beside the field.
std::string cityDistrictSentence(std::string_view typed, bool citiesOffered);
// A name no table holds, beside the field.
std::string placeNotFoundSentence(std::string_view typed);
// Above the 计算 buttons: "请先改正：纬度须在 −90 到 90 之间；口径须是大于 0 的数。" (each
// sentence as its field says it, without its own full stop).
std::string correctFirstSentence(std::span<const std::string> sentences);

}  // namespace calculator
