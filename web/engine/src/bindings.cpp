// The embind glue: Engine under the names of engine.h; lists cross as JS arrays.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "engine/engine.h"

namespace {

emscripten::val toArray(const std::vector<std::string>& items)
{
    emscripten::val array = emscripten::val::array();
    for (const auto& item : items)
        array.call<void>("push", item);
    return array;
}

emscripten::val fieldNames() { return toArray(engine::Engine::fieldNames()); }
emscripten::val satelliteRows() { return toArray(engine::Engine::satelliteRows()); }

}  // namespace

EMSCRIPTEN_BINDINGS(diexiangtong_engine)
{
    using engine::Engine;
    emscripten::class_<Engine>("Engine")
        .constructor<>()
        .function("text", &Engine::text)
        .function("setText", &Engine::setText)
        .function("colour", &Engine::colour)
        .function("enabled", &Engine::enabled)
        .function("fieldsJson", &Engine::fieldsJson)
        .function("chooseFocalMode", &Engine::chooseFocalMode)
        .function("focalMode", &Engine::focalMode)
        .function("pressEnter", &Engine::pressEnter)
        .function("selectorChanged", &Engine::selectorChanged)
        .function("upperCalculate", &Engine::upperCalculate)
        .function("lowerCalculate", &Engine::lowerCalculate)
        .function("takeMessages", &Engine::takeMessages)
        .function("answerJson", &Engine::answerJson)
        .function("sunJson", &Engine::sunJson)
        .function("mountJson", &Engine::mountJson)
        .function("chooseDishJson", &Engine::chooseDishJson)
        .function("guideJson", &Engine::guideJson)
        .function("diagramSvg", &Engine::diagramSvg)
        .function("bandChoiceJson", &Engine::bandChoiceJson)
        .function("sunSectionJson", &Engine::sunSectionJson)
        .function("cameraSkyJson", &Engine::cameraSkyJson)
        .function("cameraPictureJson", &Engine::cameraPictureJson)
        .function("cameraSunCalibrationJson", &Engine::cameraSunCalibrationJson)
        .class_function("positionJson", &Engine::positionJson)
        .class_function("headingFromAlpha", &Engine::headingFromAlpha)
        .class_function("today", &Engine::today)
        .class_function("compassTurnJson", &Engine::compassTurnJson);
    emscripten::function("fieldNames", &fieldNames);
    emscripten::function("satelliteRows", &satelliteRows);
    emscripten::function("completeSatellite", &Engine::completeSatellite);
}
