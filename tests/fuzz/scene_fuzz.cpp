// Feeds arbitrary bytes to the scene reader: a bad file must be refused with a message, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/ContentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    engine::Json doc = engine::Json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    {
        engine::ContentBuilder scene("fuzz", engine::ContentBuilder::Kind::Scene);
        auto built = scene.BuildScene(doc, "Fuzz");
        if (built) engine::World::Get().SwapScene(std::move(built));
        engine::World::Get().Frame(1.0 / 60.0);
    }
    {
        engine::ContentBuilder tmpl("fuzz", engine::ContentBuilder::Kind::Template);
        auto root = tmpl.BuildTemplate(doc);
    }
    engine::World::Reset();
    return 0;
}
