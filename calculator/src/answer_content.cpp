/*
 * Reads a calculation back out of the window's fields: first as numbers to compute the guide, then
 * as the texts on display. A needed input that is no number, or a floating-point fault in the
 * guide, gives nothing at all rather than a partly filled content.
 */
#include "calculator/answer_content.h"

#include "geometry/extended.h"
#include "calculator/text_rules.h"

namespace calculator {

std::optional<AnswerContent> readAnswer(const MainWindowView& view, bool pair, std::string_view decimalSeparator,
                                        double decimalYear)
{
    // Throws ConversionError for a text that is no number, so it is called only inside the try
    // block.
    const auto number = [&](Field field) { return parseNumber(view.text(field), decimalSeparator); };
    AnswerContent content;
    try {
        guide::GuideInputs inputs;
        inputs.mainLongitude = number(Field::zhuxingjingdu);
        inputs.stationLongitude = number(Field::bendijingdu);
        inputs.stationLatitude = number(Field::bendiweidu);
        if (pair) {
            inputs.offsetLongitude = number(Field::pianxingjingdu);
            // The checked mode decides which dish inputs the guide gets: diameter and depth, or
            // the focal length alone. The others stay unset.
            if (view.isWeizhiChecked()) {
                inputs.diameter = number(Field::tianxiankoujing);
                inputs.depth = number(Field::tianxianshendu);
            } else {
                inputs.focalLength = number(Field::tianxianjiaoju);
            }
        }
        inputs.decimalYear = decimalYear;
        content.guide = guide::computeGuide(inputs);
    } catch (const ConversionError&) {
        return std::nullopt;
    } catch (const geometry::FloatingPointFault&) {
        return std::nullopt;
    }
    // The texts are copied as they stand, not made again from the guide, so they match the window
    // to the character.
    content.decimalSeparator = decimalSeparator;
    content.pair = pair;
    content.mainLongitude = view.text(Field::zhuxingjingdu);
    content.stationLongitude = view.text(Field::bendijingdu);
    content.stationLatitude = view.text(Field::bendiweidu);
    content.azimuth = view.text(Field::fangweijiao);
    content.elevation = view.text(Field::yangjiao);
    content.polarisation = view.text(Field::jihuajiao);
    if (pair) {
        content.offsetLongitude = view.text(Field::pianxingjingdu);
        content.azimuth2 = view.text(Field::fangweijiao2);
        content.elevation2 = view.text(Field::yangjiao2);
        content.polarisation2 = view.text(Field::jihuajiao2);
        content.separation = view.text(Field::liangxingjiajiao);
        content.feedDistance = view.text(Field::shuangjiaojuli);
        content.horizontalShift = view.text(Field::pianjiaopingyi);
        content.verticalShift = view.text(Field::pianjiaochuiyi);
        content.focalLength = view.text(Field::tianxianjiaoju);
        // The focal length is copied in both modes, the diameter only in the mode that reads it as
        // an input.
        if (view.isWeizhiChecked())
            content.diameter = view.text(Field::tianxiankoujing);
    }
    return content;
}

}  // namespace calculator
