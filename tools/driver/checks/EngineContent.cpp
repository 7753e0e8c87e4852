/*
 * Runs each kind of engine content through the engine's own loading code, so that what the check
 * accepts is what that code can read. Four registered checks walk the content folders or the
 * sprite keys, and drop whatever is loaded: only getting through the load counts.
 */
#include "driver/ContentCheck.h"
#include "engine/animation/AnimatorData.h"
#include "engine/animation/Clip.h"
#include "engine/animation/rig/RigData.h"
#include "engine/graph/Graph.h"
#include "engine/render/Sprites.h"
#include "engine/scene/NodeBuilder.h"

namespace driver {
namespace {

void CheckScenes(ContentCheck& check) {
    check.EachFile("scenes", ".xml", NodeBuilder::Check);
    check.EachFile("templates", ".xml", NodeBuilder::Check);
}

void CheckArt(ContentCheck& check) {
    // Each key has a Try of its own, and its picture is rendered as well as fetched, at a mere 8
    // by 8.
    for (const std::string& key : Sprites::Keys())
        check.Try([&] { Sprites::Get(key)->Render({8, 8}); });
}

void CheckAnimation(ContentCheck& check) {
    // These loaders take a bare name, so a file "walk.xml" is loaded as "walk"; Graph::Read below
    // takes the path itself.
    check.EachFile("rigs", ".xml", [](const auto& file) { RigData::Load(file.stem()); });
    check.EachFile("clips", ".xml", [](const auto& file) { Clip::Load(file.stem()); });
    check.EachFile("animators", ".xml", [](const auto& file) { AnimatorData::Load(file.stem()); });
}

void CheckGraphs(ContentCheck& check) {
    check.EachFile("graphs", ".xml", [](const auto& file) { Graph::Read(file); });
}

const ContentCheck::Register GRAPHS("graphs", CheckGraphs);
const ContentCheck::Register SCENES("scenes and templates", CheckScenes);
const ContentCheck::Register ART("art", CheckArt);
const ContentCheck::Register ANIMATION("rigs, clips and animators", CheckAnimation);

} // namespace
} // namespace driver
