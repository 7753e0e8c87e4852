/*
 * Finds texts, sprites and template copies by key, and runs the loads behind asset handles. A new
 * handle makes an operation, which its copies share, and starts a coroutine that waits for the
 * next frame, calls the producer and stores the asset or the error there. The handle's methods
 * read that same operation. Share keeps only weak references, so an asset lives as long as its
 * claims and other holders do.
 */
#include "engine/data/Assets.h"

#include "engine/render/Sprites.h"

namespace engine {
namespace {

int claimCount = 0;

} // namespace

struct detail::AssetOperation {
    AssetOperation() { ++claimCount; }
    AssetOperation(const AssetOperation&) = delete;
    ~AssetOperation() { Release(); }

    void Release() {
        // The exchange yields the old flag, so the count falls by one on the first release and by
        // zero after that, when the destructor calls this again.
        claimCount -= std::exchange(isClaimed, false);
        asset.reset();
    }

    bool isClaimed = true;
    bool isInstance = false;
    LoadStatus status = LoadStatus::Loading;
    std::shared_ptr<const void> asset;
    std::string error;
    Task<> loading;
};

namespace {

Task<> Produce(std::weak_ptr<detail::AssetOperation> claim, AssetHandle::Producer produce) {
    co_await NextFrame();
    // The operation owns this coroutine through `loading`, so a strong reference held during the
    // wait would keep both alive for good. If the claim has ended by now, the producer never runs.
    const auto operation = claim.lock();
    if (!operation || !operation->isClaimed)
        co_return;
    try {
        operation->asset = produce();
        operation->status = LoadStatus::Succeeded;
    } catch (const std::exception& error) {
        operation->error = error.what();
        operation->status = LoadStatus::Failed;
    }
}

} // namespace

std::shared_ptr<const TextAsset> TextAsset::Load(const std::string& key) {
    const std::filesystem::path path = key;
    // Only ".json" is cut off: "tables/level.json" gives "level", while "notes.v2" stays whole.
    const std::string name = (path.extension() == ".json" ? path.stem() : path.filename()).string();
    for (const char* kind : {"tables", "text", "config"})
        if (const auto file = Content::Find(kind, name, ".json"))
            return std::make_shared<TextAsset>(name, Content::ReadText(*file));
    return nullptr;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::string& key) {
    return Sprites::HasAtlas(key) ? std::make_shared<SpriteAtlas>(key) : nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    return Sprites::Find(name, spriteName);
}

std::shared_ptr<const Sprite> AssetKind<Sprite>::Load(const std::string& key) {
    if (key.find('/') != std::string::npos)
        return Sprites::Find(key);
    // The slash rules out partial names: "Coin" matches "Items/Coin" but not "Items/GoldCoin".
    const std::string ending = "/" + key;
    for (const std::string& candidate : Sprites::Keys())
        if (candidate.ends_with(ending))
            return Sprites::Find(candidate);
    return nullptr;
}

AssetHandle::AssetHandle(Producer produce) : _operation(std::make_shared<detail::AssetOperation>()) {
    _operation->loading = Produce(_operation, std::move(produce));
}

bool AssetHandle::IsValid() const {
    return _operation && _operation->isClaimed;
}

LoadStatus AssetHandle::Status() const {
    return IsValid() ? _operation->status : LoadStatus::Failed;
}

std::string AssetHandle::Error() const {
    return _operation ? _operation->error : "";
}

Task<> AssetHandle::AsTask() const {
    return _operation ? _operation->loading : Task<>();
}

void AssetHandle::Release() {
    if (_operation)
        _operation->Release();
}

void AssetHandle::ReleaseInstance() {
    // Taken before the release, which resets the asset that holds this reference.
    const Ref<Node> node = HeldNode();
    // Released first, because the node's own end may release this handle again.
    Release();
    if (node)
        node->Destroy();
}

std::shared_ptr<const void> AssetHandle::Held() const {
    return _operation ? _operation->asset : nullptr;
}

Ref<Node> AssetHandle::HeldNode() const {
    const auto held = Held();
    // Only an instance's asset is a `Ref<Node>`; for any other the cast would be wrong.
    return held && _operation->isInstance ? *static_cast<const Ref<Node>*>(held.get()) : nullptr;
}

InstanceHandle::InstanceHandle(std::function<Ref<Node>()> instantiate)
    : AssetHandle(
          [instantiate = std::move(instantiate)] { return std::make_shared<Ref<Node>>(instantiate()); }) {
    _operation->isInstance = true;
}

std::shared_ptr<const void> Assets::Share(std::type_index type, const std::string& key,
                                          const AssetHandle::Producer& load) {
    static std::map<std::pair<std::type_index, std::string>, std::weak_ptr<const void>> loaded;
    static int revision = 0;
    // After a change of roots a key may lead to another file, so the whole cache goes. Assets in
    // use live on with their holders.
    if (std::exchange(revision, Content::Revision()) != Content::Revision())
        loaded.clear();

    if (const auto entry = loaded.find({type, key}); entry != loaded.end() && !entry->second.expired())
        return entry->second.lock();
    auto asset = load();
    // Null is not kept, so an unknown key is looked for again each time.
    if (asset)
        loaded[{type, key}] = asset;
    return asset;
}

InstanceHandle Assets::Instantiate(std::string key, Ref<Node> parent, Ref<Context> context, Keep keep) {
    return InstanceHandle([key = std::move(key), parent, context, keep] {
        // A parent that was given but has ended still has an identity, unlike one that was never
        // given, which is allowed.
        if (!context || (parent.Identity() && !parent))
            throw MissingReference("The place for '" + key + "' has gone");
        return engine::Instantiate(key, parent, *context, [&](Node& root) {
            if (keep == Keep::World && parent) {
                // Taken out with its local placement, the root stands in the world where the
                // template says; put back, it keeps that place. With the template at x 3 and a
                // plain parent at x 10, its local x becomes -7.
                root.SetParent({}, Keep::Local);
                root.SetParent(parent, Keep::World);
            }
        });
    });
}

int Assets::ClaimCount() {
    return claimCount;
}

} // namespace engine
