#include "calculator/sdimain_actions.h"

#include <algorithm>
#include <utility>

#include "data/gazetteer.h"
#include "data/satellite_catalogue.h"
#include "geometry/angles.h"
#include "geometry/feed_geometry.h"
#include "geometry/look_angles.h"
#include "answer_making.h"
#include "calculator/dish_answer.h"
#include "calculator/text_rules.h"
#include "guide/wording.h"

namespace calculator {

using geometry::Extended;

namespace {

struct AngleFields {
    Field azimuth, elevation, polarisation;
};
constexpr AngleFields kMainAngleFields{Field::fangweijiao, Field::yangjiao, Field::jihuajiao};
constexpr AngleFields kOffsetAngleFields{Field::fangweijiao2, Field::yangjiao2, Field::jihuajiao2};

}  // namespace

void SdiMainActions::write(Field field, std::string text, Shown* shown)
{
    view_.setText(field, text);
    written_.push_back({field, text});
    if (shown != nullptr)
        shown->text = std::move(text);  // its number when the answer is asked for
}

void SdiMainActions::writeAngles(bool offset, const geometry::LookAngles& angles, SatelliteAnswer& answer)
{
    const AngleFields& fields = offset ? kOffsetAngleFields : kMainAngleFields;
    write(fields.azimuth, angleText(geometry::toDegrees(angles.azimuth).value(), decimalSeparator_),
          &answer.azimuth);
    write(fields.elevation, angleText(geometry::toDegrees(angles.elevation).value(), decimalSeparator_),
          &answer.elevation);
    write(fields.polarisation, angleText(geometry::toDegrees(angles.polarisation).value(), decimalSeparator_),
          &answer.polarisation);
}

void SdiMainActions::beginAnswer(bool pair)
{
    answer_ = Answer{};
    pendingGuide_.reset();
    answerComplete_ = false;
    answer_.pair = pair;
    answer_.decimalSeparator = decimalSeparator_;
    answer_.dish = dish_;
    answer_.dishNames = dishNames_;
    answer_.frequencyGhz = frequencyGhz_;
    written_.clear();
}

void SdiMainActions::readAnswerInputs(bool pair)
{
    answer_.station = stationAnswer(view_.text(Field::address), view_.text(Field::bendijingdu),
                                    view_.text(Field::bendiweidu));
    answer_.main.selector = view_.text(Field::ComboBox1);
    answer_.main.longitude.text = view_.text(Field::zhuxingjingdu);
    if (pair) {
        answer_.offset.emplace();
        answer_.offset->selector = view_.text(Field::ComboBox2);
        answer_.offset->longitude.text = view_.text(Field::pianxingjingdu);
        answer_.feed.emplace();
    }
}

void SdiMainActions::fail(FailureKind kind, std::string message)
{
    answer_.failure = Failure{kind, std::move(message), std::move(written_)};
    written_.clear();
}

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
    std::string message;
    try {
        return action();
    } catch (const ConversionError& error) {
        message = errorBoxText(error.message());
    } catch (const geometry::FloatingPointFault& fault) {
        message = errorBoxText(fault.what());
    }
    view_.showError(message);
    fail(FailureKind::error, std::move(message));
    return false;
}

void SdiMainActions::applyTypedLongitudeRule(Field selector, Field longitude)
{
    // From 6 bytes on the change handler has written the longitude already.
    const std::string text = view_.text(selector);
    if (typedAsLongitude(text))
        write(longitude, text);
}

void SdiMainActions::incomplete(std::string_view message)
{
    view_.alertSound();
    view_.showInformation(message);
    fail(FailureKind::information, std::string(message));
}

void SdiMainActions::addGuide(const guide::GuideInputs& numbers, const guide::WindowResults& results)
{
    guide::GuideInputs inputs = numbers;
    const guide::CalendarDate date = answerDate_ ? *answerDate_ : guide::todayInBeijing();
    inputs.decimalYear = guide::decimalYear(date);
    answer_.feedWidthCm = feedWidthCm_     ? *feedWidthCm_
                        : answer_.dish ? optics::defaultFeedWidthCm(*answer_.dish)
                                       : guide::kDefaultFeedWidthCm;
    if (!textsOnly_)
        pendingGuide_ = PendingGuide{inputs, results, date};
}

const Answer& SdiMainActions::lastAnswer() const
{
    if (!answerComplete_)
        completeAnswer();
    return answer_;
}

void SdiMainActions::completeAnswer() const
{
    answerComplete_ = true;
    completeShownValues(answer_);
    if (textsOnly_)
        return;
    if (answer_.main.longitude.value)
        answer_.main.current = currentRowsAt(*answer_.main.longitude.value);
    if (answer_.offset && answer_.offset->longitude.value)
        answer_.offset->current = currentRowsAt(*answer_.offset->longitude.value);
    if (!pendingGuide_)
        return;
    const PendingGuide pending = *std::exchange(pendingGuide_, std::nullopt);
    try {
        answer_.guide = guide::computeGuide(pending.inputs, pending.results);
    } catch (const geometry::FloatingPointFault&) {
        // The window's verdict stands; the answer goes without the guide's parts.
        return;
    }
    addGuideParts(answer_, pending.date);
}

bool SdiMainActions::filled(Field field) const { return !view_.text(field).empty(); }

long double SdiMainActions::number(Field field) const
{
    return parseNumber(view_.text(field), decimalSeparator_);
}

