/*
 * Turns a rig's XML into `RigData`, with a mesh cut for each picture of each skin. The root's
 * children are read in file order, and names are resolved to indices at once, so a bone or part
 * must stand above whatever refers to it. Bones and parts pile up in lists that share their
 * indices with the rig's own; each skin then copies them, applies its changes and has `Strip`
 * build the vertices. Errors leave with the line of the element that caused them.
 */
#include "engine/animation/rig/RigReader.h"

#include "engine/animation/AnimationFiles.h"

namespace engine {
namespace {

constexpr float DEFAULT_BLEND = 0.15f;
// Each stretch between two joints is cut in three, so that a bend is spread over several quads.
constexpr size_t RUNGS_PER_BONE = 3;

struct BoneElement {
    static void Describe(Fields<BoneElement>& fields) {
        fields.Add("name", &BoneElement::name);
        fields.Optional("parent", &BoneElement::parent);
        fields.Optional("at", &BoneElement::at);
        fields.Optional("ownScale", &BoneElement::ownScale);
    }

    std::string name;
    std::string parent;
    Vec2 at{};
    bool ownScale = false;
};

/// A sprite, with its pivot at `at`.
struct Placement {
    static void Describe(Fields<Placement>& fields) {
        fields.Optional("sprite", &Placement::sprite);
        fields.Optional("at", &Placement::at);
    }

    SpritePtr sprite;
    // When neither the part nor the skin's picture gives a place, the pivot of the part's first
    // bone is used.
    std::optional<Vec2> at;
};

// A part carries its own placement, which serves each skin that does not replace it.
struct PartElement : Placement {
    static void Describe(Fields<PartElement>& fields) {
        fields.Add("name", &PartElement::name);
        fields.Add("bones", &PartElement::bones);
        fields.Optional("alpha", &PartElement::alpha);
        fields.Include<Placement>();
    }

    std::string name;
    std::vector<std::string> bones;
    float alpha = 1;
};

struct PictureElement : Placement {
    static void Describe(Fields<PictureElement>& fields) {
        fields.Add("part", &PictureElement::part);
        fields.Include<Placement>();
    }

    std::string part;
};

struct PivotElement {
    static void Describe(Fields<PivotElement>& fields) {
        fields.Add("bone", &PivotElement::bone);
        fields.Add("at", &PivotElement::at);
    }

    std::string bone;
    Vec2 at{};
};

struct ChannelElement : CurveElement {
    static void Describe(Fields<ChannelElement>& fields) {
        fields.Optional("bone", &ChannelElement::bone);
        fields.Optional("part", &ChannelElement::part);
        fields.Include<CurveElement>();
    }

    std::string bone;
    std::string part;
};

struct SkinElement {
    static void Describe(Fields<SkinElement>& fields) { fields.Add("name", &SkinElement::name); }

    std::string name;
};

struct AnimationElement {
    static void Describe(Fields<AnimationElement>& fields) {
        fields.Add("name", &AnimationElement::name);
        fields.Optional("length", &AnimationElement::length);
        fields.Optional("blend", &AnimationElement::blend);
    }

