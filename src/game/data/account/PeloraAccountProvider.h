#pragma once

#include "game/Prelude.h"
#include "login/persistence/AccountProvider.h"

namespace game {

class DeviceVersionRecorder;
class PeloraGameData;

/// The game's account provider. It brings saves of older versions of the game up to date as they
/// arrive, notes this device's build in the public profile, and knows the game's own rules for a save
/// that looks wiped and for progress that is worth saving.
class PeloraAccountProvider final : public login::AccountProvider {
public:
    /// A save sequence this high with nothing achieved means that the save was lost.
    static constexpr uint32_t BROKEN_SAVE_SEQUENCE = 10;
    static constexpr char FIRST_SPECIES[] = "001";

    /// Of the public profile in the local record; empty when there is none.
    std::string SaveVersion();

    std::string LoadUserData(const std::shared_ptr<ReturnedData>& answer) override;
    bool UpgradeToNewSchema(const std::shared_ptr<ReturnedData>& answer);
    /// Reads a user answer's text into the provider itself. None of its keys names a member of the
    /// provider, so this only proves that the text is JSON.
    void LoadJsonNet(const std::string& rawJson);
    bool GetIsSaveDataUnusualAndProbablyBroken() override;
    bool IsSaveSequenceAboveThreshold(uint32_t threshold) const {
        return GetLocalSaveSequence() >= threshold;
    }
    /// Whether the first species has been discovered.
    bool IsGameProgressStarted() override;

protected:
    void Inject(Injector& inject) override;

private:
    PeloraGameData& GameData() const;

    Ref<DeviceVersionRecorder> _deviceVersionRecorder;
    std::shared_ptr<ServerConstants> _serverConstants;
};

} // namespace game
