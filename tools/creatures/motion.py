"""How creatures move. An animation is a function from its progress (0 to 1) to a pose.

Angles are degrees anticlockwise and moves are world units with y up, as in the rig files.
"""

import math
from dataclasses import dataclass
from typing import Callable

from drawing import lerp


@dataclass(frozen=True)
class Plan:
    """A body plan: where its backbone bends, and the manner of its swimming."""

    tail: tuple  # Joints behind the middle, as places along the body.
    beat: float  # Seconds to a stroke.
    sway: float  # Degrees that the tail's end swings.
    lag: float  # Share of a stroke by which each joint trails the one before.
    fold: float  # How much the tail shortens as it sweeps towards the viewer.
    girth: float = 0.48  # Its width seen from the front, as a share of its length.
    head: float = 0.76
    amphibious: bool = False


FISH_TAIL = (0.26, 0.04, -0.16)
LONG_TAIL = (0.38, 0.24, 0.1)
PLANS = {
    "Carp": Plan(FISH_TAIL, beat=0.9, sway=15, lag=0.13, fold=0.34),
    "Slim": Plan(FISH_TAIL, beat=0.6, sway=14, lag=0.12, fold=0.38, girth=0.38),
    "Deep": Plan(FISH_TAIL, beat=1.0, sway=8, lag=0.13, fold=0.42, girth=0.42),
    "Catfish": Plan(FISH_TAIL, beat=0.8, sway=16, lag=0.14, fold=0.3),
    "Eel": Plan((0.4, 0.3, 0.2, 0.1, 0.0), beat=1.0, sway=30, lag=0.15, fold=0.06, girth=0.26, head=0.7),
    "Shrimp": Plan((0.36, 0.2, 0.05), beat=0.7, sway=9, lag=0.08, fold=0.05, girth=0.38),
    "Salamander": Plan(LONG_TAIL, beat=1.1, sway=20, lag=0.13, fold=0.1, girth=0.36, amphibious=True),
    "Frog": Plan(LONG_TAIL, beat=0.55, sway=24, lag=0.13, fold=0.1, girth=0.5, amphibious=True),
}

# Bone: (angle held while swimming, swing in degrees, share of a stroke by which it trails).
LIMBS = {
    "pectoral": (0, 20, 0.25),
    "pelvic": (-4, 8, 0.4),
    "whiskers": (-3, 6, 0.3),
    "farWhiskers": (-3, 6, 0.55),
    "gills": (5, 6, 0.3),
    "farGills": (7, 7, 0.45),
    "swimmerets": (0, 7, 0),
    "claw": (4, 6, 0.2),
    "farClaw": (6, 6, 0.45),
    "foreLeg": (-32, 22, 0),
    "farForeLeg": (-32, 22, 0.5),
    "hindLeg": (-42, 20, 0.55),
    "farHindLeg": (-42, 20, 0.05),
}
# How far each joint of a jumping leg turns between folded and stretched out.
KICK = {"Thigh": -160, "Shin": 144, "Foot": -140}
BLINK = "{0:g}: 1 1; {1:g}: 1.05 0.08; {2:g}: 1 1"


def wave(phase):
    return math.sin(math.tau * phase)


def ramp(t, start=0.0, end=1.0):
    """Eases from 0 to 1 between the two moments."""
    t = min(max((t - start) / (end - start), 0), 1)
    return t * t * (3 - 2 * t)


def pulse(t, start, peak, end):
    return ramp(t, start, peak) - ramp(t, peak, end)


class Pose:
    """Departures from the rest pose, by (channel, bone or part). Several on one channel combine."""

    REST = {"Rotate": (0,), "Move": (0, 0), "Scale": (1, 1), "Fade": (1,)}

    def __init__(self):
        self.values = {}

    def get(self, channel, target):
        return self.values.get((channel, target), self.REST[channel])

    def rotate(self, bone, degrees):
        self.values["Rotate", bone] = (self.get("Rotate", bone)[0] + degrees,)

    def move(self, bone, x, y):
        old = self.get("Move", bone)
        self.values["Move", bone] = (old[0] + x, old[1] + y)

    def scale(self, bone, x, y):
        old = self.get("Scale", bone)
        self.values["Scale", bone] = (old[0] * x, old[1] * y)

    def squash(self, amount):
        """Shorter and taller; a negative amount stretches."""
        self.scale("body", 1 - amount, 1 + amount * 0.8)

    def gape(self, amount):
        self.values["Fade", "mouth"] = (min(1, amount * 4),)
        self.scale("mouth", lerp(0.5, 1, amount), lerp(0.2, 1, amount))

    def squint(self, amount):
        """Past three quarters, the eye gives way to a contented line."""
        closed = ramp(amount, 0.7, 0.85)
        self.scale("eye", 1, 1 - amount * 0.8)
        self.values["Fade", "eye"] = (1 - closed,)
        self.values["Fade", "closedEye"] = (closed,)

    def stare(self, amount):
        self.scale("eye", 1 + amount * 0.25, 1 + amount * 0.25)


