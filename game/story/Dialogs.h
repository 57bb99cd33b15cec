#pragma once
// A dialog as data: its groups of sentences in playing order and the real time waited before each
// group is shown. It sits on a template that is never instantiated; the dialog players only read
// it. A sentence whose text is exactly a marker word is not typed: it stages something in the
// scene and ends its group.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"

namespace fleet {

class Dialogs : public engine::Component {
    ENGINE_COMPONENT(Dialogs, engine::Component)
public:
    // One group: its sentences, typed in order.
    struct First {
        ENGINE_RECORD(First)
        ENGINE_FIELD(std::vector<engine::LocalizedString>, sentences);
    };

    ENGINE_FIELD(std::vector<First>, nestedList);
    // Whole seconds of real time before group i is shown (a fixed second follows).
    ENGINE_FIELD(std::vector<std::int32_t>, dialogWaitTimes);
};

}  // namespace fleet