    std::string name;
    std::optional<float> length;
    float blend = DEFAULT_BLEND;
};

template <class T>
T AttributesOf(const XmlElement& element) {
    // Only the attributes are handed to the codec. Child elements are read separately through
    // `EachChild`, so the fields of `T` never have to account for them.
    XmlElement childless;
    childless.attributes = element.attributes;
    childless.line = element.line;
    T value;
    Reader reader = Reader::ForMarkup();
    Codec<T>::Read(childless.ToJson(), value, reader);
    return value;
}

/// A place along the axis of a bendable picture, and the bones that move it.
struct Rung {
    float along;
    std::array<uint16_t, 2> bones;
    float weight;
};

/// The vertices of a picture that follows a chain of bones. The chain runs along x or along y, either way;
/// the strip runs the same way, so that where it folds over itself the last bone's end is in front.
std::vector<RigData::Vertex> Strip(const Rect& rect, const std::vector<uint16_t>& chain,
                                   const std::vector<Vec2>& pivots) {
    const Vec2 span = pivots[chain.back()] - pivots[chain.front()];
    // The chain's longer extent, from first pivot to last, picks the axis; a tie or a single bone
    // gives x.
    const int axis = std::abs(span.y) > std::abs(span.x) ? 1 : 0;
    // Multiplying by `way` makes places grow from the first bone towards the last. With pivots at
    // y = 0 and y = -30, `way` is -1 and the places are 0 and 30.
    const float way = span[axis] < 0 ? -1 : 1;
    const auto place = [&](size_t link) { return pivots[chain[link]][axis] * way; };
    const auto rungAt = [&](float along) -> Rung {
        size_t link = 0;
        // Written as `link + 2` because subtracting from the size of a one-bone chain would wrap
        // around. Places beyond the last joint stay with the last pair of bones.
        while (link + 2 < chain.size() && along > place(link + 1))
            ++link;
        const size_t next = std::min(link + 1, chain.size() - 1);
        // Easing the weight keeps the outline smooth across each joint.
        const float t = InverseLerp(place(link), place(next), along);
        // The weight is the second bone's share. A quarter of the way along it is 0.0625 * 2.5,
        // about 0.16; at the joint it reaches 1, where the next pair takes over with the same bone
        // at full share.
        return {along, {chain[link], chain[next]}, t * t * (3 - 2 * t)};
    };

    // With `way` at -1 the rectangle's ends swap roles: y from -40 to 10 runs from -10 to 40 here.
    const float first = std::min(rect.min[axis] * way, rect.max[axis] * way);
    const float last = first + rect.Size()[axis];
    std::vector<Rung> rungs{rungAt(first)};
    // The last step falls on the last joint itself, with a share of 0. Places 0 and 30 in a
    // picture running from -10 to 40 give rungs at -10, 0, 10, 20, 30 and 40.
    for (size_t step = 0; chain.size() > 1 && step <= (chain.size() - 1) * RUNGS_PER_BONE; ++step) {
        const size_t link = step / RUNGS_PER_BONE;
        const float share = static_cast<float>(step % RUNGS_PER_BONE) / RUNGS_PER_BONE;
        const float along = Lerp(place(link), place(std::min(link + 1, chain.size() - 1)), share);
        // Keeps the rungs strictly ascending and inside the picture, even where joints lie outside
        // it or the chain doubles back.
        if (along > rungs.back().along && along < last)
            rungs.push_back(rungAt(along));
    }
    rungs.push_back(rungAt(last));

    std::vector<RigData::Vertex> vertices;
    for (const Rung& rung : rungs) {
        // Two vertices for each rung, one on either side of the strip. Multiplying by `way` again
        // brings the place back to the rig's coordinates.
        for (Vec2 position : {rect.min, rect.max}) {
            position[axis] = rung.along * way;
            vertices.push_back({position, (position - rect.min) / rect.Size(), rung.bones, rung.weight});
        }
    }
    return vertices;
}

class RigReader {
public:
    explicit RigReader(std::filesystem::path file) : _file(std::move(file)) {}

    // To be called once, as the rig is moved out at the end.
    RigData Read() {
        const auto root = Content::ReadXml(_file);
        _rig.name = _file.stem().string();
        EachChild(*root, [&](const XmlElement& element) { AddElement(element); });
        if (_rig.bones.empty())
            throw ContentError(_file, root->line, "a rig needs a bone");
        // Built after everything else, since it needs all the bones and parts: a rig that lists no
        // skin gets one from its parts' own sprites.
        if (_rig.skins.empty())
            AddSkin("", {});
        return std::move(_rig);
    }

private:
    void EachChild(const XmlElement& parent, const std::function<void(const XmlElement&)>& read) const {
        for (const XmlElement& child : parent.children) {
            try {
                read(child);
            } catch (const ContentError&) {
                // An error from a nested call already names the inner line, and must not be given
                // the outer element's instead.
                throw;
            } catch (const std::exception& error) {
                throw ContentError(_file, child.line, error.what());
            }
        }
    }

    // Bones and parts are refused after the first skin, because a skin copies the pivots and parts
    // known when it is read.
    void AddElement(const XmlElement& element) {
        if (element.name == "Animation")
            AddAnimation(element);
        else if (element.name == "Skin")
            AddSkin(AttributesOf<SkinElement>(element).name, element);
        else if (element.name == "Bone" && _rig.skins.empty())
            AddBone(AttributesOf<BoneElement>(element));
        else if (element.name == "Part" && _rig.skins.empty())
            AddPart(AttributesOf<PartElement>(element));
        else
            throw std::invalid_argument(fmt::format("a rig cannot have <{}> here", element.name));
    }

