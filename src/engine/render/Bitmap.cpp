/*
 * Pixels are held in a plain array, and gdk-pixbuf encodes, decodes and resamples them. `Wrap`
 * lends the array to the library without copying, so results are written straight into the target
 * bitmap. Decoding checks the markers, starts a loader for that one format, refuses large sizes
 * once the header is known, and copies the result out.
 */
#include "engine/render/Bitmap.h"

#include "engine/render/Handle.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>

namespace engine {
namespace {

using Pixbuf = Handle<GdkPixbuf, g_object_unref>;

constexpr int MAX_DECODED_SIDE = 8192;

/// A view of the bitmap's own memory.
Pixbuf Wrap(const Bitmap& bitmap) {
    const Vec2Int size = bitmap.Size();
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("the bitmap is empty");
    }
    // With no destroy function given, the view does not own the pixels: the bitmap must outlive it
    // and keep its storage in place.
    return Pixbuf(gdk_pixbuf_new_from_data(reinterpret_cast<const guchar*>(bitmap.Data()), GDK_COLORSPACE_RGB,
                                           true, 8, size.x, size.y, size.x * static_cast<int>(sizeof(Pixel)),
                                           nullptr, nullptr));
}

Bitmap Copy(const GdkPixbuf* source) {
    // Pictures without alpha, such as JPEGs, gain an opaque channel here, so that the bytes match
    // the layout of `Pixel`.
    const Pixbuf withAlpha(gdk_pixbuf_add_alpha(source, false, 0, 0, 0));
    Bitmap bitmap({gdk_pixbuf_get_width(source), gdk_pixbuf_get_height(source)});
    gdk_pixbuf_copy_area(withAlpha.get(), 0, 0, bitmap.Size().x, bitmap.Size().y, Wrap(bitmap).get(), 0, 0);
    return bitmap;
}

/// Downloaded bytes reach only these two decoders, not every one that happens to be installed.
/// The end marker is looked for here, because the decoders would pass half a picture as a whole one.
const char* FormatOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG") && bytes.rfind("IEND") != bytes.npos) {
        return "png";
    }
    return bytes.starts_with("\xFF\xD8\xFF") && bytes.rfind("\xFF\xD9") != bytes.npos ? "jpeg" : nullptr;
}

// Runs when the size is known but before the pixels are decoded. A zero size makes the loader give
// up, so 9000 by 10 is refused while 8192 by 8192 passes.
void RefuseHugePicture(GdkPixbufLoader* loader, int width, int height, void*) {
    if (width > MAX_DECODED_SIDE || height > MAX_DECODED_SIDE) {
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

} // namespace

// Negative sides become zero, which gives an empty bitmap.
Bitmap::Bitmap(Vec2Int size, Pixel fill) : _size(glm::max(size, 0)) {
    _pixels.assign(static_cast<size_t>(_size.x) * _size.y, fill);
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    const char* format = FormatOf(bytes);
    const Handle<GdkPixbufLoader, g_object_unref> loader(
        format ? gdk_pixbuf_loader_new_with_type(format, nullptr) : nullptr);
    if (!loader) {
        return std::nullopt;
    }
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(RefuseHugePicture), nullptr);
    const bool written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()),
                                                 bytes.size(), nullptr);
    GError* error = nullptr;
    // A loader must be closed before it is released, even after a failed write. Closing also
    // reports whether the data made a whole picture.
    const bool complete = gdk_pixbuf_loader_close(loader.get(), &error);
    g_clear_error(&error);

    const GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!written || !complete || !decoded) {
        return std::nullopt;
    }
    // The loader owns the decoded picture, so it is copied before the loader goes.
    return Copy(decoded);
}

std::string Bitmap::EncodePng() const {
    char* bytes = nullptr;
    gsize length = 0;
    if (!gdk_pixbuf_save_to_buffer(Wrap(*this).get(), &bytes, &length, "png", nullptr, "compression", "2",
                                   nullptr)) {
        throw std::runtime_error("the picture could not be encoded");
    }
    // The library allocated the buffer; it is freed once the returned string has copied it.
    const Handle<char, g_free> owner(bytes);
    return {bytes, length};
}

Pixel& Bitmap::At(int x, int y) {
    return _pixels[IndexOf(x, y)];
}

Pixel Bitmap::At(int x, int y) const {
    return _pixels[IndexOf(x, y)];
}

Bitmap Bitmap::Scaled(Vec2Int size) const {
    // This also lets an empty bitmap keep its size, where `Wrap` would throw.
    if (size == _size) {
        return *this;
    }
    Bitmap scaled(size);
    const glm::dvec2 factor = glm::dvec2(size) / glm::dvec2(_size);
    gdk_pixbuf_scale(Wrap(*this).get(), Wrap(scaled).get(), 0, 0, size.x, size.y, 0, 0, factor.x, factor.y,
                     GDK_INTERP_BILINEAR);
    return scaled;
}

size_t Bitmap::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= _size.x || y >= _size.y) {
        throw std::out_of_range(fmt::format("pixel {},{} is outside the bitmap", x, y));
    }
    // In a picture 10 wide, pixel 2,1 is at index 12.
    return static_cast<size_t>(y) * _size.x + x;
}

} // namespace engine
