// Real outputs of the engine module (loaded as the page loads it, under Node) and of
// diexiangtong-cli, written as TypeScript constants typed by web/engine/engine.d.ts, so
// that tsc checks every key and value type against the one declaration. Also writes
// deliberately wrong samples, each of which tsc must refuse (run.sh checks that it does).
//   node generate-samples.mjs ENGINE.mjs DIEXIANGTONG-CLI OUT-DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadEngineModule } from '../wasm/load-engine-module.mjs';

const [modulePath, cliPath, outDir] = process.argv.slice(2);
const declarations = resolve(dirname(fileURLToPath(import.meta.url)), '../../web/engine/engine');
const module = await loadEngineModule(modulePath);

const samples = [];  // [name, type, JSON text]
const add = (name, type, json) => samples.push([name, type, json]);

// A 计算 on a fresh engine: satellites typed into the selectors, a place looked up or
// "longitude,latitude", the dish in 未知 (diameter, depth) or 已知 (focal length) mode.
function session(name, { main, offset, place, diameter, depth, focal }) {
  const engine = new module.Engine();
  try {
    engine.setText('ComboBox1', main);
    engine.selectorChanged('ComboBox1');
    if (offset !== undefined) {
      engine.setText('ComboBox2', offset);
      engine.selectorChanged('ComboBox2');
    }
    const [longitude, latitude] = place.split(',');
    engine.setText('bendijingdu', longitude);
    if (latitude !== undefined) engine.setText('bendiweidu', latitude);
    else engine.pressEnter('bendijingdu');
    if (focal !== undefined) {
      engine.chooseFocalMode('RB_yizhi');
      engine.setText('tianxianjiaoju', focal);
    } else {
      engine.setText('tianxiankoujing', diameter ?? '');
      engine.setText('tianxianshendu', depth ?? '');
    }
    const done = offset !== undefined ? engine.lowerCalculate() : engine.upperCalculate();
    add(`${name}_answer`, 'AnswerJson | null', engine.answerJson());
    add(`${name}_messages`, 'MessagesJson', engine.takeMessages());
    add(`${name}_fields`, 'FieldsJson', engine.fieldsJson());
    if (done)
      for (const band of ['ku', 'c']) add(`${name}_sun_${band}`, 'SunJson | null', engine.sunJson(2026, 7, 2, band, 0));
    for (const [band, lo] of [['ku', ''], ['ku', 'ku-11300'], ['c', '']]) {
      engine.chooseBand(band);
      engine.chooseLnb(lo);
      add(`${name}_lnb_${band}${lo ? '_chosen' : ''}`, 'LnbJson | null', engine.lnbJson());
    }
    add(`${name}_mount`, 'MountJson | null', engine.mountJson(360));
  } finally {
    engine.delete();
  }
}

const fresh = new module.Engine();
add('before_any_answer', 'AnswerJson | null', fresh.answerJson());
add('before_any_sun', 'SunJson | null', fresh.sunJson(2026, 7, 2, 'ku', 0));
add('before_any_mount', 'MountJson | null', fresh.mountJson(360));
fresh.delete();
session('upper_only', { main: '110.5', place: '北京' });
session('worked_pair', { main: '鑫诺1号 110.5°', offset: '中星6B号 115.5°', place: '北京', diameter: '150', depth: '15' });
session('focal_known', { main: '110.5', offset: '115.5', place: '北京', focal: '93.75' });
session('feeds_close', { main: '100.5', offset: '105.5', place: '上海', focal: '45' });
session('offset_below_horizon', { main: '76.5', offset: '172', place: '喀什', diameter: '150', depth: '15' });
session('main_below_horizon', { main: '172', offset: '76.5', place: '喀什', diameter: '150', depth: '15' });
session('beyond_pole', { main: '110.5', place: '116,89.99' });
session('incomplete', { main: '110.5', offset: '115.5', place: '北京' });
session('division_by_zero', { main: '110.5', offset: '115.5', place: '北京', diameter: '150', depth: '0' });
session('not_a_number', { main: '110.5', place: 'abc,39.9' });
// fuzz_engine's finding: 焦距 1e308 is refused; sizes no dish has, a feed more than 20 dB down.
session('focal_1e308', { main: '110.5', offset: '115.5', place: '北京', focal: '1e308' });
session('dish_past_limits', { main: '110.5', offset: '115.5', place: '北京', diameter: '150', depth: '1e-300' });
session('offset_unreceivable', { main: '76.5', offset: '172', place: '北京', diameter: '150', depth: '15' });
session('equator', { main: '110.5', place: '100,0' });
session('no_arc', { main: '110.5', place: '116,80' });
add('position', 'PositionJson', module.Engine.positionJson(116.4, 39.9));
add('position_far', 'PositionJson', module.Engine.positionJson(-70, -40));
add('compass_turn', 'CompassTurnJson', module.Engine.compassTurnJson(185, 190.5, NaN));
add('compass_none', 'CompassTurnJson', module.Engine.compassTurnJson(NaN, NaN, NaN));
add('candidates_current_first', 'SatelliteCandidatesJson', module.satelliteCandidatesJson('中星6'));
add('candidates_retired', 'SatelliteCandidatesJson', module.satelliteCandidatesJson('鑫诺'));
add('candidates_window_name', 'SatelliteCandidatesJson', module.satelliteCandidatesJson('中星6B号'));
add('page_words', 'PageWordsJson', module.pageWordsJson());
add('face_tilt', 'FaceTiltJson', module.faceTiltJson(46.6, 2, 45.5));
add('face_tilt_none', 'FaceTiltJson', module.faceTiltJson(NaN, 0, NaN));
add('axis_elevation', 'AxisElevationJson', module.axisElevationJson(41.2, 40.618));
add('axis_elevation_none', 'AxisElevationJson', module.axisElevationJson(NaN, NaN));

