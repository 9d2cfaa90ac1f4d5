// The engine module as the page uses it: imported as an ES module, handed its .wasm
// bytes, driven only through the documented API (web/engine/include/engine/engine.h).
// Checks one session against the desktop's known answers, in the check's module (the
// page's API and the readers only the check uses), and that the page's module has the
// page's API without those readers.
//   node engine-module-check.mjs path/to/diexiangtong-engine-check.mjs path/to/diexiangtong-engine.mjs
import assert from 'node:assert/strict';
import { loadEngineModule } from './load-engine-module.mjs';

// The gazetteer's reads are counted: a 计算 with typed coordinates must not ask for it.
const gazetteerReads = new Map();
const counted = (path) => () => gazetteerReads.set(path, (gazetteerReads.get(path) ?? 0) + 1);
const modulePath = process.argv[2];
const module = await loadEngineModule(modulePath, counted(modulePath));
const pagePath = process.argv[3];
const pageModule = await loadEngineModule(pagePath, counted(pagePath));
const checkOnly = ['text', 'colour', 'enabled', 'guideJson', 'sunSectionJson', 'fieldNames', 'completeSatellite',
  'satelliteChoicesJson'];
for (const name of checkOnly) {
  assert.equal(typeof pageModule[name], 'undefined', name);
  assert.equal(typeof pageModule.Engine.prototype[name], 'undefined', name);
}
for (const name of ['setText', 'fieldsJson', 'lowerCalculate', 'answerJson', 'sunJson', 'diagramSvg', 'mountJson']) {
  assert.equal(typeof pageModule.Engine.prototype[name], 'function', name);
}
assert.equal(typeof pageModule.Engine.today, 'function');
assert.equal(typeof pageModule.satelliteRows, 'function');
assert.equal(typeof pageModule.placeChoicesJson, 'function');

