'use strict';
// Writes tests/data/sun_reference.txt: the Sun's topocentric place, 日凌 days and the
// aiming times, from astronomy-engine (an ephemeris independent of ERFA) and searches of
// its own (brute-force scans, not the library's Newton and golden-section steps). The
// satellite's direction is the window's spherical formula as the installer's guide has it
// (the test checks both agree). Run: `npm ci && node generate.js`. The output depends
// only on the pinned package: no clock, no time zone, no randomness.

const fs = require('fs');
const path = require('path');
const A = require('astronomy-engine');

const HERE = __dirname;
const ROOT = path.resolve(HERE, '..', '..');
const OUT = path.join(ROOT, 'tests', 'data', 'sun_reference.txt');
const EXPECTED_VERSION = '2.1.19';

const installed = JSON.parse(fs.readFileSync(path.join(HERE, 'node_modules', 'astronomy-engine', 'package.json')));
if (installed.version !== EXPECTED_VERSION)
  throw new Error(`astronomy-engine ${installed.version} installed, ${EXPECTED_VERSION} expected: run npm ci`);

const DEG = Math.PI / 180;
const SUN_RADIUS = 959.63 / 3600;
const C = 299792458;
const BEIJING = 8 * 60;

// Days since J2000 (2000-01-01 12:00 UT) of `minutes` after 00:00 北京时间 of a date.
function beijingUt(year, month, day, minutes) {
  const ms = Date.UTC(year, month - 1, day) + (minutes - BEIJING) * 60000;
  // Date.UTC maps years 0..99 to 1900..1999; none are used here.
  return (ms - Date.UTC(2000, 0, 1, 12)) / 86400000;
}

function sun(observer, ut) {
  const time = A.MakeTime(ut);
  const equator = A.Equator(A.Body.Sun, time, observer, true, true);
  const horizon = A.Horizon(time, observer, equator.ra, equator.dec);  // no refraction
  return { azimuth: horizon.azimuth, elevation: horizon.altitude };
}

function unit(azimuth, elevation) {
  const a = azimuth * DEG, e = elevation * DEG;
  return [Math.cos(e) * Math.cos(a), Math.cos(e) * Math.sin(a), Math.sin(e)];
}

function separation(a, b) {
  const cross = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
  const dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return Math.atan2(Math.hypot(...cross), dot) / DEG;
}

// The window's look angles on a sphere with the constant 0.1513, unfolded into a true
// bearing as the installer's guide does.
function satelliteDirection(satelliteLongitude, stationLongitude, stationLatitude) {
  const dlon = satelliteLongitude * DEG - stationLongitude * DEG;
  const lat = stationLatitude * DEG;
  const azimuth = Math.atan(Math.tan(dlon) / Math.sin(lat)) / DEG;
  const c = Math.cos(dlon) * Math.cos(lat);
  const elevation = Math.atan((c - 0.1513) / Math.sqrt(1 - c * c)) / DEG;
  const southHalf = Math.sin(lat) * Math.cos(dlon) > 0;
  let bearing = (southHalf ? 180 - azimuth : -azimuth) % 360;
  if (bearing < 0) bearing += 360;
  return { bearing, elevation };
}

function fixed(value, decimals) {
  const text = value.toFixed(decimals);
  return text === (-0).toFixed(decimals) ? (0).toFixed(decimals) : text;
}

const lines = [];
lines.push('# The Sun from an ephemeris independent of ERFA, for tests/test_sun.cpp.');
lines.push(`# Made by tools/sun/generate.js with astronomy-engine ${EXPECTED_VERSION} (MIT, Don Cross):`);
lines.push('# Equator(Sun, time, observer at height 0, of date, with aberration) then Horizon() without');
lines.push('# refraction; times are UT (UT1 = UTC), astronomy-engine adds its own Delta T for TT.');
lines.push('# Angles in degrees; azimuth from true north, clockwise; times in minutes after 00:00 北京时间.');
lines.push('#');
lines.push('# position NAME LON LAT YYYY-MM-DD MINUTES AZIMUTH ELEVATION');

