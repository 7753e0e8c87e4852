#pragma once

namespace foundation {

/// The animations of a creature's rig.
namespace FishAnims {

inline constexpr char Swim[] = "Swim";
inline constexpr char Turn1[] = "Turn";
inline constexpr char Turn2[] = "Turn_Rev";
inline constexpr char PreEat[] = "Ready_Eat";
inline constexpr char Eat[] = "Eat";
inline constexpr char Grow[] = "Grow";
inline constexpr char Hover[] = "Hover";
inline constexpr char Dart[] = "Dart";
inline constexpr char Attack[] = "Attack";
inline constexpr char Scared1[] = "Scared_Pre";
inline constexpr char Scared2[] = "Scared";
inline constexpr char Bump[] = "Bump";
inline constexpr char Cloud[] = "Cloud";
inline constexpr char SwimToSit[] = "Transition_Swim_To_Sit";
inline constexpr char SitToSwim[] = "Transition_Sit_To_Swim";
inline constexpr char SitIdle[] = "Sit_Idle";

} // namespace FishAnims

/// The tags by which a species' record asks for a behaviour.
namespace FishTags {

inline constexpr char Codependent[] = "CODEPENDENT";
inline constexpr char FollowSame[] = "FOLLOW_SAME";
inline constexpr char FollowSameSet[] = "FOLLOW_SAME_SET";
inline constexpr char FollowAll[] = "FOLLOW_ALL";
inline constexpr char FollowAdult[] = "FOLLOW_ADULT";
inline constexpr char FollowSameAdult[] = "FOLLOW_SAME_ADULT";
inline constexpr char FollowParent[] = "FOLLOW_PARENT";
inline constexpr char InkCloud[] = "INK_CLOUD";
inline constexpr char LightHover[] = "LIGHT_HOVER";
inline constexpr char HeavyHover[] = "HEAVY_HOVER";
inline constexpr char Dart[] = "DART";
inline constexpr char Angry[] = "ANGRY";
inline constexpr char Amphibious[] = "AMPHIBIOUS";
inline constexpr char SwimUpright[] = "SWIM_UPRIGHT";

} // namespace FishTags

/// Which way a swimming creature faces; the value is the sign of its x direction.
enum class FlipDirections { Left = -1, Flipping = 0, Right = 1 };

} // namespace foundation
