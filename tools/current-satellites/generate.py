#!/usr/bin/python3
"""Writes data/current_satellites.json and data/src/current_satellites_rows.cpp.

Input: notes.json beside this file (the hand-checked list: names, bands, use, which scan
file each row takes and which of its transponders, the pages read for every other fact)
and Debian's dtv-scan-tables DVB-S files (/usr/share/dvb/dvb-s, or the folder given with
--scan-dir), with the package's version as dpkg reports it. Output depends only on those:
no clock, no directory order. Run from anywhere:

    /usr/bin/python3 tools/current-satellites/generate.py [--scan-dir DIR] [--check]

--check writes nothing and fails when the committed files differ from a fresh run.
"""

import argparse
import json
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
JSON_OUT = ROOT / "data" / "current_satellites.json"
CPP_OUT = ROOT / "data" / "src" / "current_satellites_rows.cpp"
WINDOW_LIST = ROOT / "data" / "include" / "data" / "satellite_catalogue.h"

BANDS = {"C": (3400, 4200), "Ku": (10700, 12750), "Ka": (17700, 21200)}
DEFAULT_SCAN_DIR = Path("/usr/share/dvb/dvb-s")
# China's 5G takes 3400–3600 MHz of the C band: narrow-band LNBs and filters against it pass 3.7–4.2 GHz.
C_BAND_CLEAR_OF_5G_MHZ = 3700
# A receiver tunes 950–2150 MHz; some stop at 2050.
RECEIVER_IF_MHZ = (950, 2150)
NARROW_RECEIVER_TOP_MHZ = 2050
POLARISATIONS = {"HORIZONTAL": "H", "VERTICAL": "V", "LEFT": "L", "RIGHT": "R"}


class DataError(Exception):
    pass


def band_of(mhz):
    for band, (low, high) in BANDS.items():
        if low <= mhz <= high:
            return band
    return None


def lnb_lo(band, mhz, polarisation):
    """The local oscillator the band's viewers use for this frequency."""
    if band == "C":
        return 5150
    if band == "Ku":
        # Circular Ku in Asia (户户通, NTV Plus Vostok, SkyLife) is received with a 10750 LNB;
        # linear Ku with a universal LNB, whose low band ends at 11.7 GHz.
        if polarisation in ("L", "R"):
            return 10750
        return 9750 if mhz < 11700 else 10600
    raise DataError(f"no local oscillator rule for {band} {mhz}")


def intermediate_mhz(transponder):
    return abs(transponder["frequency_mhz"] - transponder["lnb_lo_mhz"])


def lock_order(transponder):
    """Each band's lock carrier first: C at or above 3700 MHz, then an IF below 2050 MHz,
    then the order notes.json picks them in (long-running national carriers first)."""
    return (list(BANDS).index(transponder["band"]),
            transponder["band"] == "C" and transponder["frequency_mhz"] < C_BAND_CLEAR_OF_5G_MHZ,
            intermediate_mhz(transponder) >= NARROW_RECEIVER_TOP_MHZ)


def package_version(scan_dir):
    """dtv-scan-tables' version as dpkg has it installed; None for another folder."""
    if scan_dir.resolve() != DEFAULT_SCAN_DIR:
        return None
    try:
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "dtv-scan-tables"],
                                capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as error:
        raise DataError(f"dtv-scan-tables is not installed (dpkg-query: {error})")
    return result.stdout.strip()


def page_source(source):
    for key in ("title", "url", "read"):
        if not source.get(key):
            raise DataError(f"a page source without its {key}: {source}")
    if "，" in source["title"] + source["url"]:
        raise DataError(f"{source['title']}: a full-width comma separates title, address and date")
    if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", source["read"]):
        raise DataError(f"{source['title']}: read on {source['read']}, not YYYY-MM-DD")
    return f"{source['title']}，{source['url']}，{source['read']} 读"


def number(value):
    """A float that is whole written as an int, so JSON and C++ show 3840, not 3840.0."""
    return int(value) if float(value).is_integer() else value


def read_scan_file(path):
    """[(name, {KEY: value})] of a dvb-s scan file, in file order."""
    entries = []
    name, fields = None, None
    for raw in path.read_text(encoding="utf-8", errors="replace").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            if fields is not None:
                entries.append((name, fields))
            name, fields = line[1:-1], {}
        elif "=" in line and fields is not None:
            key, value = (part.strip() for part in line.split("=", 1))
            fields[key] = value
    if fields is not None:
        entries.append((name, fields))
    return entries


def scan_transponders(path):
    """The file's DVB-S/S2 transponders as rows of this table, keyed "3840H"."""
    found = {}
    for _, fields in read_scan_file(path):
        if fields.get("DELIVERY_SYSTEM") not in ("DVBS", "DVBS2"):
            continue
        mhz = int(fields["FREQUENCY"]) / 1000
        polarisation = POLARISATIONS[fields["POLARIZATION"]]
        band = band_of(mhz)
        key = f"{number(mhz)}{polarisation}"
        row = {
            "band": band,
            "frequency_mhz": number(mhz),
            "polarisation": polarisation,
            "symbol_rate_ks": number(int(fields["SYMBOL_RATE"]) / 1000),
            "lnb_lo_mhz": lnb_lo(band, mhz, polarisation) if band else None,
        }
        if key in found and found[key] != row:
            raise DataError(f"{path.name}: {key} twice with different parameters")
        found[key] = row
    return found


