#pragma once

#include "game/Prelude.h"

namespace game {

/// The token of the present start of the game. A restart or a raised error cancels it.
class IMasterCancellation {
public:
    virtual ~IMasterCancellation() = default;

    /// Each start has a new token, so ask for it at each step and do not keep it.
    virtual CancellationToken Token() const = 0;
    bool IsCancellationRequested() const { return Token().IsCancelled(); }
    CancellationSource LinkTokens(const CancellationToken& token) const {
        return CancellationSource::Linked({Token(), token});
    }
};

class MasterCancellation final : public Object, public IMasterCancellation {
public:
    CancellationToken Token() const override { return _cancellationTokenSource.Token(); }
    void Cancel() { _cancellationTokenSource.Cancel(); }
    /// The tokens given out so far stay as they are.
    void Regenerate() { _cancellationTokenSource = {}; }

private:
    CancellationSource _cancellationTokenSource;
};

} // namespace game
