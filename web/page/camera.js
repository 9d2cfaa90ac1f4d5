// The camera view: the rear camera's live picture with the sky drawn over it (the
// satellites of the last 计算, the geostationary arc, the horizon, the Sun). The engine
// places everything (engine/camera_sky.h, through the bridge); this file only runs the
// camera and the orientation sensor, passes each reading on and draws the answer.
// Nothing is recorded or sent: the picture goes from the camera to the screen only, and
// the camera and the sensor stop when the view closes or the page is hidden.
//
//   import { openCameraView } from './camera.js';
//   openCameraView({ ask, orientationPermission, permission });
//   ask(name, fields): the page's bridge to the engine; orientationPermission(): the
//   page's one request for the orientation sensor (sensors.js); permission: its answer
//   already asked for within the tap that opened the view.

import { pageWord } from './words.js';

const FIELD_OF_VIEW_KEY = 'diexiangtong.cameraFieldOfView';
const CORRECTION_KEY = 'diexiangtong.cameraCorrection';
const DEFAULT_FIELD_OF_VIEW = 63;  // degrees across the picture's long side: a phone's main camera
const SENSOR_WAIT_MS = 3000;
const SUN_REFRESH_MS = 60000;
const SVG = 'http://www.w3.org/2000/svg';
const LABEL_GAP = 4;  // CSS pixels kept clear around every label, ring and bar

const stillWorks = (key) => pageWord(key) + pageWord('camera_still_works');
const SENTENCES = {
  get insecure() { return stillWorks('camera_insecure'); },
  get noCameraApi() { return stillWorks('camera_no_api'); },
  get refused() { return stillWorks('camera_refused'); },
  get noCamera() { return stillWorks('camera_none'); },
  get busy() { return stillWorks('camera_busy'); },
  get cameraFailed() { return stillWorks('camera_failed'); },
  get noSensor() { return stillWorks('camera_no_sensor'); },
  get noAbsolute() { return stillWorks('camera_not_absolute'); },
  get sensorTap() { return pageWord('camera_sensor_tap'); },
  get sensorRefused() { return stillWorks('camera_sensor_refused'); },
  get waiting() { return pageWord('camera_waiting'); },
  get live() { return pageWord('camera_live'); },
  get noAnswer() { return pageWord('camera_no_answer'); },
};

const numberOr = (text, fallback) => {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) ? value : fallback;
};

function stored(storage, key, fallback) {
  try {
    return numberOr(storage.getItem(key), fallback);
  } catch {
    return fallback;
  }
}

function store(storage, key, value) {
  try {
    storage.setItem(key, String(value));
  } catch {
    // Storage refused (private mode): kept for as long as the view is open.
  }
}

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

function svgElement(tag, attributes = {}) {
  const made = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
}

// --- Label placement ----------------------------------------------------------------------
// Measured boxes (the labels' own text in the phone's font, the bar as its sentences wrap
// it): the page places them, the engine has placed the marks and worded the labels.
// Boxes are { left, top, right, bottom } in the stage's CSS pixels.

const boxAt = (left, top, width, height) => ({ left, top, right: left + width, bottom: top + height });
const grown = (box, by) => ({ left: box.left - by, top: box.top - by, right: box.right + by, bottom: box.bottom + by });
const overlap = (a, b) => Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left))
  * Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));

// Spots for a label of width x height beside a mark's box, nearest first: above, below,
// beside and at the corners, then (up to `steps` in all) the same one line further out.
function spotsAround(mark, width, height, steps = 4) {
  const gap = LABEL_GAP, middleX = (mark.left + mark.right) / 2, middleY = (mark.top + mark.bottom) / 2;
  const spots = [];
  for (let step = 0; step < steps; step += 1) {
    const out = step * (height + gap);
    const above = mark.top - gap - height - out, below = mark.bottom + gap + out;
    const right = mark.right + gap, left = mark.left - gap - width;
    spots.push([middleX - width / 2, above], [middleX - width / 2, below],
      [right, middleY - height / 2 - out], [left, middleY - height / 2 - out],
      [right, middleY - height / 2 + out], [left, middleY - height / 2 + out],
      [mark.left, above], [mark.right - width, above], [mark.left, below], [mark.right - width, below],
      [middleX - width / 4, above], [middleX - 3 * width / 4, above],
      [middleX - width / 4, below], [middleX - 3 * width / 4, below],
      [right, above], [left, above], [right, below], [left, below]);
  }
  return spots.map(([x, y]) => boxAt(x, y, width, height));
}

