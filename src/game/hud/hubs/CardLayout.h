#pragma once

#include "game/Prelude.h"

namespace game {

/// A card of a `CardLayout`, one or more cells wide and high.
class CardLayoutElement final : public Component {
public:
    static constexpr int SINGLE_WIDTH_ATTENTION_ICON_Y = 58;
    static constexpr int DOUBLE_WIDTH_ATTENTION_ICON_Y = 76;

    static void Describe(Fields<CardLayoutElement>& fields);

    Vec2Int CardSize() const { return Vec2Int(_cardSize); }
    /// Also moves the badge to suit the width: to a height above the card's middle, wherever the card turns.
    void SetCardSize(Vec2Int cardSize);
    void SetCardSize(int width, int height) { SetCardSize(Vec2Int{width, height}); }
    Ref<Node> Rectangle() const { return &GetNode(); }

    Event<Ref<CardLayoutElement>> OnCardSizeChanged;
    Event<Ref<CardLayoutElement>> OnDestroyed;

private:
    void OnDestroy() override;

    // Whole cells; kept as a pair of numbers for the scene files.
    Vec2 _cardSize{1, 1};
    Ref<Node> _attentionIcon;
};

/// A grid of cards that span cells, filled in rows from the top left. It places its cards, and sizes its
/// own rectangle to them, only when its owner asks.
class CardLayout final : public Component {
public:
    static void Describe(Fields<CardLayout>& fields);

    /// Adopts the card, anchored at the top left, without laying out.
    void AddCard(const Ref<CardLayoutElement>& card);
    /// Leaves the card's node where it is.
    void RemoveCard(const Ref<CardLayoutElement>& card);
    void Clear();
    /// Places the cards. Throws when they need more rows than the grid has.
    void UpdateLayout();
    Ref<Node> Rectangle() const { return &GetNode(); }
    void StoreSetName(std::string setID) { _setID = std::move(setID); }

    const std::vector<Ref<CardLayoutElement>>& Cards() const { return _cards; }
    bool IsDirty() const { return _dirty; }

    float Top = 0;
    float Bottom = 0;
    float Left = 0;
    float Right = 0;

private:
    void LateUpdate() override { _dirty = false; }
    void MarkDirty() { _dirty = true; }

    // Whole cells; kept as a pair of numbers for the scene files.
    Vec2 _maxGridSize{4, 4};
    Vec2 _cellSize{100, 100};
    Vec2 _padding{0, 0};
    std::vector<Ref<CardLayoutElement>> _cards;
    bool _dirty = false;
    std::string _setID = "Unknown SetID";
};

} // namespace game
