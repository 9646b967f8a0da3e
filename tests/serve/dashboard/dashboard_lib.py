"""What the dashboard's browser test stands on: the built `wavco serve` on a free loopback port
with a copy of the test data, headless Chromium driven by Selenium, the page read in one go, and
axe-core installed by npm from the lock file beside this file."""

import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

CHROMIUM = shutil.which('chromium') or '/usr/bin/chromium'
CHROMEDRIVER = shutil.which('chromedriver') or '/usr/bin/chromedriver'
HERE = os.path.dirname(os.path.abspath(__file__))

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    webdriver = None


def browser_missing():
    return webdriver is None or not os.path.exists(CHROMIUM) or not os.path.exists(CHROMEDRIVER)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def axe_source(work):
    """axe.min.js from a node_modules folder in WORK, installed from the committed lock file."""
    folder = os.path.join(work, 'npm')
    script = os.path.join(folder, 'node_modules', 'axe-core', 'axe.min.js')
    lock = os.path.join(HERE, 'package-lock.json')
    copied = os.path.join(folder, 'package-lock.json')

    def content(path):
        with open(path, 'rb') as f:
            return f.read()
    same = os.path.exists(copied) and content(copied) == content(lock)
    if not (same and os.path.exists(script)):
        os.makedirs(folder, exist_ok=True)
        for name in ('package.json', 'package-lock.json'):
            shutil.copyfile(os.path.join(HERE, name), os.path.join(folder, name))
        npm = shutil.which('npm')
        if not npm:
            raise RuntimeError('npm is needed to install axe-core for the accessibility check')
        subprocess.run([npm, 'ci', '--no-audit', '--no-fund', '--ignore-scripts'], cwd=folder,
                       check=True, stdout=subprocess.DEVNULL, timeout=300)
    with open(script, encoding='utf-8') as f:
        return f.read()


class Server:
    """The real `wavco serve` on a free port of 127.0.0.1, on a copy of the data, with the
    options `extra` (`--rig ADDRESS`, say)."""

    def __init__(self, wavco, data, work, *extra):
        # A copy of the data, which a test may damage while the server runs.
        self.data = os.path.join(work, 'data')
        shutil.rmtree(self.data, ignore_errors=True)
        shutil.copytree(data, self.data)
        self.port = free_port()
        self.origin = 'http://127.0.0.1:%d' % self.port
        self.log = open(os.path.join(work, 'serve.log'), 'w')
        self.process = subprocess.Popen(
            [wavco, 'serve', '--listen', '127.0.0.1:%d' % self.port, '--data', self.data, *extra],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 15
        while True:
            try:
                self.get('/api/status')
                return
            except (urllib.error.URLError, ConnectionError):
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    raise RuntimeError('wavco serve did not start; see serve.log')
                time.sleep(0.1)

    def get(self, path, params=None):
        """(status, content type, body) of a GET; PARAMS a dict or a list of pairs."""
        url = self.origin + path
        if params:
            url += '?' + urllib.parse.urlencode(params)
        try:
            with urllib.request.urlopen(url, timeout=30) as r:
                return r.status, r.headers.get('Content-Type'), r.read()
        except urllib.error.HTTPError as e:
            return e.code, e.headers.get('Content-Type'), e.read()

    def json(self, path, params=None):
        status, _, body = self.get(path, params)
        if status != 200:
            raise AssertionError('%s %s: %d %s' % (path, params, status, body[:200]))
        return json.loads(body)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not self.log.closed:
            self.log.close()


# The home's time zone in the browser: the station's (the sample's San Antonio, Texas).
HOME_ZONE = 'America/Chicago'


def start_browser(work):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--hide-scrollbars', '--user-data-dir=' +
                 tempfile.mkdtemp(prefix='chromium-', dir=work),
                 # Anything but loopback (which never goes through a proxy) goes to a closed
                 # port: a stray fetch fails, shows in the request log and reaches no host.
                 '--proxy-server=http://127.0.0.1:9'):
        options.add_argument(flag)
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
    browser = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    browser.execute_cdp_cmd('Emulation.setTimezoneOverride', {'timezoneId': HOME_ZONE})
    return browser