// Sun positions: stations across China and beyond, dates across 1900-2100, every 3 hours
// of 北京时间 on each date (night rows included: the direction is defined there too).
const STATIONS = [
  ['北京', 116.46, 39.92], ['广州', 113.28, 23.13], ['三亚', 109.51, 18.25], ['乌鲁木齐', 87.62, 43.79],
  ['漠河', 122.54, 52.97], ['拉萨', 91.13, 29.66], ['喀什', 75.99, 39.47], ['悉尼', 151.21, -33.87],
  ['雷克雅未克', -21.94, 64.15], ['新加坡', 103.82, 1.35],
];
const DATES = [
  [1900, 1, 1], [1925, 6, 21], [1950, 3, 20], [1972, 7, 1], [1988, 12, 22], [2000, 1, 1], [2013, 3, 10],
  [2016, 12, 31], [2026, 9, 23], [2050, 2, 14], [2077, 11, 5], [2100, 12, 31],
];
STATIONS.forEach(([name, lon, lat], s) => {
  const observer = new A.Observer(lat, lon, 0);
  DATES.forEach(([y, m, d], i) => {
    if ((i + s) % 2 !== 0) return;  // half of the pairs: enough spread, a small file
    for (let minutes = 0; minutes < 1440; minutes += 180) {
      const p = sun(observer, beijingUt(y, m, d, minutes + 37));
      lines.push(`position ${name} ${lon} ${lat} ${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')} ` +
                 `${minutes + 37} ${fixed(p.azimuth, 6)} ${fixed(p.elevation, 6)}`);
    }
  });
});

