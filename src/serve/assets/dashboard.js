// The station's dashboard: reads the JSON documents and pictures of this server's /api/ and shows
// them, refreshing itself at every new minute. The view (far end, band or frequency, order of the
// open cities, and a fixed moment instead of now) lives in the page's address so that a bookmark
// or a kiosk start-up line opens it.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);

  // The address's parameters, and what the page asks the server for.
  const view = {to: '', band: '', freq: '', sort: 'distance', date: '', time: ''};

  let status = null;      // the /api/status document
  let bands = null;       // the last good /api/bands document
  let moment = null;      // {date, time} of the last good prediction
  let refreshTimer = 0;
  let refreshRun = 0;     // counts refreshes, so that a slow answer never overwrites a newer one
  let shownChoice = {band: '', freq: ''};  // what the band list and frequency box were set to

  // ---- the address ----

  function readAddress() {
    const p = new URLSearchParams(location.search);
    view.to = (p.get('to') || '').trim();
    view.band = (p.get('band') || '').replace(/\s*m$/i, '');
    view.freq = p.get('freq') || '';
    view.sort = p.get('sort') === 'muf' ? 'muf' : 'distance';
    view.date = p.get('date') || '';
    view.time = p.get('time') || '';
  }

  function writeAddress() {
    const p = new URLSearchParams();
    if (view.to) p.set('to', view.to);
    if (view.freq) p.set('freq', view.freq);
    else if (view.band) p.set('band', view.band);
    if (view.sort !== 'distance') p.set('sort', view.sort);
    if (view.date) p.set('date', view.date);
    if (view.time) p.set('time', view.time);
    const query = p.toString();
    const address = location.pathname + (query ? '?' + query : '');
    if (address !== location.pathname + location.search) history.pushState(null, '', address);
  }

  // ---- talking to the server ----

  function apiUrl(path, params) {
    const p = new URLSearchParams();
    for (const [key, value] of Object.entries(params)) {
      if (value !== '' && value !== null && value !== undefined) p.set(key, String(value));
    }
    const query = p.toString();
    return '/api/' + path + (query ? '?' + query : '');
  }

  class ApiError extends Error {}

  async function getJson(path, params) {
    let response;
    try {
      response = await fetch(apiUrl(path, params), {cache: 'no-store'});
    } catch (e) {
      throw new Error('the server does not answer');
    }
    let body = null;
    try {
      body = await response.json();
    } catch (e) {
      body = null;
    }
    if (!response.ok) {
      const sentence = body && typeof body.error === 'string'
                           ? body.error
                           : 'the server answered ' + response.status;
      throw new ApiError(sentence);
    }
    return body;
  }

  // ---- numbers and words ----

  const pad2 = (n) => String(n).padStart(2, '0');
  const hourLabel = (h) => pad2(h) + ':00';
  const mhz = (f) => Number(f).toFixed(3);

  const sourceWords = {
    'table': 'from the table',
    'past-table': 'past the table\u2019s end',
    'not-in-table': 'month not in the table',
    'ssn': 'as given',
    'flux': 'from the flux',
  };

  function bandOf(freq) {
    if (!bands) return null;
    return bands.bands.find((b) => freq >= b.low_mhz && freq <= b.high_mhz) || null;
  }

  // A band's operating frequency when only the band is chosen: the middle of the band, cut to whole
  // kHz and kept within the 2-50 MHz that the predictions accept.
  function bandFrequency(band) {
    const middle = Math.floor(((band.low_mhz + band.high_mhz) / 2) * 1000) / 1000;
    return Math.min(50, Math.max(2, middle));
  }

  // The frequency a view asks for: the typed one, else the chosen band's; '' leaves it to the
  // server.
  function frequencyOf(wanted) {
    if (wanted.freq) return wanted.freq;
    if (wanted.band && bands) {
      const band = bands.bands.find((b) => String(b.band_m) === wanted.band);
      if (band) return mhz(bandFrequency(band));
    }
    return '';
  }

  // When a band changes state next, from the hour after this one round the day.
  function nextChange(open, nowHour) {
    const state = open[nowHour];
    for (let step = 1; step < 24; ++step) {
      const hour = (nowHour + step) % 24;
      if (open[hour] !== state) return {hour, opens: !state};
    }
    return null;
  }

  // ---- drawing the documents ----

  function showStation() {
    $('call').textContent = status.station.call;
    $('home-name').textContent = status.station.name;
    $('home-locator').textContent = status.station.locator;
    document.title = status.station.call + ': HF propagation';
    if (!$('to').value && !view.to) $('to').placeholder = status.destination.name;
  }

  function showMoment(settings) {
    const clock = $('clock');
    clock.textContent = settings.date + ' ' + settings.time_utc;
    clock.dateTime = settings.date + 'T' + settings.time_utc + 'Z';
    $('fixed').hidden = !(view.date || view.time);
    $('ssn').textContent = String(settings.sunspot_number);
    const words = sourceWords[settings.sunspot_source] || settings.sunspot_source;
    $('ssn-source').textContent = '(' + words + ')';
    // A number that the table does not give for this month stands out.
    $('ssn-source').className = /table/.test(settings.sunspot_source) &&
                                        settings.sunspot_source !== 'table'
                                    ? 'outside'
                                    : 'quiet';
    $('solar').title = 'solar flux ' + settings.solar_flux;
  }

  function showPath(doc) {
    const km = doc.distance_km.toLocaleString('en-US');
    const now = doc.hours[doc.now_hour_utc];
    const info = $('path-info');
    info.textContent = [doc.to.locator, km + ' km', doc.azimuth_deg + '\u00b0',
                        'MUF ' + now.muf_mhz.toFixed(1), 'LUF ' + now.luf_mhz.toFixed(1)]
                           .join('\u2003');
    info.title = doc.to.name + ' (' + doc.to.table + '), ' + doc.to.latitude_deg + ', ' +
                 doc.to.longitude_deg;
  }

  function showBandChoice(freq) {
    const select = $('band');
    const current = bandOf(Number(freq));
    if (select.options.length !== bands.bands.length + 1) {
      select.replaceChildren();
      for (const band of bands.bands) {
        select.add(new Option(band.band_m + ' m', String(band.band_m)));
      }
      select.add(new Option('other', ''));
    }
    select.value = current ? String(current.band_m) : '';
    $('freq').value = mhz(freq);
    shownChoice = {band: select.value, freq: $('freq').value};
  }

  function cell(tag, text, className) {
    const element = document.createElement(tag);
    if (text !== undefined) element.textContent = text;
    if (className) element.className = className;
    return element;
  }

  function showBands(doc, freq) {
    const nowHour = doc.now_hour_utc;
    const chosen = bandOf(Number(freq));
    $('bands-caption').textContent = 'Bands to ' + doc.to.name + ', now and hour by hour (UTC); ' +
                                     'now is ' + doc.settings.time_utc;

    const head = document.createElement('tr');
    head.append(cell('th', 'Band', 'band-name'), cell('th', 'Now', 'state'),
                cell('th', 'Next', 'next'));
    for (let hour = 0; hour < 24; ++hour) {
      // The current hour's column is headed "now" in words, framed and hatched below.
      const isNow = hour === nowHour;
      const th = cell('th', isNow ? 'now' : pad2(hour), isNow ? 'hour now' : 'hour');
      th.scope = 'col';
      if (isNow) {
        th.setAttribute('aria-current', 'time');
        th.title = pad2(hour) + ' UTC, now ' + doc.settings.time_utc;
      }
      head.append(th);
    }
    for (const th of head.querySelectorAll('.band-name, .state, .next')) th.scope = 'col';
    $('bands-table').tHead.replaceChildren(head);

    const rows = [];
    for (const band of doc.bands) {
      const row = document.createElement('tr');
      const isOpen = band.open[nowHour];
      if (chosen && chosen.band_m === band.band_m) row.className = 'chosen';
      const name = cell('th', band.band_m + ' m', 'band-name');
      name.scope = 'row';
      const change = nextChange(band.open, nowHour);
      let next;
      if (change) next = (change.opens ? 'opens ' : 'closes ') + hourLabel(change.hour);
      else next = isOpen ? 'open all day' : 'closed all day';
      const state = cell('td', isOpen ? 'OPEN' : 'closed',
                         isOpen ? 'state is-open' : 'state is-closed');
      row.append(name, state, cell('td', next, 'next'));
      for (let hour = 0; hour < 24; ++hour) {
        const open = band.open[hour];
        const td = cell('td', undefined, 'slot ' + (open ? 'is-open' : 'is-closed') +
                                            (hour === nowHour ? ' now' : ''));
        td.append(cell('span', open ? 'open' : 'closed', 'visually-hidden'));
        row.append(td);
      }
      rows.push(row);
    }
    $('bands-table').tBodies[0].replaceChildren(...rows);
  }

  function showOpenings(doc, freq) {
    const band = bandOf(Number(freq));
    const on = mhz(freq) + ' MHz' + (band ? ' (' + band.band_m + ' m)' : '');
    const count = doc.paths.length;
    $('open-title').textContent = count === 0 ? 'No city open now on ' + on
                                              : 'Open now on ' + on + ': ' + count +
                                                    (count === 1 ? ' city' : ' cities');
    const items = doc.paths.map((path) => {
      const item = document.createElement('li');
      const figure = view.sort === 'muf' ? path.muf_mhz.toFixed(1) + ' MHz'
                                         : path.distance_km.toLocaleString('en-US') + ' km';
      item.append(cell('span', path.to.name, 'city'), ' ', cell('span', figure, 'figure'));
      return item;
    });
    $('open-list').replaceChildren(...items);
  }

  // ---- pictures ----

  // The size to ask for: the box's size in device pixels, never below the 200 pixels a side that
  // the server draws nor above two million pixels (a large screen's picture is still a picture),
  // rounded so that screens of about the same size share the server's computation.
  function pictureSize(box) {
    const ratio = window.devicePixelRatio || 1;
    let width = box.clientWidth * ratio;
    let height = box.clientHeight * ratio;
    if (width < 1 || height < 1) return null;
    const fit = Math.min(1, Math.sqrt(2e6 / (width * height)));
    const scale = Math.max(200 / width, 200 / height, fit);
    width = Math.max(200, Math.round((width * scale) / 20) * 20);
    height = Math.max(200, Math.round((height * scale) / 20) * 20);
    return {width, height};
  }

  // Loads a picture beside the shown one and puts it in its place when whole, so that the screen
  // never blanks; a failed load keeps the old picture, dimmed, until the next minute.
  const wantedPicture = {};

  function showPicture(id, url, alt) {
    const shown = $(id);
    if (shown.dataset.url === url) {
      shown.alt = alt;
      return;
    }
    if (wantedPicture[id] === url) return;
    wantedPicture[id] = url;
    const section = shown.closest('section');
    section.setAttribute('aria-busy', 'true');
    const next = new Image();
    next.id = id;
    next.alt = alt;
    next.dataset.url = url;
    next.onload = () => {
      if (wantedPicture[id] !== url) return;
      delete wantedPicture[id];
      $(id).replaceWith(next);
      section.setAttribute('aria-busy', 'false');
    };
    next.onerror = () => {
      if (wantedPicture[id] !== url) return;
      delete wantedPicture[id];
      $(id).classList.add('failed');
      section.setAttribute('aria-busy', 'false');
    };
    next.src = url;
  }

  function showPictures(doc, freq) {
    const when = {date: doc.settings.date, time: doc.settings.time_utc};
    const plotSize = pictureSize($('plot').parentElement);
    if (plotSize) {
      showPicture('plot',
                  apiUrl('plot.svg', {to: view.to, freq, ...when,
                                      size: plotSize.width + 'x' + plotSize.height}),
                  'MUF and LUF over 24 hours from ' + doc.from.name + ' to ' + doc.to.name +
                      ' on ' + doc.settings.date + ', now ' + doc.settings.time_utc + ' UTC.');
    }
    const mapSize = pictureSize($('map').parentElement);
    if (mapSize) {
      const grid = mapSize.width >= 900 ? 1 : 2;
      showPicture('map',
                  apiUrl('map.png', {freq, ...when, grid,
                                     size: mapSize.width + 'x' + mapSize.height}),
                  'World map of the MUF from ' + doc.from.name + ' at ' + doc.settings.time_utc +
                      ' UTC, the region open at ' + mhz(freq || doc.settings.frequency_mhz) +
                      ' MHz outlined, with the night shaded.');
    }
  }

  // ---- notices ----

  // The files the server found damaged after its start: it answers from their last good copy.
  function damagedFiles() {
    const damaged = (status.files || []).filter((file) => file.state !== 'ok');
    return damaged.map((file) => (file.report || file.name + ' is damaged') +
                                 '; its last good copy is in use.').join(' ');
  }

  function notice(text, kind) {
    // Set only when it changes, so that a screen reader says it once, not every minute.
    const element = $('notice');
    if (element.textContent !== text) element.textContent = text;
    element.className = 'notice' + (kind ? ' ' + kind : '');
  }

  // ---- the refresh ----

  // The openings request's flag that keeps only the open paths.
  const OPEN_ONLY = {open: 'true'};

  // Asks for everything the page shows for the view wanted, at one moment: the moment of the bands
  // document, which the server takes as now. Only when all of it has come is anything shown, and
  // only then does the view become the page's (and the address's) view.
  async function refresh(wanted = view) {
    const run = ++refreshRun;
    clearTimeout(refreshTimer);
    const panels = document.querySelector('main');
    panels.setAttribute('aria-busy', 'true');
    try {
      // The status too at every refresh: the station and the files may have changed meanwhile.
      const [station, doc] = await Promise.all([
        getJson('status', {}),
        getJson('bands', {to: wanted.to, freq: wanted.freq, date: wanted.date, time: wanted.time}),
      ]);
      if (run !== refreshRun) return;
      bands = doc;
      // A band the document does not list (a mistyped address) leaves the frequency to the server.
      if (wanted.band && !doc.bands.some((b) => String(b.band_m) === wanted.band)) {
        wanted = {...wanted, band: ''};
      }
      const asked = frequencyOf(wanted);
      const freq = asked || mhz(doc.settings.frequency_mhz);
      const when = {date: doc.settings.date, time: doc.settings.time_utc};
      const open = await getJson('openings', {table: 'cities', ...OPEN_ONLY, sort: wanted.sort,
                                              freq: asked, ...when});
      if (run !== refreshRun) return;
      Object.assign(view, wanted);
      writeAddress();
      status = station;
      moment = when;
      showStation();
      showMoment(doc.settings);
      showPath(doc);
      showBandChoice(freq);
      showBands(doc, freq);
      showOpenings(open, freq);
      showPictures(doc, asked);
      $('to').removeAttribute('aria-invalid');
      $('freq').removeAttribute('aria-invalid');
      $('clock').classList.remove('stale');
      notice([damagedFiles(), status.pictures && status.pictures.problem].filter(Boolean).join(' '),
             'warning');
    } catch (e) {
      if (run !== refreshRun) return;
      if (e instanceof ApiError) {
        notice(e.message, 'error');
        const field = /freq|MHz|frequency/i.test(e.message) ? 'freq' : 'to';
        $(field).setAttribute('aria-invalid', 'true');
        // An address that cannot be shown (a kiosk line with a typing error) falls back to the
        // default view, the sentence staying on the screen.
        if (!moment && (wanted.to || wanted.band || wanted.freq || wanted.date || wanted.time)) {
          Object.assign(view, {to: '', band: '', freq: '', date: '', time: ''});
          await refresh({...view});
          notice(e.message, 'error');
          $(field).setAttribute('aria-invalid', 'true');
          return;
        }
      } else {
        $('clock').classList.add('stale');
        notice('No answer from the server: ' +
                   (moment ? 'the prediction shown is for ' + moment.time + ' UTC. ' : '') +
                   'Trying again every minute.',
               'error');
      }
    }
    if (run === refreshRun) panels.setAttribute('aria-busy', 'false');
    scheduleRefresh();
  }

  // The next refresh comes a second after the next whole minute of this computer's clock.
  function scheduleRefresh() {
    clearTimeout(refreshTimer);
    const wait = 60000 - (Date.now() % 60000) + 1000;
    refreshTimer = setTimeout(() => refresh(), wait);
  }

  // ---- the controls ----

  // The view that the controls ask for: a band picked in the list, else a frequency typed, else
  // the view's own band or frequency (what the page itself put in the controls).
  function viewOfControls() {
    const wanted = {...view, to: $('to').value.trim(), sort: $('sort').value};
    const band = $('band').value;
    const freq = $('freq').value.trim();
    const chosen = bands && bands.bands.find((b) => String(b.band_m) === band);
    if (band !== shownChoice.band && chosen) {
      Object.assign(wanted, {band, freq: ''});
    } else if (freq !== shownChoice.freq || band !== shownChoice.band) {
      Object.assign(wanted, {band: '', freq});
    }
    return wanted;
  }

  function applyChoice() {
    refresh(viewOfControls());
  }

  let suggestTimer = 0;
  let suggestRun = 0;
  const placePrefix = {city: 'city:', state: 'state:', nation: 'nation:'};

  // The text that picks this place in the box: its table's prefix and name, so that a name found
  // in several tables still means the one chosen.
  function placeText(place, query) {
    if (place.table === 'home') return 'home';
    if (placePrefix[place.table]) return placePrefix[place.table] + place.name;
    if (/^file[1-5]$/.test(place.table)) return place.table + ':' + place.name;
    return query;
  }

  async function suggest() {
    const query = $('to').value.trim();
    const run = ++suggestRun;
    if (query.length < 2) return;
    let doc;
    try {
      doc = await getJson('places', {q: query});
    } catch (e) {
      doc = {places: []};
    }
    if (run !== suggestRun) return;
    const options = (doc.places || []).map((place) => {
      const option = document.createElement('option');
      option.value = placeText(place, query);
      option.label = place.name + ' \u2014 ' + place.table + ', ' + place.locator;
      return option;
    });
    $('to-suggestions').replaceChildren(...options);
  }

  function wireControls() {
    $('choice').addEventListener('submit', (event) => {
      event.preventDefault();
      applyChoice();
    });
    $('to').addEventListener('input', (event) => {
      // Picking a suggestion replaces the whole text: that choice is applied at once.
      if (event.inputType === 'insertReplacementText' || event.inputType === undefined) {
        const picked = [...$('to-suggestions').options].some((o) => o.value === $('to').value);
        if (picked) {
          applyChoice();
          return;
        }
      }
      clearTimeout(suggestTimer);
      suggestTimer = setTimeout(suggest, 200);
    });
    $('band').addEventListener('change', applyChoice);
    $('freq').addEventListener('change', applyChoice);
    $('sort').addEventListener('change', applyChoice);
    window.addEventListener('popstate', () => {
      readAddress();
      showView();
      refresh({...view});
    });
    let resizeTimer = 0;
    window.addEventListener('resize', () => {
      clearTimeout(resizeTimer);
      resizeTimer = setTimeout(() => {
        if (bands) showPictures(bands, frequencyOf(view));
      }, 300);
    });
  }

  // The controls show the address's view.
  function showView() {
    $('to').value = view.to;
    $('sort').value = view.sort;
    if (view.freq) $('freq').value = view.freq;
  }

  readAddress();
  showView();
  wireControls();
  refresh({...view});
})();

