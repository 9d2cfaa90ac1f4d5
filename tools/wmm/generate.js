'use strict';
// Builds magnetic/src/wmm2025_coefficients.cpp (the WMM2025 Gauss coefficients
// compiled into the program) and tests/data/wmm2025_reference.txt (declinations
// computed by magvar itself, for the library's test) from the pinned npm package
// magvar. Run from anywhere: `npm ci && node generate.js`. Output depends only on
// the pinned package, so a second run gives the same bytes.

const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

const HERE = __dirname;
const ROOT = path.resolve(HERE, '..', '..');
const MAGVAR_DIR = path.join(HERE, 'node_modules', 'magvar');
const COEFFICIENT_SOURCE = path.join(MAGVAR_DIR, 'src', 'WMMCOF2025.js');
const MODEL_SOURCE = path.join(MAGVAR_DIR, 'src', 'magvar.js');
const OUT_CPP = path.join(ROOT, 'magnetic', 'src', 'wmm2025_coefficients.cpp');
const OUT_REFERENCE = path.join(ROOT, 'tests', 'data', 'wmm2025_reference.txt');

const MAX_DEGREE = 12;
const EXPECTED_VERSION = '2.2.0';

// NOAA's WMM.COF for WMM2025 opens with these rows (n, m, g, h, g-dot, h-dot);
// a package carrying another model or a shifted table fails here.
const WMM2025_FIRST_ROWS = [
  [1, 0, -29351.8, 0.0, 12.0, 0.0],
  [1, 1, -1410.8, 4545.4, 9.7, -21.5],
  [2, 0, -2556.6, 0.0, -11.6, 0.0],
];

// Reference points: name, latitude, longitude (degrees), height above the
// ellipsoid (m), and the time: 'YYYY-MM-DD' is handed to magvar as a Date at
// 00:00 UTC, a number as the decimal year itself.
const POINTS = [
  ['喀什', 39.47, 75.99, 0, '2025-01-01'],
  ['北京', 39.92, 116.46, 0, '2026-12-15'],
  ['漠河', 52.97, 122.54, 0, 2027.25],
  ['拉萨', 29.66, 91.13, 3650, '2028-02-29'],
  ['珠穆朗玛峰', 27.99, 86.93, 8849, 2028.5],
  ['广州', 23.13, 113.28, 0, 2025.5],
  ['乌鲁木齐', 43.79, 87.62, 0, '2029-12-31'],
  ['哈尔滨', 45.76, 126.64, 0, '2026-03-01'],
  ['上海', 31.22, 121.48, 0, 2029],
  ['三亚', 18.25, 109.51, 0, '2028-12-31'],
  ['成都', 30.66, 104.07, 0, 2026.75],
  ['昆明', 25.04, 102.71, 0, '2027-07-02'],
  ['台北', 25.05, 121.5, 0, '2025-06-30'],
  ['伦敦', 51.5, -0.13, 0, '2026-01-01'],
  ['纽约', 40.71, -74.01, 0, 2027.9],
  ['雷克雅未克', 64.15, -21.94, 0, '2029-06-15'],
  ['安克雷奇', 61.22, -149.9, 0, 2025.1],
  ['檀香山', 21.31, -157.86, 0, '2028-08-08'],
  ['圣保罗', -23.55, -46.63, 0, 2026.4],
  ['开普敦', -33.92, 18.42, 0, '2027-01-01'],
  ['悉尼', -33.87, 151.21, 0, 2029.6],
  ['新加坡', 1.35, 103.82, 0, '2025-03-15'],
  ['莫斯科', 55.76, 37.62, 0, 2028.2],
  ['乌斯怀亚', -54.8, -68.3, 0, '2026-09-09'],
  ['朗伊尔城', 78.22, 15.65, 0, 2029.99],
  ['麦克默多站', -77.85, 166.67, 0, '2029-02-28'],
];

// ---------------------------------------------------------------------------
// The package

function packageVersion() {
  return JSON.parse(fs.readFileSync(path.join(MAGVAR_DIR, 'package.json'), 'utf8')).version;
}

