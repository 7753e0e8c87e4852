"""Reads recipe files. docs/content.md describes the format."""

from dataclasses import dataclass, field


class RecipeError(Exception):
    pass


@dataclass
class Line:
    """`kind [name] key=value ... [: notes]`, with the indented lines below it as its layers."""

    place: str
    kind: str
    name: str
    settings: dict
    notes: list
    layers: list = field(default_factory=list)

    def error(self, message):
        return RecipeError(f"{self.place}: {message}")

    def text(self, key, default=None):
        value = self.settings.get(key, default)
        if value is None:
            raise self.error(f"{self.kind} needs {key}=")
        return str(value)

    def span(self, key, default=None):
        """`300..900` as a pair. A single number is both ends."""
        first, _, last = self.text(key, default).partition("..")
        try:
            return float(first), float(last or first)
        except ValueError:
            raise self.error(f"{key} is not a number") from None

    def number(self, key, default=None):
        return self.span(key, default)[0]

    def flag(self, key):
        return self.text(key, "no") == "yes"


def _parse(text, place):
    head, _, notes = text.partition(" : ")
    kind, *words = head.split()
    name = next((word for word in words if "=" not in word), "")
    settings = dict(word.split("=", 1) for word in words if "=" in word)
    return Line(place, kind, name, settings, notes.split())


def _expand(line, phrases):
    notes = []
    for word in line.notes:
        if not word.startswith("$"):
            notes.append(word)
        elif word[1:] in phrases:
            notes += phrases[word[1:]]
        else:
            raise line.error(f"no phrase {word}")
    return notes


def _lines(path):
    """Yields (number, text), without comments and with a trailing backslash joining two lines."""
    held = ""
    for number, text in enumerate(path.read_text().splitlines(), 1):
        if text.endswith("\\"):
            held += text[:-1]
        elif text.strip() and not text.lstrip().startswith("#"):
            yield number, held + text
            held = ""


def read(paths):
    """Returns the sounds of all the files. A phrase serves the rest of its own file."""
    sounds = []
    for path in paths:
        phrases = {}
        for number, text in _lines(path):
            line = _parse(text, f"{path.name}:{number}")
            line.notes = _expand(line, phrases)
            if line.kind == "phrase":
                phrases[line.name] = line.notes
            elif line.kind == "sound":
                sounds.append(line)
            elif sounds and text[0].isspace():
                sounds[-1].layers.append(line)
            else:
                raise line.error("expected a phrase, a sound or an indented layer")
    return sounds
