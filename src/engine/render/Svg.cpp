/*
 * Reads a sprite's measurements from the root element of an SVG text with pugixml, and paints the
 * drawing with librsvg through Cairo. The two steps parse the text separately and keep no state
 * between them; the caller hands the size from the first to the second as `extent`. A file can
 * therefore pass `ReadShape` and still fail in `Paint`.
 */
#include "engine/render/Svg.h"

#include "engine/data/Content.h"
#include "engine/render/Cairo.h"
#include "engine/render/Handle.h"

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <charconv>

namespace engine::Svg {
namespace {

/// Nothing when the text holds anything but numbers.
std::optional<std::vector<float>> ParseNumbers(std::string_view text) {
    // An empty text gives an empty list, which differs from nothing: `ReadShape` takes it for a
    // missing attribute. `64px` gives 64 and `0 0 64 32` gives four numbers, but `50%` fails,
    // since no number starts at the `%`.
    std::vector<float> numbers;
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    }
    for (size_t start = 0; (start = text.find_first_not_of(" ,\t\n", start)) != text.npos;) {
        float& number = numbers.emplace_back();
        const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), number);
        // `from_chars` also accepts `inf` and `nan`, and a `nan` would pass the size checks in
        // `ReadShape`.
        if (error != std::errc{} || !std::isfinite(number)) {
            return std::nullopt;
        }
        start = end - text.data();
    }
    return numbers;
}

int LineAt(std::string_view text, ptrdiff_t offset) {
    return 1 + static_cast<int>(std::ranges::count(text.substr(0, std::max<ptrdiff_t>(offset, 0)), '\n'));
}

} // namespace

Sprite::Shape ReadShape(std::string_view text, const std::filesystem::path& file) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size()); !parsed) {
        throw ContentError(file, LineAt(text, parsed.offset), parsed.description());
    }
    const pugi::xml_node root = document.document_element();
    const auto fault = [&](std::string_view problem) {
        return ContentError(file, LineAt(text, root.offset_debug()), problem);
    };
    const auto read = [&](const char* name, size_t count) {
        // pugixml gives an empty string for an absent attribute, so that comes back as an empty
        // list, whatever `count` is.
        const auto numbers = ParseNumbers(root.attribute(name).value());
        if (!numbers || (!numbers->empty() && numbers->size() != count)) {
            throw fault(fmt::format("{} must be {} plain number(s)", name, count));
        }
        return *numbers;
    };
    if (std::string_view(root.name()) != "svg") {
        throw fault("the root element is not <svg>");
    }

    Sprite::Shape shape{.size = {0, 0}};
    // Both are needed; with only one, the viewBox decides. A value such as `100%` throws here even
    // when there is a viewBox.
    if (const auto width = read("width", 1), height = read("height", 1); !width.empty() && !height.empty()) {
        shape.size = {width[0], height[0]};
    } else if (const auto box = read("viewBox", 4); !box.empty()) {
        shape.size = {box[2], box[3]};
    }
    // Also catches the zero size that is left when neither was given.
    if (shape.size.x <= 0 || shape.size.y <= 0) {
        throw fault("the drawing needs a width and a height, or a viewBox");
    }
    if (const auto pivot = read("data-pivot", 2); !pivot.empty()) {
        shape.pivot = {pivot[0], pivot[1]};
    }
    if (const auto edge = read("data-border", 4); !edge.empty()) {
        shape.border = {edge[0], edge[1], edge[2], edge[3]};
        // The first and third edges share the width, the second and fourth the height: 30 and 30
        // in a drawing 50 wide make 60, and throw.
        if (std::ranges::min(edge) < 0 || edge[0] + edge[2] > shape.size.x ||
            edge[1] + edge[3] > shape.size.y) {
            throw fault("data-border does not fit the drawing");
        }
    }
    // A drawing without fine detail, such as a gradient that is stretched far, is worth painting only
    // so finely, however large it is shown.
    if (const auto finest = read("data-max-density", 1); !finest.empty()) {
        if (finest[0] <= 0) {
            throw fault("data-max-density must be more than 0");
        }
        shape.maxDensity = finest[0];
    }
    return shape;
}

// The second search finds elements with a namespace prefix, such as `<svg:text>`.
bool HasText(std::string_view text) {
    // Over-cautious on purpose: a mention in a comment or a name costs only the thread.
    return text.find("<text") != text.npos || text.find(":text") != text.npos;
}

Bitmap Paint(std::string_view text, const std::filesystem::path& file, Vec2 extent, Vec2Int pixels) {
    GError* error = nullptr;
    const Handle<RsvgHandle, g_object_unref> drawing(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    Bitmap bitmap = PaintWithCairo(pixels, extent, [&](cairo_t* cairo) {
        // In the drawing's own units, not in pixels; `PaintWithCairo` is given both sizes.
        const RsvgRectangle viewport{0, 0, extent.x, extent.y};
        // A failed load leaves `drawing` null and `error` set, and skipping the render keeps that
        // error for the check below.
        if (drawing) {
            rsvg_handle_render_document(drawing.get(), cairo, &viewport, &error);
        }
    });
    if (const Handle<GError, g_error_free> failure{error}) {
        throw ContentError(file, 1, failure->message);
    }
    return bitmap;
}

} // namespace engine::Svg