// The first spot that covers nothing taken and stays in the view (a spot past an edge
// slides in along it), with its rank; else, when `anyway`, the one that covers least,
// ranked after every free one; else none.
function freeSpot(spots, taken, view, anyway) {
  let best = null, least = Infinity;
  for (const [rank, beside] of spots.entries()) {
    const width = beside.right - beside.left, height = beside.bottom - beside.top;
    const spot = boxAt(Math.min(Math.max(beside.left, view.left), view.right - width),
      Math.min(Math.max(beside.top, view.top), view.bottom - height), width, height);
    const room = grown(spot, LABEL_GAP);
    let covered = taken.reduce((sum, box) => sum + overlap(room, box), 0);
    covered += (spot.right - spot.left) * (spot.bottom - spot.top) - overlap(spot, view);
    if (covered === 0) return { spot, rank };
    if (covered < least) [best, least] = [spot, covered];
  }
  return anyway ? { spot: best, rank: spots.length * (1 + least) } : null;
}

// Every order of a few things (the labels of at most three rings).
function orders(things) {
  if (things.length < 2) return [things];
  return things.flatMap((first, i) => orders(things.filter((_, j) => j !== i)).map((rest) => [first, ...rest]));
}

function ensureStyle() {
  if (document.getElementById('camera-style')) return;
  document.head.append(element('link', { id: 'camera-style', rel: 'stylesheet',
    href: new URL('./camera.css', import.meta.url).href }));
}

// While a closed view's history entry is being left (history.back() is not at once): a
// view opened meanwhile adds its own entry only after that.
let leavingHistory = null;

// Opens the view over the page; resolves when it is closed.
export function openCameraView({ ask, orientationPermission, permission, onClose } = {}) {
  ensureStyle();
  const view = new CameraView(ask, onClose, orientationPermission, permission);
  return view.open();
}

class CameraView {
  constructor(ask, onClose, orientationPermission, permission) {
    this.bridge = ask;
    this.onClose = onClose;
    this.askSensorPermission = orientationPermission;
    this.permission = permission;
    this.fieldOfView = stored(localStorage, FIELD_OF_VIEW_KEY, DEFAULT_FIELD_OF_VIEW);
    this.correction = stored(sessionStorage, CORRECTION_KEY, 0);
    this.sky = null;
    this.reading = null;       // the latest sensor reading, not yet placed
    this.lastReading = null;   // the one drawn
    this.asking = false;
    this.stream = null;
    this.listening = null;
    this.sensorTimer = 0;
    this.sunTimer = 0;
    this.calibrating = false;
    this.placed = 0;
    this.build();
  }