    size_t BoneIndex(std::string_view name) const { return IndexNamed(_rig.bones, name, "bone"); }

    void AddBone(const BoneElement& bone) {
        // Looked up before the bone is added, so a parent always has a lower index than its child.
        // `RigPose::Solve` relies on this.
        const auto parent = bone.parent.empty() ? std::nullopt : std::optional(BoneIndex(bone.parent));
        _rig.bones.push_back({bone.name, parent, bone.ownScale});
        _pivots.push_back(bone.at);
    }

    void AddPart(PartElement part) {
        // A chain of n bones makes at most 3n rungs: 3(n - 1) + 1 from the steps and one at each
        // end, which is 63 for 21 bones.
        if (part.bones.empty() || part.bones.size() * RUNGS_PER_BONE > RigData::MAX_RUNGS)
            throw std::invalid_argument("a part needs between 1 and 21 bones");
        auto& chain = _chains.emplace_back();
        for (const std::string& bone : part.bones)
            chain.push_back(static_cast<uint16_t>(BoneIndex(bone)));
        _rig.alphas.push_back(part.alpha);
        _parts.push_back(std::move(part));
    }

    void AddSkin(std::string name, const XmlElement& element) {
        RigData::Skin skin{std::move(name), _pivots, {}, {}};
        // Copies only the placement of each part, so one skin's changes do not reach the next.
        std::vector<Placement> placements(_parts.begin(), _parts.end());
        EachChild(element, [&](const XmlElement& child) {
            if (child.name == "Pivot") {
                const auto pivot = AttributesOf<PivotElement>(child);
                skin.pivots[BoneIndex(pivot.bone)] = pivot.at;
            } else if (child.name == "Picture") {
                const auto picture = AttributesOf<PictureElement>(child);
                Placement& placement = placements[IndexNamed(_parts, picture.part, "part")];
                // The sprite is replaced even by an empty one, which leaves the part out of this
                // skin; a missing place falls back to the part's.
                placement = {picture.sprite, picture.at ? picture.at : placement.at};
            } else {
                throw std::invalid_argument(fmt::format("a skin cannot have <{}>", child.name));
            }
        });

        // Waits until all children are read, since a pivot listed below a picture still affects
        // its mesh. Pictures come out in the order of the parts, not of the skin's elements.
        for (size_t part = 0; part < placements.size(); ++part) {
            const SpritePtr& sprite = placements[part].sprite;
            if (!sprite)
                continue;
            const Vec2 at = placements[part].at.value_or(skin.pivots[_chains[part].front()]);
            const Rect rect{sprite->Bounds().min + at, sprite->Bounds().max + at};
            // The first rectangle is taken as it is, so that the default bounds do not count
            // towards the union.
            skin.restBounds = skin.pictures.empty() ? rect : skin.restBounds.Including(rect);
            skin.pictures.push_back({part, sprite, Strip(rect, _chains[part], skin.pivots)});
        }
        _rig.skins.push_back(std::move(skin));
    }

    void AddAnimation(const XmlElement& element) {
        const auto header = AttributesOf<AnimationElement>(element);
        RigData::Animation animation{header.name, 0, header.blend, {}};
        EachChild(element, [&](const XmlElement& child) {
            using Kind = RigData::Channel::Kind;
            const auto kind = ParseEnum<Kind>(child.name);
            auto channel = AttributesOf<ChannelElement>(child);
            // The kind decides which list the index belongs to: opacities of parts for `Fade`,
            // joints of bones otherwise.
            const size_t target =
                kind == Kind::Fade ? IndexNamed(_parts, channel.part, "part") : BoneIndex(channel.bone);
            animation.length = std::max(animation.length, channel.curve.Length());
            animation.channels.push_back({kind, target, std::move(channel.curve)});
        });
        // A stated length wins over the curves, whether shorter or longer. Curves of 0.8 and 1.2
        // seconds give 1.2 unless the header says otherwise.
        animation.length = header.length.value_or(animation.length);
        _rig.animations.push_back(std::move(animation));
    }

    std::filesystem::path _file;
    RigData _rig;
    std::vector<Vec2> _pivots;
    std::vector<PartElement> _parts;
    std::vector<std::vector<uint16_t>> _chains;
};

} // namespace

RigData ReadRig(const std::filesystem::path& file) {
    return RigReader(file).Read();
}

} // namespace engine
