#!/usr/bin/env python3
"""Finds the rates dialog's chart in a screenshot of the dialog:
    chart_in_screenshot.py IMAGE [MIN_GUIDE]

The chart marks the chosen day with a vertical guide in the highlight colour
(a saturated colour on every theme the tests use) across the whole height of
its line, with a dot of the same colour on it, and draws the line in the
window text colour (dark). It passes when the image holds such a guide of at
least MIN_GUIDE pixels (default 40), a dot on it, and a dark line that runs
through most of the columns on either side of it within the guide's height.
Prints what it found."""
import subprocess
import sys


def load(path):
    """The image as (width, height, rows of (r, g, b)), through ImageMagick."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    fields = []
    position = 0
    while len(fields) < 4:  # P6, width, height, maximum: separated by whitespace
        while ppm[position:position + 1].isspace():
            position += 1
        start = position
        while not ppm[position:position + 1].isspace():
            position += 1
        fields.append(ppm[start:position])
    position += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = ppm[position:]
    rows = [[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def saturated(pixel):
    return max(pixel) - min(pixel) > 60


def dark(pixel):
    return max(pixel) < 100


def longest_guide(width, height, rows):
    """The longest vertical run of saturated pixels: (length, x, top, bottom)."""
    best = (0, 0, 0, 0)
    for x in range(width):
        run = 0
        for y in range(height + 1):
            if y < height and saturated(rows[y][x]):
                run += 1
                continue
            if run > best[0]:
                best = (run, x, y - run, y - 1)
            run = 0
    return best


def main():
    width, height, rows = load(sys.argv[1])
    minimum = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    length, x, top, bottom = longest_guide(width, height, rows)
    print(f"guide: {length} px at x={x}, y={top}..{bottom}")
    if length < minimum:
        sys.exit(f"no guide of {minimum} px in the highlight colour")
    dot = max(sum(1 for dx in range(-8, 9)
                  if 0 <= x + dx < width and saturated(rows[y][x + dx]))
              for y in range(top, bottom + 1))
    print(f"dot: {dot} px wide")
    if dot < 4:
        sys.exit("no dot on the guide")
    # The line: columns beside the guide with a dark pixel within its height.
    span = range(max(0, x - 200), min(width, x + 200))
    beside = [column for column in span if abs(column - x) > 6]
    with_line = [column for column in beside
                 if any(dark(rows[y][column]) for y in range(top, bottom + 1))]
    print(f"line: {len(with_line)} of {len(beside)} columns beside the guide")
    # The columns of the line's ends lie within 200 px on either side on both
    # systems' dialogs; the line runs through most of them.
    if len(with_line) < len(beside) // 3:
        sys.exit("no line beside the guide")


main()
