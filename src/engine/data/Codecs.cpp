/*
 * Reads vectors, rectangles and colours from the numbers or text that the reader finds, and writes
 * the vectors back as objects with named members.
 */
#include "engine/data/Codecs.h"

namespace engine {

void Codec<Vec2>::Read(const Json& json, Vec2& value, Reader& reader) {
    const std::vector<float> numbers = reader.Floats(json);
    // Outside markup a third number is accepted and dropped: 1, 2 and 3 give x 1 and y 2. The
    // indexing below relies on Fail not returning.
    if (numbers.empty() || numbers.size() > (reader.isMarkup ? 2 : 3))
        reader.Fail(json, "expected x and y");
    // The comparison serves as an index, 0 or 1, so a lone 5 gives 5 for both.
    value = {numbers[0], numbers[numbers.size() > 1]};
}

Json Codec<Vec2>::Write(Vec2 value) {
    return Json::MakeObject({{"x", value.x}, {"y", value.y}});
}

void Codec<Vec3>::Read(const Json& json, Vec3& value, Reader& reader) {
    const std::vector<float> numbers = reader.Floats(json);
    if (numbers.size() != 2 && numbers.size() != 3)
        reader.Fail(json, "expected x, y and z");
    // Two numbers are enough, and leave z at 0.
    value = {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0};
}

Json Codec<Vec3>::Write(Vec3 value) {
    return Json::MakeObject({{"x", value.x}, {"y", value.y}, {"z", value.z}});
}

void Codec<Rect>::Read(const Json& json, Rect& value, Reader& reader) {
    const std::vector<float> numbers = reader.Floats(json);
    if (numbers.size() != 4)
        reader.Fail(json, "expected left, bottom, right and top");
    value = {{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}

void Codec<Color>::Read(const Json& json, Color& value, Reader& reader) {
    const auto color = Color::Parse(reader.Text(json));
    if (!color)
        reader.Fail(json, "expected a colour such as #FFF6E0");
    value = *color;
}

} // namespace engine