# What the page shows, read in one go so that a refresh cannot fall between two readings.
READ_PAGE = r"""
const $ = (id) => document.getElementById(id);
const table = $('bands-table');
if (!table.tHead.rows.length) return {clockTime: '', rows: []};
const picture = (img) => {
  const box = img.parentElement.getBoundingClientRect();
  const r = img.getBoundingClientRect();
  return {url: img.dataset.url || '', loaded: img.complete && img.naturalWidth > 0,
          alt: img.alt, natural: [img.naturalWidth, img.naturalHeight],
          shown: [r.width, r.height], box: [box.width, box.height]};
};
const slots = (row) => [...row.cells].slice(-24);
// The text a person sees: without the words only a screen reader is given.
const seenText = (e) => {
  const copy = e.cloneNode(true);
  for (const hidden of copy.querySelectorAll('.visually-hidden, [aria-hidden="true"]')) {
    if (hidden.classList.contains('visually-hidden')) hidden.remove();
  }
  return copy.textContent.trim();
};
const headers = [...table.tHead.rows[0].cells].slice(3);
const shownPane = ['plot', 'map', 'open'].filter((p) => $(p + '-pane').classList.contains('shown'));
return {
  call: $('call').textContent, home: $('home-name').textContent,
  homeLocator: $('home-locator').textContent,
  clock: $('clock').textContent, clockTime: $('clock').dateTime, date: $('date').textContent,
  local: $('local').textContent, fixed: !$('fixed').hidden,
  clockInvalid: $('clock-box').classList.contains('invalid'),
  ssn: $('ssn').textContent, ssnSource: $('ssn-source').textContent, best: $('best').textContent,
  pathInfo: $('path-info').textContent, frequencyLine: $('frequency-line').textContent,
  to: $('to').value, band: $('band').value, freq: $('freq').value, sort: $('sort').value,
  table: $('table').value,
  bandChoices: [...$('band').options].map((o) => o.value),
  nowHeader: headers.findIndex((th) => th.getAttribute('aria-current') === 'time'),
  nowHeaderText: headers.map((th) => th.textContent)
                        .find((t, i) => headers[i].getAttribute('aria-current') === 'time'),
  rows: [...$('band-rows').rows].map((row) => ({
    kind: row.classList.contains('frequency') ? 'frequency' : 'band',
    name: row.cells[0].textContent.replace(/^\u25b8\s*/, ''),
    shownName: seenText(row.cells[0]),
    state: row.cells[1].textContent, next: row.cells[2].textContent,
    chosen: row.classList.contains('chosen'),
    slots: slots(row).map((c) => c.classList.contains('is-on')),
    spoken: slots(row).map((c) => c.textContent),
    now: slots(row).findIndex((c) => c.classList.contains('now'))})),
  sun: [...$('sun-rows').rows].map((row) => ({
    name: row.cells[0].textContent, times: row.cells[1].textContent,
    shownTimes: seenText(row.cells[1]),
    daylight: slots(row).map((c) => c.classList.contains('is-on')),
    spoken: slots(row).map((c) => c.textContent)})),
  openTitle: $('open-title').textContent,
  openNames: [...document.querySelectorAll('#open-list li:not([hidden]) .city')]
                 .map((e) => e.textContent),
  openAll: $('open-list').children.length, openMore: $('open-more').textContent,
  plot: picture($('plot')), map: picture($('map')),
  pane: shownPane, tabbed: getComputedStyle($('tab-bar')).display !== 'none',
  turns: $('turns').getAttribute('aria-pressed'),
  notice: $('notice').textContent, search: location.search,
  invalid: [...document.querySelectorAll('[aria-invalid="true"]')].map((e) => e.id),
  busy: document.querySelectorAll('[aria-busy="true"]').length,
  ratio: window.devicePixelRatio,
};
"""