  build() {
    this.video = element('video', { id: 'camera-video', autoplay: true, muted: true, playsInline: true });
    this.video.setAttribute('playsinline', '');
    this.video.setAttribute('muted', '');
    this.svg = svgElement('svg', { id: 'camera-overlay', 'aria-hidden': 'true' });
    this.horizon = svgElement('line', { id: 'camera-horizon' });
    this.arc = svgElement('path', { id: 'camera-arc' });
    this.arcMarks = svgElement('g', { id: 'camera-arc-marks' });
    this.leaders = svgElement('g', { id: 'camera-leaders' });
    this.svg.append(this.horizon, this.arc, this.arcMarks, this.leaders);
    this.markers = element('div', { className: 'camera-markers' });
    this.sunLabel = element('span', { id: 'camera-sun-label', className: 'camera-label' });
    this.sun = element('div', { id: 'camera-sun', className: 'camera-sun', hidden: true, title: '太阳应在的位置' },
      this.sunLabel);
    // Drawn pointing right (a shaft, then its head), turned toward the main satellite.
    const arrowShape = svgElement('svg', { viewBox: '0 0 72 28', width: 72, height: 28 });
    arrowShape.append(svgElement('line', { id: 'camera-arrow-shaft', x1: 4, y1: 14, x2: 48, y2: 14 }),
      svgElement('polygon', { id: 'camera-arrow-head', points: '44,1 71,14 44,27' }));
    this.arrow = element('div', { id: 'camera-arrow', className: 'camera-arrow', hidden: true }, arrowShape);
    this.turn = element('p', { id: 'camera-turn', className: 'camera-turn', hidden: true });
    this.state = element('p', { id: 'camera-state', className: 'camera-state', role: 'status' });
    this.calibration = element('p', { id: 'camera-calibration', className: 'camera-calibration', role: 'status' });
    const button = (id, text, action) => {
      const made = element('button', { id, type: 'button', textContent: text });
      made.addEventListener('click', action);
      return made;
    };
    this.closeButton = button('camera-close', '关闭相机', () => this.close());
    this.sensorButton = button('camera-sensor', '启用方向传感器', () => this.askSensor());
    this.sensorButton.hidden = true;
    this.sunButton = button('camera-sun-tap', '按太阳校准', () => this.startCalibration());
    this.sunCentreButton = button('camera-sun-centre', '太阳在画面中心', () => this.calibrateAt(this.width / 2, this.height / 2));
    this.fieldOfViewText = element('output', { id: 'camera-fov' });
    const fieldOfViewControls = element('span', { className: 'camera-fov' }, '视角 ',
      button('camera-fov-less', '−', () => this.setFieldOfView(this.fieldOfView - 1)),
      this.fieldOfViewText,
      button('camera-fov-more', '+', () => this.setFieldOfView(this.fieldOfView + 1)));
    this.sunControls = element('div', { className: 'camera-sun-controls', hidden: true },
      this.sunButton, this.sunCentreButton);
    this.bar = element('div', { className: 'camera-bar' }, this.state, this.calibration,
      element('div', { className: 'camera-buttons' }, this.closeButton, this.sensorButton, fieldOfViewControls),
      this.sunControls);
    this.stage = element('div', { className: 'camera-stage' }, this.video, this.svg, this.markers, this.sun,
      this.arrow, this.turn);
    this.root = element('div', { id: 'camera-view', className: 'camera-view' }, this.stage, this.bar);
    this.root.setAttribute('role', 'dialog');
    this.root.setAttribute('aria-modal', 'true');
    this.root.setAttribute('aria-label', '相机');
    this.root.dataset.placed = '0';
    this.stage.addEventListener('click', (event) => {
      if (!this.calibrating) return;
      const box = this.stage.getBoundingClientRect();
      this.calibrateAt(event.clientX - box.left, event.clientY - box.top);
    });
    this.onVisibility = () => (document.hidden ? this.stop() : this.start());
    this.onResize = () => this.ask();
    this.onKey = (event) => { if (event.key === 'Escape') this.close(); };
    // The phone's Back closes the view: it leaves the entry that opening added.
    this.onHistory = () => this.close({ historyLeft: true });
    this.showFieldOfView();
  }

  get width() { return this.stage.clientWidth; }
  get height() { return this.stage.clientHeight; }

  async open() {
    // Safari on iOS (and newer Chromes) ask for the sensor only within the tap that
    // opened the view: before anything is awaited.
    this.sensorPermission = this.permission ?? this.askSensorPermission();
    this.permission = null;
    document.body.append(this.root);
    document.body.classList.add('camera-open');
    document.addEventListener('visibilitychange', this.onVisibility);
    window.addEventListener('resize', this.onResize);
    screen.orientation?.addEventListener?.('change', this.onResize);
    document.addEventListener('keydown', this.onKey);
    this.closeButton.focus();
    this.closed = new Promise((resolve) => { this.resolveClosed = resolve; });
    await leavingHistory;
    if (!this.root.isConnected) return this.closed;
    history.pushState({ cameraView: true }, '');
    this.entry = true;
    window.addEventListener('popstate', this.onHistory);
    await this.refreshSky();
    if (!this.sky) {
      this.say(SENTENCES.noAnswer);
      return this.closed;
    }
    this.sunTimer = setInterval(() => this.refreshSky(), SUN_REFRESH_MS);
    await this.start();
    return this.closed;
  }

