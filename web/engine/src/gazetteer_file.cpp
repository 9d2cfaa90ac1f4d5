// The page's module: the gazetteer's texts from diexiangtong-gazetteer.txt, read when a
// place is first looked up rather than carried in the .wasm (about 40 KB of brotli the
// first 计算 would otherwise wait for). The module's creator hands over the reading as
// Module.gazetteerText() (engine-worker.js: a synchronous request in the Worker); the
// file is the four texts of data/ in the order of GazetteerTexts, each ended by a form
// feed (web/engine/CMakeLists.txt writes it).
#include <emscripten/val.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/gazetteer_texts.h"

namespace data {

const GazetteerTexts& gazetteerTexts()
{
    struct Read {
        std::string file;
        GazetteerTexts texts;
    };
    static std::unique_ptr<Read> read;
    if (!read) {
        auto fresh = std::make_unique<Read>();
        fresh->file = emscripten::val::module_property("gazetteerText")().as<std::string>();
        std::array<std::string_view, 4> parts;
        std::string_view rest = fresh->file;
        for (std::string_view& part : parts) {
            const auto end = rest.find('\f');
            if (end == std::string_view::npos)
                throw std::runtime_error("diexiangtong-gazetteer.txt: not the four texts of this build");
            part = rest.substr(0, end);
            rest.remove_prefix(end + 1);
        }
        fresh->texts = {parts[0], parts[1], parts[2], parts[3]};
        read = std::move(fresh);
    }
    return read->texts;
}

}  // namespace data
