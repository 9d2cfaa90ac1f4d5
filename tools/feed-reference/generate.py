#!/usr/bin/python3
"""Second-feed places found by geometric optics, for tests/test_dish_optics.cpp.

For each dish and each direction of a distant source this builds the reflector surface,
illuminates it from the focus with a -10 dB edge taper and searches the plane square to
the main feed's axis for the point where the paths from the source's plane wave, via the
surface, have the least amplitude-weighted variance: the point where a feed receives that
source best. No beam deviation factor or any closed formula for the place is used.

Usage: /usr/bin/python3 tools/feed-reference/generate.py [output]
(default tests/data/feed_reference.txt). Needs numpy only; deterministic.
"""

import math
import sys

import numpy as np

EDGE_TAPER_DB = -10.0
APERTURE_RINGS = 48        # radial samples over the projected aperture
APERTURE_SPOKES = 96       # angular samples (a multiple of 8 keeps the 8 directions alike)

# Parent paraboloid z = (x² + y²) / (4f), focus (0, 0, f); the main satellite lies along
# +z. The projected aperture is a circle of radius R about (0, yc): yc = 0 for a
# prime-focus dish, yc = 2 f tan(alpha) for an offset dish, whose rim plane then has the
# slope yc / (2f) = tan(alpha) and whose deepest point below the rim plane lies over the
# circle's centre. Seen from behind the dish looking along +z with the feed arm below
# (the offset cut on the +y side of the axis): up = +y, right = +z x +y = -x.


class Dish:
    def __init__(self, focal, radius, alpha_deg):
        self.f = focal
        self.radius = radius
        self.alpha = math.radians(alpha_deg)
        self.yc = 2.0 * focal * math.tan(self.alpha)
        self.focus = np.array([0.0, 0.0, focal])
        # Aperture samples: midpoint rings, area weights from the polar element.
        rings = (np.arange(APERTURE_RINGS) + 0.5) / APERTURE_RINGS * radius
        spokes = (np.arange(APERTURE_SPOKES) + 0.5) / APERTURE_SPOKES * 2.0 * math.pi
        rr, tt = np.meshgrid(rings, spokes, indexing="ij")
        x = (rr * np.cos(tt)).ravel()
        y = (self.yc + rr * np.sin(tt)).ravel()
        self.points = np.stack([x, y, (x * x + y * y) / (4.0 * focal)], axis=1)
        area = (rr * (radius / APERTURE_RINGS) * (2.0 * math.pi / APERTURE_SPOKES)).ravel()
        centre = np.array([0.0, self.yc, self.yc * self.yc / (4.0 * focal)])
        self.axis = (centre - self.focus) / np.linalg.norm(centre - self.focus)
        self.right = np.array([-1.0, 0.0, 0.0])
        up = np.array([0.0, 1.0, 0.0]) - self.axis[1] * self.axis
        self.up = up / np.linalg.norm(up)
        exponent = self._feed_exponent(centre)
        self.weights = area * self._amplitude(self.points, exponent) / self._amplitude(centre[None, :], exponent)[0]

    def _amplitude(self, points, exponent):
        # The aperture field of a feed pattern cos^q about the feed's axis: the pattern
        # over the distance from the focus (the spherical wave's spreading).
        rays = points - self.focus
        distance = np.linalg.norm(rays, axis=1)
        cosine = np.clip(rays @ self.axis / distance, 1e-9, 1.0)
        return cosine ** exponent / distance

    def _feed_exponent(self, centre):
        # q such that the rim's power, averaged around it, is EDGE_TAPER_DB below the centre's.
        t = np.arange(720) / 720 * 2.0 * math.pi
        x = self.radius * np.cos(t)
        y = self.yc + self.radius * np.sin(t)
        rim = np.stack([x, y, (x * x + y * y) / (4.0 * self.f)], axis=1)
        target = 10.0 ** (EDGE_TAPER_DB / 10.0)

        def taper(q):
            ratio = self._amplitude(rim, q) / self._amplitude(centre[None, :], q)[0]
            return np.mean(ratio ** 2)

        low, high = 0.0, 60.0
        if taper(low) <= target:
            return 0.0
        for _ in range(100):
            middle = 0.5 * (low + high)
            if taper(middle) > target:
                low = middle
            else:
                high = middle
        return 0.5 * (low + high)

    def path_spread(self, source, offset):
        """The amplitude-weighted standard deviation of the path length to the feed at offset."""
        w = self.weights / self.weights.sum()
        feed = self.focus + np.stack([self.right, self.up], axis=1) @ offset
        path = -(self.points @ source) + np.linalg.norm(feed - self.points, axis=1)
        return math.sqrt(w @ (path - w @ path) ** 2)

    def best_feed(self, source):
        """Gauss-Newton on the weighted residuals of the path lengths; returns (right, up)."""
        w = self.weights / self.weights.sum()
        incoming = -(self.points @ source)
        basis = np.stack([self.right, self.up], axis=1)
        offset = np.zeros(2)
        for _ in range(60):
            feed = self.focus + basis @ offset
            legs = feed - self.points
            lengths = np.linalg.norm(legs, axis=1)
            path = incoming + lengths
            residual = path - w @ path
            jacobian = (legs / lengths[:, None]) @ basis
            jacobian = jacobian - w @ jacobian
            sw = np.sqrt(w)
            step, *_ = np.linalg.lstsq(jacobian * sw[:, None], -residual * sw, rcond=None)
            offset = offset + step
            if np.max(np.abs(step)) < 1e-10 * self.radius:
                break
        return offset


