// The station's dashboard: reads the JSON documents and pictures of this server's /api/ and shows
// them, refreshing itself at every new minute. The view (far end, band or frequency, the open
// places' table and order, the pane shown, the map's projection, and a fixed moment instead of
// now) lives in the page's address so that a bookmark or a kiosk start-up line opens it.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);

  // ---- the view and its address ----

  const PANES = ['plot', 'map', 'open'];
  const DEFAULT_VIEW = {
    to: '',
    band: '',
    freq: '',
    sort: 'distance',
    table: 'cities',
    date: '',
    time: '',
    pane: '',
    projection: 'equirectangular'
  };
  const view = {...DEFAULT_VIEW};

  function oneOf(value, choices, otherwise) {
    return choices.includes(value) ? value : otherwise;
  }

  function readAddress() {
    const p = new URLSearchParams(location.search);
    Object.assign(view, {
      to: (p.get('to') || '').trim(),
      band: (p.get('band') || '').replace(/\s*m$/i, ''),
      freq: (p.get('freq') || '').trim(),
      sort: oneOf(p.get('sort'), ['distance', 'far', 'muf'], 'distance'),
      table: oneOf(p.get('table'), ['cities', 'states', 'nations'], 'cities'),
      date: p.get('date') || '',
      time: p.get('time') || '',
      pane: oneOf(p.get('pane'), PANES, ''),
      projection: oneOf(p.get('projection'), ['equirectangular', 'azimuthal'], 'equirectangular'),
    });
  }

  // The address of a view: only what differs from the default view.
  function addressOf(shown) {
    const p = new URLSearchParams();
    if (shown.to) p.set('to', shown.to);
    if (shown.freq)
      p.set('freq', shown.freq);
    else if (shown.band)
      p.set('band', shown.band);
    for (const key of ['sort', 'table', 'date', 'time', 'pane', 'projection']) {
      if (shown[key] !== DEFAULT_VIEW[key]) p.set(key, shown[key]);
    }
    const query = p.toString();
    return location.pathname + (query ? '?' + query : '');
  }

  // A new view is a new entry of the history; a view mended from a bad address replaces it.
  function writeAddress(replace) {
    const address = addressOf(view);
    if (address === location.pathname + location.search) return;
    if (replace)
      history.replaceState(null, '', address);
    else
      history.pushState(null, '', address);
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

  // A 400 of the server: the parameter at fault (when one is) and the sentence to show, the
  // server's reason in words (not the command line's "--date: ...").
  class ApiError extends Error {
    constructor(body, status) {
      const given = (field) => (body && typeof body[field] === 'string' ? body[field] : '');
      const parameter = given('parameter');
      let reason = given('reason') || given('error') || 'the server answered ' + status;
      // A reason that starts with the value ("99 is outside 2 to 50 MHz") is given its subject.
      if (/^["\d-]/.test(reason) && FIELD_WORDS[parameter]) {
        reason = FIELD_WORDS[parameter] + ' ' + reason;
      }
      super(sentence(reason));
      this.parameter = parameter;
    }
  }

  const FIELD_WORDS = {
    to: 'the place',
    from: 'the home',
    date: 'the date',
    time: 'the time',
    freq: 'the frequency',
    band: 'the band',
    sort: 'the order',
    table: 'the table',
    ssn: 'the sunspot number',
    flux: 'the solar flux',
  };

  function sentence(text) {
    const trimmed = text.trim();
    const capital = trimmed.charAt(0).toUpperCase() + trimmed.slice(1);
    return /[.!?]$/.test(capital) ? capital : capital + '.';
  }

  async function getJson(path, params) {
    let response;
    try {
      response = await fetch(apiUrl(path, params || {}), {cache: 'no-store'});
    } catch (e) {
      throw new Error('the server does not answer');
    }
    let body = null;
    try {
      body = await response.json();
    } catch (e) {
      body = null;
    }
    if (response.status === 400) throw new ApiError(body, response.status);
    if (!response.ok) {
      throw new Error(body && body.error ? body.error : 'the server answered ' + response.status);
    }
    return body;
  }

  // ---- numbers and words ----

  const pad2 = (n) => String(n).padStart(2, '0');
  const hourLabel = (h) => pad2(h) + ':00';
  const mhz = (f) => Number(f).toFixed(3);
  const km = (n) => n.toLocaleString('en-US') + ' km';

  const sourceWords = {
    'table': 'table',
    'past-table': 'past the table\u2019s end',
    'not-in-table': 'month not in the table',
    'ssn': 'as given',
    'flux': 'from the flux',
  };

  const tableWords = {
    cities: ['city', 'cities'],
    states: ['state', 'states'],
    nations: ['nation', 'nations']
  };

  // The bands from 160 m at the top to 10 m at the bottom, whatever order a document lists them in.
  const bandsInOrder = (doc) => [...doc.bands].sort((a, b) => b.band_m - a.band_m);

  function bandOf(doc, freq) {
    return doc.bands.find((b) => freq >= b.low_mhz && freq <= b.high_mhz) || null;
  }

  // A band's operating frequency when only the band is chosen: the middle of the band in whole
  // kHz, kept within the 2-50 MHz that the predictions accept.
  function bandFrequency(band) {
    const middleKhz =
        Math.floor((Math.round(band.low_mhz * 1000) + Math.round(band.high_mhz * 1000)) / 2);
    return Math.min(50000, Math.max(2000, middleKhz)) / 1000;
  }

  // The frequency a view asks for: the typed text, else the chosen band's; '' leaves it to the
  // server.
  function frequencyOf(wanted, doc) {
    if (wanted.freq) return wanted.freq;
    if (wanted.band && doc) {
      const band = doc.bands.find((b) => String(b.band_m) === wanted.band);
      if (band) return mhz(bandFrequency(band));
    }
    return '';
  }

  // When the chosen frequency's 24 hourly verdicts change next, from the hour after now round the
  // day (the bands document gives each band's).
  function changeOf(open, nowHour) {
    for (let step = 1; step < 24; ++step) {
      const hour = (nowHour + step) % 24;
      if (open[hour] !== open[nowHour]) return {hour_utc: hour, opens: open[hour]};
    }
    return null;
  }

  function changeWords(change, isOpen) {
    if (!change) return isOpen ? 'open all day' : 'closed all day';
    return (change.opens ? 'opens ' : 'closes ') + hourLabel(change.hour_utc);
  }

  // The moment shown in the home's local time: the time zone of this computer, which is the
  // station's on the shack's screen.
  function localTime(date, time) {
    const moment = new Date(date + 'T' + time + ':00Z');
    const clock = new Intl.DateTimeFormat(
        'en-US', {hour: '2-digit', minute: '2-digit', hourCycle: 'h23', timeZoneName: 'short'});
    const day =
        new Intl.DateTimeFormat('en-CA', {year: 'numeric', month: '2-digit', day: '2-digit'})
            .format(moment);
    const text = clock.format(moment);
    return day === date ? text : day.slice(5) + ' ' + text;
  }

  // ---- the rig ----

  // With `wavco serve --rig`, the page follows the rig's frequency while the address chooses
  // none (or says freq=rig): the rig's band row and its frequency are marked, the places open now
  // are those at its frequency, and a retune shows within two seconds (the server asks the rig
  // once a second, the page asks the server twice a second).
  const RIG_WATCH_MS = 500;
  let rig = null;         // the rig as the server last gave it; null without --rig
  let rigShown = null;    // the key of the rig the view was made for
  let refreshing = false;
  let shownFreq = '';     // the frequency the pictures were asked for ('' the server's default)

  const rigMhz = (hz) => mhz(Math.floor(hz / 1000) / 1000);  // cut to kHz, as the server cuts
  const rigKey = (doc) => doc ? [doc.state, doc.frequency_hz, doc.in_model].join(' ') : '';
  const followsRig = (wanted) => !!rig && (wanted.freq === 'rig' || (!wanted.freq && !wanted.band));
  // The rig's frequency as freq=rig gives it to the questions ("14.074"), '' when there is none
  // to follow.
  const rigFreq = (doc) => doc && doc.in_model ? rigMhz(doc.frequency_hz) : '';

  // The rig as /api/rig gives it now (a server without --rig has none, and is never asked).
  async function readRig() {
    rig = await getJson('rig');
    return rig;
  }

  // The rig's line beside the frequency box: its frequency and band, or why it is not followed.
  function showRig() {
    const line = $('rig-state');
    line.hidden = !rig;
    if (!rig) return;
    const at = rig.frequency_hz === null ? '' : rigMhz(rig.frequency_hz) + ' MHz';
    let text;
    if (rig.state === 'connecting')
      text = 'Rig: connecting';
    else if (rig.state === 'lost')
      text = 'Rig lost' + (at ? ' (last ' + at + ')' : '');
    else if (!rig.in_model)
      text = 'Rig ' + at + ' (outside 2\u201350 MHz)';
    else
      text = 'Rig ' + at + (rig.band_m ? ' \u00b7 ' + rig.band_m + ' m' : ' \u00b7 no band');
    if (line.textContent !== text) line.textContent = text;
    line.title = rig.state === 'lost' ? rig.reason : rig.rig;
    line.className = 'rig-state' + (rig.state === 'connected' && rig.in_model ? '' : ' is-off');
  }

  // The sentence of the notice line while the rig is lost.
  function rigNotice() {
    if (!rig || rig.state !== 'lost') return '';
    return 'The rig at ' + rig.rig + ' is lost: ' + rig.reason + '.' +
        (rig.frequency_hz === null ? '' : ' The view is at its last frequency.');
  }

  // The rig's band row marked as the rig's; without a frequency of the model to follow, no
  // frequency row, and the line above the grid says why.
  function markRig(doc, followed) {
    if (!rig || !followsRig(view)) return;
    if (!followed) {
      const row = $('band-rows').querySelector('tr.frequency');
      if (row) row.remove();
      $('frequency-line').textContent = rig.frequency_hz === null ?
          'The rig gives no frequency yet.' :
          'The rig is on ' + rigMhz(rig.frequency_hz) + ' MHz, outside the model (2\u201350 MHz).';
    }
    if (rig.band_m === null) return;
    const index = bandsInOrder(doc).findIndex((b) => b.band_m === rig.band_m);
    const row = $('band-rows').querySelectorAll('tr.band')[index];
    if (!row) return;
    row.classList.add('chosen', 'rig');
    row.cells[0].title = 'the rig is on ' + rigMhz(rig.frequency_hz) + ' MHz';
    row.cells[0].append(cell('span', ', the rig\u2019s band', 'visually-hidden'));
  }

  // Asks for the rig twice a second; a change of its frequency or state while the view follows
  // it shows the view anew (after the refresh in flight, if any).
  function watchRig() {
    setInterval(async () => {
      if (!rig) return;
      try {
        await readRig();
      } catch (e) {
        return;  // the server is away: the refresh says so
      }
      showRig();
      if (followsRig(view) && !refreshing && rigKey(rig) !== rigShown) refresh();
    }, RIG_WATCH_MS);
  }

  // ---- the top line and the choices ----

  function showStation(status) {
    $('call').textContent = status.station.call;
    $('home-name').textContent = status.station.name;
    $('home-locator').textContent = status.station.locator;
    document.title = status.station.call + ': HF propagation';
    $('to').placeholder = status.destination.name;
  }

  function showMoment(settings) {
    const clock = $('clock');
    clock.textContent = settings.time_utc;
    clock.dateTime = settings.date + 'T' + settings.time_utc + 'Z';
    $('date').textContent = settings.date;
    $('local').textContent = 'local ' + localTime(settings.date, settings.time_utc);
    $('fixed').hidden = !(view.date || view.time);
    $('ssn').textContent = String(settings.sunspot_number);
    const words = sourceWords[settings.sunspot_source] || settings.sunspot_source;
    $('ssn-source').textContent = words;
    // A number that the table does not give for this month stands out.
    $('ssn-source').className = settings.sunspot_source === 'table' ? 'quiet' : 'outside';
    $('solar').title = 'sunspot number ' + settings.sunspot_number + ' (' + words +
        '), solar flux ' + settings.solar_flux;
  }

  function showBest(doc) {
    const best = doc.best_band_now;
    $('best').textContent = best === null ? 'none' : best + ' m';
    $('best').closest('.best').title = best === null ?
        'No band is open to ' + doc.to.name + ' now.' :
        'The highest band open to ' + doc.to.name + ' now is ' + best + ' m.';
  }

  function showPath(doc, chart) {
    const now = chart.hours[chart.now_hour_utc];
    const info = $('path-info');
    info.textContent = [
      doc.to.locator, km(doc.distance_km), doc.azimuth_deg + '\u00b0',
      'MUF ' + now.muf_mhz.toFixed(1), 'LUF ' + now.luf_mhz.toFixed(1)
    ].join('\u2002');
    info.title = doc.to.name + ' (' + doc.to.table + '), ' + doc.to.latitude_deg + ', ' +
        doc.to.longitude_deg + '; bearing ' + doc.azimuth_deg + '\u00b0';
  }

  let shownChoice = {band: '', freq: ''};  // what the band list and frequency box were set to

  function showBandChoice(doc, freq, typed, followed) {
    const select = $('band');
    const current = bandOf(doc, freq);
    if (select.options.length !== doc.bands.length + 1 + (rig ? 1 : 0)) {
      select.replaceChildren();
      for (const band of bandsInOrder(doc)) {
        select.add(new Option(band.band_m + ' m', String(band.band_m)));
      }
      select.add(new Option('other', ''));
      if (rig) select.add(new Option('rig', 'rig'));
    }
    if (followsRig(view)) {
      select.value = 'rig';
      if (!typed) $('freq').value = followed;
    } else {
      select.value = current ? String(current.band_m) : '';
      // A box that holds a bad value keeps it, marked, until it is mended.
      if (!typed) $('freq').value = mhz(freq);
    }
    shownChoice = {band: select.value, freq: $('freq').value};
  }

  // ---- the band grid: bands, the chosen frequency, and the dark hours at both ends ----

  function cell(tag, text, className) {
    const element = document.createElement(tag);
    if (text !== undefined) element.textContent = text;
    if (className) element.className = className;
    return element;
  }

  function slot(isOn, onWords, offWords, kind, isNow) {
    const td = cell(
        'td', undefined,
        'slot ' + kind + ' ' + (isOn ? 'is-on' : 'is-off') + (isNow ? ' now' : ''));
    td.append(cell('span', isOn ? onWords : offWords, 'visually-hidden'));
    return td;
  }

  function showHours(doc) {
    const nowHour = doc.now_hour_utc;
    const head = document.createElement('tr');
    head.append(
        cell('th', 'Band', 'band-name'), cell('th', 'Now', 'state'), cell('th', 'Next', 'next'));
    for (let hour = 0; hour < 24; ++hour) {
      const isNow = hour === nowHour;
      const th = cell('th', undefined, isNow ? 'hour now' : 'hour');
      th.append(cell('span', isNow ? 'now' : pad2(hour), 'hour-label'));
      if (isNow) {
        th.setAttribute('aria-current', 'time');
        th.title = pad2(hour) + ' UTC, now ' + doc.settings.time_utc;
      }
      head.append(th);
    }
    for (const th of head.cells) th.scope = 'col';
    $('bands-table').tHead.replaceChildren(head);
  }

  function bandRow(doc, band, chosen) {
    const nowHour = doc.now_hour_utc;
    const isOpen = band.open_now;
    const row = document.createElement('tr');
    row.className = 'band' + (chosen ? ' chosen' : '');
    const name = cell('th', band.band_m + ' m', 'band-name');
    name.scope = 'row';
    const change = band.next_change;
    const next = cell('td', changeWords(change, isOpen), 'next');
    if (change) next.title = change.date + ' ' + hourLabel(change.hour_utc) + ' UTC';
    row.append(
        name, cell('td', isOpen ? 'open' : 'closed', 'state ' + (isOpen ? 'is-on' : 'is-off')),
        next);
    band.open.forEach(
        (open, hour) =>
            row.append(slot(open, 'band open', 'band closed', 'band-slot', hour === nowHour)));
    return row;
  }

  // The row of the chosen frequency: open there, not just somewhere in its band.
  function frequencyRow(chart) {
    const nowHour = chart.now_hour_utc;
    const open = chart.hours.map((h) => h.open);
    const at = mhz(chart.settings.frequency_mhz);
    const row = document.createElement('tr');
    row.className = 'frequency';
    const name = cell('th', undefined, 'band-name');
    name.scope = 'row';
    name.append(
        cell('span', 'at ', 'visually-hidden'), at, cell('span', ' MHz', 'visually-hidden'));
    name.title = 'open at ' + at + ' MHz itself, not just somewhere in its band';
    const change = changeOf(open, nowHour);
    row.append(
        name,
        cell(
            'td', open[nowHour] ? 'open' : 'closed',
            'state ' + (open[nowHour] ? 'is-on' : 'is-off')),
        cell('td', changeWords(change, open[nowHour]), 'next'));
    // Said in words above the grid: open at the frequency, not just somewhere in a band.
    $('frequency-line').textContent = (open[nowHour] ? 'Open' : 'Closed') + ' at ' + at + ' MHz ' +
        (change ? 'now; ' + (change.opens ? 'opens' : 'closes') + ' at ' +
                 hourLabel(change.hour_utc) + ' UTC.' :
                  'all day.');
    open.forEach(
        (isOpen, hour) => row.append(slot(
            isOpen, 'open at ' + at + ' MHz', 'closed at ' + at + ' MHz', 'frequency-slot',
            hour === nowHour)));
    return row;
  }

  function sunWords(end) {
    if (end.sunrise_utc || end.sunset_utc) {
      return {
        shown: '\u2191' + (end.sunrise_utc || '--:--') + ' \u2193' + (end.sunset_utc || '--:--') +
            ' UTC',
        spoken: 'sunrise ' + (end.sunrise_utc || 'none') + ' UTC, sunset ' +
            (end.sunset_utc || 'none') + ' UTC'
      };
    }
    const words = {day: 'sun up all day', night: 'sun down all day'}[end.sun_all_day];
    return {shown: words, spoken: words};
  }

  // The sun at one end: its sunrise and sunset, and its dark hours in the grid.
  function sunRow(doc, end, label, field) {
    const row = document.createElement('tr');
    row.className = 'sun';
    const name = cell('th', label, 'band-name');
    name.scope = 'row';
    name.title = end.name;
    const times = cell('td', undefined, 'sun-times');
    times.colSpan = 2;
    const words = sunWords(end);
    times.append(cell('span', words.shown, undefined));
    times.firstChild.setAttribute('aria-hidden', 'true');
    times.append(cell('span', words.spoken, 'visually-hidden'));
    times.title = words.spoken + ' at ' + end.name;
    row.append(name, times);
    doc.hours.forEach(
        (h, hour) =>
            row.append(slot(!h[field], 'daylight', 'dark', 'sun-slot', hour === doc.now_hour_utc)));
    return row;
  }

  function showBands(doc, chart, freq) {
    const chosen = bandOf(doc, freq);
    $('bands-caption').textContent = 'Bands to ' + doc.to.name +
        ', now and hour by hour (UTC), with the frequency ' + mhz(chart.settings.frequency_mhz) +
        ' MHz and the dark hours at both ends; now is ' + doc.settings.time_utc;
    showHours(doc);
    const rows = [];
    const frequencyAt = chart.settings.frequency_mhz;
    let placed = false;
    for (const band of bandsInOrder(doc)) {
      // The frequency's row sits below the last band that starts below it.
      if (!placed && band.low_mhz > frequencyAt) {
        rows.push(frequencyRow(chart));
        placed = true;
      }
      rows.push(bandRow(doc, band, chosen && chosen.band_m === band.band_m));
    }
    if (!placed) rows.push(frequencyRow(chart));
    $('band-rows').replaceChildren(...rows);
    $('sun-rows')
        .replaceChildren(
            sunRow(doc, doc.from, 'home', 'dark_from'), sunRow(doc, doc.to, 'far end', 'dark_to'));
    fitHourLabels();
  }

  // Hour labels every few hours, as many as fit side by side, and "now" whole over its column;
  // the labels left out stay in the table for a screen reader.
  function fitHourLabels() {
    const head = $('bands-table').tHead.rows[0];
    if (!head) return;
    const hours = [...head.cells].slice(3);
    const slotWidth = hours[0].getBoundingClientRect().width;
    if (!slotWidth) return;
    const labels = hours.map((th) => th.firstChild);
    for (const label of labels) label.classList.remove('left-out');
    const labelWidth = Math.max(...labels.filter((l) => !l.parentNode.classList.contains('now'))
                                    .map((l) => l.getBoundingClientRect().width));
    const step = [1, 2, 3, 4, 6, 12].find((s) => s * slotWidth >= labelWidth * 1.3) || 12;
    const now = head.querySelector('th.now .hour-label');
    let nowBox = null;
    if (now) {
      // "now" over the first or last hour stays within the table.
      now.style.transform = '';
      const right = $('bands-table').getBoundingClientRect().right;
      const over = now.getBoundingClientRect().right - right;
      if (over > 0) now.style.transform = 'translateX(calc(-50% - ' + over + 'px))';
      nowBox = now.getBoundingClientRect();
    }
    const room = 1;  // px between two labels
    labels.forEach((label, hour) => {
      if (label === now) return;
      const box = label.getBoundingClientRect();
      const clash = nowBox && box.right + room > nowBox.left && box.left - room < nowBox.right;
      if (hour % step !== 0 || clash) label.classList.add('left-out');
    });
  }

  // ---- the open places ----

  function showOpenings(doc, freq, table) {
    if (!doc) {
      // Following a rig without a frequency of the model: no verdict, rather than "closed".
      $('open-title').textContent = rig.frequency_hz === null ?
          'Open now: the rig gives no frequency yet' :
          'Open now: the rig is on ' + rigMhz(rig.frequency_hz) +
              ' MHz, outside the model (2\u201350 MHz)';
      $('open-list').replaceChildren();
      fitOpenings();
      return;
    }
    const band = bandOf(bands, freq);
    const on = mhz(freq) + ' MHz' + (band ? ' (' + band.band_m + ' m)' : '');
    const count = doc.paths.length;
    const [one, many] = tableWords[table];
    $('open-title').textContent =
        (count === 0 ? 'No ' + one : count + ' ' + (count === 1 ? one : many)) + ' open now on ' +
        on;
    const items = doc.paths.map((path) => {
      const item = document.createElement('li');
      const figure = view.sort === 'muf' ? path.muf_mhz.toFixed(1) + ' MHz' : km(path.distance_km);
      item.append(cell('span', path.to.name, 'city'), ' ', cell('span', figure, 'amount'));
      return item;
    });
    $('open-list').replaceChildren(...items);
    fitOpenings();
  }

  // Only the places that fit whole are shown; the line below says how many more are open. The
  // list's cells fill row by row, so the first place that does not fit is followed by none that
  // would: the places are measured in one layout and cut there (hiding them one at a time made a
  // layout of each, most of a second for a table's worth on a small computer).
  function fitOpenings() {
    const list = $('open-list');
    const items = [...list.children];
    for (const item of items) item.hidden = false;
    const bottom = list.getBoundingClientRect().bottom;
    const boxes = items.map((item) => item.getBoundingClientRect());
    let shown = boxes.findIndex((box) => box.height === 0 || box.bottom > bottom + 0.5);
    if (shown < 0) shown = items.length;
    items.forEach((item, i) => {
      item.hidden = i >= shown;
    });
    const more = items.length - shown;
    const [one, many] = tableWords[view.table];
    const count = more + ' more ' + (more === 1 ? one : many) + ' open than shown here';
    $('open-more').textContent = more === 0 ? '' : shown === 0 ? count : 'and ' + count;
  }

  // ---- the pictures ----

  // The size to ask for: the box's whole CSS pixels, within the sides the server draws. Both
  // pictures are SVG: their lines and type are drawn by the browser at the screen's own pixels,
  // sharp on a phone's dense screen too, and their type keeps its size in CSS pixels (a picture
  // drawn at three device pixels to the CSS pixel would carry type a third of that size).
  function pictureSize(box) {
    const rect = box.getBoundingClientRect();
    const side = (css) => Math.min(8000, Math.max(200, Math.floor(css)));
    if (rect.width < 1 || rect.height < 1) return null;
    return {width: side(rect.width), height: side(rect.height)};
  }

  // Loads a picture beside the shown one and puts it in its place when whole, so that the screen
  // never blanks; a failed load keeps the old picture, dimmed, until the next minute. The picture
  // is shown at the size it was drawn for, never scaled by the browser.
  const wantedPicture = {};

  function showPicture(id, url, alt, size) {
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
    next.style.width = size.width + 'px';
    next.style.height = size.height + 'px';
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

  // The pictures in the page's dark colours, the map with the path to the far end: the place
  // asked for, else the default destination's point.
  function showPictures(doc, freq) {
    const common = {freq, date: doc.settings.date, time: doc.settings.time_utc, theme: 'dark'};
    const sizeText = (size) => size.width + 'x' + size.height;
    const plotSize = pictureSize($('plot').parentElement);
    if (plotSize) {
      const params = {...common, to: view.to, size: sizeText(plotSize)};
      showPicture(
          'plot', apiUrl('plot.svg', params),
          'MUF and LUF over 24 hours from ' + doc.from.name + ' to ' + doc.to.name + ' on ' +
              doc.settings.date + ', now ' + doc.settings.time_utc + ' UTC.',
          plotSize);
    }
    const mapSize = pictureSize($('map').parentElement);
    if (mapSize) {
      const params = {
        ...common,
        to: view.to || doc.to.latitude_deg + ',' + doc.to.longitude_deg,
        projection: view.projection === 'azimuthal' ? 'azimuthal' : '',
        grid: mapSize.width >= 900 ? 1 : 2,
        size: sizeText(mapSize),
      };
      showPicture('map', apiUrl('map.svg', params), mapWords(doc, freq, params), mapSize);
    }
  }

  // What the map shows, for a screen reader.
  function mapWords(doc, freq, params) {
    const what = params.projection ?
        'Map centred on ' + doc.from.name + ', with bearings and distances, of the MUF from there' :
        'World map of the MUF from ' + doc.from.name;
    const path = params.to ? ' and the path to ' + doc.to.name : '';
    return what + ' at ' + doc.settings.time_utc + ' UTC, the region open at ' +
        mhz(freq || doc.settings.frequency_mhz) + ' MHz outlined, with the night shaded' + path +
        '.';
  }

  // ---- the panes: side by side where they fit, else tabs that take turns ----

  const TURN_MS = 30000;
  let shownPane = 'plot';
  let turnTimer = 0;

  const tabbed = () => getComputedStyle($('tab-bar')).display !== 'none';

  function showPane(pane, changed = pane !== shownPane) {
    shownPane = pane;
    const isTabbed = tabbed();
    $('tabs').setAttribute('role', isTabbed ? 'tablist' : 'group');
    for (const name of PANES) {
      const tab = $('tab-' + name);
      const panel = $(name + '-pane');
      const selected = name === pane;
      panel.classList.toggle('shown', selected || !isTabbed);
      if (isTabbed) {
        tab.setAttribute('role', 'tab');
        tab.setAttribute('aria-selected', String(selected));
        tab.tabIndex = selected ? 0 : -1;
        panel.setAttribute('role', 'tabpanel');
        panel.setAttribute('aria-labelledby', 'tab-' + name);
        panel.inert = !selected;
      } else {
        tab.removeAttribute('role');
        tab.removeAttribute('aria-selected');
        panel.removeAttribute('role');
        panel.setAttribute('aria-labelledby', name === 'open' ? 'open-title' : name + '-title');
        panel.inert = false;
      }
    }
    const turning = !view.pane && isTabbed;
    $('turns').setAttribute('aria-pressed', String(!view.pane));
    if (!turning) {
      clearTimeout(turnTimer);
      turnTimer = 0;
    } else if (!turnTimer || changed) {
      clearTimeout(turnTimer);
      turnTimer = setTimeout(nextTurn, TURN_MS);
    }
    if (pane === 'open' || !isTabbed) fitOpenings();
  }

  // The next pane in turn, but not while someone is using the panel.
  function nextTurn() {
    turnTimer = 0;
    const using = $('views').contains(document.activeElement);
    showPane(using ? shownPane : PANES[(PANES.indexOf(shownPane) + 1) % PANES.length], true);
  }

  function pickPane(pane, focus) {
    view.pane = pane;
    writeAddress(false);
    showPane(pane);
    if (focus) $('tab-' + pane).focus();
  }

  // ---- notices ----

  let status = null;  // the /api/status document
  let bands = null;   // the last good /api/bands document
  let moment = null;  // {date, time} of the last good prediction
  let fault = null;   // {field, message} of a bad value on the screen, until it is mended

  // What the server's status says is wrong: the files it found damaged after its start (it
  // answers from their last good copy), and pictures it cannot draw (a library missing).
  function serverProblems() {
    const damaged = ((status && status.files) || []).filter((file) => file.state !== 'ok');
    const files = damaged.map(
        (file) => (file.report || file.name + ' is damaged') + '; its last good copy is in use.');
    return [...files, status && status.pictures && status.pictures.problem, rigNotice()]
        .filter(Boolean)
        .join(' ');
  }

  function notice(text, kind) {
    // Set only when it changes, so that a screen reader says it once, not every minute.
    const element = $('notice');
    if (element.textContent !== text) element.textContent = text;
    element.className = 'notice' + (kind ? ' ' + kind : '');
  }

  // The field that holds each parameter of the address; a moment is shown by the clock.
  const FIELD_OF = {
    to: 'to',
    freq: 'freq',
    band: 'band',
    sort: 'sort',
    table: 'table',
    date: 'clock-box',
    time: 'clock-box'
  };

  function markFault() {
    for (const id of new Set(Object.values(FIELD_OF))) {
      if (id === 'clock-box') continue;
      if (fault && fault.field === id)
        $(id).setAttribute('aria-invalid', 'true');
      else
        $(id).removeAttribute('aria-invalid');
    }
    $('clock-box').classList.toggle('invalid', Boolean(fault && fault.field === 'clock-box'));
    const problems = serverProblems();
    if (fault)
      notice(fault.message + (problems ? ' ' + problems : ''), 'error');
    else
      notice(problems, problems ? 'warning' : '');
  }

  // ---- the refresh ----

  let refreshTimer = 0;
  let refreshRun = 0;  // counts refreshes, so that a slow answer never overwrites a newer one

  // Everything the page shows for one view, at one moment: the moment of the bands document,
  // which the server takes as now.
  async function fetchView(wanted) {
    // The status first: it holds the rig, whose frequency, when the view follows it, is that of
    // every request of the view.
    const station = await getJson('status');
    rig = station.rig || null;
    const rigUsed = rig;
    const following = followsRig(wanted);
    const followed = following ? rigFreq(rigUsed) : '';
    const doc = await getJson('bands', {
      to: wanted.to,
      freq: following ? followed : wanted.freq,
      date: wanted.date,
      time: wanted.time
    });
    // A band the document does not list (a mistyped address) leaves the frequency to the server.
    if (wanted.band && !doc.bands.some((b) => String(b.band_m) === wanted.band)) {
      wanted = {...wanted, band: ''};
    }
    const asked = following ? followed : frequencyOf(wanted, doc);
    const when = {date: doc.settings.date, time: doc.settings.time_utc};
    const [chart, open] = await Promise.all([
      getJson('chart', {to: wanted.to, freq: asked, ...when}),
      following && !followed ?
          null :
          getJson(
              'openings',
              {table: wanted.table, open: 'true', sort: wanted.sort, freq: asked, ...when}),
    ]);
    return {wanted, station, doc, chart, open, asked, rigUsed, following, followed};
  }

  function showView(got) {
    const {station, doc, chart, open, asked} = got;
    status = station;
    bands = doc;
    moment = {date: doc.settings.date, time: doc.settings.time_utc};
    // Following a rig outside the model: no frequency is chosen, and no band for it.
    const freq = got.following && !got.followed ? 0 : chart.settings.frequency_mhz;
    showStation(station);
    showMoment(doc.settings);
    showBest(doc);
    showPath(doc, chart);
    showBandChoice(doc, freq, fault && fault.field === 'freq', got.followed);
    showBands(doc, chart, freq);
    markRig(doc, got.followed);
    showOpenings(open, freq, got.wanted.table);
    showPictures(doc, asked);
    shownFreq = asked;
    rigShown = got.following ? rigKey(got.rigUsed) : null;
    showRig();
    showPane(view.pane || shownPane);
    $('clock').classList.remove('stale');
  }

  // Asks for the view wanted and shows it when all of it has come; only then does it become the
  // page's (and the address's) view. A bad value is said and marked in its own field, the view
  // shown stays; an address that cannot be shown as a whole (a kiosk line with a typing error) is
  // shown without the bad parameter, and the address says what is shown.
  async function refresh(wanted = view, byChoice = false) {
    const run = ++refreshRun;
    clearTimeout(refreshTimer);
    const panels = $('panels');
    panels.setAttribute('aria-busy', 'true');
    refreshing = true;
    let dropped = false;
    try {
      for (let attempt = 0;; ++attempt) {
        try {
          const got = await fetchView(wanted);
          if (run !== refreshRun) return;
          Object.assign(view, got.wanted);
          writeAddress(dropped);
          if (byChoice && !dropped) fault = null;
          showView(got);
          markFault();
          break;
        } catch (e) {
          if (!(e instanceof ApiError) || run !== refreshRun) throw e;
          const field = FIELD_OF[e.parameter] || 'to';
          fault = {field, message: e.message};
          const key = e.parameter in wanted && wanted[e.parameter] ? e.parameter :
              e.parameter === 'freq' && wanted.band                ? 'band' :
                                                                     '';
          if (moment || !key || attempt > 4) {
            markFault();
            break;
          }
          wanted = {...wanted, [key]: DEFAULT_VIEW[key]};
          dropped = true;
        }
      }
    } catch (e) {
      if (run !== refreshRun) return;
      $('clock').classList.add('stale');
      notice(
          'No answer from the server: ' +
              (moment ? 'the prediction shown is for ' + moment.time + ' UTC. ' : '') +
              'Trying again every minute.',
          'error');
    }
    if (run === refreshRun) {
      panels.setAttribute('aria-busy', 'false');
      refreshing = false;
    }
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
    const wanted = {
      ...view,
      to: $('to').value.trim(),
      sort: $('sort').value,
      table: $('table').value,
      projection: document.querySelector('input[name="projection"]:checked').value
    };
    const band = $('band').value;
    const freq = $('freq').value.trim();
    const chosen = bands && bands.bands.find((b) => String(b.band_m) === band);
    if (band !== shownChoice.band && band === 'rig') {
      Object.assign(wanted, {band: '', freq: 'rig'});
    } else if (band !== shownChoice.band && chosen) {
      Object.assign(wanted, {band, freq: ''});
    } else if (freq !== shownChoice.freq || band !== shownChoice.band) {
      Object.assign(wanted, {band: '', freq});
    }
    return wanted;
  }

  function applyChoice() {
    refresh(viewOfControls(), true);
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

  // Left and right move between the tabs, Home and End to the first and last.
  function tabKeys(event) {
    if (!tabbed()) return;
    const at = PANES.indexOf(shownPane);
    const to = {ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: PANES.length - 1}[event.key];
    if (to === undefined) return;
    event.preventDefault();
    pickPane(PANES[(to + PANES.length) % PANES.length], true);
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
    for (const id of ['band', 'freq', 'sort', 'table']) {
      $(id).addEventListener('change', applyChoice);
    }
    for (const radio of document.querySelectorAll('input[name="projection"]')) {
      radio.addEventListener('change', applyChoice);
    }
    for (const pane of PANES) $('tab-' + pane).addEventListener('click', () => pickPane(pane));
    $('tabs').addEventListener('keydown', tabKeys);
    $('turns').addEventListener('click', () => {
      view.pane = '';
      writeAddress(false);
      showPane(PANES[(PANES.indexOf(shownPane) + 1) % PANES.length]);
    });
    window.addEventListener('popstate', () => {
      readAddress();
      showControls();
      refresh({...view});
    });
    // A new window size, or a box that grows or shrinks (a notice line come or gone): the labels
    // and lists fitted again at once, the pictures asked for at the new size once it settles.
    let resizeTimer = 0;
    const resized = () => {
      fitHourLabels();
      showPane(view.pane || shownPane);
      clearTimeout(resizeTimer);
      resizeTimer = setTimeout(() => {
        if (bands) showPictures(bands, shownFreq);
      }, 300);
    };
    window.addEventListener('resize', resized);
    const boxes = new ResizeObserver(resized);
    for (const box of document.querySelectorAll('.picture')) boxes.observe(box);
  }

  // The controls show the address's view.
  function showControls() {
    $('to').value = view.to;
    $('sort').value = view.sort;
    $('table').value = view.table;
    document.querySelector('input[name="projection"][value="' + view.projection + '"]').checked =
        true;
    if (view.freq && view.freq !== 'rig') $('freq').value = view.freq;
  }

  readAddress();
  showControls();
  wireControls();
  showPane(view.pane || 'plot');
  refresh({...view});
  watchRig();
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
