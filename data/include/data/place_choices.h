#pragma once
// The places a typed name may mean, for a page that lets the person choose instead of
// taking the first row as the window does. Built on PlaceIndex::reached, with what
// people type that the gazetteer's names lack:
//   - 北京市, 北京市区, 朝阳县: the exact text first; failing that, a trailing 市区, 市 or
//     县 dropped and the rest looked up.
//   - 海淀区, 北京市海淀区: a name ending in 区 that reaches no place is a city's district,
//     never a same-named county elsewhere; the city is offered when the text names it
//     before the district (…市…区), otherwise nothing is.
//   - 朝阳: every place the name stands for, each with its province, none picked.

#include <string>
#include <string_view>
#include <vector>

#include "data/place_index.h"

namespace data {

struct PlaceChoices {
    enum class Kind {
        places,        // `places` holds one place or several to choose from
        cityDistrict,  // a district: `places` holds its city when the text names one
        none,
    };
    Kind kind = Kind::none;
    std::string lookedUp;  // the text that reached `places` (北京 for 北京市区)
    std::vector<PlaceEntry> places;
};

// Blanks around the text (ASCII and U+3000) are dropped first.
PlaceChoices placeChoices(std::string_view typed);

// The rows a satellite selector's typed text may mean: those that start with it,
// ignoring case; when none does, those that hold it anywhere. Indices into
// kSatelliteCatalogue, top to bottom. Empty text chooses nothing.
std::vector<std::size_t> satelliteChoices(std::string_view typed);

}  // namespace data
