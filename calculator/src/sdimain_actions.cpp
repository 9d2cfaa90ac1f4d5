#include "calculator/sdimain_actions.h"

#include <algorithm>

#include "data/gazetteer.h"
#include "data/satellite_catalogue.h"
#include "geometry/angles.h"
#include "geometry/feed_geometry.h"
#include "geometry/look_angles.h"
#include "calculator/text_rules.h"

namespace calculator {

namespace {

using geometry::Extended;

struct AngleFields {
    Field azimuth, elevation, polarisation;
};
constexpr AngleFields kMainAngleFields{Field::fangweijiao, Field::yangjiao, Field::jihuajiao};
constexpr AngleFields kOffsetAngleFields{Field::fangweijiao2, Field::yangjiao2, Field::jihuajiao2};

void writeAngles(MainWindowView& view, const AngleFields& fields, const geometry::LookAngles& angles,
                 std::string_view separator)
{
    view.setText(fields.azimuth, angleText(geometry::toDegrees(angles.azimuth).value(), separator));
    view.setText(fields.elevation, angleText(geometry::toDegrees(angles.elevation).value(), separator));
    view.setText(fields.polarisation, angleText(geometry::toDegrees(angles.polarisation).value(), separator));
}

}  // namespace

SdiMainActions::SdiMainActions(MainWindowView& view)
    : SdiMainActions(view, readLocaleDecimalSeparator())
{
}

SdiMainActions::SdiMainActions(MainWindowView& view, std::string decimalSeparator)
    : view_(view), decimalSeparator_(std::move(decimalSeparator))
{
}

void SdiMainActions::rereadDecimalSeparator() { decimalSeparator_ = readLocaleDecimalSeparator(); }

template <typename Action> bool SdiMainActions::guarded(Action&& action)
{
    try {
        return action();
    } catch (const ConversionError& error) {
        view_.showError(errorBoxText(error.message()));
    } catch (const geometry::FloatingPointFault& fault) {
        view_.showError(errorBoxText(fault.what()));
    }
    return false;
}

void SdiMainActions::applyTypedLongitudeRule(Field selector, Field longitude)
{
    // A selector text shorter than 6 GBK bytes is taken as the longitude as it stands;
    // from 6 bytes on, the longitude is what the change handler cut out of it (the
    // text between the first blank and the first "°"), so 100.25 gives none, 100.25° does.
    const std::string text = view_.text(selector);
    if (gbkByteLength(text) < 6)
        view_.setText(longitude, text);
}

bool SdiMainActions::filled(Field field) const { return !view_.text(field).empty(); }

long double SdiMainActions::number(Field field) const
{
    return parseNumber(view_.text(field), decimalSeparator_);
}

bool SdiMainActions::dxjsClick()
{
    return guarded([&] {
        applyTypedLongitudeRule(Field::ComboBox1, Field::zhuxingjingdu);
        if (!filled(Field::zhuxingjingdu) || !filled(Field::bendijingdu) || !filled(Field::bendiweidu)) {
            view_.alertSound();
            view_.showInformation(kMainIncompleteMessage);
            return false;
        }
        const double satellite = geometry::toRadians(number(Field::zhuxingjingdu));
        const double longitude = geometry::toRadians(number(Field::bendijingdu));
        const double latitude = geometry::toRadians(number(Field::bendiweidu));
        const geometry::LookAngles angles = geometry::computeLookAngles(satellite, longitude, latitude);
        writeAngles(view_, kMainAngleFields, angles, decimalSeparator_);
        return true;
    });
}

bool SdiMainActions::sxjsClick()
{
    return guarded([&] {
        applyTypedLongitudeRule(Field::ComboBox1, Field::zhuxingjingdu);
        applyTypedLongitudeRule(Field::ComboBox2, Field::pianxingjingdu);
        const bool weizhi = view_.isWeizhiChecked();
        const bool stationComplete = filled(Field::zhuxingjingdu) && filled(Field::bendijingdu)
            && filled(Field::bendiweidu) && filled(Field::pianxingjingdu);
        const bool dishComplete = weizhi ? filled(Field::tianxiankoujing) && filled(Field::tianxianshendu)
                                         : filled(Field::tianxianjiaoju);
        if (!stationComplete || !dishComplete) {
            view_.alertSound();
            view_.showInformation(kPairIncompleteMessage);
            return false;
        }

        const auto& separator = decimalSeparator_;
        const double mainLongitude = geometry::toRadians(number(Field::zhuxingjingdu));
        const double stationLongitude = geometry::toRadians(number(Field::bendijingdu));
        const double stationLatitude = geometry::toRadians(number(Field::bendiweidu));
        const geometry::LookAngles mainAngles
            = geometry::computeLookAngles(mainLongitude, stationLongitude, stationLatitude);
        writeAngles(view_, kMainAngleFields, mainAngles, separator);

        const double offsetLongitude = geometry::toRadians(number(Field::pianxingjingdu));
        const geometry::LookAngles offsetAngles
            = geometry::computeLookAngles(offsetLongitude, stationLongitude, stationLatitude);
        writeAngles(view_, kOffsetAngleFields, offsetAngles, separator);

        double focalLength = 0;
        if (weizhi) {
            const long double diameter = number(Field::tianxiankoujing);
            const long double depth = number(Field::tianxianshendu);
            focalLength = geometry::focalLengthFromDish(diameter, depth);
        } else {
            focalLength = Extended(number(Field::tianxianjiaoju)).toDouble();
        }

        const geometry::FeedGeometry feed
            = geometry::computeFeedGeometry(mainLongitude, offsetLongitude, stationLongitude, stationLatitude,
                                            mainAngles, offsetAngles, focalLength);

        view_.setText(Field::liangxingjiajiao,
                      angleText(geometry::abs(geometry::toDegrees(feed.separation)).value(), separator));
        view_.setText(Field::shuangjiaojuli, lengthText(feed.footDistance, separator));
        view_.setText(Field::pianjiaopingyi, lengthText(feed.horizontalShift, separator));
        view_.setText(Field::pianjiaochuiyi, lengthText(feed.verticalShift, separator));
        view_.setText(Field::tianxianjiaoju, formatFixed2(focalLength, separator));
        return true;
    });
}

std::string SdiMainActions::selectorLongitude(Field selector) const
{
    const std::string text = view_.text(selector);
    std::string longitude = data::parseCatalogueLongitude(text);
    // A row of the list is the program's own number; a typed text keeps the locale's rule.
    const auto& rows = data::kSatelliteCatalogue;
    if (std::find(std::begin(rows), std::end(rows), text) != std::end(rows))
        longitude = builtInNumberText(longitude, decimalSeparator_);
    return longitude;
}

void SdiMainActions::newstarz() { view_.setText(Field::zhuxingjingdu, selectorLongitude(Field::ComboBox1)); }

void SdiMainActions::newstarp() { view_.setText(Field::pianxingjingdu, selectorLongitude(Field::ComboBox2)); }

bool SdiMainActions::enter(char32_t key)
{
    if (key != kEnterKey)
        return false;
    if (!filled(Field::bendiweidu) && !filled(Field::bendijingdu)) {
        view_.showInformation(kNothingTypedMessage);
        return true;
    }
    const auto place = data::Gazetteer::builtIn().lookupPlace(view_.text(Field::bendijingdu));
    if (!place) {
        view_.setText(Field::address, kPlaceNotFoundText);
        view_.setColour(Field::address, FieldColour::Red);
        return true;
    }
    std::string found(kPlaceFoundPrefix);
    found += place->name;
    view_.setText(Field::address, found);
    view_.setColour(Field::address, FieldColour::Fuchsia);
    view_.setText(Field::bendijingdu, builtInNumberText(place->longitude, decimalSeparator_));
    view_.setText(Field::bendiweidu, builtInNumberText(place->latitude, decimalSeparator_));
    return true;
}

void SdiMainActions::jiaojuweizhi()
{
    for (Field dish : {Field::tianxiankoujing, Field::tianxianshendu}) {
        view_.setColour(dish, FieldColour::Window);
        view_.setEnabled(dish, true);
    }
    view_.setColour(Field::tianxianjiaoju, FieldColour::ButtonFace);
    view_.setEnabled(Field::tianxianjiaoju, false);
}

void SdiMainActions::jiaojuyizhi()
{
    for (Field dish : {Field::tianxiankoujing, Field::tianxianshendu}) {
        view_.setColour(dish, FieldColour::ButtonFace);
        view_.setEnabled(dish, false);
    }
    view_.setColour(Field::tianxianjiaoju, FieldColour::Window);
    view_.setEnabled(Field::tianxianjiaoju, true);
}

void SdiMainActions::about() { view_.showAboutBox(); }

}  // namespace calculator