# The page's layout as a person sees it: every piece of text that is seen (its box, its font
# size, whether its box cuts it), the pictures' boxes, the hour labels left in view, and whether
# the page scrolls.
READ_LAYOUT = r"""
const seen = (e) => {
  for (let a = e; a; a = a.parentElement) {
    if (a.classList.contains('visually-hidden') || a.inert || a.hidden) return false;
  }
  const style = getComputedStyle(e);
  const r = e.getBoundingClientRect();
  return style.visibility === 'visible' && style.display !== 'none' && r.width > 0 &&
         r.height > 0;
};
const box = (r) => [r.left, r.top, r.right, r.bottom];
// Where an element's own text is drawn: its text's boxes, less the room above the capitals
// and below the descenders that the font keeps (about 0.17 and 0.05 of the size in DejaVu Sans),
// which may reach into the next line where the lines are set tight.
const inkBox = (e, size) => {
  const range = document.createRange();
  const rects = [];
  for (const n of e.childNodes) {
    if (n.nodeType !== 3 || !n.textContent.trim()) continue;
    range.selectNodeContents(n);
    rects.push(...[...range.getClientRects()].filter((r) => r.width > 0));
  }
  const outer = e.getBoundingClientRect();
  if (!rects.length) return box(outer);
  // Text that its box cuts (an ellipsis) is drawn only within the box.
  const clipped = /hidden|clip/.test(getComputedStyle(e).overflowX);
  const left = Math.min(...rects.map((r) => r.left));
  const right = Math.max(...rects.map((r) => r.right));
  return [clipped ? Math.max(left, outer.left) : left,
          Math.min(...rects.map((r) => r.top)) + 0.17 * size,
          clipped ? Math.min(right, outer.right) : right,
          Math.max(...rects.map((r) => r.bottom)) - 0.05 * size];
};
const texts = [];
const elements = [];
for (const e of document.body.querySelectorAll('*')) {
  const own = [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
  const control = e.matches('select, button');
  if (!(own || control || e.matches('input')) || e.closest('option, datalist, script') ||
      !seen(e)) {
    continue;
  }
  const style = getComputedStyle(e);
  const clips = /hidden|clip/.test(style.overflowX) || control;
  const size = parseFloat(style.fontSize);
  elements.push(e);
  texts.push({id: e.id, cls: String(e.className), text: (e.innerText || e.value || '').trim()
                                                           .slice(0, 40),
              box: own && !control ? inkBox(e, size) : box(e.getBoundingClientRect()), size,
              cut: clips && e.scrollWidth > e.clientWidth + 1});
}
const images = [...document.querySelectorAll('.picture img')].filter(seen);
const pictures = images.map((img) => ({id: img.id, box: box(img.getBoundingClientRect())}));
// Pairs of pieces that overlap, a piece and one inside it apart.
const all = elements.concat(images);
const boxes = texts.concat(pictures).map((t) => t.box);
const overlaps = [];
for (let i = 0; i < all.length; ++i) {
  for (let j = i + 1; j < all.length; ++j) {
    if (all[i].contains(all[j]) || all[j].contains(all[i])) continue;
    const [a, b] = [boxes[i], boxes[j]];
    const w = Math.min(a[2], b[2]) - Math.max(a[0], b[0]);
    const h = Math.min(a[3], b[3]) - Math.max(a[1], b[1]);
    if (w > 0.5 && h > 0.5) {
      overlaps.push([all[i].id || all[i].className || all[i].tagName,
                     (all[i].innerText || '').slice(0, 20),
                     all[j].id || all[j].className || all[j].tagName,
                     (all[j].innerText || '').slice(0, 20)]);
    }
  }
}
const head = document.getElementById('bands-table').tHead.rows[0];
const hours = [...head.cells].slice(3);
const labels = hours.map((th, hour) => ({hour, now: th.classList.contains('now'),
                                         text: th.firstChild.textContent,
                                         box: box(th.firstChild.getBoundingClientRect()),
                                         whole: th.firstChild.scrollWidth <=
                                                th.firstChild.clientWidth + 1,
                                         seen: seen(th.firstChild)}));
const e = document.documentElement;
return {scroll: [e.scrollWidth, e.scrollHeight, innerWidth, innerHeight],
        texts, pictures, labels, overlaps,
        table: box(document.getElementById('bands-table').getBoundingClientRect()),
        sizes: Object.fromEntries(['clock', 'ssn', 'best'].map(
            (id) => [id, parseFloat(getComputedStyle(document.getElementById(id)).fontSize)]))};
"""

AXE_RUN = ('const done = arguments[arguments.length - 1];'
           'axe.run(document, {resultTypes: ["violations"]})'
           '.then((r) => done(r.violations.map((v) => ({id: v.id, impact: v.impact,'
           ' nodes: v.nodes.map((n) => n.target.join(" "))}))))'
           '.catch((e) => done([{id: "axe failed: " + e, impact: "critical", nodes: []}]));')


def changes_words(change, is_open):
    """The words of the page for a band's next change, from a document's next_change."""
    if change is None:
        return 'open all day' if is_open else 'closed all day'
    return ('opens ' if change['opens'] else 'closes ') + '%02d:00' % change['hour_utc']


def next_change(open_hours, now):
    """The first hour after NOW round the day whose verdict differs, as next_change has it."""
    for step in range(1, 24):
        hour = (now + step) % 24
        if open_hours[hour] != open_hours[now]:
            return {'hour_utc': hour, 'opens': open_hours[hour]}
    return None
