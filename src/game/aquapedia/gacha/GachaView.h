#pragma once

#include "engine/render/Sprite.h"
#include "game/data/items/ItemType.h"
#include "game/data/save/GachaTicketType.h"
#include "game/data/save/entities/EntityGachaData.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
class Image;
class Label;
class Toggle;
} // namespace engine

namespace foundation {
class IAudioController;
class ReedmereAmbienceController;
} // namespace foundation

namespace game {

class GachaEntityDialogHUD;
class GachaItemInfoView;
class GachaItemView;
class GachaView;
class ItemManager;
class TimerView;
class BeaverAnimation;
class GachaManager;
class ItemRendererBuilder;
class PurchaseWithCurrencyButton;
struct ItemData;

/// The tabs of the dig site, one for each kind of ticket, with the tickets held of each.
class GachaTabs final : public Component {
public:
    static void Describe(Fields<GachaTabs>& fields);

    /// The selected tab grows a little; the others shrink.
    void HighlightTab(GachaTicketType tab);
    void ShowTicketCount(GachaTicketType tab, int count);
    void OnTicketButtonClicked(GachaTicketType tab);
    void SetEventTabVisible(bool visible);
    Ref<Image> TicketImage() const { return _ticketImage; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<GachaView> _view;
    Ref<Image> _ticketImage;
    Ref<Label> _normalTicketCountTxt;
    Ref<Label> _premiumTicketCountTxt;
    Ref<Label> _eventTicketCountTxt;
    std::vector<Ref<Toggle>> _ticketTypeButtonList;
    Ref<Node> _eventTicketButton;
    Ref<IAudioController> _audioController;
    std::optional<GachaTicketType> _selected;
};

/// The note that the crab wants a ticket before it digs.
class GachaDialogboxView final : public Component {
public:
    static constexpr float DURATION = 0.5f;
    static constexpr float SCALE_UP = 1;
    static constexpr float SCALE_DOWN = 0;

    static void Describe(Fields<GachaDialogboxView>& fields);

    void Show();
    void OnOKButtonClicked();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<Node> _messagePanel;
    Ref<Button> _okButton;
    Ref<IAudioController> _audioController;
};

/// The crab's dig site: three tabs, a board of nine prizes face up, the prize on show, the tickets held and
/// the time left on the board, and the buttons to dig, buy a ticket and pay for a new board. The view shows
/// and asks; `GachaController` decides.
class GachaView final : public ChildSceneView {
public:
    static void Describe(Fields<GachaView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;

    const Ref<GachaEntityDialogHUD>& Bubble() const { return _speechBubble; }
    const Ref<GachaTabs>& Tabs() const { return _tabs; }
    const Ref<TimerView>& Countdown() const { return _countdown; }
    const OrderedMap<std::string, Ref<GachaItemView>>& PrizeCells() const {
        return _nonPlaceholderGachaItemViewDict;
    }
    const Ref<GachaItemView>& SelectedReward() const { return _selectedReward; }
    Ref<GachaItemView> CellForKey(const std::string& key) const;

    void ShowEventTab(bool show);
    void SelectTab(GachaTicketType tab);
    void ShowTicketCount(GachaTicketType tab, int count);
    void ShowDigButton(bool show);
    /// The dig button looks usable, and the ticket's picture is bright, only while the tab has tickets; the
    /// ticket's price shows only while it has none.
    void RefreshDigAndTicketButtons(bool hasTickets, int ticketCost);
    void ShowResetButton(bool show);
    /// Lays out a tab's board; a load that is overtaken stops quietly.
    Task<> LoadGachaItemsAsync(GachaItemList board, int64_t refreshTime, CancellationToken token);
    /// The roulette over the prizes, ending on the cell of `key`.
    Task<> DigAsync(std::string key, CancellationToken token);
    /// The board is about to be dealt again.
    void PlayResetAnimations();
    void CleanupEvent(GachaTicketType selectedTab);
    void LowerAmbience();

    void OnDigButtonClicked();
    void OnRewardCollected();
    void OnTicketPurchaseConfirmed(ItemType currency, int amount);
    void OnResetPurchaseConfirmed(ItemType currency, int amount);
    void RequestTabLoad(GachaTicketType tab) { OnLoadGachaItemRequested.Raise(tab); }

    Event<GachaTicketType> OnLoadGachaItemRequested;
    Event<> OnRefreshGachaItemRequested;
    Event<ItemType, int> OnPurchaseTicketRequested;
    Event<> OnDigButtonClickRequested;
    Event<> OnTimeResetRequested;
    Event<ItemType, int> OnPurchaseResetRequested;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void RequestClose() override;
    void OnCountdownEnded();
    void OnPrizeShown(const std::shared_ptr<ItemData>& data, bool onlyImage);
    void OnRewardPicked(const Ref<GachaItemView>& cell);
    void SelectRewardCell(const Ref<GachaItemView>& cell);

    Ref<Button> _closeButton;
    Ref<Button> _blockerButton;
    Ref<Node> _tapAnywhereLayer;
    Ref<Button> _tapAnywhereButton;
    Ref<GachaDialogboxView> _dialogBox;
    Ref<GachaItemInfoView> _gachaItemInfoView;
    Ref<GachaTabs> _tabs;
    Ref<TimerView> _countdown;
    Ref<Button> _digButton;
    Ref<Image> _digButtonImage;
    Ref<Label> _digButtonText;
    Ref<Image> _ticketImage;
    std::vector<SpritePtr> _ticketSprites;
    Ref<PurchaseWithCurrencyButton> _ticketPurchaseButton;
    Ref<Node> _resetPurchaseHolder;
    Ref<PurchaseWithCurrencyButton> _resetPurchaseButton;
    Ref<GachaEntityDialogHUD> _speechBubble;
    Ref<BeaverAnimation> _crabAnimator;
    std::vector<Ref<GachaItemView>> _gachaItemViews;
    int _numLoops = 3;
    int _delayBetweenSelectionsMS = 30;
    float _dimmedAlpha = 0.45f;

    Ref<IAudioController> _audioController;
    Ref<ReedmereAmbienceController> _ambience;
    Ref<GachaManager> _gachaManager;
    Ref<ItemRendererBuilder> _itemRendererBuilder;

    OrderedMap<std::string, Ref<GachaItemView>> _gachaItemViewDict;
    OrderedMap<std::string, Ref<GachaItemView>> _nonPlaceholderGachaItemViewDict;
    Ref<GachaItemView> _selectedReward;
    bool _hasTickets = false;
};

} // namespace game
