#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"

namespace game {

/// A species or a decoration, as a card of the encyclopedia.
class IAquapediaCardData : public IDatabaseRecord {
public:
    virtual int Height() const = 0;
    virtual int Width() const = 0;
    /// Within its set.
    virtual int DisplayOrder() const = 0;
    /// Within the whole book; -1 for a card that is not in it.
    virtual int Index() const = 0;
};

/// A set of cards.
class IAquapediaSetData : public IDatabaseRecord {
public:
    virtual std::string NameKey() const = 0;
    virtual int DisplayOrder() const = 0;
    virtual std::vector<std::shared_ptr<IAquapediaCardData>> ItemsInSet() const = 0;
};

} // namespace game
