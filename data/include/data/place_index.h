#pragma once
// The gazetteer's rows with their provinces, for telling apart the rows that share a
// name. From the side table data/gazetteer_places.txt, which tools/gazetteer generates
// with the gazetteer itself: one "province,full name" line per row, in the rows' order
// (朝阳 stands for 辽宁,朝阳市 and for 辽宁,朝阳县). The window's lookup never uses it:
// there the first row of a name wins.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/gazetteer.h"

namespace data {

struct PlaceEntry {
    std::size_t row = 0;  // index into Gazetteer::builtIn().rows()
    PlaceRow place;
    std::string_view province;  // 辽宁, 内蒙古, 北京, 香港, 台湾
    std::string_view fullName;  // 朝阳市, 朝阳县, 新巴尔虎左旗
    std::string_view reading;   // beijing (no tones, ü as v)
    std::string_view initials;  // bj
};

class PlaceIndex {
public:
    // The rows of `gazetteer` with the side table's lines; throws std::runtime_error
    // when the two do not have a line for each row.
    // `readingsText` ("beijing,bj" a line, row for row) and `districtsText` ("昌平区=北京"
    // a line) are tools/gazetteer's other side tables; empty, the index has neither.
    PlaceIndex(const Gazetteer& gazetteer, std::string_view sideTableText, std::string_view readingsText = {},
               std::string_view districtsText = {});

    static const PlaceIndex& builtIn();

    std::span<const PlaceEntry> entries() const { return entries_; }

    // The places a text reaches, in row order, each by its first row: the rows of that
    // name when a row bears it (as the window's lookup finds them); else the rows whose
    // full name it is, or whose name or full name it is after the province (辽宁朝阳,
    // 朝阳县, 辽宁朝阳县).
    std::vector<PlaceEntry> reached(std::string_view text) const;

    // A text that reaches this row's place alone: its name, its full name, either after
    // its province, or the name of another row at the same place (老洪江); empty if none.
    std::string uniqueName(const PlaceEntry& entry) const;

    // The places whose pinyin the Latin letters are (beijing, Bei Jing, xi'an), ignoring case,
    // blanks and apostrophes; when none, those whose initials they are (bj: 保靖, 宝鸡, 北京…).
    // One row for each place, in row order; nothing for a text with other characters.
    std::vector<PlaceEntry> readAs(std::string_view letters) const;

    // The places of the cities a district the list lacks belongs to, by the district's name
    // with or without its 区 (昌平区, 昌平 -> 北京; 鼓楼 -> 南京, 徐州, 福州, 开封).
    std::vector<PlaceEntry> districtCities(std::string_view district) const;

    // Rows whose name, full name or province + full name contains the text, or whose pinyin
    // starts with the Latin letters or whose initials they are, in row order.
    std::vector<PlaceEntry> search(std::string_view text) const;

private:
    std::vector<PlaceEntry> entries_;
    std::vector<std::pair<std::string_view, std::string_view>> districts_;  // 昌平区, 北京
};

}  // namespace data
