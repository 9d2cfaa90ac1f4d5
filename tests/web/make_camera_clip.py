"""Writes the fake rear camera's clip for the camera view's tests: a Y4M file (what
chromium's --use-file-for-fake-video-capture reads) of a roof-top view, drawn here so that
it is the same bytes on every run: sky, a neighbour's roof line and a tree.

Usage: make_camera_clip.py OUTPUT.y4m   (240x320, portrait as a phone's camera gives it)
"""

import sys

WIDTH, HEIGHT, FRAMES = 240, 320, 2


def colour(x, y):
    """The scene's RGB at a pixel (y down)."""
    # A tree on the left: a round crown on a trunk.
    if (x - 45) ** 2 + (y - 185) ** 2 < 38 ** 2:
        return (40 + (x * 7 + y * 3) % 25, 95 + (x * 5 + y * 11) % 30, 45)
    if 40 <= x <= 50 and 185 <= y <= 250:
        return (90, 62, 40)
    # The neighbour's roof: a ridge across the lower third, tiles below it.
    ridge = 236 - abs(x - 150) // 3
    if y >= ridge:
        return (150, 70, 55) if (y - ridge) % 12 else (110, 50, 40)
    # Sky: deeper blue overhead, paler toward the horizon.
    t = y / HEIGHT
    return (int(70 + 120 * t), int(130 + 90 * t), int(215 + 30 * t))


def yuv(rgb):
    r, g, b = rgb
    return (round(0.299 * r + 0.587 * g + 0.114 * b),
            round(128 - 0.168736 * r - 0.331264 * g + 0.5 * b),
            round(128 + 0.5 * r - 0.418688 * g - 0.081312 * b))


def main(path):
    pixels = [[yuv(colour(x, y)) for x in range(WIDTH)] for y in range(HEIGHT)]
    luma = bytes(pixels[y][x][0] for y in range(HEIGHT) for x in range(WIDTH))
    # 4:2:0: one chroma sample per 2x2 block, their mean.
    def chroma(index):
        return bytes(sum(pixels[y + dy][x + dx][index] for dy in (0, 1) for dx in (0, 1)) // 4
                     for y in range(0, HEIGHT, 2) for x in range(0, WIDTH, 2))
    frame = b"FRAME\n" + luma + chroma(1) + chroma(2)
    with open(path, "wb") as out:
        out.write(b"YUV4MPEG2 W%d H%d F10:1 Ip A1:1 C420jpeg\n" % (WIDTH, HEIGHT))
        for _ in range(FRAMES):
            out.write(frame)


if __name__ == "__main__":
    main(sys.argv[1])
