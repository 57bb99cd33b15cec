#pragma once
// Opens the game's outside pages in the system's browser. Only http and https addresses that the
// game has allowed are opened; headless, or when asked to, the address is only logged.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Links {
public:
    // The addresses that may be opened, exactly as they will be asked for.
    static void SetAllowed(std::vector<std::string> urls);
    static void SetLogOnly(bool logOnly);
    // True when the address was opened, or logged in place of opening it.
    static bool OpenUrl(std::string_view url);
};

}  // namespace engine