def longitude_of_file(name):
    match = re.search(r"-(\d+(?:\.\d+)?)E$", name)
    if not match:
        raise DataError(f"{name}: no east longitude in the file name")
    return float(match.group(1))


CHINESE_DIGITS = {"〇": 0, "零": 0, "一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5, "六": 6,
                  "七": 7, "八": 8, "九": 9}


def chinese_number(run):
    """一 → 1, 十二 → 12, 二十六 → 26, 一一〇 → 110; None for a run that says no number."""
    if "十" not in run:
        return "".join(str(CHINESE_DIGITS[c]) for c in run)
    tens, _, units = run.partition("十")
    if "十" in units or len(tens) > 1 or len(units) > 1:
        return None
    return str((CHINESE_DIGITS[tens] if tens else 1) * 10 + (CHINESE_DIGITS[units] if units else 0))


def fold(name):
    """As data::foldSatelliteName: full-width forms as ASCII, Chinese numerals as digits,
    ASCII case folded, blanks, hyphens and underscores dropped."""
    text = "".join(chr(ord(c) - 0xFEE0) if 0xFF01 <= ord(c) <= 0xFF5E else c for c in name)
    out, run = [], ""
    for c in text + "\0":
        if c in CHINESE_DIGITS or c == "十":
            run += c
            continue
        if run:
            digits = chinese_number(run)
            out.append(digits if digits is not None else run)
            run = ""
        if c != "\0" and c not in " -_\u3000":
            out.append(c.lower() if c.isascii() else c)
    return "".join(out)


def window_names():
    text = WINDOW_LIST.read_text(encoding="utf-8")
    rows = re.findall(r'"([^"]+ \d+\.\d°)"', text)
    if len(rows) != 50:
        raise DataError(f"{WINDOW_LIST}: found {len(rows)} window rows, not 50")
    return [(row.split(" ")[0], float(row.split(" ")[1].rstrip("°")), row) for row in rows]


def build(notes, scan_dir):
    version = package_version(scan_dir)
    package = f"dtv-scan-tables {version}" if version else f"dtv-scan-tables (--scan-dir {scan_dir})"
    rows = []
    for entry in notes["satellites"]:
        name = entry["name"]
        sources = []
        transponders = []
        scan_file = entry.get("scan_file")
        if scan_file:
            if "longitude" in entry:
                raise DataError(f"{name}: a row from a scan file takes the file's longitude")
            longitude = longitude_of_file(scan_file)
            available = scan_transponders(scan_dir / scan_file)
            for key in entry["pick"]:
                if key not in available:
                    raise DataError(f"{name}: {key} is not in {scan_file}")
                if available[key]["band"] is None:
                    raise DataError(f"{name}: {key} lies outside the C, Ku and Ka bands")
                transponders.append(available[key])
            sources.append(f"{package}: {scan_dir / scan_file}")
        else:
            if "pick" in entry:
                raise DataError(f"{name}: picks without a scan file")
            longitude = float(entry["longitude"])
            transponders = entry.get("transponders", [])
        sources += [page_source(source) for source in entry.get("sources", [])]
        if not sources:
            raise DataError(f"{name}: no source")
        if "note" in entry:
            sources.append(f"注：{entry['note']}")
        if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", entry.get("checked", "")):
            raise DataError(f"{name}: no checked date")
        for transponder in transponders:
            if transponder["band"] not in entry["bands"]:
                raise DataError(f"{name}: a {transponder['band']} transponder but bands {entry['bands']}")
        for transponder in transponders:
            low, high = RECEIVER_IF_MHZ
            if not low <= intermediate_mhz(transponder) <= high:
                raise DataError(f"{name}: {transponder['frequency_mhz']} gives an IF outside {low}–{high} MHz")
        transponders.sort(key=lock_order)
        circular_bands = []
        for band in entry.get("circular_bands", []):
            if band not in entry["bands"]:
                raise DataError(f"{name}: circular in {band} but bands {entry['bands']}")
            if any(t["band"] == band for t in transponders):
                raise DataError(f"{name}: circular in {band} by its notes, yet it lists carriers there")
            circular_bands.append({"band": band, "lnb_lo_mhz": lnb_lo(band, BANDS[band][1], "R")})
        abs_s = bool(entry.get("abs_s"))
        if abs_s and transponders:
            raise DataError(f"{name}: an ABS-S row lists carriers no ordinary receiver locks")
        rows.append({
            "name": name,
            "names": entry["names"],
            "longitude": longitude,
            "bands": sorted(entry["bands"], key=list(BANDS).index),
            "use": entry["use"],
            "transponders": transponders,
            "sources": sources,
            "checked": entry["checked"],
            "notice": entry.get("notice"),
            "circular_bands": circular_bands,
            "abs_s": abs_s,
            "_co_located": bool(entry.get("co_located")),
        })
    rows.sort(key=lambda row: (row["longitude"], row["_co_located"], row["name"]))
    check(rows)
    for row in rows:
        del row["_co_located"]
    return rows