  close({ historyLeft = false } = {}) {
    if (!this.root.isConnected) return;
    window.removeEventListener('popstate', this.onHistory);
    // Closed by its button or Escape: its entry is left too, so that entries do not pile up.
    if (this.entry && !historyLeft && history.state?.cameraView) {
      leavingHistory = new Promise((resolve) => {
        window.addEventListener('popstate', () => { leavingHistory = null; resolve(); }, { once: true });
      });
      history.back();
    }
    this.entry = false;
    this.stop();
    clearInterval(this.sunTimer);
    document.removeEventListener('visibilitychange', this.onVisibility);
    window.removeEventListener('resize', this.onResize);
    screen.orientation?.removeEventListener?.('change', this.onResize);
    document.removeEventListener('keydown', this.onKey);
    this.root.remove();
    document.body.classList.remove('camera-open');
    this.onClose?.();
    this.resolveClosed?.();
  }

  say(sentence, failed = false) {
    this.state.textContent = sentence;
    this.root.dataset.state = failed ? 'failed' : 'ok';
  }

  // --- The sky, from the engine ----------------------------------------------------------

  async refreshSky() {
    const sky = JSON.parse(await this.bridge('cameraSkyJson', { unixMs: Date.now() }));
    this.sky = sky;
    if (!sky) return;
    this.markers.replaceChildren(...sky.satellites.map((satellite) => element('div', {
      id: satellite.id, className: `camera-marker ${satellite.id === 'camera-main' ? 'main' : 'offset'}`, hidden: true,
    }, element('span', { className: 'camera-label', textContent: satellite.label }))));
    this.sunLabel.textContent = sky.sun?.label ?? '';
    this.sunControls.hidden = !sky.sun;
    if (!this.calibrating && !this.calibration.dataset.done) {
      this.calibration.textContent = sky.sun
        ? pageWord('camera_sun_can_calibrate') + pageWord('camera_sun_warning')
        : pageWord('camera_sun_down');
    }
    this.ask();
  }

  // --- Camera and sensor -------------------------------------------------------------------

  async start() {
    if (this.stream || this.listening) return;
    if (!window.isSecureContext) {
      this.say(SENTENCES.insecure, true);
      return;
    }
    await this.startCamera();
    await this.startSensor();
  }

  stop() {
    for (const track of this.stream?.getTracks() ?? []) track.stop();
    this.stream = null;
    this.video.srcObject = null;
    if (this.listening) window.removeEventListener(this.listening, this.onOrientation);
    this.listening = null;
    clearTimeout(this.sensorTimer);
  }

  async startCamera() {
    if (!navigator.mediaDevices?.getUserMedia) {
      this.say(SENTENCES.noCameraApi, true);
      return;
    }
    try {
      this.stream = await navigator.mediaDevices.getUserMedia({
        video: { facingMode: 'environment' }, audio: false,
      });
    } catch (error) {
      const why = {
        NotAllowedError: SENTENCES.refused, SecurityError: SENTENCES.refused,
        NotFoundError: SENTENCES.noCamera, OverconstrainedError: SENTENCES.noCamera,
        NotReadableError: SENTENCES.busy,
      }[error?.name] ?? SENTENCES.cameraFailed;
      this.say(why, true);
      this.root.dataset.camera = error?.name ?? 'failed';
      return;
    }
    if (!this.root.isConnected) {  // closed while asking
      this.stop();
      return;
    }
    this.video.srcObject = this.stream;
    this.video.addEventListener('loadedmetadata', () => this.ask(), { once: true });
    this.root.dataset.camera = 'on';
    try {
      await this.video.play();
    } catch {
      // autoplay with muted and playsinline is allowed; a refusal leaves a still picture
    }
  }