// The screen kept awake, for a wall screen: an address with "awake" (wavco-kiosk's has it) asks
// the browser for a screen wake lock, so that the display neither dims nor sleeps while the page
// is shown (Chromium holds it through the desktop's own means, X11's or Wayland's). The browser
// drops the lock whenever the page is hidden; it is asked for again when the page shows. The
// wish lasts the tab's session, so a reload keeps it after the page has rewritten its address.
// The root element's data-screen-lock says how it stands: held, released, refused, unsupported.
(() => {
  const KEY = 'wavco-awake';
  const root = document.documentElement;
  try {
    if (new URLSearchParams(location.search).has('awake')) sessionStorage.setItem(KEY, '1');
    if (sessionStorage.getItem(KEY) !== '1') return;
  } catch (e) {
    if (!new URLSearchParams(location.search).has('awake')) return;  // no session storage
  }
  if (!('wakeLock' in navigator)) {
    root.dataset.screenLock = 'unsupported';
    return;
  }
  let lock = null;
  async function hold() {
    if (document.visibilityState !== 'visible' || (lock && !lock.released)) return;
    try {
      lock = await navigator.wakeLock.request('screen');
      root.dataset.screenLock = 'held';
      lock.addEventListener('release', () => {
        root.dataset.screenLock = 'released';
      });
    } catch (e) {
      root.dataset.screenLock = 'refused';
    }
  }
  document.addEventListener('visibilitychange', hold);
  hold();
})();
