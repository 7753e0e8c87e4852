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
    _given.reset();
    for (const Ref<GiftEntity>& gift : pool.Entities()) {
        if (!IsListed(*gift))
            continue;
        const Ref<GuidanceTargetInScene> target =
            GuidanceTargetInScene::Create(&gift->GetNode(), gift->GUID());
        target->GetNode().SetLocalPosition(target->GetNode().LocalPosition() + offset);
        _configs[gift->GUID()] = Tap(gift->GUID());
    }
    if (targets)
        PointAt(_configs.Keys(), targets);
}

void GiftGuidance::PointAt(std::vector<std::string> keys, const Ref<GuidanceTargetController>& targets) {
    if (!targets || keys == _given)
        return;
    std::vector<GuidanceItemConfig> configs;
    for (const std::string& key : keys)
        configs.push_back(_configs.at(key));
    _given = std::move(keys);
    targets->SetGuidanceTargets(std::move(configs));
}

bool GiftGuidance::RemoveClaimed(const GiftEntityPool& pool, const std::string& guid,
                                 const Ref<GuidanceTargetController>& targets) {
    for (const std::string& key : _configs.Keys()) {
        const Ref<GiftEntity> gift = pool.EntityDict().ValueOr(key);
        if (key == guid || !gift || gift->IsOpening())
            _configs.erase(key);
    }
    if (_given)
        std::erase_if(*_given, [this](const std::string& key) { return !_configs.contains(key); });
    PointAt(_configs.Keys(), targets);
    return _configs.empty() || !AnyListed(pool);
}

Rect GiftGuidance::RestingArea(const GiftEntity& gift) {
    // A gift just thrown out of a chest is still on its way: where it comes to rest is saved as it is thrown.
    const auto& data = gift.BucketData();
    const Vec2 resting =
        data ? DataUtils::ArrayToVector({data->pos[0], data->pos[1]}) : gift.GetNode().Position();
    const Rect footprint = gift.Footprint();
    return {resting + footprint.min, resting + footprint.max};
}

bool GiftGuidance::IsAtRest(const GiftEntity& gift) {
    // The place is saved in hundredths of a unit.
    constexpr float LANDED = 0.02f;
    const auto& data = gift.BucketData();
    if (!data)
        return true;
    const Vec2 resting = DataUtils::ArrayToVector({data->pos[0], data->pos[1]});
    return glm::distance(resting, gift.GetNode().Position()) <= LANDED;
}

bool GiftGuidance::HasSettled(const GiftEntity& gift) {
    return IsAtRest(gift) && GiftEntityGroup::StaysWhereItLies(gift);
}

std::optional<Vec2> GiftGuidance::PointFirstAtOneInView(const GiftEntityPool& pool,
                                                        const std::function<bool(Rect)>& isInView,
                                                        const Ref<GuidanceTargetController>& targets) {
    std::optional<Rect> first;
    for (const std::string& key : _configs.Keys()) {
        const Ref<GiftEntity> gift = pool.EntityDict().ValueOr(key);
        if (!gift)
            continue;
        const Rect area = RestingArea(*gift);
        if (isInView(area)) {
            if (first) {
                // The others keep their order behind it.
                OrderedMap<std::string, GuidanceItemConfig> reordered;
                reordered[key] = _configs.at(key);
                for (const auto& [other, config] : _configs)
                    if (other != key)
                        reordered[other] = config;
                _configs = std::move(reordered);
                PointAt(_configs.Keys(), targets);
            }
            return std::nullopt;
        }
        first = first ? first : area;
    }
    // The middle of the gift, rather than its foot, comes to the middle of the view.
    return first ? std::optional(first->Centre()) : std::nullopt;
}

std::optional<Vec2> GiftGuidance::PointAtOneInReach(const GiftEntityPool& pool,
                                                    const std::function<Sight(const GiftEntity&)>& sight,
                                                    const std::function<bool(Rect)>& restsInClearView,
                                                    const Ref<GuidanceTargetController>& targets) {
    std::vector<std::string> inReach;
    std::vector<std::string> reached;
    std::optional<std::string> beyond;
    std::optional<Rect> lookAt;
    bool landingInView = false;
    bool landing = false;
    for (const std::string& key : _configs.Keys()) {
        const Ref<GiftEntity> gift = pool.EntityDict().ValueOr(key);
        if (!gift)
            continue;
        const Sight seen = sight(*gift);
        const Rect resting = RestingArea(*gift);
        if (seen == Sight::InReach)
            inReach.push_back(key);
        else if (seen == Sight::Reached)
            reached.push_back(key);
        else if (seen == Sight::Beyond && !beyond)
            beyond = key;
        if (seen == Sight::Landing) {
            landing = true;
            // One that comes to rest in the open will be in reach once it has.
            landingInView = landingInView || restsInClearView(resting);
        }
        if (seen != Sight::InReach && !lookAt && !restsInClearView(resting))
            lookAt = resting;
    }
    // Where none lies whole in clear view, one that a press reaches all the same, while the first is looked
    // for.
    const bool inClearView = !inReach.empty();
    if (!inClearView)
        inReach = std::move(reached);
    if (!inReach.empty()) {
        // The hand stays on the gift that it is on while a press still reaches it there.
        if (_given && !_given->empty())
            if (const auto kept = std::ranges::find(inReach, _given->front()); kept != inReach.end())
                std::rotate(inReach.begin(), kept, kept + 1);
        PointAt(std::move(inReach), targets);
        return inClearView || landingInView || !lookAt ? std::nullopt : std::optional(lookAt->Centre());
    }
    // A gift beyond the edge is shown the way to, but not while another is landing, which may come to rest
    // in view: the arrow pointed away from a gift on its way there.
    PointAt(beyond && !landing ? std::vector{*beyond} : std::vector<std::string>{}, targets);
    if (landingInView || !lookAt)
        return std::nullopt;
    // The middle of the gift, rather than its foot, comes to the middle of the view.
    return lookAt->Centre();
}

void SetAquapediaButtonInteractable(const Ref<MainHudController>& hud, bool interactable) {
    const Ref<Node> node = hud ? hud->AquapediaButton() : Ref<Node>();
    if (const Ref<Button> button = node ? node->GetInChildren<Button>(Inactive::Include) : Ref<Button>())
        button->SetInteractable(interactable);
}

} // namespace game
