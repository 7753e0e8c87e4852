#pragma once

#include "game/Prelude.h"

namespace game {

/// What a support request says of the player and the device. The game fills the fields at every start;
/// each is read when a request is made, not when it is set.
class SupportCentreManager final : public Object {
public:
    using FieldGetters = std::map<std::string, std::function<std::string()>>;

    FieldGetters CustomFieldGetters;
};

} // namespace game
