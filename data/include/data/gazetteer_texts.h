#pragma once
// The gazetteer's four texts (data/gazetteer.txt, gazetteer_places.txt,
// gazetteer_readings.txt, gazetteer_districts.txt), each as its file has it. Built into
// the program (src/gazetteer_texts.cpp), except in the page's engine module, which reads
// them from a file beside it when a place is first looked up (web/engine) so that the
// first 计算 does not wait for them; an object defining this function links before it.

#include <string_view>

namespace data {

struct GazetteerTexts {
    std::string_view rows;
    std::string_view places;
    std::string_view readings;
    std::string_view districts;
};

// In the page's module this may throw (its file could not be read); it is asked again
// next time.
const GazetteerTexts& gazetteerTexts();

}  // namespace data
