#include "data/gazetteer.h"

#include "data/gazetteer_texts.h"

namespace data {

PlaceRow splitPlaceRow(std::string_view row)
{
    PlaceRow place;
    const auto equals = row.find('=');
    place.name = row.substr(0, equals);
    if (equals == std::string_view::npos)
        return place;
    const std::string_view coordinates = row.substr(equals + 1);
    const auto comma = coordinates.find(',');
    place.longitude = coordinates.substr(0, comma);
    if (comma != std::string_view::npos)
        place.latitude = coordinates.substr(comma + 1);
    return place;
}

Gazetteer::Gazetteer(std::string_view rowsText)
{
    while (!rowsText.empty()) {
        const auto end = rowsText.find('\n');
        const std::string_view row = rowsText.substr(0, end);
        if (!row.empty())
            rows_.push_back(row);
        if (end == std::string_view::npos)
            break;
        rowsText.remove_prefix(end + 1);
    }
    firstRowByName_.reserve(rows_.size());
    for (const std::string_view row : rows_) {
        const PlaceRow place = splitPlaceRow(row);
        firstRowByName_.try_emplace(place.name, place);
    }
}

const Gazetteer& Gazetteer::builtIn()
{
    const std::string_view rows = gazetteerTexts().rows;  // outside the guard: it may throw in the page
    static const Gazetteer gazetteer(rows);
    return gazetteer;
}

std::optional<PlaceRow> Gazetteer::lookupPlace(std::string_view name) const
{
    const auto found = firstRowByName_.find(name);
    if (found == firstRowByName_.end())
        return std::nullopt;
    return found->second;
}

}  // namespace data
