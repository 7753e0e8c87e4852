#pragma once

#include "game/Prelude.h"

namespace game {

/// Where the help centre is, and what a support request says for a player without an e-mail address.
struct SupportCentreConfiguration {
    static void Describe(Fields<SupportCentreConfiguration>& fields);

    /// Ends in "/hc/"; the language's code is added to it.
    std::string helpCentreURL;
    std::string placeholderEmail;
};

} // namespace game
