/*
 * Loads all named templates and builds all registered scenes just for the errors they add to one
 * list, then returns those carrying the localized text marker.
 */
#include "engine/localization/LocalizationCheck.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"

namespace engine {

std::vector<std::string> FindUnresolvedLocalizedStrings() {
    std::vector<std::string> errors;
    for (const std::string& name : Resources::AllNames()) Resources::Load(name, &errors);
    for (const std::string& name : SceneRegistry::Names()) SceneRegistry::Build(name, errors);
    std::vector<std::string> out;
    // The marker may stand anywhere in the line, so words put before it do not hide a problem.
    for (const std::string& e : errors)
        if (e.find(kLocalizedStringProblem) != std::string::npos) out.push_back(e);
    return out;
}

}  // namespace engine
