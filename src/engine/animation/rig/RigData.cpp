/*
 * Finds a rig's file by its key and looks up the rig's animations, skins and bones by name.
 */
#include "engine/animation/rig/RigData.h"

#include "engine/animation/AnimationFiles.h"
#include "engine/animation/rig/RigReader.h"

namespace engine {
namespace {

// The first of several equal names wins. The result points into the vector, so it holds only while
// the rig lives.
template <class Item>
const Item* FindNamed(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? nullptr : &*found;
}

} // namespace

RigDataPtr RigData::Load(const std::string& key) {
    const auto file = Content::Find("rigs", key, ".xml");
    return file ? LoadOnce<RigData>(key, [&] { return std::make_shared<RigData>(ReadRig(*file)); }) : nullptr;
}

const RigData::Animation* RigData::FindAnimation(std::string_view wanted) const {
    return FindNamed(animations, wanted);
}

const RigData::Skin* RigData::FindSkin(std::string_view wanted) const {
    return FindNamed(skins, wanted);
}

// The distance from the first bone is the index, as used for a skin's pivots: the third bone gives
// 2.
std::optional<size_t> RigData::FindBone(std::string_view wanted) const {
    const Bone* bone = FindNamed(bones, wanted);
    return bone ? std::optional<size_t>(bone - bones.data()) : std::nullopt;
}

void Codec<RigDataPtr>::Read(const Json& json, RigDataPtr& value, Reader& reader) {
    const std::string key = reader.Text(json);
    value = RigData::Load(key);
    // An empty key is allowed and leaves the rig null.
    if (!value && !key.empty())
        reader.Fail(json, "there is no rig '" + key + "'");
}

} // namespace engine
