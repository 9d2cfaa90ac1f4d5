// @ts-check
import { ask } from './engine.js';
import { clearFieldError, markPlaceStale, markStale, readTyped, refresh, setText, showFieldError, takeMessages } from './fields.js';
import { $, pageWord, busy, ui } from './state.js';
import { remember } from './storage.js';

// --- 地点 -----------------------------------------------------------------------------

export function hidePlaceChoices() {
  $('place-choices').hidden = true;
  $('place-choices-list').replaceChildren();
}

function offerPlaces(note, places) {
  $('place-choices-note').textContent = note;
  $('place-choices-list').replaceChildren(...places.map((place) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.place = `${place.province} ${place.fullName}`;
    button.append(Object.assign(document.createElement('strong'), { textContent: place.fullName }),
      ` ${place.province}　${place.longitude}, ${place.latitude}`);
    button.addEventListener('click', () => busy(() => choosePlace(place)));
    const item = document.createElement('li');
    item.append(button);
    return item;
  }));
  $('place-choices').hidden = false;
}

// A place the window's lookup finds by its name: the window's own lookup, so that its
// label says it; any other chosen row: its coordinates.
async function choosePlace(place) {
  hidePlaceChoices();
  markStale();
  clearFieldError('bendijingdu');
  clearFieldError('bendiweidu');
  if (place.windowFinds) {
    setText('bendijingdu', place.name);
    ask('pressEnter', { field: 'bendijingdu' });
  } else {
    setText('bendijingdu', place.longitude);
    setText('bendiweidu', place.latitude);
  }
  await refresh();
  $('bendijingdu').value = ui.fields.bendijingdu?.text ?? '';
  $('bendiweidu').value = ui.fields.bendiweidu?.text ?? '';
  await takeMessages();
  const note = $('position');
  note.hidden = false;
  note.textContent = place.note;
  markPlaceStale(false);
  $('address').classList.toggle('stale', !place.windowFinds && ui.fields.address?.colour !== 'ButtonFace');
  remember();
}

export async function lookup(field) {
  hidePlaceChoices();
  markStale();
  clearFieldError('bendijingdu');
  clearFieldError('bendiweidu');
  $('position').hidden = true;
  $('place-choices').classList.remove('stale');
  const typed = await readTyped('bendijingdu');
  /** @type {import('../engine/engine').PlaceChoicesJson} */
  const choices = JSON.parse(await ask('placeChoicesJson', { typed }));
  if (choices.kind === 'places' && choices.places.length === 1) {
    await choosePlace(choices.places[0]);
    return;
  }
  if (choices.kind === 'places') {
    offerPlaces(choices.sentence ?? '', choices.places);
    return;
  }
  if (choices.kind === 'cityDistrict') {
    if (choices.places.length > 0) {
      offerPlaces(choices.sentence ?? '', choices.places);
    } else {
      showFieldError('bendijingdu', choices.sentence ?? '');
    }
    return;
  }
  // Numbers or a name the table lacks: the window's own lookup and its label.
  ask('pressEnter', { field });
  await refresh();
  markPlaceStale(false);
  remember();
  const messages = await takeMessages();
  for (const message of messages) {
    showFieldError('bendijingdu', message.kind === 'information' ? pageWord('type_a_place') : message.text);
  }
  // A name no table holds: say so beside the field, not only by the place line's colour.
  if (messages.length === 0 && choices.kind === 'none' && ui.fields.address?.colour === 'Red') {
    showFieldError('bendijingdu', choices.sentence ?? '');
  }
}

// --- GPS -------------------------------------------------------------------------------

// Busy from the tap until the place, or why there is none, is on screen.
export function locate() {
  const note = $('position');
  note.hidden = false;
  note.classList.remove('stale');
  hidePlaceChoices();
  if (!('geolocation' in navigator)) {
    note.textContent = pageWord('no_geolocation');
    return undefined;
  }
  note.textContent = pageWord('locating');
  return /** @type {Promise<void>} */ (new Promise((resolve, reject) => {
    navigator.geolocation.getCurrentPosition((position) => (async () => {
      /** @type {import('../engine/engine').PositionJson} */
      const place = JSON.parse(await ask('positionJson',
        { longitude: position.coords.longitude, latitude: position.coords.latitude }));
      markStale();
      clearFieldError('bendijingdu');
      clearFieldError('bendiweidu');
      setText('bendijingdu', place.longitude);
      setText('bendiweidu', place.latitude);
      $('bendijingdu').value = place.longitude;
      $('bendiweidu').value = place.latitude;
      await refresh();
      remember();
      markPlaceStale(false);
      $('address').classList.toggle('stale', ui.fields.address?.colour !== 'ButtonFace');
      note.textContent = place.text;
    })().then(resolve, reject), (error) => {
      note.textContent = pageWord({ 1: 'position_refused', 2: 'position_unavailable', 3: 'position_timeout' }[error.code]
        ?? 'position_failed');
      resolve();
    }, { enableHighAccuracy: true, timeout: 20000, maximumAge: 60000 });
  }));
}
