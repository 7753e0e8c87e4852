"""Writes the rig of one body plan at one age, with a skin for each species."""

from creature import HIDDEN_AT_REST, PARTS
from drawing import number, steps
from motion import BLINK, PLANS, Mover, Pose

ATLAS = "Creatures"


def sprite_name(creature, part):
    return f"{creature.species['id']}_{creature.stage.number}_{part}"


def write(plan_name, stage, creatures):
    plan = PLANS[plan_name]
    parts = [part for part in PARTS if any(part in creature.parts for creature in creatures)]
    mover = Mover(plan, stage, parts)
    backbone = {"head": "spine"} | dict(zip(mover.tail, ["spine", *mover.tail]))
    limbs = {part: PARTS[part] for part in parts if PARTS[part]}
    bones = {"body": "root", "spine": "body"} | backbone | limbs

    lines = ["<!-- Made by tools/make-creatures. -->", "<Rig>", '  <Bone name="root"/>']
    for bone, parent in bones.items():
        own_scale = ' ownScale="true"' if bone in backbone else ""
        lines.append(f'  <Bone name="{bone}" parent="{parent}"{own_scale}/>')
    bend = " ".join([*mover.tail[::-1], "spine", "head"])
    for part in parts:
        hidden = ' alpha="0"' if part in HIDDEN_AT_REST else ""
        lines.append(f'  <Part name="{part}" bones="{part if PARTS[part] else bend}"{hidden}/>')
    for creature in creatures:
        lines += _skin(creature, plan, mover.tail)
    for animation in mover.animations():
        lines += _animation(animation, bones)
    return "\n".join(lines + ["</Rig>", ""])


def _place(point):
    return f"{number(point[0] / 100, 3)} {number(-point[1] / 100, 3)}"


def _skin(creature, plan, tail):
    joints = {bone: creature.body.at(u, 0) for bone, u in zip(["head", *tail], [plan.head, *plan.tail])}
    lines = [f'  <Skin name="{creature.species["id"]}">']
    for bone, at in (joints | creature.pivots).items():
        lines.append(f'    <Pivot bone="{bone}" at="{_place(at)}"/>')
    for part, canvas in creature.parts.items():
        left, top, right, bottom = canvas.box()
        centre = _place(((left + right) / 2, (top + bottom) / 2))
        sprite = f"{ATLAS}/{sprite_name(creature, part)}"
        lines.append(f'    <Picture part="{part}" sprite="{sprite}" at="{centre}"/>')
    return lines + ["  </Skin>"]


def _animation(animation, bones):
    length = animation.cycle * animation.repeats
    blend = "" if animation.blend is None else f' blend="{animation.blend:g}"'
    wrap = ' wrap="Loop"' if animation.repeats > 1 else ""
    moments = steps(0, 1, animation.samples + 1)
    poses = [animation.pose(t) for t in moments]

    lines = [f'  <Animation name="{animation.name}" length="{number(length, 4)}"{blend}>']
    for channel, target in sorted({key for pose in poses for key in pose.values if key[1] in bones}):
        digits = 1 if channel == "Rotate" else 3
        text = lambda value: " ".join(number(member, digits) for member in value)
        values = [text(pose.get(channel, target)) for pose in poses]
        hidden = channel == "Fade" and target in HIDDEN_AT_REST
        if set(values) == {"0" if hidden else text(Pose.REST[channel])}:
            continue
        keys = [f"{number(t * animation.cycle, 4)}: {value}" for t, value in zip(moments, values)]
        keys = keys[:1] if len(set(values)) == 1 else keys
        subject = "part" if channel == "Fade" else "bone"
        lines.append(f'    <{channel} {subject}="{target}"{wrap} keys="{"; ".join(keys)}"/>')
    if animation.repeats > 1:
        start = round(length * 0.6, 2)
        lines.append(f'    <Scale bone="eye" keys="{BLINK.format(start, start + 0.08, start + 0.2)}"/>')
    return lines + ["  </Animation>"]
