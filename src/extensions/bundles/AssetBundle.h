#pragma once

#include "engine/render/Sprite.h"
#include "extensions/Prelude.h"

#include <any>

namespace extensions {

/// The bytes of each file of a bundle, by its path within the bundle.
using BundleFiles = std::map<std::string, std::string>;

struct TextAsset {
    std::string text;
};

struct SpriteAtlas {
    /// Null when there is no such sprite.
    SpritePtr GetSprite(const std::string& name) const { return sprites.ValueOr(name); }

    OrderedMap<std::string, SpritePtr> sprites;
};

/// Lists the bundles of a build, each with the hash of its version.
struct AssetBundleManifest {
    OrderedMap<std::string, std::string> hashes;
};

/// A set of assets in memory, each named after its file without the extension. A picture is a `Bitmap`,
/// a ".manifest" an `AssetBundleManifest`, any other file a `TextAsset`, and a folder a `SpriteAtlas`.
class AssetBundle {
public:
    /// Throws when a picture or a manifest cannot be read.
    explicit AssetBundle(const BundleFiles& files);

    bool Contains(const std::string& name) const { return _assets.contains(name); }
    std::vector<std::string> GetAllAssetNames() const { return _assets.Keys(); }

    /// Null when there is no such asset, or it is not a T. An asset lives for as long as anyone holds it.
    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& name) const {
        const auto* asset = Contains(name) ? std::any_cast<std::shared_ptr<T>>(&_assets.at(name)) : nullptr;
        return asset ? *asset : nullptr;
    }

    template <class T>
    std::vector<std::shared_ptr<const T>> LoadAllAssets() const {
        std::vector<std::shared_ptr<const T>> assets;
        for (const std::string& name : GetAllAssetNames()) {
            if (auto asset = LoadAsset<T>(name))
                assets.push_back(std::move(asset));
        }
        return assets;
    }

private:
    OrderedMap<std::string, std::any> _assets;
};

} // namespace extensions
