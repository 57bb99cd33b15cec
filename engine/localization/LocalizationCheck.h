#pragma once
// Finds localized texts in content that have no English text: loads every template and builds
// every scene anew and keeps the problems their LocalizedString fields reported. The content
// check (--check-content) reports the same lines among its own, as it loads the same content.
#include <string>
#include <vector>

namespace engine {

// Run in a fresh world: templates loaded before are not read again.
std::vector<std::string> FindUnresolvedLocalizedStrings();

}  // namespace engine
