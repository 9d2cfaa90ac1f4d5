#include "data/place_choices.h"

#include <algorithm>

#include "data/satellite_catalogue.h"
#include "text/utf8.h"

namespace data {

namespace {

std::string_view trimBlanks(std::string_view text)
{
    constexpr std::string_view kWideBlank = "\u3000";
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view blank : {std::string_view(" "), std::string_view("\t"), kWideBlank}) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                trimmed = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return text;
}

PlaceChoices placesOf(std::string_view text)
{
    PlaceChoices choices;
    choices.places = PlaceIndex::builtIn().reached(text);
    if (!choices.places.empty()) {
        choices.kind = PlaceChoices::Kind::places;
        choices.lookedUp = std::string(text);
    }
    return choices;
}

// Case folding as the selectors complete: ASCII letters (and the long s) only.
std::u32string folded(std::string_view text)
{
    std::u32string out;
    for (const char32_t c : text::codePoints(text))
        out += (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : (c == 0x017F ? U's' : c);
    return out;
}

}  // namespace

PlaceChoices placeChoices(std::string_view typed)
{
    const std::string_view text = trimBlanks(typed);
    if (text.empty())
        return {};
    if (PlaceChoices exact = placesOf(text); exact.kind != PlaceChoices::Kind::none)
        return exact;
    if (text.ends_with("市区") && text.size() > std::string_view("市区").size())
        return placesOf(text.substr(0, text.size() - std::string_view("市区").size()));
    if (text.ends_with("区")) {
        PlaceChoices district;
        district.kind = PlaceChoices::Kind::cityDistrict;
        // 北京市海淀区: the city before the district.
        if (const auto city = text.rfind("市"); city != std::string_view::npos && city > 0) {
            const PlaceChoices found = placeChoices(text.substr(0, city + std::string_view("市").size()));
            if (found.kind == PlaceChoices::Kind::places) {
                district.lookedUp = found.lookedUp;
                district.places = found.places;
            }
        }
        return district;
    }
    for (const std::string_view suffix : {std::string_view("市"), std::string_view("县")})
        if (text.ends_with(suffix) && text.size() > suffix.size())
            return placesOf(text.substr(0, text.size() - suffix.size()));
    return {};
}

std::vector<std::size_t> satelliteChoices(std::string_view typed)
{
    const std::u32string wanted = folded(trimBlanks(typed));
    std::vector<std::size_t> starting, holding;
    if (wanted.empty())
        return starting;
    for (std::size_t row = 0; row < kSatelliteCatalogue.size(); ++row) {
        const std::u32string rowText = folded(kSatelliteCatalogue[row]);
        if (rowText.starts_with(wanted))
            starting.push_back(row);
        else if (rowText.find(wanted) != std::u32string::npos)
            holding.push_back(row);
    }
    return starting.empty() ? holding : starting;
}

}  // namespace data
