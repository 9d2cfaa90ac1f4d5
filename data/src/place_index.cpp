#include "data/place_index.h"

#include "data/gazetteer_texts.h"

#include <algorithm>
#include <stdexcept>

namespace data {

namespace {

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (const std::string_view line = text.substr(0, end); !line.empty())
            result.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return result;
}

bool samePlace(const PlaceEntry& a, const PlaceEntry& b)
{
    return a.province == b.province && a.fullName == b.fullName && a.place.longitude == b.place.longitude
        && a.place.latitude == b.place.latitude;
}

// Latin letters as a reading compares them: lower case, without blanks and apostrophes;
// empty when the text holds anything else.
std::string readingKey(std::string_view text)
{
    std::string key;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            key += static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            key += c;
        else if (c != ' ' && c != '\'')
            return {};
    }
    return key;
}

void addPlace(std::vector<PlaceEntry>& places, const PlaceEntry& entry)
{
    if (std::none_of(places.begin(), places.end(), [&](const PlaceEntry& p) { return samePlace(p, entry); }))
        places.push_back(entry);
}

}  // namespace

PlaceIndex::PlaceIndex(const Gazetteer& gazetteer, std::string_view sideTableText, std::string_view readingsText,
                       std::string_view districtsText)
{
    const std::vector<std::string_view> sideTable = lines(sideTableText);
    const auto rows = gazetteer.rows();
    if (sideTable.size() != rows.size())
        throw std::runtime_error("the gazetteer's side table has " + std::to_string(sideTable.size())
                                 + " lines for " + std::to_string(rows.size()) + " rows");
    entries_.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view line = sideTable[i];
        const auto comma = line.find(',');
        entries_.push_back({i, splitPlaceRow(rows[i]), line.substr(0, comma),
                            comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1), {}, {}});
    }
    if (!readingsText.empty()) {
        const std::vector<std::string_view> readings = lines(readingsText);
        if (readings.size() != rows.size())
            throw std::runtime_error("the gazetteer's readings have " + std::to_string(readings.size())
                                     + " lines for " + std::to_string(rows.size()) + " rows");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto comma = readings[i].find(',');
            entries_[i].reading = readings[i].substr(0, comma);
            entries_[i].initials = comma == std::string_view::npos ? std::string_view() : readings[i].substr(comma + 1);
        }
    }
    for (const std::string_view line : lines(districtsText)) {
        const auto equals = line.find('=');
        if (equals != std::string_view::npos)
            districts_.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
}

const PlaceIndex& PlaceIndex::builtIn()
{
    const GazetteerTexts& texts = gazetteerTexts();  // outside the guard: it may throw in the page
    const Gazetteer& gazetteer = Gazetteer::builtIn();
    static const PlaceIndex index(gazetteer, texts.places, texts.readings, texts.districts);
    return index;
}

std::vector<PlaceEntry> PlaceIndex::reached(std::string_view text) const
{
    std::vector<PlaceEntry> named, other;
    for (const PlaceEntry& entry : entries_) {
        if (entry.place.name == text) {
            named.push_back(entry);
            continue;
        }
        const bool afterProvince = text.starts_with(entry.province)
            && (text.substr(entry.province.size()) == entry.place.name
                || text.substr(entry.province.size()) == entry.fullName);
        if (text == entry.fullName || afterProvince)
            other.push_back(entry);
    }
    // One row for each place: a banner's short forms stand at its place too.
    std::vector<PlaceEntry> places;
    for (const PlaceEntry& entry : named.empty() ? other : named)
        addPlace(places, entry);
    return places;
}

std::vector<PlaceEntry> PlaceIndex::readAs(std::string_view letters) const
{
    std::vector<PlaceEntry> places;
    const std::string key = readingKey(letters);
    if (key.empty())
        return places;
    for (const bool whole : {true, false}) {
        for (const PlaceEntry& entry : entries_)
            if ((whole ? entry.reading : entry.initials) == key)
                addPlace(places, entry);
        if (!places.empty())
            break;
    }
    return places;
}

std::vector<PlaceEntry> PlaceIndex::districtCities(std::string_view district) const
{
    std::vector<PlaceEntry> places;
    if (district.empty())
        return places;
    for (const auto& [name, city] : districts_) {
        const bool stem = name.size() > district.size() && name.starts_with(district)
            && name.substr(district.size()) == "区";
        if (name == district || stem)
            for (const PlaceEntry& entry : reached(city))
                addPlace(places, entry);
    }
    return places;
}

std::string PlaceIndex::uniqueName(const PlaceEntry& entry) const
{
    const auto reachesAlone = [&](std::string_view text) {
        const std::vector<PlaceEntry> found = reached(text);
        return found.size() == 1 && samePlace(found.front(), entry);
    };
    for (const std::string& text : {std::string(entry.place.name), std::string(entry.fullName),
                                    std::string(entry.province) + std::string(entry.place.name),
                                    std::string(entry.province) + std::string(entry.fullName)})
        if (reachesAlone(text))
            return text;
    // Another row at the same place may have a name of its own (江西东乡, 老洪江).
    for (const PlaceEntry& other : entries_)
        if (other.row != entry.row && samePlace(other, entry) && reachesAlone(other.place.name))
            return std::string(other.place.name);
    return {};
}

std::vector<PlaceEntry> PlaceIndex::search(std::string_view text) const
{
    std::vector<PlaceEntry> found;
    if (text.empty())
        return found;
    const std::string key = readingKey(text);
    for (const PlaceEntry& entry : entries_) {
        const std::string qualified = std::string(entry.province) + std::string(entry.fullName);
        const bool read = !key.empty() && (entry.reading.starts_with(key) || entry.initials == key);
        if (entry.place.name.find(text) != std::string_view::npos || qualified.find(text) != std::string::npos || read)
            found.push_back(entry);
    }
    return found;
}

}  // namespace data
