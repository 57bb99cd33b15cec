#pragma once
// A label that carries a tier numeral after the text it had when it woke, each time it is shown.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace fleet {

class Rename : public engine::Component {
    ENGINE_COMPONENT(Rename, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::Text>, text);
    ENGINE_FIELD(std::string, moduleName);
    ENGINE_FIELD(std::string, romanNumber);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace fleet
