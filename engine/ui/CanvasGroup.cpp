/*
 * Combines group settings by walking from the object up through its parents; disabled groups
 * neither count nor stop the walk.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
    State s;
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= Mathf::Clamp01(g->alpha);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // The other groups on this same object still count; only its parents are left out.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

}  // namespace engine
