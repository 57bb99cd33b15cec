#pragma once
// Writes a localized text into a Text of its object (or the one given), when it is enabled and
// again whenever the player's language changes.
#include "engine/core/Event.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Text.h"

namespace engine {

class LocalizeStringEvent : public Component {
    ENGINE_COMPONENT(LocalizeStringEvent, Component)
public:
    ENGINE_FIELD(LocalizedString, stringReference);
    // Empty: the Text on this object.
    ENGINE_FIELD(Handle<Text>, target);

    // Writes the text now (after the reference was changed by code).
    void RefreshString();

    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::Subscription subscription_;
};

}  // namespace engine
