#pragma once

#include "engine/render/Bitmap.h"

#include <functional>
#include <memory>

namespace engine {

template <class T>
struct Codec;
class Json;
class Reader;

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

/// How many pixels of art make one world unit.
inline constexpr float PIXELS_PER_UNIT = 100;

/// The edges of a nine-slice sprite that keep their thickness when it is stretched, in art pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool IsEmpty() const { return left + bottom + right + top <= 0; }
};

/// A picture with a size and a pivot. It has no pixels until it is drawn, and is then painted at
/// whatever density the screen needs.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    /// Paints the whole sprite into a bitmap of the given size.
    using Painter = std::function<Bitmap(Vec2Int size)>;

    /// Whether the painter may run on a thread of its own while the game goes on. One that uses
    /// the text system, or anything else that only the main thread may touch, must not.
    enum class PaintsOn { MainThread, AnyThread };

    struct Shape {
        Vec2 size{1, 1};
        Vec2 pivot{0.5f, 0.5f};
        SpriteBorder border{};
        /// Screen pixels per art pixel beyond which painting shows nothing new.
        float maxDensity = 16;
    };

    /// Where one painting of the sprite lies in the texture pages.
    struct Placement {
        float density = 0;
        bool flat = false;
        uint16_t page = 0;
        /// The row of the page that holds it, and which use of that row it is; the pages tell by them
        /// a painting that has been let go of.
        uint16_t shelf = 0;
        uint32_t serial = 0;
        /// The texture coordinates of the bottom left corner, and the way to the top right one.
        Vec2 uvOrigin{};
        Vec2 uvSize{};
        /// Where the painting, as filtering reads it, is wholly opaque: from (0, 0) at the sprite's
        /// bottom left to (1, 1) at its top right. Empty when it has no such part large enough to count.
        Rect opaque{};
    };

    Sprite(std::string key, const Shape& shape, Painter painter, PaintsOn paintsOn = PaintsOn::MainThread);

    /// For downloaded or computed pictures.
    static SpritePtr FromBitmap(std::string key, Bitmap bitmap, Vec2 pivot = {0.5f, 0.5f});
    /// Plain white, for filling with a tint.
    static const SpritePtr& White();

    /// "Atlas/Name".
    const std::string& Key() const { return _key; }
    /// The key without its atlas.
    std::string Name() const;
    /// In art pixels, which are also interface units.
    Vec2 Size() const { return _shape.size; }
    /// From (0, 0) at the bottom left to (1, 1) at the top right.
    Vec2 Pivot() const { return _shape.pivot; }
    const SpriteBorder& Border() const { return _shape.border; }
    /// In world units, around the pivot.
    Rect Bounds() const {
        return {-_shape.pivot * _shape.size / PIXELS_PER_UNIT,
                (1.0f - _shape.pivot) * _shape.size / PIXELS_PER_UNIT};
    }

    Bitmap Render(Vec2Int size) const { return (*_painter)(size); }
    PaintsOn PaintsOnThread() const { return _paintsOn; }

private:
    friend class TexturePages;

    /// A painting that has been asked of another thread and is not on the pages yet.
    struct Awaited {
        float density;
        bool flat;
    };

    std::string _key;
    Shape _shape;
    /// Shared, so that a painting on another thread can go on after the sprite is gone.
    std::shared_ptr<const Painter> _painter;
    PaintsOn _paintsOn;
    mutable std::vector<Placement> _placements;
    mutable std::vector<Awaited> _awaited;
    mutable uint32_t _pagesGeneration = 0;
    /// The pages' count of lettings go when its placements were last checked against them.
    mutable uint64_t _pagesReleases = 0;
};

/// In content a sprite is its key, which must exist; an empty text is no sprite.
template <>
struct Codec<SpritePtr> {
    static void Read(const Json& json, SpritePtr& value, Reader& reader);
};

} // namespace engine
