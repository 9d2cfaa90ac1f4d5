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
//   - 昌平, 昌平区: a district the list lacks (GB/T 2260) offers its city, 北京.
//   - beijing, bj: the places of that pinyin or those initials (PlaceIndex::readAs).

#include <string>
#include <string_view>
#include <vector>

#include "data/current_satellites.h"
#include "data/place_index.h"

namespace data {

struct PlaceChoices {
    enum class Kind {
        places,        // `places` holds one place or several to choose from
        cityDistrict,  // a district: `places` holds its city (or cities) when known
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

// A window row whose satellite no current row carries: no current satellite within
// kRetiredSearchDegrees of the row's longitude has the row's name (or, for 泰星2号/5号,
// one of its names) as its name or alias, compared without case, blanks, hyphens and a
// trailing 号. 亚太6号 is retired though 亚太6C sits in its slot; 中星6B号 is not.
inline constexpr double kRetiredSearchDegrees = 0.5;
bool windowRowRetired(std::size_t row);
// The current satellite that carries a window row (nullptr: the row is retired).
const CurrentSatellite* windowRowCarrier(std::size_t row);

// The satellite selector's choices, current satellites first: the current rows whose
// name or an alias starts with the text (when none does, holds it), both folded by
// foldSatelliteName (中星九号 finds 中星9号), in table order,
// then the window rows satelliteChoices gives that no current satellite carries (retired).
// One entry per satellite: a window row a current satellite carries is not an entry of its
// own but goes with that satellite (appended where the row stood, when the satellite's own
// names did not match).
struct SatelliteCandidate {
    const CurrentSatellite* current = nullptr;  // a current row, or
    std::size_t windowRow = 0;                  // an index in kSatelliteCatalogue
    bool retired = false;                       // a window row: windowRowRetired
    std::vector<std::size_t> windowRows;        // a current row: the window rows it carries
};
std::vector<SatelliteCandidate> satelliteCandidates(std::string_view typed);

// A current row's longitude as a selector takes a typed longitude: one decimal ("110.5").
std::string currentLongitudeText(const CurrentSatellite& satellite);

// The selector text a current row's choice gives: its name and longitude, "中星6E 115.5°",
// whose longitude the window's rule for a typed selector (parseCatalogueLongitude) reads.
std::string currentSelectorText(const CurrentSatellite& satellite);

}  // namespace data
