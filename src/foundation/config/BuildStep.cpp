/*
 * Cuts a command line down to what follows an action's name, which must match a whole argument
 * exactly.
 */
#include "foundation/config/BuildStep.h"

#include <algorithm>

namespace foundation {

std::vector<std::string> CustomCommandLineAction::ExtractRelevantCommandLineArgs(
    const std::vector<std::string>& commandLineArgs) const {
    const auto mention = std::ranges::find(commandLineArgs, name);
    if (mention == commandLineArgs.end()) {
        return {};
    }
    // For "tool pack a b" and the name "pack" this gives "a" and "b"; a name in last place gives
    // an empty list.
    return {mention + 1, commandLineArgs.end()};
}

} // namespace foundation
