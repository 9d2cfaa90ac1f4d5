// The embind glue: Engine under the names of engine.h; lists cross as JS arrays. The
// page's module binds what the page calls; DXT_ENGINE_CHECK_API adds the readers only the
// differential check uses (tests/wasm/engine-module-check.mjs), kept out of the page's bytes.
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

#ifdef DXT_ENGINE_CHECK_API
emscripten::val fieldNames() { return toArray(engine::Engine::fieldNames()); }
#endif
emscripten::val satelliteRows() { return toArray(engine::Engine::satelliteRows()); }

}  // namespace

EMSCRIPTEN_BINDINGS(diexiangtong_engine)
{
    using engine::Engine;
    auto engineClass = emscripten::class_<Engine>("Engine");
#ifdef DXT_ENGINE_CHECK_API
    engineClass.function("text", &Engine::text)
        .function("colour", &Engine::colour)
        .function("enabled", &Engine::enabled)
        .function("guideJson", &Engine::guideJson)
        .function("sunSectionJson", &Engine::sunSectionJson);
    emscripten::function("fieldNames", &fieldNames);
    emscripten::function("completeSatellite", &Engine::completeSatellite);
#endif
    engineClass.constructor<>()
        .function("setText", &Engine::setText)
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
        .function("diagramSvg", &Engine::diagramSvg)
        .function("bandChoiceJson", &Engine::bandChoiceJson)
        .function("chooseBand", &Engine::chooseBand)
        .function("chooseLnb", &Engine::chooseLnb)
        .function("lnbJson", &Engine::lnbJson)
        .function("cameraSkyJson", &Engine::cameraSkyJson)
        .function("cameraPictureJson", &Engine::cameraPictureJson)
        .function("cameraSunCalibrationJson", &Engine::cameraSunCalibrationJson)
        .class_function("positionJson", &Engine::positionJson)
        .class_function("headingFromAlpha", &Engine::headingFromAlpha)
        .class_function("today", &Engine::today)
        .class_function("compassTurnJson", &Engine::compassTurnJson);
    emscripten::function("satelliteRows", &satelliteRows);
}