def check(rows):
    window = window_names()
    window_folded = {fold(name) for name, _, _ in window}
    owner = {}
    for index, row in enumerate(rows):
        for name in [row["name"], *row["names"]]:
            key = fold(name)
            if key in window_folded:
                raise DataError(f"{row['name']}: {name} is a window-list name; leave it to the window's list")
            if owner.setdefault(key, index) != index:
                raise DataError(f"{name} names both {rows[owner[key]]['name']} and {row['name']}")
            # A name the window's prefix rule completes must not move the satellite.
            completed = next((w for w in window if w[2].lower().startswith(name.lower())), None)
            if completed and completed[1] != row["longitude"]:
                raise DataError(f"{name}: the window completes it to {completed[2]}")
        if index > 0:
            previous = rows[index - 1]
            if previous["longitude"] == row["longitude"] and not row["_co_located"]:
                raise DataError(f"{row['name']} shares {row['longitude']} with {previous['name']} unmarked")


def cpp_string(text):
    return json.dumps(text, ensure_ascii=False)


def cpp_number(value):
    return repr(float(value))


def write_cpp(rows):
    out = [
        "// Generated by tools/current-satellites/generate.py from tools/current-satellites/notes.json",
        "// and dtv-scan-tables' DVB-S files; do not edit. The same rows: data/current_satellites.json.",
        '#include "data/current_satellites.h"',
        "",
        "#include <array>",
        "",
        "namespace data {",
        "",
        "namespace {",
        "",
    ]
    for index, row in enumerate(rows):
        names = ", ".join(cpp_string(n) for n in row["names"])
        bands = ", ".join(cpp_string(b) for b in row["bands"])
        sources = ", ".join(cpp_string(s) for s in row["sources"])
        out.append(f"// {row['name']} {row['longitude']}°")
        out.append(f"constexpr std::array<std::string_view, {len(row['names'])}> kNames{index} = {{{{{names}}}}};")
        out.append(f"constexpr std::array<std::string_view, {len(row['bands'])}> kBands{index} = {{{{{bands}}}}};")
        out.append(f"constexpr std::array<std::string_view, {len(row['sources'])}> kSources{index} = {{{{{sources}}}}};")
        transponders = ", ".join(
            f"{{{cpp_string(t['band'])}, {cpp_number(t['frequency_mhz'])}, '{t['polarisation']}', "
            f"{cpp_number(t['symbol_rate_ks'])}, {t['lnb_lo_mhz']}}}"
            for t in row["transponders"])
        braced = f"{{{{{transponders}}}}}" if row["transponders"] else "{}"
        out.append(f"constexpr std::array<CurrentTransponder, {len(row['transponders'])}> kTransponders{index} = {braced};")
        circular = ", ".join(f"{{{cpp_string(c['band'])}, {c['lnb_lo_mhz']}}}" for c in row["circular_bands"])
        braced = f"{{{{{circular}}}}}" if row["circular_bands"] else "{}"
        out.append(f"constexpr std::array<CircularBand, {len(row['circular_bands'])}> kCircular{index} = {braced};")
        out.append("")
    out.append(f"constexpr std::array<CurrentSatellite, {len(rows)}> kRows = {{{{")
    for index, row in enumerate(rows):
        out.append(f"    {{{cpp_string(row['name'])}, kNames{index}, {cpp_number(row['longitude'])}, kBands{index}, "
                   f"{cpp_string(row['use'])}, kTransponders{index}, kSources{index}, {cpp_string(row['checked'])}, "
                   f"{cpp_string(row['notice'] or '')}, kCircular{index}, {'true' if row['abs_s'] else 'false'}}},")
    out += [
        "}};",
        "",
        "}  // namespace",
        "",
        "std::span<const CurrentSatellite> currentSatellites() { return kRows; }",
        "",
        "}  // namespace data",
        "",
    ]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scan-dir", default=DEFAULT_SCAN_DIR, type=Path)
    parser.add_argument("--check", action="store_true")
    arguments = parser.parse_args()
    notes = json.loads((HERE / "notes.json").read_text(encoding="utf-8"))
    try:
        rows = build(notes, arguments.scan_dir)
    except (DataError, OSError) as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    outputs = {
        JSON_OUT: json.dumps(rows, ensure_ascii=False, indent=2) + "\n",
        CPP_OUT: write_cpp(rows),
    }
    if arguments.check:
        stale = [str(path) for path, text in outputs.items()
                 if not path.exists() or path.read_text(encoding="utf-8") != text]
        for path in stale:
            print(f"generate.py: {path} differs from a fresh run", file=sys.stderr)
        return 1 if stale else 0
    for path, text in outputs.items():
        path.write_text(text, encoding="utf-8")
    from_package = sum(1 for row in rows if any(s.startswith("dtv-scan-tables") for s in row["sources"]))
    print(f"{len(rows)} rows, {from_package} with a dtv-scan-tables file, {len(rows) - from_package} from pages alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
