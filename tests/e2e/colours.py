"""The game's colours as the tests see them, read from the sources: the names of the
16 colour indices (src/gfx/colours.h) and the 8-bit colour each index shows once the
game has set its palette (the start palette, the registers src/shell/shell.cpp
recolours, and the register each index shows, from src/gfx/raster.cpp)."""

import os
import re
import types

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _source(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def read_colour_names():
    """colour.kName -> index, as the header names them."""
    header = _source("src/gfx/colours.h")
    body = header[header.index("namespace colour {"):]
    names = {name: int(value) for name, value in
             re.findall(r"constexpr\s+std::uint8_t\s+(k\w+)\s*=\s*(\d+)\s*;", body)}
    if sorted(names.values()) != list(range(16)):
        raise ValueError("src/gfx/colours.h: expected the 16 indices, read %r" % names)
    return types.SimpleNamespace(**names)


def read_palette():
    """[(r, g, b)] of the 16 indices, 8 bits a channel."""
    # EGA register bits: 0 blue, 1 green, 2 red at two thirds of full level, 3 blue,
    # 4 green, 5 red at one third.
    full = 63
    registers = []
    for reg in range(64):
        def level(major, minor):
            return ((reg >> major) & 1) * (full * 2 // 3) + ((reg >> minor) & 1) * (full // 3)
        registers.append((level(2, 5), level(1, 4), level(0, 3)))

    settings = re.search(r"kGamePalette\[\]\s*=\s*\{(.*?)\};", _source("src/shell/shell.cpp"), re.S)
    for reg, r, g, b in re.findall(r"\{\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\}", settings.group(1)):
        registers[int(reg)] = (int(r), int(g), int(b))

    table = re.search(r"kPaletteRegisterOf\[16\]\s*=\s*\{([^}]*)\}", _source("src/gfx/raster.cpp"))
    register_of = [int(v) for v in re.findall(r"\d+", table.group(1))]
    if len(register_of) != 16:
        raise ValueError("src/gfx/raster.cpp: kPaletteRegisterOf not read")

    def widen(v):  # 6-bit level to 8 bits, as the platform hands it to the device
        return (v << 2) | (v >> 4)

    return [tuple(widen(v) for v in registers[reg]) for reg in register_of]


colour = read_colour_names()
PALETTE = read_palette()
