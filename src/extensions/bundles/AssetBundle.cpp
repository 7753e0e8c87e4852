/*
 * Turns the raw files of a bundle into typed assets: those at the root are decoded by their
 * extension, while pictures in folders are gathered into one atlas for each folder, stored under
 * the folder's path.
 */
#include "extensions/bundles/AssetBundle.h"

#include "extensions/collections/DictionaryExtensions.h"

namespace extensions {
namespace {

Bitmap DecodePicture(const std::filesystem::path& file, std::string_view bytes) {
    std::optional<Bitmap> picture = Bitmap::Decode(bytes);
    if (!picture)
        throw std::runtime_error(file.string() + " is not a picture");
    return std::move(*picture);
}

std::any DecodeAsset(const std::filesystem::path& file, const std::string& bytes) {
    if (file.extension() == ".png" || file.extension() == ".jpg")
        return std::make_shared<Bitmap>(DecodePicture(file, bytes));
    if (file.extension() == ".manifest")
        return std::make_shared<AssetBundleManifest>(
            ReadJson<OrderedMap<std::string, std::string>>(Json::Parse(bytes)));
    return std::make_shared<TextAsset>(bytes);
}

} // namespace

AssetBundle::AssetBundle(const BundleFiles& files) {
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    for (const auto& [path, bytes] : files) {
        const std::filesystem::path file = path;
        const std::string name = file.stem();
        // "ui/icons/star.png" becomes the sprite "star" of the atlas "ui/icons". Each file in a
        // folder must be a picture, or the constructor throws.
        if (const std::string atlas = file.parent_path(); !atlas.empty())
            GetOrCreate(atlases, atlas)->sprites[name] =
                Sprite::FromBitmap(atlas + "/" + name, DecodePicture(file, bytes));
        else
            _assets[name] = DecodeAsset(file, bytes);
    }
    // Added last, so an atlas "icons" takes the place of a root asset of that name, such as
    // "icons.png".
    for (const auto& [name, atlas] : atlases)
        _assets[name] = atlas;
}

} // namespace extensions
