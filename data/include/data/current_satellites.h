#pragma once
// The satellites in service over 60°E–180°E today, beside the window's fixed list of 50
// (satellite_catalogue.h), which stays as it is. Each row carries transponders an
// installer can lock a receiver or finder meter on once the dish points roughly right.
//
// Rows come from data/current_satellites.json, made by tools/current-satellites/generate.py
// from Debian's dtv-scan-tables DVB-S files (a 2019 snapshot) and a hand-checked notes
// file citing the public pages read for everything else; tools/current-satellites/README.md
// says how to update them. Sorted by longitude; satellites sharing a slot (a Ka satellite
// beside a C/Ku one) are separate rows at the same longitude; a replacement is one row
// named for the satellite in service, the one it replaced an alias. Each band's first
// transponder is its lock carrier (C at or above 3700 MHz, clear of 5G, first).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct CurrentTransponder {
    std::string_view band;  // "C" (3400–4200 MHz), "Ku" (10700–12750) or "Ka" (17700–21200)
    double frequencyMhz;
    char polarisation;      // 'H', 'V', 'L' (left circular) or 'R'
    double symbolRateKs;    // kS/s
    int lnbLoMhz;           // the local oscillator the band's viewers use for this frequency
};

// A band a row's notes call circular where it lists no carrier there (户户通's Ku): its
// viewers' circular LNB and that LNB's local oscillator.
struct CircularBand {
    std::string_view band;
    int lnbLoMhz;
};

struct CurrentSatellite {
    std::string_view name;                     // Chinese, in the window list's style: 中星10号, 亚太6C
    std::span<const std::string_view> names;   // other names users type: 中星10, ChinaSat 10 ...
    double longitude;                          // degrees east, one decimal
    std::span<const std::string_view> bands;   // of "C", "Ku", "Ka", as carried
    std::string_view use;                      // 直播, 传输, 通信 ...
    std::span<const CurrentTransponder> transponders;  // empty: no source worth trusting
    std::span<const std::string_view> sources;
    std::string_view checked;                  // YYYY-MM-DD, the day the row's sources were read
    std::string_view notice;                   // what a user must know (a retirement, 户户通); empty: none
    std::span<const CircularBand> circularBands;  // by its notes, where it lists no carrier in the band
    // Its programmes use ABS-S (户户通), which only the licensed set-top box decodes: an
    // ordinary DVB-S receiver or finder meter locks none of its carriers, so none is listed.
    bool absS;
};

std::span<const CurrentSatellite> currentSatellites();

// Two longitudes this close are one orbital slot: a dish aimed at one sees the others.
inline constexpr double kSlotToleranceDegrees = 0.05;

// Every row within kSlotToleranceDegrees of the longitude (degrees east), in table order.
std::vector<const CurrentSatellite*> currentSatellitesAt(double longitude);

// A satellite's name as users type it, compared: full-width letters and digits as ASCII
// (中星６Ａ), Chinese numerals as digits (中星九号 is 中星9号, 中星六B is 中星6B, 中星十二号
// is 中星12号), ASCII case folded, blanks (also U+3000), hyphens and underscores dropped.
std::u32string foldSatelliteName(std::string_view name);

// The row whose name or one of whose names folds to the same text ("chinasat10" finds
// 中星10R, which carries 中星10号's names); nullptr when none.
const CurrentSatellite* findCurrentSatellite(std::string_view name);

// What a typed satellite name means, tried in this order: an exact name or alias of
// the current table, an exact name of the window's list (the part before the blank),
// the window's own prefix rule (completeSatellite: "亚太6" is 亚太6号), a prefix of the
// names of exactly one current row. Several current rows sharing the prefix make it
// ambiguous; anything else is unknown, offered the closest names among those sharing
// its first two characters or its operator word (中星, 亚太, 亚洲, 韩星 …): 天链 gets none.
struct SatelliteNameMatch {
    enum class Kind { current, windowRow, ambiguous, unknown };
    Kind kind = Kind::unknown;
    const CurrentSatellite* current = nullptr;  // Kind::current
    std::size_t windowRow = 0;                  // Kind::windowRow: index in kSatelliteCatalogue
    // Kind::ambiguous: every row the prefix fits; Kind::unknown: the closest names.
    // Each as "名称 经度°" (a window row as its selector text).
    std::vector<std::string> candidates;
};

SatelliteNameMatch resolveSatelliteName(std::string_view typed);

}  // namespace data
