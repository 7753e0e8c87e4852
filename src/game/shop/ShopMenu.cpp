/*
 * Draws the shop as one scrolling row of cards and redraws it when the pack manager reports new
 * deals. The controller has the day's deals checked before the scene loads; the menu view then
 * passes the manager's two lists to the list view, offers first. The list view matches each pack
 * to a free slot by display order, has the factory make a card there and hides the slots left
 * empty. A tap on buy travels from the card back to the manager through a handler passed down with
 * the lists. Cards are cleared before a redraw, because a slot that holds one is passed over.
 */
#include "game/shop/ShopMenu.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineLayout.h"
#include "engine/ui/ScrollView.h"
#include "game/events/PlayerEventLoader.h"

namespace game {
namespace {

const RegisterComponent<ShopListItemView, ShopListView, ShopMenuView> REGISTERED;

/// Binds, in each scene that shows shop cards, what makes them.
class ShopMenuInstaller final : public Installer {
public:
    static void Describe(Fields<ShopMenuInstaller>& fields) {
        fields.Add("shopPackPrefabs", &ShopMenuInstaller::_shopPackPrefabs);
    }

    // The prefabs are copied into a shared instance at install time, so a later change to the
    // field itself does not reach the list view, which gets both bindings injected.
    void InstallBindings(Context& context) override {
        context.BindInstance(std::make_shared<ShopPackPrefabs>(_shopPackPrefabs));
        context.Bind<ShopPackViewFactory>();
    }

private:
    ShopPackPrefabs _shopPackPrefabs;
};

const RegisterComponent<ShopMenuInstaller> REGISTERED_INSTALLER;

} // namespace

void ShopListItemView::Describe(Fields<ShopListItemView>& fields) {
    fields.Optional("displayOrder", &ShopListItemView::DisplayOrder);
    fields.Optional("sectionPadding", &ShopListItemView::_sectionPaddingObject);
}

void ShopListItemView::EnableIfHasContent() {
    const bool shown = HasContent();
    GetNode().SetActive(shown);
    // The padding is optional in the scene data, hence the check. It follows the slot, so that an
    // empty slot does not leave its padding standing in the row.
    if (_sectionPaddingObject)
        _sectionPaddingObject->SetActive(shown);
}

std::string ShopListItemView::ContentType() const {
    if (_shopPackView)
        return _shopPackView->GetShopPackDetail().PackDetail->type;
    // Only the first child is looked at; if it is a slot too, the question passes on down from
    // there.
    const std::vector<Ref<Node>> children = GetNode().Children();
    if (!children.empty())
        if (const Ref<ShopListItemView> nested = children.front()->Get<ShopListItemView>())
            return nested->ContentType();
    return "";
}

void ShopListView::Describe(Fields<ShopListView>& fields) {
    fields.Add("slots", &ShopListView::_shopListItemViews);
    fields.Add("scrollbar", &ShopListView::_scrollbar);
    fields.Add("rowLayout", &ShopListView::_rowLayout);
    fields.Add("slotTemplate", &ShopListView::_shopListItemViewPrefab);
}

void ShopListView::Inject(Injector& inject) {
    inject(_shopPrefabPackViewFactory, _shopPackPrefabs, _shopPackManager);
    // A scene may have no event loader. RenderShopItems then treats every event as inactive.
    inject.Optional(_playerEventLoader);
}

void ShopListView::ClearContent() {
    for (const Ref<ShopPackView>& view : _packViews)
        if (view)
            view->GetNode().Destroy();
    // The slots must let go of their cards as well: HasContent would otherwise stay true and
    // GetSlotForPack would pass them over. Their visibility is left as it is until the next
    // RenderShopItems.
    for (const Ref<ShopListItemView>& slot : _shopListItemViews)
        slot->SetContent({});
    _packViews.clear();
}

void ShopListView::RenderShopItems(const std::vector<ShopPackManager::ShopPackContent>& allPackDetails,
                                   const PurchaseHandler& onPurchaseRequestHandler) {
    for (const ShopPackManager::ShopPackContent& content : allPackDetails) {
        // An event pack is dropped outright while event packs are switched off. When they are on
        // but no event is active, its slot is still looked up but gets no card, and so ends up
        // hidden.
        bool eventActive = true;
        if (content.PackDetail && content.PackDetail->isEvent) {
            if (!_shopPackManager->ShowEventPacks)
                continue;
            eventActive = _playerEventLoader && _playerEventLoader->GetCurrentActivePlayerEventStrategy();
        }
        // A pack with a limited-time offer ID may have a slot made for it; an ordinary deal has to
        // find a free one or is logged and left out.
        const bool isOffer =
            content.PlayerDetail && content.PlayerDetail->ltoID && !content.PlayerDetail->ltoID->empty();
        const Ref<ShopListItemView> slot = GetSlotForPack(content, isOffer);
        if (!slot) {
            Log::Error("Could not find a ShopListItemView for pack {}",
                       content.ListItem ? content.ListItem->displayOrder : 0);
            continue;
        }
        if (eventActive)
            RenderShopPack(onPurchaseRequestHandler, content, slot);
    }
    // This goes over all slots, including those filled by an earlier call, so drawing the deals
    // after the offers does not hide the offers' cards.
    for (const Ref<ShopListItemView>& slot : _shopListItemViews)
        slot->EnableIfHasContent();
}

Ref<ShopListItemView> ShopListView::GetSlotForPack(const ShopPackManager::ShopPackContent& packDetail,
                                                   bool createNewViewIfNoneFound) {
    if (!packDetail.ListItem)
        return {};
    const int order = packDetail.ListItem->displayOrder;
    // Slots may share an order. Two packs of order 3 take the first and second free slot of order
    // 3; a third gets a new slot or none, depending on the flag.
    for (const Ref<ShopListItemView>& slot : _shopListItemViews)
        if (slot->DisplayOrder == order && !slot->HasContent())
            return slot;
    // A new slot is placed under the parent of the first existing one, so an empty list offers no
    // row to put it in.
    if (!createNewViewIfNoneFound || _shopListItemViews.empty())
        return {};

    const Ref<Node> row = _shopListItemViews.front()->GetNode().Parent();
    const Ref<ShopListItemView> made = _shopListItemViewPrefab.Instantiate(row);
    made->DisplayOrder = order;
    made->SetSpawned(true);
    int siblingIndex = 0;
    size_t listIndex = _shopListItemViews.size();
    for (size_t i = 0; i < _shopListItemViews.size(); ++i) {
        if (_shopListItemViews[i]->DisplayOrder >= order) {
            siblingIndex = _shopListItemViews[i]->GetNode().SiblingIndex() + 1;
            listIndex = i;
            break;
        }
    }
    made->GetNode().SetSiblingIndex(siblingIndex);
    _shopListItemViews.insert(_shopListItemViews.begin() + static_cast<std::ptrdiff_t>(listIndex), made);
    made->GetNode().SetLocalScale(1);
    return made;
}

// Needs a pack detail, while the slot row may be absent. The card is kept in two places: the slot,
// which reports it as content, and the list that ClearContent destroys from.
void ShopListView::RenderShopPack(const PurchaseHandler& handler,
                                  const ShopPackManager::ShopPackContent& packDetail,
                                  const Ref<ShopListItemView>& slot) {
    const Template<ShopPackView>& card = _shopPackPrefabs->GetCustomShopPackView(
        packDetail.PackDetail->id, packDetail.ListItem ? packDetail.ListItem->id : "",
        packDetail.PackDetail->type);
    const Ref<ShopPackView> view =
        _shopPrefabPackViewFactory->Create(card, packDetail, Ref<Node>(&slot->GetNode()));
    view->OnPurchaseRequested.Add(this, handler);
    _packViews.push_back(view);
    view->SetAvailable(_shopPackManager->OfferHasPurchasesRemaining(packDetail));
    slot->SetContent(view);
}

void ShopListView::ScrollToCurrencyPack(ItemType currencyType) {
    ScrollToFirstPackOfType(currencyType == ItemType::SoftCurrency ? SOFT_CURRENCY_SECTION
                                                                   : HARD_CURRENCY_SECTION);
}

void ShopListView::ScrollToFirstPackOfType(const std::string& targetType) {
    // When no card matches, the position stays 0 and half the window is still taken off, so the
    // numerator comes out negative and the row is left alone.
    const auto [first, second] = GetPackPositionDataInScrollView(targetType, "Center");
    if (first < 0)
        return;
    // ScrollToPoint reads its start from the scroll view, so the jump to 0 has to come first for
    // the glide to begin at the left end.
    _scrollbar->SetHorizontalPosition(0);
    // The denominator is the width that overflows the window. If everything fits it is 0 or less,
    // and the target becomes 0 instead of a division by it.
    ScrollToPoint(_scrollbar->WholeCardsPosition(second > 0 ? first / second : 0), 0.3f).Forget();
}

std::pair<float, float>
ShopListView::GetPackPositionDataInScrollView(const std::string& targetType,
                                              const std::string& targetPosition) const {
    const Insets& padding = _rowLayout->Padding();
    const float spacing = _rowLayout->Spacing();
    const float scale = GetNode().LocalScale().x;
    const float window = GetNode().Parent()->Size().x;
    float x = padding.left;
    std::vector<float> positions;
    // Walks the row as the layout places it: hidden children take no width, and a visible child
    // that is no slot still pushes the later ones along.
    for (const Ref<Node>& child : GetNode().Children()) {
        if (!child->IsActive())
            continue;
        const float width = child->Size().x;
        if (const Ref<ShopListItemView> slot = child->Get<ShopListItemView>();
            slot && slot->ContentType() == targetType)
            positions.push_back(targetPosition == "Left" ? x : x + width / 2);
        x += width + spacing;
    }
    float p = 0;
    if (!positions.empty()) {
        if (targetPosition == "Center" || targetPosition == "Centre")
            p = std::accumulate(positions.begin(), positions.end(), 0.0f) /
                static_cast<float>(positions.size());
        else if (targetPosition == "Last")
            p = positions.back();
        else
            p = positions.front();
    }
    // Example for "Center": padding 20 on both sides, spacing 10, scale 1, window 400 and three
    // cards 200 wide, the second matching. Its middle is at 330, so this gives 330 - 10 - 200 =
    // 120.
    float first = (p - spacing) * scale;
    if (targetPosition != "Left")
        first -= window / 2;
    // The walk adds a spacing after the last card too, which is taken off here. In the example x
    // ends at 650, giving 650 - 10 + 20 - 400 = 260, and a scroll position of about 0.46.
    const float second = (x - spacing + padding.right) * scale - window;
    return {first, second};
}

Task<> ShopListView::ScrollToPoint(float targetPos, float scrollDuration) {
    const float start = _scrollbar->NormalisedPosition().x;
    // The tween's callback holds its own reference to the scroll view instead of reaching it
    // through this list view.
    const Ref<ScrollView> scrollbar = _scrollbar;
    co_await Tweens::Value(Ref<Object>(this), start, targetPos, scrollDuration,
                           [scrollbar](float value) { scrollbar->SetHorizontalPosition(value); })
        .With(Ease::Linear)
        .Until(DestroyToken())
        .AsTask();
    _scrollbar->SetHorizontalPosition(targetPos);
}

void ShopMenuView::Describe(Fields<ShopMenuView>& fields) {
    fields.Add("closeButton", &ShopMenuView::CloseButton);
    fields.Optional("contentPanel", &ShopMenuView::ContentPanel);
    fields.Add("shopListContent", &ShopMenuView::ShopListContent);
}

void ShopMenuView::Inject(Injector& inject) {
    inject(_shopPackManager, _audioController);
}

void ShopMenuView::OnCreated() {
    // The button only plays its sounds and raises the request; closing the scene is up to whoever
    // listens.
    CloseButton->OnClick.Add(this, [this] {
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
        _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
        OnCloseRequested.Raise();
    });
}

Task<bool> ShopMenuView::Startup(CancellationToken token) {
    co_await _shopPackManager->CheckToResetShopListForToday(token, true, true);
    // Subscribed after the check, so a refresh raised by the check does not draw the row once more
    // before the draw below. AddUnique keeps a repeated start-up from drawing twice per refresh.
    _shopPackManager->OnShopPacksRefreshed.AddUnique(this, &ShopMenuView::ReloadShopMenuView);
    if (token.IsCancelled())
        co_return false;
    ReloadShopMenuView();
    co_return !token.IsCancelled();
}

Task<> ShopMenuView::CleanupSelf() {
    _shopPackManager->OnShopPacksRefreshed.Remove(this, &ShopMenuView::ReloadShopMenuView);
    return {};
}

void ShopMenuView::ReloadShopMenuView() {
    ShopListContent->ClearContent();
    // The handler captures the manager and not this view, so a purchase request does not depend on
    // the view still being there.
    const Ref<ShopPackManager> shop = _shopPackManager;
    const ShopListView::PurchaseHandler buy = [shop](ShopPackManager::ShopPackContent content,
                                                     Ref<ShopPackView> view) {
        shop->HandleOnPurchaseRequested(std::move(content), view);
    };
    // Offers go first and so have first pick of the free slots that share an order with a deal.
    if (!_shopPackManager->ActiveLTOs().empty())
        ShopListContent->RenderShopItems(_shopPackManager->ActiveLTOs(), buy);
    ShopListContent->RenderShopItems(_shopPackManager->TodaysDeals(), buy);
}

void ShopMenuController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_shopPackManager);
}