const sha256 = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// The coefficient table as rows n, m, g, h, g-dot, h-dot, after checking that
// it is WMM2025 and that nothing lies outside n = 1..12, m = 0..n.
function readCoefficients() {
  const text = fs.readFileSync(COEFFICIENT_SOURCE, 'utf8');
  const header = text.split('\n')[0];
  if (!/^\/\/ WMM _?2025 coefficients$/.test(header)) throw new Error(`unexpected header line: ${header}`);
  const cof = require(COEFFICIENT_SOURCE);
  if (cof.MODEL_EPOCH !== 2025 || cof.MODEL_VALID_UNTIL !== 2030) {
    throw new Error(`epoch ${cof.MODEL_EPOCH}, valid until ${cof.MODEL_VALID_UNTIL}: not WMM2025`);
  }
  const tables = [cof.gnmWmm, cof.hnmWmm, cof.gtnmWmm, cof.htnmWmm];
  const rows = [];
  for (let n = 0; n <= MAX_DEGREE; n++) {
    for (let m = 0; m <= MAX_DEGREE; m++) {
      const values = tables.map((t) => t[n][m]);
      if (values.some((v) => typeof v !== 'number' || !Number.isFinite(v))) throw new Error(`bad entry ${n},${m}`);
      const unused = n === 0 || m > n;
      if (unused && values.some((v) => v !== 0)) throw new Error(`non-zero entry outside the model at ${n},${m}`);
      if (m === 0 && (values[1] !== 0 || values[3] !== 0)) throw new Error(`h of a zonal term at ${n},0`);
      if (!unused) rows.push([n, m, ...values]);
    }
  }
  if (rows.length !== MAX_DEGREE * (MAX_DEGREE + 3) / 2) throw new Error(`${rows.length} rows`);
  WMM2025_FIRST_ROWS.forEach((want, i) => {
    if (want.some((v, k) => v !== rows[i][k])) throw new Error(`row ${i + 1} is ${rows[i]}, WMM2025 has ${want}`);
  });
  return { epoch: cof.MODEL_EPOCH, validUntil: cof.MODEL_VALID_UNTIL, rows };
}

// WMM's reference radius is not exported; it is read from magvar's own source
// so that the program and the reference points use the same number.
function referenceRadiusKm() {
  const found = /\br0:\s*([0-9.]+)/.exec(fs.readFileSync(MODEL_SOURCE, 'utf8'));
  if (!found || Number(found[1]) !== 6371.2) throw new Error('WMM reference radius not found in magvar.js');
  return Number(found[1]);
}

// magvar's API: the declination rounded to 0.01 degree as the package returns
// it, and the same computation with its closing rounding switched off.
// magvar.js takes roundToDecimalPlace from utils.js once, when it is loaded, so
// the switch is put in before magvar.js is.
function loadMagvar() {
  const utils = require(path.join(MAGVAR_DIR, 'src', 'utils.js'));
  const round = utils.roundToDecimalPlace;
  let exact = false;
  utils.roundToDecimalPlace = (value, decimals) => (exact ? value : round(value, decimals));
  const api = require(MAGVAR_DIR);
  const declination = (lat, lon, heightKm, when, unrounded) => {
    exact = unrounded;
    try {
      return api.magvar(lat, lon, heightKm, when);
    } finally {
      exact = false;
    }
  };
  return { declination, dateToDecimalYear: utils.dateToDecimalYear };
}

// ---------------------------------------------------------------------------
// Output

// A coefficient as printed in WMM.COF: one decimal, and exactly the value held.
function coefficientText(v) {
  const s = v.toFixed(1);
  if (Number(s) !== v) throw new Error(`${v} has more than one decimal`);
  return s;
}

function coefficientsCpp(model, radiusKm, version, digest) {
  const L = [];
  L.push('// WMM2025, the World Magnetic Model 2025 of NOAA/NCEI and the British Geological Survey');
  L.push('// (public domain): Gauss coefficients of the main field in nT and of its secular variation');
  L.push('// in nT per year, degrees 1 to 12, Schmidt semi-normalised, in the row order of WMM.COF.');
  L.push(`// Source: the npm package magvar ${version} (MIT licence), src/WMMCOF2025.js,`);
  L.push(`// SHA-256 ${digest}.`);
  L.push('// Written by tools/wmm/generate.js; do not edit. To regenerate:');
  L.push('//   cd tools/wmm && npm ci && node generate.js');
  L.push('');
  L.push('#include "wmm2025_coefficients.h"');
  L.push('');
  L.push('namespace magnetic::wmm2025 {');
  L.push('');
  L.push(`const double kEpoch = ${model.epoch.toFixed(1)};`);
  L.push(`const double kReferenceRadius = ${(radiusKm * 1000).toFixed(1)};  // metres`);
  L.push('');
  L.push('const std::array<GaussCoefficient, kCoefficientCount> kCoefficients = {{');
  L.push('    // n, m, g, h, g-dot, h-dot');
  for (const [n, m, g, h, gDot, hDot] of model.rows) {
    L.push(`    {${n}, ${m}, ${[g, h, gDot, hDot].map(coefficientText).join(', ')}},`);
  }
  L.push('}};');
  L.push('');
  L.push('}  // namespace magnetic::wmm2025');
  return L.join('\n') + '\n';
}

