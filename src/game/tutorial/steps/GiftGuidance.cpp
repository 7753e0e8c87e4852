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
    PointAgain(targets);
}

void GiftGuidance::PointAgain(const Ref<GuidanceTargetController>& targets) {
    _given = _configs.Keys();
    _givenAll = true;
    if (targets)
        targets->SetGuidanceTargets(_configs.Values());
}

void GiftGuidance::PointAt(std::vector<std::string> keys, const Ref<GuidanceTargetController>& targets) {
    if (!_givenAll && keys == _given)
        return;
    _givenAll = false;
    _given = std::move(keys);
    std::vector<GuidanceItemConfig> configs;
    for (const std::string& key : _given)
        configs.push_back(_configs.at(key));
    if (targets)
        targets->SetGuidanceTargets(std::move(configs));
}

bool GiftGuidance::RemoveClaimed(const GiftEntityPool& pool, const std::string& guid,
                                 const Ref<GuidanceTargetController>& targets) {
    for (const std::string& key : _configs.Keys()) {
        const Ref<GiftEntity> gift = pool.EntityDict().ValueOr(key);
        if (key == guid || !gift || gift->IsOpening())
            _configs.erase(key);
    }
    PointAgain(targets);
    return _configs.empty() || !AnyListed(pool);
}

bool GiftGuidance::IsAtRest(const GiftEntity& gift) {
    // Where it comes to rest is saved as it is thrown, in hundredths: it has landed once it stands there.
    constexpr float LANDED = 0.02f;
    const auto& data = gift.BucketData();
    if (!data)
        return true;
    const Vec2 resting = DataUtils::ArrayToVector({data->pos[0], data->pos[1]});
    return glm::distance(resting, gift.GetNode().Position()) <= LANDED;
}

std::optional<Vec2>
GiftGuidance::PointFirstAtOneInView(const GiftEntityPool& pool, const std::function<bool(Rect)>& isInView,
                                    const Ref<GuidanceTargetController>& targets,
                                    const std::function<bool(const GiftEntity&)>& hasLanded) {
    // A gift just thrown out of a chest is still on its way: look where it lands.
    const auto restingArea = [](const GiftEntity& gift) {
        const auto& data = gift.BucketData();
        const Vec2 resting =
            data ? DataUtils::ArrayToVector({data->pos[0], data->pos[1]}) : gift.GetNode().Position();
        const Rect footprint = gift.Footprint();
        return Rect{resting + footprint.min, resting + footprint.max};
    };
    std::optional<Rect> first;
    std::optional<std::string> inView;
    std::vector<std::string> landed;
    for (const std::string& key : _configs.Keys()) {
        const Ref<GiftEntity> gift = pool.EntityDict().ValueOr(key);
        if (!gift || (hasLanded && !hasLanded(*gift)))
            continue;
        landed.push_back(key);
        const Rect area = restingArea(*gift);
        if (!inView && isInView(area))
            inView = key;
        first = first ? first : area;
    }
    if (!hasLanded) {
        // Every gift is pointed at, one in view first; the others keep their order behind it.
        if (inView && inView != _configs.Keys().front()) {
            OrderedMap<std::string, GuidanceItemConfig> reordered;
            reordered[*inView] = _configs.at(*inView);
            for (const auto& [other, config] : _configs)
                if (other != *inView)
                    reordered[other] = config;
            _configs = std::move(reordered);
            PointAgain(targets);
        }
    } else {
        if (inView) {
            std::erase(landed, *inView);
            landed.insert(landed.begin(), *inView);
        }
        PointAt(std::move(landed), targets);
    }
    if (inView)
        return std::nullopt;
    // The middle of the gift, rather than its foot, comes to the middle of the view.
    return first ? std::optional(first->Centre()) : std::nullopt;
}

void SetAquapediaButtonInteractable(const Ref<MainHudController>& hud, bool interactable) {
    const Ref<Node> node = hud ? hud->AquapediaButton() : Ref<Node>();
    if (const Ref<Button> button = node ? node->GetInChildren<Button>(Inactive::Include) : Ref<Button>())
        button->SetInteractable(interactable);
}

} // namespace game