bool SdiMainActions::dxjsClick()
{
    beginAnswer(false);
    return guarded([&] {
        applyTypedLongitudeRule(Field::ComboBox1, Field::zhuxingjingdu);
        readAnswerInputs(false);
        if (!filled(Field::zhuxingjingdu) || !filled(Field::bendijingdu) || !filled(Field::bendiweidu)) {
            incomplete(kMainIncompleteMessage);
            return false;
        }
        guide::GuideInputs numbers;
        numbers.mainLongitude = number(Field::zhuxingjingdu);
        answer_.main.longitude.value = static_cast<double>(numbers.mainLongitude);
        const double satellite = geometry::toRadians(numbers.mainLongitude);
        numbers.stationLongitude = number(Field::bendijingdu);
        answer_.station.longitude.value = static_cast<double>(numbers.stationLongitude);
        const double longitude = geometry::toRadians(numbers.stationLongitude);
        numbers.stationLatitude = number(Field::bendiweidu);
        answer_.station.latitude.value = static_cast<double>(numbers.stationLatitude);
        const double latitude = geometry::toRadians(numbers.stationLatitude);
        const geometry::LookAngles angles = geometry::computeLookAngles(satellite, longitude, latitude);
        writeAngles(false, angles, answer_.main);
        addGuide(numbers, {angles, std::nullopt, std::nullopt, 0});
        return true;
    });
}

bool SdiMainActions::sxjsClick()
{
    beginAnswer(true);
    return guarded([&] {
        applyTypedLongitudeRule(Field::ComboBox1, Field::zhuxingjingdu);
        applyTypedLongitudeRule(Field::ComboBox2, Field::pianxingjingdu);
        readAnswerInputs(true);
        const bool weizhi = view_.isWeizhiChecked();
        const bool stationComplete = filled(Field::zhuxingjingdu) && filled(Field::bendijingdu)
            && filled(Field::bendiweidu) && filled(Field::pianxingjingdu);
        const bool dishComplete = weizhi ? filled(Field::tianxiankoujing) && filled(Field::tianxianshendu)
                                         : filled(Field::tianxianjiaoju);
        if (!stationComplete || !dishComplete) {
            incomplete(kPairIncompleteMessage);
            return false;
        }

        const auto& separator = decimalSeparator_;
        guide::GuideInputs numbers;
        numbers.mainLongitude = number(Field::zhuxingjingdu);
        answer_.main.longitude.value = static_cast<double>(numbers.mainLongitude);
        const double mainLongitude = geometry::toRadians(numbers.mainLongitude);
        numbers.stationLongitude = number(Field::bendijingdu);
        answer_.station.longitude.value = static_cast<double>(numbers.stationLongitude);
        const double stationLongitude = geometry::toRadians(numbers.stationLongitude);
        numbers.stationLatitude = number(Field::bendiweidu);
        answer_.station.latitude.value = static_cast<double>(numbers.stationLatitude);
        const double stationLatitude = geometry::toRadians(numbers.stationLatitude);
        const geometry::LookAngles mainAngles
            = geometry::computeLookAngles(mainLongitude, stationLongitude, stationLatitude);
        writeAngles(false, mainAngles, answer_.main);

        numbers.offsetLongitude = number(Field::pianxingjingdu);
        answer_.offset->longitude.value = static_cast<double>(*numbers.offsetLongitude);
        const double offsetLongitude = geometry::toRadians(*numbers.offsetLongitude);
        const geometry::LookAngles offsetAngles
            = geometry::computeLookAngles(offsetLongitude, stationLongitude, stationLatitude);
        writeAngles(true, offsetAngles, *answer_.offset);

        double focalLength = 0;
        if (weizhi) {
            numbers.diameter = number(Field::tianxiankoujing);
            answer_.feed->diameter = view_.text(Field::tianxiankoujing);
            numbers.depth = number(Field::tianxianshendu);
            focalLength = geometry::focalLengthFromDish(*numbers.diameter, *numbers.depth);
        } else {
            numbers.focalLength = number(Field::tianxianjiaoju);
            focalLength = Extended(*numbers.focalLength).toDouble();
        }

        if (!dish_) {
            const auto size = [](const std::optional<long double>& number) {
                return number ? std::optional<double>(static_cast<double>(*number)) : std::nullopt;
            };
            answer_.dish = dishFromWindowFields(size(numbers.diameter), size(numbers.depth), size(numbers.focalLength));
        }

        const geometry::FeedGeometry feed
            = geometry::computeFeedGeometry(mainLongitude, offsetLongitude, stationLongitude, stationLatitude,
                                            mainAngles, offsetAngles, focalLength);

        FeedAnswer& shown = *answer_.feed;
        write(Field::liangxingjiajiao, angleText(geometry::abs(geometry::toDegrees(feed.separation)).value(), separator),
              &shown.separation);
        write(Field::shuangjiaojuli, lengthText(feed.footDistance, separator), &shown.feedDistance);
        write(Field::pianjiaopingyi, lengthText(feed.horizontalShift, separator), &shown.horizontalShift);
        write(Field::pianjiaochuiyi, lengthText(feed.verticalShift, separator), &shown.verticalShift);
        write(Field::tianxianjiaoju, formatFixed2(focalLength, separator), &shown.focalLength);
        addGuide(numbers, {mainAngles, offsetAngles, feed, focalLength});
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