Task<> ShopMenuController::LoadView(CancellationToken token) {
    // Renewed before the scene loads, so the view has the day's deals to draw. The offers are
    // marked as viewed only after loading has finished without an exception.
    co_await _shopPackManager->CheckToResetShopListForToday(token, false, true);
    co_await ChildSceneController::LoadView(token);
    _shopPackManager->CheckOffersFirstViewing();
}

Task<> ShopMenuController::LoadView(CancellationToken token, ItemType autoScrollOnOpenType) {
    // Scrolling needs the view and its cards, which exist only once loading is done; before that
    // ScrollToCurrencyPack finds no view and does nothing.
    co_await LoadView(token);
    ScrollToCurrencyPack(autoScrollOnOpenType);
}

Task<> ShopMenuController::SetupEventShopAsync(CancellationToken token) {
    co_await _shopPackManager->SetupEventShopAsync(token);
}

void ShopMenuController::CleanupEventShop() {
    _shopPackManager->CleanupEventShop();
}

void ShopMenuController::ScrollToCurrencyPack(ItemType currencyType) {
    if (const Ref<ShopMenuView> view = View())
        view->ShopListContent->ScrollToCurrencyPack(currencyType);
}

void ShopMenuController::ScrollToFirstPackOfType(const std::string& targetType) {
    if (const Ref<ShopMenuView> view = View())
        view->ShopListContent->ScrollToFirstPackOfType(targetType);
}

} // namespace game