  async startSensor() {
    const permission = await (this.sensorPermission ?? this.askSensorPermission());
    this.sensorPermission = null;
    if (permission === 'absent') {
      this.sayUnlessCameraFailed(SENTENCES.noSensor);
      return;
    }
    if (permission === 'needs-tap') {
      // Asked outside a tap (the view came back after the page was hidden, or the
      // browser wants a tap of its own): one more tap starts it.
      this.sensorButton.hidden = false;
      this.sayUnlessCameraFailed(SENTENCES.sensorTap);
      return;
    }
    if (permission !== 'granted') {
      this.sayUnlessCameraFailed(SENTENCES.sensorRefused);
      return;
    }
    this.listen();
  }

  async askSensor() {
    const permission = await this.askSensorPermission();
    if (permission !== 'granted') {
      this.sayUnlessCameraFailed(permission === 'needs-tap' ? SENTENCES.sensorTap : SENTENCES.sensorRefused);
      return;
    }
    this.sensorButton.hidden = true;
    this.listen();
  }

  listen() {
    // Chrome and Edge on Android: deviceorientationabsolute. Safari: deviceorientation
    // with webkitCompassHeading. Others: a deviceorientation that says it is absolute.
    this.listening = 'ondeviceorientationabsolute' in window ? 'deviceorientationabsolute' : 'deviceorientation';
    this.onOrientation = (event) => this.sensorReading(event);
    window.addEventListener(this.listening, this.onOrientation);
    this.sayUnlessCameraFailed(SENTENCES.waiting);
    this.sensorTimer = setTimeout(() => {
      if (!this.lastReading && !this.reading) this.sayUnlessCameraFailed(SENTENCES.noAbsolute);
    }, SENSOR_WAIT_MS);
  }

  sayUnlessCameraFailed(sentence) {
    if (this.root.dataset.state === 'failed' && this.root.dataset.camera !== 'on') {
      // The camera's sentence stays; the sensor's follows it.
      if (!this.state.textContent.includes(sentence)) this.state.textContent += ` ${sentence}`;
      return;
    }
    this.say(sentence, sentence !== SENTENCES.waiting && sentence !== SENTENCES.live);
  }

  sensorReading(event) {
    const compassHeading = typeof event.webkitCompassHeading === 'number' ? event.webkitCompassHeading : NaN;
    if (event.type === 'deviceorientation' && Number.isNaN(compassHeading) && event.absolute !== true) return;
    if (event.alpha === null || event.beta === null || event.gamma === null) return;
    clearTimeout(this.sensorTimer);
    this.reading = { alpha: event.alpha, beta: event.beta, gamma: event.gamma, compassHeading };
    this.ask();
  }

  // --- Placing and drawing ------------------------------------------------------------------

  screenAngle() {
    const angle = screen.orientation?.angle ?? window.orientation ?? 0;
    return Number.isFinite(angle) ? angle : 0;
  }

  // The camera's picture covers the view (object-fit: cover): its long side as shown.
  pictureLongSide() {
    const { videoWidth: w, videoHeight: h } = this.video;
    if (!w || !h) return Math.max(this.width, this.height);
    const scale = Math.max(this.width / w, this.height / h);
    return scale * Math.max(w, h);
  }

  // One request at a time; a reading that arrives meanwhile waits, and only the latest.
  async ask() {
    if (!this.sky || this.asking) return;
    const reading = this.reading ?? this.lastReading;
    if (!reading) return;
    this.reading = null;
    this.asking = true;
    this.root.dataset.asking = '';  // for the tests: a reading is with the engine
    try {
      const picture = JSON.parse(await this.bridge('cameraPictureJson', {
        alpha: reading.alpha, beta: reading.beta, gamma: reading.gamma, screenAngle: this.screenAngle(),
        compassHeading: reading.compassHeading, correction: this.correction, fieldOfView: this.fieldOfView,
        width: this.width, height: this.height, pictureLongSide: this.pictureLongSide(),
      }));
      this.lastReading = reading;
      if (picture && this.root.isConnected) this.draw(picture);
    } finally {
      this.asking = false;
    }
    if (this.reading) this.ask();
    else delete this.root.dataset.asking;
  }

