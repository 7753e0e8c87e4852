#pragma once

#include "game/world/pools/EntityPoolBase.h"

namespace game {

class SetUnlockerEntity;

/// The chests that open sets. A chest leaves once it has been opened.
class SetUnlockerEntityPool final : public EntityPoolBase<SetUnlockerEntity> {
public:
    /// Those whose room is open.
    List GetActiveEntities() const;
};

} // namespace game