const cli = (args) => execFileSync(cliPath, args, { encoding: 'utf8' });
const point = ['point', '--json', '--date', '2026-07-02'];
add('cli_point_upper', 'PointJson', cli([...point, '--main', '110.5', '--place', '北京']));
add('cli_point_worked', 'PointJson',
    cli([...point, '--main', '110.5', '--offset', '115.5', '--place', '北京', '--diameter', '150', '--depth', '15']));
add('cli_point_offsets', 'PointJson',
    cli([...point, '--main', '110.5', '--offset', '115.5', '--offset', '125', '--offset', '100.5',
         '--place', '北京', '--focal', '93.75']));
add('cli_point_below_horizon', 'PointJson',
    cli([...point, '--main', '76.5', '--offset', '172', '--place', '喀什', '--diameter', '150', '--depth', '15']));
add('cli_point_past_limits', 'PointJson',
    cli([...point, '--main', '110.5', '--offset', '115.5', '--place', '北京', '--dish', 'offset', '--width', '60',
         '--height', '66.2', '--depth', '999999']));
add('cli_point_lon_lat', 'PointJson', cli([...point, '--main', '110.5', '--lon', '116', '--lat', '39.9']));
const sun = ['sun', '--json', '--date', '2026-07-02', '--year', '2026'];
add('cli_sun_worked', 'SunCommandJson', cli([...sun, '--main', '110.5', '--offset', '115.5', '--place', '北京']));
add('cli_sun_below_horizon', 'SunCommandJson',
    cli([...sun, '--main', '76.5', '--offset', '172', '--place', '喀什', '--band', 'c']));

const motor = ['motor', '--json'];
add('cli_motor_worked', 'MotorCommandJson', cli([...motor, '--place', '北京', '--sat', '134', '--sat', '亚洲7号']));
add('cli_motor_offset_current', 'MotorCommandJson',
    cli([...motor, '--lon', '-46.63', '--lat', '-23.55', '--current', '--sat', '-61', '--dish', 'offset', '--width', '60',
         '--height', '66', '--depth', '5']));

const types = [...new Set(samples.flatMap(([, type]) => type.split(' | ').filter((t) => t !== 'null')))];
const header = `import type { ${types.join(', ')} } from ${JSON.stringify(declarations)};\n\n`;
const constant = ([name, type, json]) => `export const ${name}: ${type} = ${JSON.stringify(JSON.parse(json), null, 2)};\n`;
mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, 'samples.ts'), header + samples.map(constant).join('\n'));

// Wrong on purpose, one fault a file: tsc must reject every one.
const answer = JSON.parse(samples.find(([name]) => name === 'worked_pair_answer')[2]);
const sunJson = JSON.parse(samples.find(([name]) => name === 'worked_pair_sun_ku')[2]);
const motorJson = JSON.parse(samples.find(([name]) => name === 'cli_motor_worked')[2]);
const wrong = {
  'number-for-text': ['AnswerJson', { ...answer, station: { ...answer.station, longitude: 116.46 } }],
  'text-for-number': ['AnswerJson', { ...answer, main: { ...answer.main, azimuth: { text: '-9.24度', value: '-9.24' } } }],
  'unknown-warning-code': ['AnswerJson', { ...answer, main: { ...answer.main, warning_codes: ['outsideValidity'] } }],
  'missing-error': ['AnswerJson', Object.fromEntries(Object.entries(answer).filter(([key]) => key !== 'error'))],
  'extra-key': ['SunJson', { ...sunJson, satellites: [{ ...sunJson.satellites[0], shadowBearing: 1 }] }],
  'motor-angle-as-text': ['MotorCommandJson', { ...motorJson, satellites: [{ ...motorJson.satellites[0], motor_angle: '向东 19.8°' }] }],
};
for (const [name, [type, value]] of Object.entries(wrong))
  writeFileSync(join(outDir, `wrong-${name}.ts`),
                `import type { ${type} } from ${JSON.stringify(declarations)};\n\n` +
                `export const sample: ${type} = ${JSON.stringify(value, null, 2)};\n`);
console.log(`declarations: ${samples.length} samples, ${Object.keys(wrong).length} wrong ones`);