@dataclass
class Animation:
    name: str
    cycle: float  # Seconds that `pose` covers.
    pose: Callable
    repeats: int = 1  # A loop of several cycles blinks once.
    samples: int = 12
    blend: float = None


class Mover:
    """The animations of one rig."""

    def __init__(self, plan, stage, bones):
        self.plan, self.stage = plan, stage
        self.tail = [f"tail{i + 1}" for i in range(len(plan.tail))]
        self.jumps = "thigh" in bones
        self.beat = 1.2 if self.jumps else round(plan.beat * lerp(1, 0.72, stage.youth), 2)
        # A shrimp's legs are drawn as one piece, which must not swing as far as a single leg.
        self.leg_swing = 0.25 if "swimmerets" in bones else 1
        self.size = stage.length

    def animations(self):
        beat = self.beat
        result = [
            Animation("Swim", beat, self.swim, repeats=round(4 / beat), samples=12 if self.jumps else 8),
            Animation("Hover", beat * 2, self.hover, repeats=2, samples=10),
            Animation("Ready_Eat", 0.6, self.ready_to_eat),
            Animation("Eat", 0.9, self.eat, samples=20, blend=0.08),
            Animation("Grow", 1.1, self.grow, samples=20, blend=0.08),
            Animation("Turn", 0.2, lambda t: self.turn(t, 1), samples=8, blend=0.08),
            # The creature is mirrored as this begins, so there is nothing to blend from.
            Animation("Turn_Rev", 0.2, lambda t: self.turn(1 - t, -1), samples=8, blend=0),
            Animation("Bump", 0.7, self.bump, samples=14, blend=0.05),
            Animation("Scared_Pre", 0.35, self.startle, samples=8, blend=0.05),
            Animation("Scared", beat * 0.4, self.flee, samples=8),
            Animation("Attack", beat * 0.55, self.attack, samples=8),
            Animation("Dart", beat * 0.45, self.dart, samples=8),
        ]
        if self.plan.amphibious and self.stage.number == 3:
            result += [
                Animation("Transition_Swim_To_Sit", 0.6, self.hop_up),
                Animation("Sit_Idle", 1.8, self.sit, repeats=2, samples=8),
                Animation("Transition_Sit_To_Swim", 0.6, self.dive),
            ]
        return result

    def stroke(self, phase, effort, afloat=1.0):
        """A wave that runs down the body, with the limbs keeping time."""
        pose = Pose()
        if self.jumps:
            self._kick(pose, phase % 1, min(effort, 1), afloat)
        else:
            self._undulate(pose, phase, effort)
        for bone, (held, swing, trail) in LIMBS.items():
            share = self.leg_swing if bone.endswith("Leg") else 1
            swing *= afloat if bone.endswith("Leg") else 1
            pose.rotate(bone, (held * afloat * min(effort + 0.2, 1.3) + swing * wave(phase - trail)) * share)
        return pose

    def _undulate(self, pose, phase, effort):
        plan = self.plan
        heading = plan.sway * effort * 0.2 * wave(phase)
        pose.rotate("spine", heading)
        pose.rotate("head", plan.sway * effort * 0.14 * wave(phase + plan.lag * 2) - heading)
        for i, bone in enumerate(self.tail, 1):
            share, late = i / len(self.tail), phase - plan.lag * i
            angle = plan.sway * effort * lerp(0.3, 1, share) * wave(late)
            pose.rotate(bone, angle - heading)
            pose.scale(bone, 1 - plan.fold * min(effort, 1.2) * share * (1 + wave(late + 0.25)) / 2, 1)
            heading = angle

    def _kick(self, pose, phase, effort, afloat):
        push = ramp(phase, 0, 0.22) - ramp(phase, 0.5, 1)
        stretch = afloat * (0.42 + 0.56 * push * effort)
        pose.rotate("spine", -20 * afloat)
        pose.move("body", 0.14 * (push - 0.5) * effort * afloat, 0)
        for joint, angle in KICK.items():
            pose.rotate(joint.lower(), angle * stretch)
            pose.rotate(f"far{joint}", angle * stretch * 0.9)

    def swim(self, t):
        pose = self.stroke(t, 1)
        pose.move("body", 0, 0.025 * self.size * wave(t + 0.3))
        return pose

    def hover(self, t):
        pose = self.stroke(t, 0.5)
        pose.move("body", 0, 0.07 * self.size * wave(t))
        pose.rotate("body", 2 * wave(t + 0.25))
        pose.rotate("pectoral", 9 * wave(t * 2))
        return pose

    def ready_to_eat(self, t):
        pose = self.stroke(t, 0.9)
        pose.rotate("body", 9 + 2 * wave(t))
        pose.squash(0.035 * wave(t))
        pose.gape(0.85 + 0.15 * wave(t))
        pose.stare(0.6)
        return pose

    def eat(self, t):
        pose = self.stroke(t * 2, 0.6)
        lunge, gulp = pulse(t, 0, 0.18, 0.45), pulse(t, 0.25, 0.4, 0.6)
        pose.move("body", 0.3 * self.size * lunge, 0)
        pose.squash(0.14 * gulp - 0.1 * lunge + 0.06 * pulse(t, 0.6, 0.72, 0.9))
        pose.scale("head", 1, 1 + 0.1 * gulp + 0.07 * pulse(t, 0.6, 0.72, 0.9))
        pose.gape(1.25 * (1 - ramp(t, 0.2, 0.32)) + 0.5 * pulse(t, 0.5, 0.6, 0.7))
        pose.squint(ramp(t, 0.25, 0.35) - ramp(t, 0.8, 0.95))
        return pose

    def grow(self, t):
        pose = self.stroke(t * 2, 0.8)
        swell = 1 - 0.16 * pulse(t, 0, 0.16, 0.34) + 0.2 * pulse(t, 0.2, 0.42, 0.75)
        pose.scale("body", swell, swell)
        pose.squash(0.09 * wave(t * 3) * pulse(t, 0.1, 0.45, 1))
        pose.rotate("body", 12 * pulse(t, 0.2, 0.45, 0.9))
        pose.squint(ramp(t, 0, 0.1) - ramp(t, 0.26, 0.38))
        pose.stare(pulse(t, 0.3, 0.5, 1))
        return pose

    def turn(self, turned, lead):
        """`turned` is 0 side on and 1 facing the viewer, where the figure is narrow and even enough to be
        mirrored unnoticed. `lead` is 1 on the way in and -1 on the way out: the head is always first."""
        girth, facing = self.plan.girth, turned**2
        # Legs are drawn in, so that they do not flick from one side to the other.
        pose = self.stroke(0, 0, afloat=1 - facing)
        chain = ["head", "spine", *self.tail]
        for i, bone in enumerate(chain):
            lag = 1.7 ** (lead * (2 * i / (len(chain) - 1) - 1))
            pose.scale(bone, lerp(1, girth if i < 2 else girth * 0.5, turned ** (1.5 * lag)), 1)
        pose.move("body", -0.1 * girth * self.size * facing, 0)
        pose.scale("body", 1, 1 + 0.06 * facing)
        pose.scale("eye", 1 / lerp(1, girth, facing) ** 0.55, 1)
        pose.rotate("pectoral", 30 * facing)
        # Claws held out before the head would stick out of the narrow front view: they are drawn in.
        for claw in ("claw", "farClaw"):
            pose.scale(claw, lerp(1, 0.3, facing), 1)
        return pose

    def bump(self, t):
        pose = self.stroke(t * 2, 1.2)
        hit = pulse(t, 0, 0.14, 0.5)
        pose.squash(0.22 * hit - 0.06 * pulse(t, 0.35, 0.55, 0.8))
        pose.rotate("body", 10 * wave(t * 2) * (1 - t))
        pose.squint(ramp(t, 0, 0.1) - ramp(t, 0.4, 0.6))
        return pose

    def startle(self, t):
        pose = self.stroke(t, 0.4)
        fright = pulse(t, 0, 0.35, 1.3)
        pose.squash(0.18 * fright)
        pose.rotate("body", 14 * fright)
        pose.stare(1.5 * ramp(t, 0, 0.3))
        pose.gape(0.7 * fright)
        return pose

    def flee(self, t):
        pose = self.stroke(t, 1.4)
        pose.stare(1.3)
        pose.gape(0.55)
        return pose

    def attack(self, t):
        pose = self.stroke(t, 1.3)
        pose.squash(-0.05)
        pose.squint(0.45)
        pose.rotate("eye", -18)
        pose.gape(0.55 + 0.5 * wave(t))
        return pose

    def dart(self, t):
        pose = self.stroke(t, 1.25)
        pose.squash(-0.1)
        pose.squint(0.2)
        return pose

    def sit(self, t):
        pose = self.stroke(t, 0.2, afloat=0)
        pose.squash(0.015 * wave(t))
        pose.scale("head", 1, 1 + 0.03 * wave(t))
        pose.rotate("head", 0 if self.jumps else 7)
        return pose

    def hop_up(self, t):
        pose = self.stroke(t * 0.6, 1 - 0.8 * t, afloat=1 - ramp(t, 0.45, 0.85))
        pose.rotate("body", 24 * pulse(t, 0, 0.3, 0.8))
        pose.squash(-0.1 * pulse(t, 0, 0.25, 0.6) - 0.14 * pulse(t, 0.65, 0.82, 1))
        return pose

    def dive(self, t):
        pose = self.stroke(ramp(t, 0.2, 1) * 0.45, 1, afloat=ramp(t, 0.2, 0.5))
        pose.squash(0.12 * pulse(t, 0, 0.18, 0.36) - 0.1 * pulse(t, 0.25, 0.5, 1))
        pose.squint(pulse(t, 0.2, 0.55, 1))
        return pose
