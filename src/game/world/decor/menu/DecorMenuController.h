#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/world/decor/menu/DecorMenuView.h"

namespace game {

class DecorCardDisplay;
class DecorSlotEntity;

/// The screen of decorate mode, shown over the pond.
///
/// It owns no rules. `DecorManager` gives the cards by what they yield and applies every change, and
/// `DecorCursorManager` turns the cards' touches into drags and asks the menu why it is open.
class DecorMenuController final : public ChildSceneControllerBase<DecorMenuView> {
public:
    std::string SceneName() const override { return "DecorMenuView"; }
    bool SupportsBackButton() const override { return true; }

    /// The slot the menu was opened for, if any.
    const Ref<DecorSlotEntity>& SelectedDecorSlotEntity() const { return _selectedDecorSlotEntity; }
    /// Opens the menu to place, with no slot selected.
    Task<> ShowUI(CancellationToken token) override;
    Task<> ShowDecorMenuWithContextAsync(CancellationToken token, DecorMenuContext decorMenuContext,
                                         Ref<DecorSlotEntity> decorSlotEntity, bool cacheCurrentZoomLevel);
    /// None while the menu is closed.
    DecorMenuContext GetCurrentDecorMenuContext() const;
    /// Where a stored decoration is dropped to feed the selected one. Empty while the menu is closed.
    Ref<Node> GetUpgradeCollectorFromView() const;
    std::vector<Ref<DecorCardDisplay>> GetInstantiatedDecorCards() const;

private:
    Ref<DecorSlotEntity> _selectedDecorSlotEntity;
};

} // namespace game
