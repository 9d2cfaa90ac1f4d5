#pragma once
// The built-in gazetteer: rows "name=longitude,latitude" (UTF-8) in their built-in
// order, never sorted. A name may stand in several rows; the first one wins.

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

struct PlaceRow {
    std::string_view name;
    std::string_view longitude;
    std::string_view latitude;
};

// Name before the first "=", coordinates after it split at their first ",".
PlaceRow splitPlaceRow(std::string_view row);

class Gazetteer {
public:
    // Rows separated by line feeds; the text must outlive the gazetteer.
    explicit Gazetteer(std::string_view rowsText);

    static const Gazetteer& builtIn();

    std::span<const std::string_view> rows() const { return rows_; }

    // The first row whose name equals the text exactly (no trimming, no case folding).
    std::optional<PlaceRow> lookupPlace(std::string_view name) const;

private:
    std::vector<std::string_view> rows_;
    // Each name's first row, already split: a lookup is one hash probe.
    std::unordered_map<std::string_view, PlaceRow> firstRowByName_;
};

}  // namespace data
