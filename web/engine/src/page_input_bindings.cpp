// The page's own helpers (engine/page_input.h), bound beside the window's Engine.
#include <emscripten/bind.h>

#include "engine/page_input.h"

EMSCRIPTEN_BINDINGS(diexiangtong_page_input)
{
    emscripten::function("typedNumberText", &engine::typedNumberText);
    emscripten::function("inputProblemsJson", &engine::inputProblemsJson);
    emscripten::function("sunDiameterJson", &engine::sunDiameterJson);
    emscripten::function("placeChoicesJson", &engine::placeChoicesJson);
    emscripten::function("pageWordsJson", &engine::pageWordsJson);
    emscripten::function("satelliteCandidatesJson", &engine::satelliteCandidatesJson);
    emscripten::function("faceTiltJson", &engine::faceTiltJson);
    emscripten::function("axisElevationJson", &engine::axisElevationJson);
}
