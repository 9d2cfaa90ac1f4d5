#include "data/current_satellites.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "data/satellite_catalogue.h"
#include "text/utf8.h"

namespace data {

namespace {

using Folded = std::vector<char32_t>;

// Users write "ChinaSat 10", "chinasat-10" and "CHINASAT10" for one satellite, and an
// input method may leave a full-width blank.
bool isIgnored(char32_t c) { return c == U' ' || c == U'-' || c == U'_' || c == 0x3000; }

Folded fold(std::string_view text)
{
    Folded folded;
    for (const char32_t c : text::codePoints(text)) {
        if (isIgnored(c))
            continue;
        folded.push_back(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
    }
    return folded;
}

std::string_view windowName(std::string_view row) { return row.substr(0, row.find(' ')); }

bool startsWith(const Folded& text, const Folded& prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

std::string shown(const CurrentSatellite& row)
{
    // Tenths as integers: a "." whatever locale a host program has set (and no
    // floating-point to_chars, which the WebAssembly library lacks).
    const long tenths = std::lround(std::abs(row.longitude) * 10);
    const std::string sign = row.longitude < 0 && tenths != 0 ? "-" : "";
    return std::string(row.name) + ' ' + sign + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10) + "°";
}

std::size_t editDistance(const Folded& a, const Folded& b)
{
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min(
                {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    return previous[b.size()];
}

template <typename Visit>
void forEachName(const CurrentSatellite& row, Visit visit)
{
    visit(row.name);
    for (const std::string_view name : row.names)
        visit(name);
}

// The three satellites with a name nearest the text, by edits of characters.
std::vector<std::string> closestNames(const Folded& typed)
{
    struct Scored {
        std::size_t distance;
        std::size_t order;
        std::string text;
    };
    std::vector<Scored> scored;
    for (const CurrentSatellite& row : currentSatellites()) {
        std::size_t best = std::numeric_limits<std::size_t>::max();
        forEachName(row, [&](std::string_view name) { best = std::min(best, editDistance(typed, fold(name))); });
        scored.push_back({best, scored.size(), shown(row)});
    }
    for (const std::string_view row : kSatelliteCatalogue)
        scored.push_back({editDistance(typed, fold(windowName(row))), scored.size(), std::string(row)});
    const auto count = std::min<std::size_t>(3, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(count), scored.end(),
                      [](const Scored& a, const Scored& b) {
                          return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
                      });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(scored[i].text);
    return names;
}

}  // namespace

std::vector<const CurrentSatellite*> currentSatellitesAt(double longitude)
{
    std::vector<const CurrentSatellite*> rows;
    for (const CurrentSatellite& row : currentSatellites())
        if (std::fabs(row.longitude - longitude) <= kSlotToleranceDegrees)
            rows.push_back(&row);
    return rows;
}

const CurrentSatellite* findCurrentSatellite(std::string_view name)
{
    const Folded wanted = fold(name);
    if (wanted.empty())
        return nullptr;
    for (const CurrentSatellite& row : currentSatellites()) {
        bool found = false;
        forEachName(row, [&](std::string_view candidate) { found = found || fold(candidate) == wanted; });
        if (found)
            return &row;
    }
    return nullptr;
}

SatelliteNameMatch resolveSatelliteName(std::string_view typed)
{
    SatelliteNameMatch match;
    if (!text::decodeUtf8(typed))
        return match;
    const Folded wanted = fold(typed);
    if (wanted.empty())
        return match;

    if (const CurrentSatellite* row = findCurrentSatellite(typed)) {
        match.kind = SatelliteNameMatch::Kind::current;
        match.current = row;
        return match;
    }
    for (std::size_t row = 0; row < kSatelliteCatalogue.size(); ++row) {
        if (fold(windowName(kSatelliteCatalogue[row])) == wanted) {
            match.kind = SatelliteNameMatch::Kind::windowRow;
            match.windowRow = row;
            return match;
        }
    }
    if (const auto row = completeSatellite(typed)) {
        match.kind = SatelliteNameMatch::Kind::windowRow;
        match.windowRow = *row;
        return match;
    }

    std::vector<const CurrentSatellite*> fitting;
    for (const CurrentSatellite& row : currentSatellites()) {
        bool fits = false;
        forEachName(row, [&](std::string_view name) { fits = fits || startsWith(fold(name), wanted); });
        if (fits)
            fitting.push_back(&row);
    }
    if (fitting.size() == 1) {
        match.kind = SatelliteNameMatch::Kind::current;
        match.current = fitting.front();
        return match;
    }
    if (fitting.size() > 1) {
        match.kind = SatelliteNameMatch::Kind::ambiguous;
        for (const CurrentSatellite* row : fitting)
            match.candidates.push_back(shown(*row));
        return match;
    }
    match.candidates = closestNames(wanted);
    return match;
}

}  // namespace data
