/*
 * Keeps a Text in step with the player's language by subscribing while enabled and writing the
 * text on each change.
 */
#include "engine/localization/LocalizeStringEvent.h"

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"

namespace engine {

void LocalizeStringEvent::RefreshString() {
    Text* text = target ? target.get() : GetComponent<Text>();
    if (!text) {
        Log::Error("LocalizeStringEvent: " + gameObject().name() + " has no Text to write");
        return;
    }
    text->text = stringReference.GetLocalizedString();
}

void LocalizeStringEvent::OnEnable() {
    // The handle is tested at the call, so a component already gone is not touched.
    Handle<LocalizeStringEvent> self(this);
    subscription_ = Localization::languageChanged().Subscribe([self] {
        if (self) self->RefreshString();
    });
    // Catches up with a language change missed while disabled.
    RefreshString();
}

void LocalizeStringEvent::OnDisable() {
    Localization::languageChanged().Unsubscribe(subscription_);
    subscription_ = {};
}

}  // namespace engine