  draw(picture) {
    const { width, height } = this;
    this.svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    picture.satellites.forEach((place, index) => {
      const marker = this.markers.children[index];
      if (!marker) return;
      marker.hidden = !place;
      if (place) marker.style.transform = `translate(${place[0]}px, ${place[1]}px) translate(-50%, -50%)`;
    });
    // The arc: one stroke through the longitudes in front of the camera.
    let path = '';
    let pen = false;
    for (const place of picture.arc) {
      if (!place) { pen = false; continue; }
      path += `${pen ? 'L' : 'M'}${place[0]} ${place[1]}`;
      pen = true;
    }
    this.arc.setAttribute('d', path || 'M0 0');
    const marks = [];
    for (const mark of this.sky.arcMarks) {
      const place = picture.arc[mark.index];
      if (!place || place[0] < -50 || place[0] > width + 50 || place[1] < -50 || place[1] > height + 50) continue;
      const text = svgElement('text');
      text.textContent = mark.label;
      marks.push({ place, dot: svgElement('circle', { cx: place[0], cy: place[1], r: 3 }), text });
    }
    this.arcMarks.replaceChildren(...marks.flatMap(({ dot, text }) => [dot, text]));
    const line = picture.horizon;
    this.horizon.style.display = line ? '' : 'none';
    if (line) {
      this.horizon.setAttribute('x1', line.from[0]);
      this.horizon.setAttribute('y1', line.from[1]);
      this.horizon.setAttribute('x2', line.to[0]);
      this.horizon.setAttribute('y2', line.to[1]);
    }
    this.sun.hidden = !picture.sun;
    if (picture.sun) this.sun.style.transform = `translate(${picture.sun[0]}px, ${picture.sun[1]}px) translate(-50%, -50%)`;
    // Outside the picture: an arrow from the centre toward the main satellite, with words.
    this.arrow.hidden = picture.mainInView;
    this.turn.hidden = picture.mainInView;
    this.turn.textContent = picture.turn;
    if (!picture.mainInView) {
      const reach = Math.min(width, height) * 0.3;
      const radians = picture.arrow * Math.PI / 180;
      const x = width / 2 + reach * Math.cos(radians), y = height / 2 + reach * Math.sin(radians);
      this.arrow.style.transform = `translate(${x}px, ${y}px) translate(-50%, -50%) rotate(${picture.arrow}deg)`;
    }
    this.placeLabels(marks);
    this.root.dataset.bearing = picture.bearing.toFixed(2);
    this.root.dataset.elevation = picture.elevation.toFixed(2);
    if (this.root.dataset.state !== 'failed' || this.root.dataset.camera === 'on') {
      if (this.state.textContent === SENTENCES.waiting || !this.state.textContent) this.say(SENTENCES.live);
    }
    this.root.dataset.placed = String(++this.placed);
  }

