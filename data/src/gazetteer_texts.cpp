#include "data/gazetteer_texts.h"

namespace data {

extern const std::string_view kBuiltInGazetteerText;
extern const std::string_view kBuiltInGazetteerPlacesText;
extern const std::string_view kBuiltInGazetteerReadingsText;
extern const std::string_view kBuiltInGazetteerDistrictsText;

const GazetteerTexts& gazetteerTexts()
{
    static const GazetteerTexts texts{kBuiltInGazetteerText, kBuiltInGazetteerPlacesText,
                                      kBuiltInGazetteerReadingsText, kBuiltInGazetteerDistrictsText};
    return texts;
}

}  // namespace data
