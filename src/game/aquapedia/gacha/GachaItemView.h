#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"
#include "game/data/items/ItemInfo.h"
#include "game/hud/ItemRenderers.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
class IAudioController;
class LocalisedText;
} // namespace foundation

namespace game {

class DecorStatsItem;
class ItemLocalizer;
class ItemManager;
class PeloraItemSpriteLoader;
class PlayerEventLoader;

/// One of the nine cells of the crab's board: a prize face up, an undiscovered decoration as a
/// silhouette. It shakes during the roulette, bobs as the dig's prize and slides away when collected.
class GachaItemView final : public Component, public IItemRenderableData {
public:
    static void Describe(Fields<GachaItemView>& fields);

    const std::string& Key() const { return _gachaItemKey; }
    const std::shared_ptr<game::ItemData>& ItemData() const { return _itemData; }
    bool IsReward() const { return _isReward; }

    /// Shows a prize, as the item renderers make it. The picture is loaded under the token and the cell's
    /// own life.
    Task<> UpdateDisplay(std::shared_ptr<game::ItemData> itemData, CancellationToken token) override;
    void SelectGachaItem(bool onlyDisplayImage);
    void OnItemClicked();
    /// A dug cell: no tile and no pin.
    void PlaceholderItem();
    void DisplaySelectorFrame(bool show);
    void ShowSilhouette(bool show);
    void Shake();
    void StopShake();
    void ScaleUp(float size);
    void SelectReward();
    /// Does nothing for a cell that is not the dig's prize.
    Task<> CollectReward();
    void PlayResetAnimation();
    void Reset();
    void RefreshEventGlow();

    Event<std::shared_ptr<game::ItemData>, bool> OnGachaClicked;
    Event<Ref<GachaItemView>> OnGachaItemRewardPicked;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void PutTileAtRest();

    std::string _gachaItemKey;
    Ref<Node> _tile;
    Ref<Node> _selectorImage;
    Ref<Node> _isLimitedImage;
    Ref<Image> _rarityPinImage;
    Ref<Image> _rarityBackingImage;
    std::vector<SpritePtr> _rarityPinSprites;
    std::vector<SpritePtr> _rarityBackingSprites;
    Ref<CanvasGroup> _canvasGroup;
    Ref<AsyncImage> _asyncImage;
    Ref<Button> _tileButton;
    std::vector<Ref<Node>> _eventGlowObject;

    Color _silhouetteColour{0, 0, 0, 0.5f};
    Color _normalColour{1, 1, 1, 1};
    float _scaleDuration = 0.2f;
    Ease _scaleEase = Ease::OutBack;
    float _shakeDuration = 1;
    Vec2 _shakeStrength{5, 5};
    int _shakeVibrato = 15;
    float _shakeRandomness = 55;
    Ease _shakeEase = Ease::InSine;
    LoopType _shakeLoopType = LoopType::Yoyo;
    float _rewardMaxHeight = 45;
    float _rewardMoveDuration = 0.5f;
    Ease _rewardMoveEase = Ease::InOutQuad;
    LoopType _rewardMoveLoopType = LoopType::Yoyo;
    float _rewardStartFromZRotation = -30;
    float _rewardMaxZrotation = 30;
    float _rewardRotationDuration = 1;
    Ease _rewardRotationEase = Ease::InOutQuad;
    LoopType _rewardSequenceLoopType = LoopType::Yoyo;
    float _rewardCollectionDuration = 1;
    Ease _rewardCollectionEase = Ease::InOutSine;
    float _targetXPostion = 1500;
    float _ResetAnimationMoveDuration = 0.7f;
    float _ResetAnimationStartFromMoveY = -30;
    Ease _ResetAnimationMoveEase = Ease::InOutQuad;
    float _ResetAnimationStartFromZRotation = -30;
    float _ResetAnimationMaxZRotation = 30;
    float _ResetAnimationRotationDuration = 1;
    Ease _ResetAnimationRotationEase = Ease::InOutQuad;

    std::shared_ptr<game::ItemData> _itemData;
    /// Where the scene put the tile, to which every animation returns it.
    Vec2 _tileRestPosition{};
    bool _isReward = false;
    Tween _shakeTween;
    Tween _rewardSequence;
    Tween _resetSequence;

    Ref<ItemManager> _itemManager;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<IAudioController> _audioController;
};

/// The panel beside the board with the details of the prize on show.
class GachaItemInfoView final : public Component {
public:
    static void Describe(Fields<GachaItemInfoView>& fields);

    /// With `onlyImage`, the picture alone: the roulette passes over the cells this way.
    void UpdateDisplay(const std::shared_ptr<game::ItemData>& itemData, bool onlyImage);
    void Reset();

private:
    void Inject(Injector& inject) override;

    Ref<Image> _itemIcon;
    Ref<Image> _rarityImage;
    std::vector<SpritePtr> _raritySprites;
    Ref<LocalisedText> _itemName;
    Ref<LocalisedText> _descriptionTxt;
    Ref<PeloraItemSpriteLoader> _yieldTypeIcon;
    Ref<Node> _yieldTypeRow;
    Ref<Label> _yieldTypeTxt;
    Ref<Node> _yieldFrequencyRow;
    Ref<Label> _yieldFrequencyTxt;
    Color _silhouetteColour{0, 0, 0, 0.5f};
    Color _normalColour{1, 1, 1, 1};

    Ref<ItemLocalizer> _itemLocalizer;
    Ref<ItemManager> _itemManager;
    CancellationSource _updateTokenSource;
};

} // namespace game
