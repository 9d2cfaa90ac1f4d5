#include "data/current_satellites.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "data/satellite_catalogue.h"
#include "text/utf8.h"

namespace data {

namespace {

using Folded = std::u32string;

// Users write "ChinaSat 10", "chinasat-10" and "CHINASAT10" for one satellite, and an
// input method may leave a full-width blank.
bool isIgnored(char32_t c) { return c == U' ' || c == U'-' || c == U'_' || c == 0x3000; }

// 〇 to 九 as 0 to 9; -1 for any other character.
int chineseDigit(char32_t c)
{
    static constexpr std::u32string_view kDigits = U"〇一二三四五六七八九";
    if (c == U'零')
        return 0;
    if (c == U'两')
        return 2;
    const auto at = kDigits.find(c);
    return at == std::u32string_view::npos ? -1 : static_cast<int>(at);
}

// A run of Chinese numerals as digits: 九 → 9, 十二 → 12, 二十六 → 26, 一一〇 → 110; the run
// itself when it says no number (十十).
std::u32string chineseNumber(const std::u32string& run)
{
    const auto ten = run.find(U'十');
    std::u32string digits;
    if (ten == std::u32string::npos) {
        for (const char32_t c : run)
            digits += static_cast<char32_t>(U'0' + chineseDigit(c));
        return digits;
    }
    const std::u32string tens = run.substr(0, ten), units = run.substr(ten + 1);
    if (tens.size() > 1 || units.size() > 1 || units.find(U'十') != std::u32string::npos)
        return run;
    const int value = (tens.empty() ? 1 : chineseDigit(tens[0])) * 10 + (units.empty() ? 0 : chineseDigit(units[0]));
    for (const char c : std::to_string(value))
        digits += static_cast<char32_t>(c);
    return digits;
}

Folded fold(std::string_view text) { return foldSatelliteName(text); }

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

// The letters before a name's first digit, 中星 of 中星10号, chinasat of ChinaSat 10: the
// operator's word when it has two or more.
Folded operatorWord(const Folded& name)
{
    const auto digit = std::find_if(name.begin(), name.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
    Folded word(name.begin(), digit);
    return word.size() >= 2 && digit != name.end() ? word : Folded();
}

// A name worth offering for the typed text: the same first two characters, or its
// operator word somewhere in the text.
bool alike(const Folded& typed, const Folded& name)
{
    if (typed.size() >= 2 && name.size() >= 2 && typed.compare(0, 2, name, 0, 2) == 0)
        return true;
    const Folded word = operatorWord(name);
    return !word.empty() && typed.find(word) != Folded::npos;
}

// The three satellites with a name nearest the text, by edits of characters, among those
// with a name alike it.
std::vector<std::string> closestNames(const Folded& typed)
{
    struct Scored {
        std::size_t distance;
        std::size_t order;
        std::string text;
    };
    std::vector<Scored> scored;
    constexpr std::size_t kUnlike = std::numeric_limits<std::size_t>::max();
    for (const CurrentSatellite& row : currentSatellites()) {
        std::size_t best = kUnlike;
        forEachName(row, [&](std::string_view name) {
            const Folded folded = fold(name);
            if (alike(typed, folded))
                best = std::min(best, editDistance(typed, folded));
        });
        if (best != kUnlike)
            scored.push_back({best, scored.size(), shown(row)});
    }
    for (const std::string_view row : kSatelliteCatalogue)
        if (const Folded folded = fold(windowName(row)); alike(typed, folded))
            scored.push_back({editDistance(typed, folded), scored.size(), std::string(row)});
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

std::u32string foldSatelliteName(std::string_view name)
{
    Folded folded;
    std::u32string run;
    const auto endRun = [&] {
        if (!run.empty())
            folded += chineseNumber(run);
        run.clear();
    };
    for (char32_t c : text::codePoints(name)) {
        if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0;
        if (chineseDigit(c) >= 0 || c == U'十') {
            run += c;
            continue;
        }
        endRun();
        if (!isIgnored(c))
            folded += c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
    }
    endRun();
    return folded;
}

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
