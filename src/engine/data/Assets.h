#pragma once

#include "engine/Core.h"

#include <typeindex>

namespace engine {

class Sprite;

/// The text of a JSON file under content/tables, content/text or content/config. Its key is the
/// file's name; a folder before it and ".json" after it are ignored.
struct TextAsset {
    static std::shared_ptr<const TextAsset> Load(const std::string& key);

    std::string name;
    std::string text;
};

/// One folder of sprites.
struct SpriteAtlas {
    static std::shared_ptr<const SpriteAtlas> Load(const std::string& key);
    /// Null when the atlas has no such sprite.
    std::shared_ptr<const Sprite> GetSprite(std::string_view spriteName) const;

    std::string name;
};

/// How assets of a type are found. A type either has a static `Load` of this shape, or specialises
/// this. `Load` gives null for an unknown key, and throws for a damaged file.
template <class T>
struct AssetKind {
    static std::shared_ptr<const T> Load(const std::string& key) { return T::Load(key); }
};

template <>
struct AssetKind<Sprite> {
    /// By "Atlas/Name", or by a name alone, which finds the first atlas that has it.
    static std::shared_ptr<const Sprite> Load(const std::string& key);
};

enum class LoadStatus { Loading, Succeeded, Failed };

namespace detail {
struct AssetOperation;
}

/// One claim on an asset, of any type. Copies share the claim, which ends with `Release` or with the
/// last copy. An asset stays in memory while it is claimed, or while someone holds its `Result`.
class AssetHandle {
public:
    /// Makes what a handle will hold, or throws the reason why it cannot.
    using Producer = std::function<std::shared_ptr<const void>()>;

    AssetHandle() = default;
    /// Runs `produce` in the next frame. Loads therefore end in the order in which they began.
    explicit AssetHandle(Producer produce);

    /// False when the handle is empty or has been released.
    bool IsValid() const;
    /// One that is not valid counts as failed.
    LoadStatus Status() const;
    std::string Error() const;
    /// Ends when the load does, however it went. It cannot be cancelled.
    Task<> AsTask() const;

    void Release();
    /// Also destroys the node, if this is the handle of a template's copy.
    void ReleaseInstance();

protected:
    std::shared_ptr<const void> Held() const;
    Ref<Node> HeldNode() const;

    std::shared_ptr<detail::AssetOperation> _operation;
};

template <class T>
class Asset : public AssetHandle {
public:
    using AssetHandle::AssetHandle;

    /// Null unless the load has succeeded and the handle is valid.
    std::shared_ptr<const T> Result() const { return std::static_pointer_cast<const T>(Held()); }
};

template <class T>
using AssetList = std::vector<std::shared_ptr<const T>>;

/// The claim on a copy of a template.
class InstanceHandle : public AssetHandle {
public:
    InstanceHandle() = default;
    explicit InstanceHandle(std::function<Ref<Node>()> instantiate);

    Ref<Node> Result() const { return HeldNode(); }
};

/// How the keys of one load combine: the assets that any of them names, or those that all of them do.
enum class MergeMode { Union, Intersection };

/// Content by key and type, loaded without holding up the caller.
namespace Assets {

/// Those who hold the asset of one key at the same time share it. `load` runs when nobody does.
std::shared_ptr<const void> Share(std::type_index type, const std::string& key,
                                  const AssetHandle::Producer& load);

/// Loads now. Null for an unknown key.
template <class T>
std::shared_ptr<const T> Find(const std::string& key) {
    return std::static_pointer_cast<const T>(Share(typeid(T), key, [&] { return AssetKind<T>::Load(key); }));
}

/// Loads now, and throws for an unknown key.
template <class T>
std::shared_ptr<const T> Get(const std::string& key) {
    if (auto asset = Find<T>(key))
        return asset;
    throw ContentError("No " + TypeName<T>() + " has the key '" + key + "'");
}

template <class T>
Asset<T> Load(std::string key) {
    return Asset<T>([key = std::move(key)] { return Get<T>(key); });
}

/// Each asset once, in the order of the keys. Any unknown key fails the whole load.
template <class T>
Asset<AssetList<T>> LoadAll(std::vector<std::string> keys, MergeMode mode = MergeMode::Union) {
    return Asset<AssetList<T>>([keys = std::move(keys), mode] {
        auto assets = std::make_shared<AssetList<T>>();
        for (const std::string& key : keys)
            if (auto asset = Get<T>(key); std::ranges::find(*assets, asset) == assets->end())
                assets->push_back(std::move(asset));
        // A key names one asset, so the keys have one in common only when all name the same.
        if (mode == MergeMode::Intersection && assets->size() > 1)
            assets->clear();
        return assets;
    });
}

/// Makes a copy of a template under `parent`, injected from `context`. With `Keep::World` it stands
/// where the template says, wherever its parent is.
InstanceHandle Instantiate(std::string key, Ref<Node> parent, Ref<Context> context, Keep keep = Keep::Local);

/// How many handles are valid, for finding leaks.
int ClaimCount();

} // namespace Assets
} // namespace engine
