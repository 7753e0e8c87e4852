#include "game/tutorial/steps/GiftGuidance.h"

#include "engine/ui/Button.h"
#include "game/data/helpers/DataUtils.h"
#include "game/hud/MainHud.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/GiftEntityPool.h"
#include "guidance/GuidanceTargetController.h"

namespace game {

bool GiftGuidance::IsListed(const GiftEntity& gift) const {
    return !gift.IsOpening() && std::ranges::find(itemIDs, gift.RewardItem().ID()) != itemIDs.end();
}

bool GiftGuidance::AnyListed(const GiftEntityPool& pool) const {
    return std::ranges::any_of(pool.Entities(),
                               [this](const Ref<GiftEntity>& gift) { return IsListed(*gift); });
}

void GiftGuidance::PointAtListed(const GiftEntityPool& pool, const Ref<GuidanceTargetController>& targets) {
    _configs.clear();
    for (const Ref<GiftEntity>& gift : pool.Entities()) {
        if (!IsListed(*gift))
            continue;
        const Ref<GuidanceTargetInScene> target =
            GuidanceTargetInScene::Create(&gift->GetNode(), gift->GUID());
        target->GetNode().SetLocalPosition(target->GetNode().LocalPosition() + offset);
        _configs[gift->GUID()] = Tap(gift->GUID());
    }
    if (targets)
        targets->SetGuidanceTargets(_configs.Values());
}

void GiftGuidance::PointAgain(const Ref<GuidanceTargetController>& targets) const {
    if (targets)
        targets->SetGuidanceTargets(_configs.Values());
}

bool GiftGuidance::RemoveClaimed(const GiftEntityPool& pool, const std::string& guid,
                                 const Ref<GuidanceTargetController>& targets) {
    for (const std::string& key : _configs.Keys()) {
        const Ref<GiftEntity> gift = pool.EntityDict().ValueOr(key);
        if (key == guid || !gift || gift->IsOpening())
            _configs.erase(key);
    }
    if (targets)
        targets->SetGuidanceTargets(_configs.Values());
    return _configs.empty() || !AnyListed(pool);
}

std::optional<Vec2> GiftGuidance::PointFirstAtOneInView(const GiftEntityPool& pool,
                                                        const std::function<bool(Rect)>& isInView,
                                                        const Ref<GuidanceTargetController>& targets) {
    // A gift just thrown out of a chest is still on its way: look where it lands.
    const auto restingArea = [](const GiftEntity& gift) {
        const auto& data = gift.BucketData();
        const Vec2 resting =
            data ? DataUtils::ArrayToVector({data->pos[0], data->pos[1]}) : gift.GetNode().Position();
        const Rect footprint = gift.Footprint();
        return Rect{resting + footprint.min, resting + footprint.max};
    };
    std::optional<Rect> first;
    for (const std::string& key : _configs.Keys()) {
        const Ref<GiftEntity> gift = pool.EntityDict().ValueOr(key);
        if (!gift)
            continue;
        const Rect area = restingArea(*gift);
        if (isInView(area)) {
            if (first) {
                // The others keep their order behind it.
                OrderedMap<std::string, GuidanceItemConfig> reordered;
                reordered[key] = _configs.at(key);
                for (const auto& [other, config] : _configs)
                    if (other != key)
                        reordered[other] = config;
                _configs = std::move(reordered);
                if (targets)
                    targets->SetGuidanceTargets(_configs.Values());
            }
            return std::nullopt;
        }
        first = first ? first : area;
    }
    // The middle of the gift, rather than its foot, comes to the middle of the view.
    return first ? std::optional(first->Centre()) : std::nullopt;
}

void SetAquapediaButtonInteractable(const Ref<MainHudController>& hud, bool interactable) {
    const Ref<Node> node = hud ? hud->AquapediaButton() : Ref<Node>();
    if (const Ref<Button> button = node ? node->GetInChildren<Button>(Inactive::Include) : Ref<Button>())
        button->SetInteractable(interactable);
}

} // namespace game
