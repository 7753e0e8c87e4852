/*
 * Places cards that span whole cells into rows from the top left and sizes the layout's rectangle
 * around them. Adding or removing a card, or a card changing its size, just marks the layout
 * dirty; nothing moves until the owner calls UpdateLayout. The mark is cleared there and also in
 * LateUpdate, so an owner that polls IsDirty must do so before that point in the frame. A
 * destroyed card leaves the list through its OnDestroyed event.
 */
#include "game/hud/hubs/CardLayout.h"

#include "foundation/CLog.h"

namespace game {

const RegisterComponent<CardLayoutElement, CardLayout> REGISTERED;

void CardLayoutElement::Describe(Fields<CardLayoutElement>& fields) {
    fields.Optional("cardSize", &CardLayoutElement::_cardSize);
    fields.Optional("attentionIcon", &CardLayoutElement::_attentionIcon);
}

void CardLayoutElement::SetCardSize(Vec2Int cardSize) {
    _cardSize = Vec2(cardSize);
    OnCardSizeChanged.Raise(this);
    if (!_attentionIcon)
        return;
    const float y = cardSize.x == 2 ? DOUBLE_WIDTH_ATTENTION_ICON_Y : SINGLE_WIDTH_ATTENTION_ICON_Y;
    // The height is above the card's middle, where the card's own template turns it. A layout turns the card
    // on its top left corner instead, and from there the badge would stand above the card, over what lies
    // above it, such as the name of its set.
    const Node& card = GetNode();
    // Zero for a card that turns on its middle. With the pivot at the top (1) and a height of 200
    // it is -100, so the badge of a card two cells wide lands at -100 + 76 = -24, just under the
    // top edge.
    const float middle = (0.5f - card.Pivot().y) * card.Size().y;
    _attentionIcon->SetLocalPosition({_attentionIcon->LocalPosition().x, middle + y});
}

void CardLayoutElement::OnDestroy() {
    OnDestroyed.Raise(this);
}

void CardLayout::Describe(Fields<CardLayout>& fields) {
    fields.Optional("maxGridSize", &CardLayout::_maxGridSize);
    fields.Optional("cellSize", &CardLayout::_cellSize);
    fields.Optional("padding", &CardLayout::_padding);
    fields.Optional("top", &CardLayout::Top);
    fields.Optional("bottom", &CardLayout::Bottom);
    fields.Optional("left", &CardLayout::Left);
    fields.Optional("right", &CardLayout::Right);
}

void CardLayout::AddCard(const Ref<CardLayoutElement>& card) {
    const Ref<Node> rectangle = card->Rectangle();
    // Anchor and pivot share the top left corner, so the anchored position set in UpdateLayout is
    // the offset from the layout's corner to the card's.
    rectangle->SetAnchors({0, 1}, {0, 1});
    rectangle->SetPivot({0, 1});
    rectangle->SetParent(Rectangle(), Keep::Local);
    _cards.push_back(card);
    card->OnCardSizeChanged.Add(this, &CardLayout::MarkDirty);
    card->OnDestroyed.Add(this, &CardLayout::RemoveCard);
    MarkDirty();
}

void CardLayout::RemoveCard(const Ref<CardLayoutElement>& card) {
    const auto found = std::ranges::find(_cards, card);
    if (found == _cards.end())
        return;
    _cards.erase(found);
    card->OnCardSizeChanged.Remove(this, &CardLayout::MarkDirty);
    card->OnDestroyed.Remove(this, &CardLayout::RemoveCard);
    MarkDirty();
}

void CardLayout::Clear() {
    while (!_cards.empty())
        RemoveCard(_cards.back());
}

void CardLayout::UpdateLayout() {
    _dirty = false;
    const Ref<Node> layout = Rectangle();
    if (_cards.empty()) {
        layout->SetSizeDelta({0, 0});
        return;
    }
    const Vec2Int grid(_maxGridSize);
    int col = 0;
    int row = 0;
    int nextRow = _cards.front()->CardSize().y;
    float right = 0;
    float bottom = 0;
    // Walks a copy, so a card added or removed in response to the resizing cannot invalidate the
    // loop.
    for (const Ref<CardLayoutElement>& card : std::vector(_cards)) {
        const Vec2Int size = card->CardSize();
        const int w = size.x;
        const int h = size.y;
        // A card that does not fit in the rest of the row starts the next one; gaps left behind
        // are not filled by later cards.
        if (col + w > grid.x) {
            if (nextRow + h > grid.y) {
                std::string list;
                for (const Ref<CardLayoutElement>& each : _cards) {
                    if (!list.empty())
                        list += ", ";
                    list += Format("{0}({1}, {2})", each->GetNode().Name(), each->CardSize().x,
                                   each->CardSize().y);
                }
                CLog::Log("CardsList: " + list);
                // By now the cards before this one have been placed, but the layout's own size is
                // still the old one.
                throw std::runtime_error(Format("CardLayout with max grid size: ({0}, {1}) cannot fit all "
                                                "the given cards for Set:{2}/{3}.",
                                                grid.x, grid.y, _setID, card->GetNode().Name()));
            }
            col = 0;
            row = nextRow;
            nextRow += h;
        }
        // A card also covers the padding between its cells: 2 cells of 100 with padding 10 make
        // 210. The max keeps a width of 0 from subtracting padding.
        const float width =
            static_cast<float>(std::max(w - 1, 0)) * _padding.x + _cellSize.x * static_cast<float>(w);
        const float height =
            static_cast<float>(std::max(h - 1, 0)) * _padding.y + _cellSize.y * static_cast<float>(h);
        const float x = _padding.x * static_cast<float>(col) + Left + _cellSize.x * static_cast<float>(col);
        const float down = _padding.y * static_cast<float>(row) + Top + _cellSize.y * static_cast<float>(row);
        const Ref<Node> rectangle = card->Rectangle();
        rectangle->SetSizeDelta({width, height});
        // Y grows upwards, so a distance down from the top is negative.
        rectangle->SetAnchoredPosition({x, -down});
        right = std::max(right, width + x + Right);
        bottom = std::max(bottom, height + down + Bottom);
        // The tallest card decides where the next row starts: heights 1 and 2 in row 0 put it at
        // row 2.
        nextRow = std::max(row + h, nextRow);
        col += w;
    }
    layout->SetSize({right, bottom});
}

} // namespace game
