#pragma once

#include <string>
#include <string_view>

/// The guide's panel as the tutorial's screen lays it out: low between the column of buttons at the left and
/// the HUD's row at the right, with her portrait, name, words and instruction.
inline constexpr std::string_view GUIDE_PANEL_SCENE = R"(
    <Node name="DialogPanel" from="Panel" anchor="fill-bottom" margin="224 0 620 0" size="0 208" pos="0 14">
      <TutorialDialogPanel panel="#DialogPanel" characterImage="#Portrait" characterName="#Name"
                           header="#Dialog" description="#Instruction" minWidth="900" narrowRise="230"/>
      <Node name="Portrait" size="172" anchor="left"><Image/></Node>
      <Node name="Name" from="HeadingText" anchor="top"/>
      <Node name="Dialog" from="BodyText" anchor="fill"/>
      <Node name="Instruction" from="BodyText" anchor="bottom"/>
    </Node>)";

/// The same panel coming in from below the screen and going down out of it, as the game's does.
inline std::string GuidePanelComingIn() {
    std::string scene(GUIDE_PANEL_SCENE);
    const std::string_view own = R"(<TutorialDialogPanel panel="#DialogPanel")";
    scene.replace(scene.find(own), own.size(),
                  R"(<ClipPlayer clips="TutorialDialogShowUp TutorialDialogHideDown"/>
                     <TutorialDialogPanel panel="#DialogPanel" animation="#DialogPanel")");
    return scene;
}