const engine = new module.Engine();
try {
  assert.deepEqual(module.fieldNames().slice(0, 3), ['ComboBox1', 'zhuxingjingdu', 'bendijingdu']);
  const rows = module.satelliteRows();
  assert.equal(rows.length, 50);
  assert.equal(rows[module.completeSatellite('鑫诺1')], '鑫诺1号 110.5°');
  assert.equal(module.completeSatellite('no such'), -1);

  assert.equal(engine.colour('tianxianjiaoju'), 'ButtonFace');
  assert.equal(engine.enabled('tianxianjiaoju'), false);
  assert.equal(engine.setText('bendijingdu', '北京'), true);
  assert.equal(engine.pressEnter('bendijingdu'), true);
  assert.equal(engine.text('address'), '所在城市:北京');
  assert.equal(engine.colour('address'), 'Fuchsia');
  assert.equal(engine.text('bendiweidu'), '39.92');

  assert.equal(engine.guideJson(2026, 12, 15), 'null');
  assert.equal(engine.upperCalculate(), false);
  assert.deepEqual(JSON.parse(engine.takeMessages()), [{ kind: 'information', text: '主星参数不完整，无法完成计算。' }]);
  assert.deepEqual(JSON.parse(engine.takeMessages()), []);

  engine.setText('ComboBox1', rows[module.completeSatellite('鑫诺1')]);
  engine.selectorChanged('ComboBox1');
  engine.setText('ComboBox2', '中星6B号 115.5°');
  engine.selectorChanged('ComboBox2');
  assert.equal(engine.chooseFocalMode('RB_yizhi'), true);
  assert.equal(engine.enabled('tianxianjiaoju'), true);
  assert.equal(engine.colour('tianxiankoujing'), 'ButtonFace');
  engine.setText('tianxianjiaoju', '93.75');
  assert.equal(engine.lowerCalculate(), true);
  const texts = Object.fromEntries(JSON.parse(engine.fieldsJson()).map((f) => [f.name, f.text]));
  assert.equal(texts.fangweijiao, '-9.24度');
  assert.equal(texts.liangxingjiajiao, '5.74度');
  assert.equal(texts.shuangjiaojuli, '9.38cm');
  assert.equal(texts.pianjiaochuiyi, '-0.66cm');
  assert.equal(texts.tianxianjiaoju, '93.75');

  const guide = JSON.parse(engine.guideJson(2026, 12, 15));
  assert.equal(guide.pair, true);
  assert.equal(guide.date, '2026-12-15');
  assert.equal(guide.withinValidity, true);
  assert.equal(guide.window.separation, '5.74度');
  assert.ok(guide.feed && Math.abs(Math.hypot(guide.feed.right, guide.feed.up) - 9.38) < 0.01);
  assert.deepEqual(JSON.parse(engine.guideJson(2031, 1, 1)).warnings, ['outsideValidity']);
  // The 太阳 section: 已知 mode, so the dish's diameter is assumed, the one f/D 0.4 gives.
  const sunSection = JSON.parse(engine.sunSectionJson(2026, 7, 2, 'ku'));
  assert.deepEqual(sunSection.satellites.map((s) => s.lines[0]), ['太阳', '太阳']);
  assert.equal(sunSection.satellites[0].lines[1], '北京时间 12:30，竖直杆的影子背向卫星');
  assert.ok(sunSection.satellites[0].lines.includes('（口径未知，按 234.38 cm 天线计，Ku 波段 11.95 GHz）'));
  assert.equal(engine.sunSectionJson(2026, 7, 2, 'x'), 'null');
  // The one answer and the Sun's, as the page reads them.
  const answer = JSON.parse(engine.answerJson());
  assert.equal(answer.offsets[0].separation.text, '5.74度');
  assert.equal(answer.offsets[0].feed_distance.value, 9.38);
  assert.equal(answer.error, null);
  const sun = JSON.parse(engine.sunJson(2026, 7, 2, 'ku', 0));
  assert.deepEqual(sun.satellites.map((s) => s.lines), sunSection.satellites.map((s) => s.lines));
  assert.equal(sun.satellites[0].aim.times[0].time, '12:30');
  assert.equal(engine.sunJson(2026, 7, 2, 'x', 0), 'null');

  engine.chooseFocalMode('RB_weizhi');
  engine.setText('tianxiankoujing', '150');
  engine.setText('tianxianshendu', '0');
  assert.equal(engine.lowerCalculate(), false);
  assert.deepEqual(JSON.parse(engine.takeMessages()), [{ kind: 'error', text: 'Floating point division by zero.' }]);
  assert.equal(engine.guideJson(2026, 12, 15), 'null');
  assert.deepEqual(JSON.parse(engine.answerJson()).error.message, 'Floating point division by zero.');
  assert.equal(engine.sunJson(2026, 7, 2, 'ku', 0), 'null');
} finally {
  engine.delete();
}

// The page's module: the first worked case with typed coordinates, its picture and its
// Sun, without the gazetteer; the first place looked up reads it, once.
const pageEngine = new pageModule.Engine();
try {
  for (const [field, text] of [['ComboBox1', '鑫诺1号 110.5°'], ['ComboBox2', '中星6B号 115.5°'],
    ['bendijingdu', '116.46'], ['bendiweidu', '39.92'], ['tianxiankoujing', '150'], ['tianxianshendu', '15']]) {
    pageEngine.setText(field, text);
    if (field.startsWith('ComboBox')) pageEngine.selectorChanged(field);
  }
  assert.equal(pageEngine.lowerCalculate(), true);
  const texts = Object.fromEntries(JSON.parse(pageEngine.fieldsJson()).map((f) => [f.name, f.text]));
  assert.equal(texts.pianjiaochuiyi, '-0.66cm');
  assert.ok(pageEngine.diagramSvg(2026, 7, 2, 360, 'ku').startsWith('<svg'));
  assert.notEqual(pageEngine.sunJson(2026, 7, 2, 'ku', 0), 'null');
  assert.equal(gazetteerReads.get(pagePath), undefined);
  assert.equal(pageEngine.setText('bendijingdu', '北京'), true);
  assert.equal(pageEngine.pressEnter('bendijingdu'), true);
  assert.equal(JSON.parse(pageEngine.fieldsJson()).find((f) => f.name === 'bendiweidu').text, '39.92');
  assert.ok(JSON.parse(pageModule.placeChoicesJson('wulumuqi')).places.some((p) => p.name === '乌鲁木齐'));
  assert.equal(gazetteerReads.get(pagePath), 1);
} finally {
  pageEngine.delete();
}
console.log('engine module: the documented API gives the desktop\'s answers');