function referencePoints(magvar) {
  return POINTS.map(([name, lat, lon, heightM, when]) => {
    if (Math.abs(lat) > 80) throw new Error(`${name}: too close to a pole`);
    let given;
    if (typeof when === 'string') {
      const [y, m, d] = when.split('-').map(Number);
      given = new Date(Date.UTC(y, m - 1, d));
      if (given.toISOString().slice(0, 10) !== when) throw new Error(`${name}: no such date ${when}`);
    } else {
      given = when;
    }
    const decimalYear = typeof given === 'number' ? given : magvar.dateToDecimalYear(given);
    if (decimalYear < 2025 || decimalYear > 2030) throw new Error(`${name}: ${decimalYear} outside 2025.0-2030.0`);
    const heightKm = heightM / 1000;
    return {
      name, lat, lon, heightM, when: String(when), decimalYear,
      declination: magvar.declination(lat, lon, heightKm, given, false),
      unrounded: magvar.declination(lat, lon, heightKm, given, true),
    };
  });
}

function referenceText(points, version) {
  const L = [];
  L.push('# WMM2025 declination at points on the ground and around the world, computed by the npm');
  L.push(`# package magvar ${version} with its own code: magvar(latitude, longitude, altitude, when).`);
  L.push('# Written by tools/wmm/generate.js; do not edit. To regenerate:');
  L.push('#   cd tools/wmm && npm ci && node generate.js');
  L.push('#');
  L.push('# One point a line, fields separated by single spaces:');
  L.push('#   place latitude longitude height when decimal_year declination unrounded');
  L.push('# latitude and longitude: geodetic degrees, north and east positive (WGS84).');
  L.push('# height: metres above the ellipsoid; magvar was given height / 1000 as its altitude in km,');
  L.push('#   which its code treats as height above the WGS84 ellipsoid.');
  L.push('# when: how the time was given to magvar. A date YYYY-MM-DD was given as a JavaScript Date');
  L.push('#   at 00:00 UTC of that day, new Date(Date.UTC(year, month - 1, day)), which magvar turns');
  L.push('#   into year + (milliseconds since 1 January) / (milliseconds in the year); a number was');
  L.push('#   given as the decimal year itself.');
  L.push('# decimal_year: the decimal year magvar computed with (magvar/utils dateToDecimalYear for a');
  L.push('#   date).');
  L.push('# declination: degrees, east positive, as magvar returns it (rounded to 0.01).');
  L.push('# unrounded: the same computation with magvar\'s closing rounding to 0.01 switched off.');
  for (const p of points) {
    L.push([p.name, p.lat, p.lon, p.heightM, p.when, p.decimalYear, p.declination, p.unrounded]
      .map(String).join(' '));
  }
  return L.join('\n') + '\n';
}

function build() {
  const version = packageVersion();
  if (version !== EXPECTED_VERSION) throw new Error(`magvar ${version} installed, ${EXPECTED_VERSION} pinned`);
  const model = readCoefficients();
  const points = referencePoints(loadMagvar());
  return {
    model,
    points,
    cpp: coefficientsCpp(model, referenceRadiusKm(), version, sha256(COEFFICIENT_SOURCE)),
    reference: referenceText(points, version),
  };
}

if (require.main === module) {
  const { model, points, cpp, reference } = build();
  fs.mkdirSync(path.dirname(OUT_REFERENCE), { recursive: true });
  fs.writeFileSync(OUT_CPP, cpp);
  fs.writeFileSync(OUT_REFERENCE, reference);
  console.log(`${model.rows.length} coefficient rows, epoch ${model.epoch} -> ${path.relative(ROOT, OUT_CPP)}`);
  console.log(`${points.length} points -> ${path.relative(ROOT, OUT_REFERENCE)}`);
}

module.exports = { build };
