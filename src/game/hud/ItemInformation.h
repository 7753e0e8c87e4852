#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/scenes/ChildSceneView.h"
#include "game/shell/scenes/SceneController.h"

namespace foundation {
class LocalisedText;
}

namespace game {

class ItemInfo;
class ItemLocalizer;
class PeloraItemSpriteLoader;

/// A small popup with an item's picture, its name and what it is; for ingredients and stones also where
/// to find them.
class ItemInformationView final : public ChildSceneView {
public:
    static void Describe(Fields<ItemInformationView>& fields);

    /// The picture goes on loading on its own.
    Task<> ShowViewAsync(ItemInfo itemID);
    void HandleCloseButtonClicked();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<PeloraItemSpriteLoader> _itemImage;
    Ref<LocalisedText> _titleText;
    Ref<LocalisedText> _descriptionText;
    Ref<Button> _closeButton;
    Ref<ItemLocalizer> _itemLocalizer;
    Ref<IAudioController> _audioController;
};

/// Opens the item popup from the Aquapedia's crafting page, and closes it on its button or on back.
class ItemInformationController final : public SceneControllerBase<ItemInformationView>,
                                        public IBackButtonConsumer {
public:
    std::string SceneName() const override { return "ItemInformationView"; }
    bool ShouldHideMenu() const override { return false; }
    Task<bool> StartController(CancellationToken token) override;
    Task<> StopController() override { return {}; }
    void HandleBackButtonPressed() override { _closeRequested = true; }

    /// Ends once the popup has closed and gone. However it ends after the popup has loaded, even by
    /// cancellation, it gives the back button up and unloads the popup.
    Task<> ShowInfoForItemAsync(ItemInfo itemID, CancellationToken token);

private:
    void Inject(Injector& inject) override;
    void OnUnloading() override;
    void HandleCloseRequested() { _closeRequested = true; }

    Ref<BackButtonProvider> _backButtonProvider;
    bool _closeRequested = false;
    bool _hasBackButton = false;
};

} // namespace game
