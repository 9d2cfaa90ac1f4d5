#include "data/place_choices.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// A satellite's name as compared across the two tables: folded, without blanks,
// hyphens, underscores and a trailing 号.
std::u32string nameKey(std::string_view name)
{
    std::u32string key;
    for (const char32_t c : folded(trimBlanks(name)))
        if (c != U' ' && c != U'-' && c != U'_' && c != U'\u3000')
            key += c;
    if (key.ends_with(U'号'))
        key.pop_back();
    return key;
}

// 泰星2号/5号: 泰星2号 and 泰星5号, the later names taking the first's letters before its digits.
std::vector<std::u32string> windowRowNameKeys(std::string_view rowText)
{
    const std::string_view name = rowText.substr(0, rowText.find(' '));
    std::vector<std::u32string> keys;
    std::u32string stem;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        std::u32string key = nameKey(name.substr(start, slash - start));
        if (keys.empty()) {
            const auto digit = std::find_if(key.begin(), key.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
            stem.assign(key.begin(), digit);
        } else if (!key.empty() && key.front() >= U'0' && key.front() <= U'9') {
            key = stem + key;
        }
        keys.push_back(std::move(key));
        start = slash + 1;
    }
    return keys;
}

bool matchesText(const CurrentSatellite& satellite, const std::u32string& wanted, bool starting)
{
    auto fits = [&](std::string_view name) {
        const std::u32string text = foldSatelliteName(name);
        return starting ? text.starts_with(wanted) : text.find(wanted) != std::u32string::npos;
    };
    return fits(satellite.name) || std::any_of(satellite.names.begin(), satellite.names.end(), fits);
}

}  // namespace

const CurrentSatellite* windowRowCarrier(std::size_t row)
{
    const std::string_view rowText = kSatelliteCatalogue.at(row);
    const std::string longitudeText = parseCatalogueLongitude(rowText);
    // "110.5" read by hand: strtod follows the host program's locale.
    double longitude = 0, scale = 1;
    bool afterPoint = false;
    for (const char c : longitudeText) {
        if (c == '.')
            afterPoint = true;
        else if (c >= '0' && c <= '9' && afterPoint)
            longitude += (c - '0') * (scale /= 10);
        else if (c >= '0' && c <= '9')
            longitude = longitude * 10 + (c - '0');
    }
    const std::vector<std::u32string> keys = windowRowNameKeys(rowText);
    for (const CurrentSatellite& satellite : currentSatellites()) {
        if (std::fabs(satellite.longitude - longitude) > kRetiredSearchDegrees)
            continue;
        auto carries = [&](std::string_view name) {
            return std::find(keys.begin(), keys.end(), nameKey(name)) != keys.end();
        };
        if (carries(satellite.name) || std::any_of(satellite.names.begin(), satellite.names.end(), carries))
            return &satellite;
    }
    return nullptr;
}

bool windowRowRetired(std::size_t row) { return windowRowCarrier(row) == nullptr; }

std::vector<SatelliteCandidate> satelliteCandidates(std::string_view typed)
{
    std::vector<SatelliteCandidate> candidates;
    if (trimBlanks(typed).empty())
        return candidates;
    // Names as users type them (中星九号, ChinaSat 9): the current table's folding.
    const std::u32string wanted = foldSatelliteName(typed);
    for (const bool starting : {true, false}) {
        if (wanted.empty())
            break;
        for (const CurrentSatellite& satellite : currentSatellites())
            if (matchesText(satellite, wanted, starting))
                candidates.push_back({&satellite, 0, false, {}});
        if (!candidates.empty())
            break;
    }
    // One entry per satellite: a row a current satellite carries goes with that satellite,
    // added where the row stood when the typed text did not find it by its own names.
    for (const std::size_t row : satelliteChoices(typed)) {
        const CurrentSatellite* carrier = windowRowCarrier(row);
        if (!carrier) {
            candidates.push_back({nullptr, row, true, {}});
            continue;
        }
        const auto same = std::find_if(candidates.begin(), candidates.end(),
                                       [&](const SatelliteCandidate& shown) { return shown.current == carrier; });
        if (same == candidates.end())
            candidates.push_back({carrier, 0, false, {}});
    }
    for (SatelliteCandidate& candidate : candidates)
        if (candidate.current)
            for (std::size_t row = 0; row < kSatelliteCatalogue.size(); ++row)
                if (windowRowCarrier(row) == candidate.current)
                    candidate.windowRows.push_back(row);
    return candidates;
}

std::string currentLongitudeText(const CurrentSatellite& satellite)
{
    // Integers only: the WebAssembly build has no floating-point to_chars.
    const long tenths = std::lround(satellite.longitude * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(std::labs(tenths % 10));
}

std::string currentSelectorText(const CurrentSatellite& satellite)
{
    return std::string(satellite.name) + " " + currentLongitudeText(satellite) + "°";
}

PlaceChoices placeChoices(std::string_view typed)
{
    const std::string_view text = trimBlanks(typed);
    if (text.empty())
        return {};
    if (PlaceChoices exact = placesOf(text); exact.kind != PlaceChoices::Kind::none)
        return exact;
    if (text.ends_with("市区") && text.size() > std::string_view("市区").size())
        return placesOf(text.substr(0, text.size() - std::string_view("市区").size()));
    const auto districtOf = [&](std::string_view name) {
        PlaceChoices district;
        district.places = PlaceIndex::builtIn().districtCities(name);
        if (!district.places.empty()) {
            district.kind = PlaceChoices::Kind::cityDistrict;
            district.lookedUp = district.places.front().place.name;
        }
        return district;
    };
    if (text.ends_with("区")) {
        if (PlaceChoices listed = districtOf(text); listed.kind != PlaceChoices::Kind::none)
            return listed;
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
    // 昌平: a district the list lacks, typed without its 区.
    if (PlaceChoices district = districtOf(text); district.kind != PlaceChoices::Kind::none)
        return district;
    PlaceChoices read;
    read.places = PlaceIndex::builtIn().readAs(text);
    if (!read.places.empty()) {
        read.kind = PlaceChoices::Kind::places;
        read.lookedUp = std::string(text);
    }
    return read;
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