  // Every label beside its mark, clear of the rings, of each other, of the arrow, the turn
  // words and the bar: the satellites' first, then the Sun's, then the arc's. An arc label
  // with no free spot is left out; a satellite's or the Sun's takes the spot that covers
  // least.
  placeLabels(arcMarks) {
    const stage = this.stage.getBoundingClientRect();
    const boxOf = (shown) => {
      const r = shown.getBoundingClientRect();
      return { left: r.left - stage.left, top: r.top - stage.top, right: r.right - stage.left, bottom: r.bottom - stage.top };
    };
    const view = boxAt(0, 0, this.width, this.height);
    const rings = [...this.markers.children, this.sun].filter((mark) => !mark.hidden);
    const taken = [...rings, this.arrow, this.turn, this.bar].filter((shown) => !shown.hidden).map(boxOf);
    for (const { place } of arcMarks) taken.push(boxAt(place[0] - 3, place[1] - 3, 6, 6));
    // The rings' labels in the order that keeps them nearest their rings (the main
    // satellite's first among equals).
    const labels = rings.map((ring) => {
      const label = ring.querySelector('.camera-label');
      const mark = boxOf(ring);
      const { width, height } = label.getBoundingClientRect();  // only moved, never scaled
      return { ring, label, mark, spots: spotsAround(mark, width, height) };
    });
    let chosen = null;
    for (const order of orders(labels)) {
      const placed = [...taken], spots = new Map();
      let ranks = 0;
      for (const one of order) {
        const { spot, rank } = freeSpot(one.spots, placed, view, true);
        spots.set(one, spot);
        placed.push(spot);
        ranks += rank;
      }
      if (!chosen || ranks < chosen.ranks) chosen = { ranks, spots, placed };
    }
    const leaders = [];
    for (const one of labels) {
      const { ring, label, mark } = one, spot = chosen.spots.get(one);
      // The label hangs in its ring's box, from inside the ring's border.
      label.style.transform = `translate(${spot.left - mark.left - ring.clientLeft}px, ${spot.top - mark.top - ring.clientTop}px)`;
      // A label pushed away from its ring is tied to it by a line, from the ring's edge.
      const x = (mark.left + mark.right) / 2, y = (mark.top + mark.bottom) / 2;
      const toX = Math.min(Math.max(x, spot.left), spot.right), toY = Math.min(Math.max(y, spot.top), spot.bottom);
      const length = Math.hypot(toX - x, toY - y), radius = (mark.right - mark.left) / 2;
      if (length > radius + 2 * LABEL_GAP) {
        const fromX = x + (toX - x) * radius / length, fromY = y + (toY - y) * radius / length;
        leaders.push(svgElement('line', { x1: fromX, y1: fromY, x2: toX, y2: toY }));
      }
    }
    this.leaders.replaceChildren(...leaders);
    if (chosen) taken.splice(0, taken.length, ...chosen.placed);
    // An arc label only right beside its dot, or none: one further off would name another.
    for (const { place, text } of arcMarks) {
      const measured = text.getBBox();  // at (0, 0): the text's box from its baseline's start
      const dot = boxAt(place[0] - 3, place[1] - 3, 6, 6);
      const inView = overlap(dot, view) === 36;
      const spot = inView && freeSpot(spotsAround(dot, measured.width, measured.height, 1), taken, view, false)?.spot;
      if (!spot) {
        text.remove();
        continue;
      }
      text.setAttribute('x', spot.left - measured.x);
      text.setAttribute('y', spot.top - measured.y);
      taken.push(spot);
    }
  }

  // --- Corrections: the Sun and the field of view -------------------------------------------

  startCalibration() {
    this.calibrating = true;
    this.root.classList.add('calibrating');
    this.calibration.textContent = pageWord('camera_sun_warning') + pageWord('camera_sun_tap');
  }

  async calibrateAt(x, y) {
    this.calibrating = false;
    this.root.classList.remove('calibrating');
    const answer = JSON.parse(await this.bridge('cameraSunCalibrationJson', { x, y }));
    if (!answer) {
      this.calibration.textContent = pageWord('camera_sun_cannot');
      return;
    }
    this.correction = answer.correction;
    store(sessionStorage, CORRECTION_KEY, this.correction);
    this.calibration.textContent = answer.text;
    this.calibration.dataset.done = 'true';
    this.ask();
  }

  setFieldOfView(degrees) {
    this.fieldOfView = Math.min(120, Math.max(20, degrees));
    store(localStorage, FIELD_OF_VIEW_KEY, this.fieldOfView);
    this.showFieldOfView();
    this.ask();
  }

  showFieldOfView() {
    this.fieldOfViewText.value = `${this.fieldOfView}°`;
    this.root.dataset.fieldOfView = String(this.fieldOfView);
  }
}
