#include "calculator/place_words.h"

namespace calculator {

namespace {

std::string quoted(std::string_view typed) { return "“" + std::string(typed) + "”"; }

}  // namespace

std::string placeFoundSentence(std::string_view province, std::string_view fullName, std::string_view longitude,
                               std::string_view latitude)
{
    return "所在地：" + std::string(province) + " " + std::string(fullName) + "（经度 " + std::string(longitude)
        + "，纬度 " + std::string(latitude) + "）";
}

std::string placeChoicesSentence(std::string_view typed, std::size_t count)
{
    return quoted(typed) + "有 " + std::to_string(count) + " 处，请选一处：";
}

std::string cityDistrictSentence(std::string_view typed, bool citiesOffered)
{
    return citiesOffered ? quoted(typed) + "是市辖区，表里只有城市。用城市的位置："
                         : quoted(typed) + "是市辖区，表里只有城市：请键入所在城市的名称（如 北京），或填经纬度。";
}

std::string placeNotFoundSentence(std::string_view typed)
{
    return "找不到" + quoted(typed) + "：请键入县市名、拼音（如 beijing）或首字母（如 bj），或填经纬度。";
}

std::string correctFirstSentence(std::span<const std::string> sentences)
{
    std::string joined;
    for (const std::string& sentence : sentences)
        joined += (joined.empty() ? "" : "；") + sentence;
    return "请先改正：" + joined + "。";
}

}  // namespace calculator
