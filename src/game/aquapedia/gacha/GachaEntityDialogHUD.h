#pragma once

#include "game/Prelude.h"
#include "game/data/sheets/GachaDialogStatsItem.h"

namespace engine {
class CanvasGroup;
}

namespace foundation {
class LocalisedText;
}

namespace game {

/// The crab's speech bubble on its dig site. Each situation has a few lines; the bubble says one at random,
/// keeps it up for five seconds and fades it away. A new line always starts the five seconds again.
class GachaEntityDialogHUD final : public Component {
public:
    static constexpr float ALPHA = 1.0f;
    static constexpr float SECS = 5.0f;

    static void Describe(Fields<GachaEntityDialogHUD>& fields);
    /// The lines of each situation that has any.
    static const std::map<GachaDialogStatsItemFlag, std::vector<std::string>>& LOCALIZATION_LIST();

    /// Only a situation with lines may be asked for.
    void UpdateGachaPopupMessage(GachaDialogStatsItemFlag flag);
    static std::string GetRandomDialogStatItem(GachaDialogStatsItemFlag flag);
    /// The key of the line said last.
    const std::string& SaidKey() const { return _saidKey; }
    void Reset();
    Task<> FadeOut(CancellationToken token);

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<LocalisedText> _localisedText;
    float _fadeOutDelay = 0.5f;
    std::string _saidKey;
    std::optional<CancellationSource> _cancellationTokenSource;
};

} // namespace game