def source_direction(off_axis_deg, position_angle_deg):
    # Position angle on the sky about the main satellite, from up toward the right as
    # seen from behind the dish.
    d = math.radians(off_axis_deg)
    p = math.radians(position_angle_deg)
    across = math.cos(p) * np.array([0.0, 1.0, 0.0]) + math.sin(p) * np.array([-1.0, 0.0, 0.0])
    return math.cos(d) * np.array([0.0, 0.0, 1.0]) + math.sin(d) * across


POSITION_ANGLES = [0, 45, 90, 135, 180, 225, 270, 315]
OFF_AXIS = [1, 2, 3, 4, 5, 6, 7, 8]


def cases():
    # prime: diameter 100 cm, f/D 0.3 to 0.8; the worked dish 150 x 15 cm (f 93.75) at 5.62°.
    for ratio in [0.3, 0.4, 0.5, 0.6, 0.7, 0.8]:
        yield "prime", 100.0, 100.0 * ratio, 0.0, OFF_AXIS
    yield "prime", 150.0, 93.75, 0.0, [5.62]
    # offset: width 60 cm, offset angle 22° to 28°, parent focal length 0.5, 0.6 and 0.7 of the width.
    for ratio in [0.5, 0.6, 0.7]:
        for alpha in [22, 25, 28]:
            yield "offset", 60.0, 60.0 * ratio, float(alpha), OFF_AXIS


# Dishes for the loss: at the best point the path spread sigma left, Ruze's
# 10 log10(e) (2 pi sigma / lambda)^2 at the frequency.
LOSS_DISHES = [("prime", 100.0, 30.0, 0.0, 12.0), ("prime", 100.0, 50.0, 0.0, 12.0),
               ("prime", 150.0, 93.75, 0.0, 12.0), ("prime", 300.0, 105.0, 0.0, 4.0),
               ("offset", 60.0, 36.0, 25.0, 12.0), ("offset", 60.0, 30.0, 28.0, 12.0),
               ("offset", 90.0, 54.0, 25.0, 12.0)]
LIGHT_CM_GHZ = 29.9792458


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "tests/data/feed_reference.txt"
    lines = [
        "# Second-feed places by geometric optics, for tests/test_dish_optics.cpp.",
        "# Made by tools/feed-reference/generate.py (numpy): the reflector sampled on",
        f"# {APERTURE_RINGS} x {APERTURE_SPOKES} polar points over its projected aperture, a feed pattern",
        f"# cos^q about the main feed's axis with the rim {EDGE_TAPER_DB:g} dB below the centre (power,",
        "# averaged around the rim, spreading included), and the feed point in the plane square",
        "# to that axis through the focus with the least amplitude-weighted variance of the",
        "# path length from the source's plane wave via the surface.",
        "# WIDTH: prime the diameter, offset the rim's width (the projected aperture's",
        "# diameter); FOCAL: the (parent) paraboloid's focal length; ALPHA: the offset angle",
        "# (0 for prime). Lengths in cm, angles in degrees. OFFAXIS: the angle between the two",
        "# lines of sight; PA: the offset satellite's position angle about the main one, from",
        "# up toward the right as seen from behind the dish; RIGHT, UP: the feed's place from",
        "# the focus in that plane, seen from behind the dish (up: away from the feed arm).",
        "#",
        "# The loss rows: the gain lost at that best point to the path spread sigma left over",
        "# the aperture, Ruze's 10 log10(e) (2 pi sigma / lambda)^2 dB at GHZ.",
        "#",
        "# feed TYPE WIDTH FOCAL ALPHA OFFAXIS PA RIGHT UP",
        "# loss TYPE WIDTH FOCAL ALPHA OFFAXIS PA GHZ LOSSDB",
    ]
    for kind, width, focal, alpha, off_axis in cases():
        dish = Dish(focal, width / 2.0, alpha)
        for delta in off_axis:
            for pa in POSITION_ANGLES:
                right, up = dish.best_feed(source_direction(delta, pa))
                lines.append(f"feed {kind} {width:g} {focal:g} {alpha:g} {delta:g} {pa} {right:.5f} {up:.5f}")
    for kind, width, focal, alpha, ghz in LOSS_DISHES:
        dish = Dish(focal, width / 2.0, alpha)
        for delta in [2, 5, 8]:
            for pa in [0, 90, 180]:
                source = source_direction(delta, pa)
                sigma = dish.path_spread(source, dish.best_feed(source))
                phase = 2.0 * math.pi * sigma * ghz / LIGHT_CM_GHZ
                loss = 10.0 * math.log10(math.e) * phase * phase
                lines.append(f"loss {kind} {width:g} {focal:g} {alpha:g} {delta:g} {pa} {ghz:g} {loss:.4f}")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