// Outage seasons: every 北京时间 day of the season's half-year (1 January to 30 June,
// 1 July to 31 December, as the library searches) is scanned every 2 minutes for the
// smallest separation, which is refined by ternary search; the crossings of the
// threshold by bisection. Days whose minimum lies below threshold + 0.1° are written,
// each marked in (below the threshold) or near (not below).
lines.push('#');
lines.push('# outage NAME LON LAT SATELLITE_LON GHZ DIAMETER_CM YEAR SEASON BEARING ELEVATION THRESHOLD');
lines.push('# day YYYY-MM-DD in|near START PEAK END MIN_SEPARATION  (START and END are - for near)');
const OUTAGES = [
  ['北京', 116.46, 39.92, 115.5, 11.95, 60, 2026, 'spring'],
  ['北京', 116.46, 39.92, 115.5, 11.95, 60, 2026, 'autumn'],
  ['广州', 113.28, 23.13, 134, 3.95, 180, 2013, 'spring'],
  ['乌鲁木齐', 87.62, 43.79, 110.5, 11.95, 45, 2030, 'autumn'],
  ['三亚', 109.51, 18.25, 138, 11.95, 100, 2099, 'spring'],
  ['漠河', 122.54, 52.97, 92.2, 3.95, 300, 1950, 'autumn'],
  ['拉萨', 91.13, 29.66, 125, 3.95, 60, 2041, 'spring'],
  // Far south the satellites stand north of the celestial equator and the autumn
  // season begins in August.
  ['南纬69度', 76.37, -69.37, 76.5, 11.95, 180, 2026, 'autumn'],
  ['南纬43度', 110, -43, 110, 11.95, 45, 2026, 'autumn'],
];
for (const [name, lon, lat, satellite, ghz, diameter, year, season] of OUTAGES) {
  const observer = new A.Observer(lat, lon, 0);
  const direction = satelliteDirection(satellite, lon, lat);
  const target = unit(direction.bearing, direction.elevation);
  const hpbw = 70 * (C / (ghz * 1e9)) / (diameter / 100);
  const threshold = hpbw / 2 + SUN_RADIUS;
  lines.push(`outage ${name} ${lon} ${lat} ${satellite} ${ghz} ${diameter} ${year} ${season} ` +
             `${fixed(direction.bearing, 9)} ${fixed(direction.elevation, 9)} ${fixed(threshold, 9)}`);
  const [first, last] = season === 'spring' ? [[1, 1], [6, 30]] : [[7, 1], [12, 31]];
  for (let t = Date.UTC(year, first[0] - 1, first[1]); t <= Date.UTC(year, last[0] - 1, last[1]); t += 86400000) {
    const date = new Date(t);
    const [y, m, d] = [date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate()];
    const sep = (minutes) => {
      const p = sun(observer, beijingUt(y, m, d, minutes));
      return separation(unit(p.azimuth, p.elevation), target);
    };
    let best = 0, bestSep = Infinity;
    for (let minutes = 0; minutes <= 1440; minutes += 2) {
      const value = sep(minutes);
      if (value < bestSep) { best = minutes; bestSep = value; }
    }
    if (bestSep > threshold + 1) continue;
    let lo = Math.max(0, best - 2), hi = Math.min(1440, best + 2);
    while (hi - lo > 1e-4) {
      const m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (sep(m1) < sep(m2)) hi = m2; else lo = m1;
    }
    const peak = (lo + hi) / 2, minSep = sep(peak);
    if (minSep >= threshold + 0.1) continue;
    const iso = `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
    if (minSep >= threshold) {
      lines.push(`day ${iso} near - ${fixed(peak, 3)} - ${fixed(minSep, 6)}`);
      continue;
    }
    const crossing = (inside, outside) => {
      while (Math.abs(outside - inside) > 1e-4) {
        const middle = (inside + outside) / 2;
        if (sep(middle) < threshold) inside = middle; else outside = middle;
      }
      return (inside + outside) / 2;
    };
    lines.push(`day ${iso} in ${fixed(crossing(peak, peak - 120), 3)} ${fixed(peak, 3)} ` +
               `${fixed(crossing(peak, peak + 120), 3)} ${fixed(minSep, 6)}`);
  }
}

// Aiming times: the Sun's azimuth less the bearing, scanned every minute of the 北京时间
// day; each change of sign (not the jump at ±180°) bisected; kept while the Sun is up.
lines.push('#');
lines.push('# aiming NAME LON LAT SATELLITE_LON YYYY-MM-DD BEARING ELEVATION COUNT');
lines.push('# time MINUTES SUN_ELEVATION');
const AIMING = [
  ['北京', 116.46, 39.92, 110.5, [2026, 6, 1]],
  ['三亚', 109.51, 18.25, 134, [2026, 6, 21]],   // none: the Sun never gets that far south
  ['三亚', 109.51, 18.25, 248.8, [2026, 6, 21]], // two: a bearing the Sun's azimuth reaches and turns back from
  ['乌鲁木齐', 87.62, 43.79, 134, [2026, 12, 15]],
  ['广州', 113.28, 23.13, 92.2, [2013, 3, 10]],
  ['哈尔滨', 126.64, 45.76, 125, [2040, 9, 23]],
  ['喀什', 75.99, 39.47, 138, [1960, 1, 1]],
  ['悉尼', 151.21, -33.87, 166, [2026, 1, 15]],
];
for (const [name, lon, lat, satellite, [y, m, d]] of AIMING) {
  const observer = new A.Observer(lat, lon, 0);
  const direction = satelliteDirection(satellite, lon, lat);
  const offset = (minutes) => {
    const p = sun(observer, beijingUt(y, m, d, minutes));
    let value = (p.azimuth - direction.bearing) % 360;
    if (value > 180) value -= 360;
    if (value <= -180) value += 360;
    return value;
  };
  const times = [];
  let before = offset(0);
  for (let minutes = 1; minutes <= 1440; minutes += 1) {
    const after = offset(minutes);
    if ((before < 0) !== (after < 0) && Math.abs(after - before) < 180) {
      let lo = minutes - 1, hi = minutes;
      const loNegative = before < 0;
      while (hi - lo > 1e-4) {
        const middle = (lo + hi) / 2;
        if ((offset(middle) < 0) === loNegative) lo = middle; else hi = middle;
      }
      const at = (lo + hi) / 2;
      const elevation = sun(observer, beijingUt(y, m, d, at)).elevation;
      if (elevation > 0) times.push([at, elevation]);
    }
    before = after;
  }
  const iso = `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
  lines.push(`aiming ${name} ${lon} ${lat} ${satellite} ${iso} ${fixed(direction.bearing, 9)} ` +
             `${fixed(direction.elevation, 9)} ${times.length}`);
  for (const [at, elevation] of times) lines.push(`time ${fixed(at, 3)} ${fixed(elevation, 6)}`);
}

fs.writeFileSync(OUT, lines.join('\n') + '\n');
console.log(`wrote ${path.relative(ROOT, OUT)} (${lines.length} lines)`);
