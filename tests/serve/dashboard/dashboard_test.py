#!/usr/bin/python3
"""The dashboard in a real browser: the built `wavco serve` on a free loopback port with the test
data, Chromium driven by Selenium at the kiosk's 800x480 and at a desktop size.

It checks what the page shows against the API's documents for the moment the page shows, the
place and band choices and their address, that a reload of the address opens the same view, the
refresh at the next minute without a reload, that nothing is fetched from anywhere but the server,
that the console stays clean, that nothing scrolls at 800x480, that the keyboard reaches every
control, and an automated accessibility check (axe-core, installed by npm beside the test's build
files) with no serious or critical finding. Screenshots go to the output folder.

Usage: dashboard_test.py WAVCO DATA_DIR WORK_DIR
Exits 77 (skipped) when Chromium, its driver or Selenium is missing.
"""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

SKIP = 77
CHROMIUM = shutil.which('chromium') or '/usr/bin/chromium'
CHROMEDRIVER = shutil.which('chromedriver') or '/usr/bin/chromedriver'

try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:
    webdriver = None

WAVCO, DATA, WORK = (sys.argv[1:4] + [None, None, None])[:3]
HERE = os.path.dirname(os.path.abspath(__file__))
KIOSK = (800, 480)
DESKTOP = (1920, 1080)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def axe_source():
    """axe.min.js from a node_modules folder in WORK, installed from the committed lock file."""
    folder = os.path.join(WORK, 'npm')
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
    """The real `wavco serve` on a free port of 127.0.0.1."""

    def __init__(self):
        # A copy of the data, which a test may damage while the server runs.
        self.data = os.path.join(WORK, 'data')
        shutil.rmtree(self.data, ignore_errors=True)
        shutil.copytree(DATA, self.data)
        self.port = free_port()
        self.origin = 'http://127.0.0.1:%d' % self.port
        self.log = open(os.path.join(WORK, 'serve.log'), 'w')
        self.process = subprocess.Popen(
            [WAVCO, 'serve', '--listen', '127.0.0.1:%d' % self.port, '--data', self.data],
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
        """(status, content type, body) of a GET."""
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


def start_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--hide-scrollbars', '--user-data-dir=' +
                 tempfile.mkdtemp(prefix='chromium-', dir=WORK),
                 # Anything but loopback (which never goes through a proxy) goes to a closed
                 # port: a stray fetch fails, shows in the request log and reaches no host.
                 '--proxy-server=http://127.0.0.1:9'):
        options.add_argument(flag)
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


# What the page shows, read in one go so that a refresh cannot fall between two readings.
READ_PAGE = r"""
const $ = (id) => document.getElementById(id);
const table = $('bands-table');
if (!table.tHead.rows.length) return {clockTime: '', rows: []};
const picture = (img) => ({url: img.dataset.url || '', loaded: img.complete && img.naturalWidth > 0,
                           alt: img.alt, width: img.clientWidth, height: img.clientHeight});
const headers = [...table.tHead.rows[0].cells].slice(3);
return {
  call: $('call').textContent, home: $('home-name').textContent,
  homeLocator: $('home-locator').textContent,
  clock: $('clock').textContent, clockTime: $('clock').dateTime,
  ssn: $('ssn').textContent, ssnSource: $('ssn-source').textContent,
  pathInfo: $('path-info').textContent,
  to: $('to').value, band: $('band').value, freq: $('freq').value, sort: $('sort').value,
  bandChoices: [...$('band').options].map((o) => o.value),
  nowHeader: headers.findIndex((th) => th.getAttribute('aria-current') === 'time'),
  nowHeaderText: headers.map((th) => th.textContent)
                        .find((t, i) => headers[i].getAttribute('aria-current') === 'time'),
  rows: [...table.tBodies[0].rows].map((row) => ({
    band: row.cells[0].textContent.replace(/^\u25b8\s*/, ''), state: row.cells[1].textContent,
    next: row.cells[2].textContent, chosen: row.classList.contains('chosen'),
    slots: [...row.cells].slice(3).map((c) => c.classList.contains('is-open')),
    spoken: [...row.cells].slice(3).map((c) => c.textContent),
    now: [...row.cells].slice(3).findIndex((c) => c.classList.contains('now'))})),
  openTitle: $('open-title').textContent,
  openNames: [...document.querySelectorAll('#open-list .city')].map((e) => e.textContent),
  plot: picture($('plot')), map: picture($('map')),
  notice: $('notice').textContent, search: location.search,
  toInvalid: $('to').getAttribute('aria-invalid'),
  busy: document.querySelectorAll('[aria-busy="true"]').length,
};
"""


def next_change(open_hours, now):
    for step in range(1, 24):
        hour = (now + step) % 24
        if open_hours[hour] != open_hours[now]:
            return ('opens ' if open_hours[hour] else 'closes ') + '%02d:00' % hour
    return 'open all day' if open_hours[now] else 'closed all day'


class Dashboard(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.axe = axe_source()
        cls.server = Server()
        try:
            cls.status = cls.server.json('/api/status')
            cls.browser = start_browser()
        except Exception:
            cls.server.stop()
            raise
        cls.screens = os.path.join(WORK, 'screenshots')
        os.makedirs(cls.screens, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def setUp(self):
        self.allowed_console = []      # console lines a test expects (an answered 400, say)
        self.browser.get_log('browser')
        self.browser.get_log('performance')

    def tearDown(self):
        self.assert_only_own_requests()
        self.assert_console_clean()

    # ---- driving the page ----

    def open_page(self, size, query=''):
        self.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                     {'width': size[0], 'height': size[1],
                                      'deviceScaleFactor': 1, 'mobile': False})
        self.browser.get(self.server.origin + '/' + query)
        return self.wait_shown()

    def wait_shown(self, search=None, timeout=30):
        """The page once it shows a whole prediction (and the address `search`, if given)."""
        def ready(driver):
            page = driver.execute_script(READ_PAGE)
            if not page['clockTime'] or len(page['rows']) != 10:
                return False
            if search is not None and page['search'] != search:
                return False
            if page['busy'] or not (page['plot']['loaded'] and page['map']['loaded']):
                return False
            when = urllib.parse.urlencode({'date': page['clockTime'][:10],
                                           'time': page['clockTime'][11:16]})
            return page if when in page['plot']['url'] and when in page['map']['url'] else False
        try:
            return WebDriverWait(self.browser, timeout, 0.1).until(ready)
        except TimeoutException:
            self.fail('the page never showed a whole prediction: %s' %
                      self.browser.execute_script(READ_PAGE))

    def screenshot(self, name):
        self.browser.save_screenshot(os.path.join(self.screens, name + '.png'))

    def type_into(self, element_id, text):
        box = self.browser.find_element(By.ID, element_id)
        box.send_keys(Keys.CONTROL, 'a')
        box.send_keys(Keys.BACKSPACE)
        box.send_keys(text)
        return box

    # ---- checks ----

    def assert_matches_api(self, page, to=None, freq=None, sort='distance'):
        """Every figure on the page is that of the API's documents for the page's moment."""
        date, time_utc = page['clockTime'][:10], page['clockTime'][11:16]
        when = {'date': date, 'time': time_utc}
        ask = dict(when)
        if to:
            ask['to'] = to
        if freq:
            ask['freq'] = freq
        bands = self.server.json('/api/bands', ask)
        settings = bands['settings']
        station = self.status['station']
        self.assertEqual((page['call'], page['home'], page['homeLocator']),
                         (station['call'], station['name'], station['locator']))
        self.assertEqual(page['clock'], date + ' ' + time_utc)
        self.assertEqual(page['ssn'], str(settings['sunspot_number']))
        self.assertEqual(settings['sunspot_source'], 'table')
        self.assertEqual(page['ssnSource'], '(from the table)')
        self.assertIn(bands['to']['locator'], page['pathInfo'])
        self.assertIn('{:,} km'.format(bands['distance_km']), page['pathInfo'])

        now = bands['now_hour_utc']
        shown_freq = float(freq) if freq else settings['frequency_mhz']
        self.assertAlmostEqual(float(page['freq']), shown_freq, places=3)
        self.assertEqual((page['nowHeader'], page['nowHeaderText']), (now, 'now'))
        self.assertEqual([r['band'] for r in page['rows']],
                         ['%d m' % b['band_m'] for b in bands['bands']])
        for row, band in zip(page['rows'], bands['bands']):
            with self.subTest(band=band['band_m']):
                self.assertEqual(row['slots'], band['open'])
                self.assertEqual(row['spoken'], ['open' if o else 'closed' for o in band['open']])
                self.assertEqual(row['state'], 'OPEN' if band['open'][now] else 'closed')
                self.assertEqual(row['next'], next_change(band['open'], now))
                self.assertEqual(row['now'], now)
                inside = band['low_mhz'] <= shown_freq <= band['high_mhz']
                self.assertEqual(row['chosen'], inside)
                if inside:
                    self.assertEqual(page['band'], str(band['band_m']))

        openings = self.server.json('/api/openings', dict(
            when, table='cities', open='true', sort=sort, **({'freq': freq} if freq else {})))
        self.assertTrue(all(p['open'] for p in openings['paths']))
        self.assertEqual(page['openNames'], [p['to']['name'] for p in openings['paths']])
        self.assertIn('%.3f MHz' % shown_freq, page['openTitle'])

        for name, path, media in (('plot', '/api/plot.svg', 'image/svg+xml'),
                                  ('map', '/api/map.png', 'image/png')):
            with self.subTest(picture=name):
                url = urllib.parse.urlsplit(page[name]['url'])
                self.assertEqual(url.path, path)
                params = dict(urllib.parse.parse_qsl(url.query))
                self.assertEqual((params['date'], params['time']), (date, time_utc))
                self.assertEqual(params.get('freq'), freq)
                if name == 'plot':
                    self.assertEqual(params.get('to'), to)
                status, content_type, body = self.server.get(page[name]['url'])
                self.assertEqual((status, content_type.split(';')[0]), (200, media))
                self.assertTrue(body)
                self.assertTrue(page[name]['alt'])
        return bands

    def assert_fits(self, size):
        """Nothing scrolls, every panel is on the screen with room for what it shows, and the
        choices stay on one line."""
        box = self.browser.execute_script(r"""
          const e = document.documentElement;
          const rect = (s) => { const r = document.querySelector(s).getBoundingClientRect();
                                return [r.left, r.top, r.right, r.bottom]; };
          // The open cities' first line, when a city is open at all.
          const parts = ['.top', '#choice', '#bands-table', '#plot', '#map', '#open-title'];
          if (document.querySelector('#open-list li')) parts.push('#open-list li');
          return {scroll: [e.scrollWidth, e.scrollHeight, innerWidth, innerHeight],
                  lines: [document.getElementById('choice').offsetHeight,
                          document.getElementById('to').offsetHeight],
                  parts: Object.fromEntries(parts.map((s) => [s, rect(s)]))};""")
        width, height, inner_width, inner_height = box['scroll']
        self.assertEqual((inner_width, inner_height), size)
        self.assertLessEqual((width, height), (inner_width, inner_height), 'the page scrolls')
        choices, box_height = box['lines']
        self.assertLess(choices, 1.5 * box_height, 'the choices take more than one line')
        for part, (left, top, right, bottom) in box['parts'].items():
            with self.subTest(part=part):
                self.assertGreaterEqual(min(left, top), 0)
                self.assertLessEqual(right, inner_width)
                self.assertLessEqual(bottom, inner_height)
                self.assertGreater(bottom - top, 10)

    def assert_accessible(self):
        self.browser.execute_script(self.axe)
        result = self.browser.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'axe.run(document, {resultTypes: ["violations"]})'
            '.then((r) => done(r.violations.map((v) => ({id: v.id, impact: v.impact,'
            ' nodes: v.nodes.map((n) => n.target.join(" "))}))))'
            '.catch((e) => done([{id: "axe failed: " + e, impact: "critical", nodes: []}]));')
        faults = [v for v in result if v['impact'] in ('serious', 'critical')]
        self.assertEqual(faults, [], 'accessibility faults')

    def assert_only_own_requests(self):
        urls = []
        for entry in self.browser.get_log('performance'):
            message = json.loads(entry['message'])['message']
            if message['method'] == 'Network.requestWillBeSent':
                urls.append(message['params']['request']['url'])
        urls += self.browser.execute_script(
            'return performance.getEntriesByType("resource").map((e) => e.name);')
        # Every URL that goes over a network: the browser's own pages (chrome:, about:) and
        # in-page data (data:, blob:) do not.
        network = [u for u in urls if urllib.parse.urlsplit(u).scheme in
                   ('http', 'https', 'ws', 'wss', 'ftp')]
        foreign = [u for u in network if not u.startswith(self.server.origin + '/')]
        self.assertTrue(network)
        self.assertEqual(foreign, [], 'requests to anywhere but the server')

    def assert_console_clean(self):
        lines = [e['message'] for e in self.browser.get_log('browser')
                 if e['level'] in ('SEVERE', 'WARNING')]
        unexpected = [line for line in lines
                      if not any(allowed in line for allowed in self.allowed_console)]
        self.assertEqual(unexpected, [], 'console errors')

    # ---- the tests, in the order a person would meet them ----

    def test_1_kiosk_screen_shows_the_api(self):
        page = self.open_page(KIOSK)
        self.assertEqual((page['search'], page['to']), ('', ''))
        self.assertFalse(self.browser.find_element(By.ID, 'fixed').is_displayed())
        self.assert_matches_api(page)
        self.assert_fits(KIOSK)
        self.screenshot('kiosk-800x480')
        self.assert_accessible()

    def test_2_desktop_grows(self):
        kiosk = self.open_page(KIOSK, '?to=city%3ATOKYO&band=15')
        page = self.open_page(DESKTOP, '?to=city%3ATOKYO&band=15')
        self.assertEqual((page['to'], page['band'], page['freq']), ('city:TOKYO', '15', '21.225'))
        self.assert_matches_api(page, to='city:TOKYO', freq='21.225')
        self.assert_fits(DESKTOP)
        for name in ('plot', 'map'):
            self.assertGreater(page[name]['width'], 2 * kiosk[name]['width'])
            self.assertGreater(page[name]['height'], 2 * kiosk[name]['height'])
        self.screenshot('desktop-1920x1080')
        self.assert_accessible()

    def test_3_place_and_band_choices_live_in_the_address(self):
        self.open_page(KIOSK)
        # The place box suggests places from /api/places as one types.
        self.type_into('to', 'TOK')
        WebDriverWait(self.browser, 10, 0.1).until(lambda d: d.execute_script(
            'return [...document.querySelectorAll("#to-suggestions option")]'
            '.some((o) => o.value === "city:TOKYO");'))
        suggested = self.browser.execute_script(
            'return [...document.querySelectorAll("#to-suggestions option")].map((o) => o.value);')
        places = self.server.json('/api/places', {'q': 'TOK'})['places']
        self.assertEqual(len(suggested), len(places))
        # A suggestion picked is shown at once. Headless Chromium draws no list to pick from, so
        # the pick is the input event that Chromium sends for one.
        self.browser.execute_script(
            'const box = document.getElementById("to"); box.value = "city:TOKYO";'
            'box.dispatchEvent(new InputEvent("input", {bubbles: true,'
            ' inputType: "insertReplacementText"}));')
        self.wait_shown('?to=city%3ATOKYO')
        # The band list picks the band and its frequency.
        Select(self.browser.find_element(By.ID, 'band')).select_by_value('15')
        page = self.wait_shown('?to=city%3ATOKYO&band=15')
        self.assert_matches_api(page, to='city:TOKYO', freq='21.225')
        self.screenshot('kiosk-tokyo-15m')
        # The address opens the same view.
        self.browser.refresh()
        again = self.wait_shown('?to=city%3ATOKYO&band=15')
        self.assertEqual((again['to'], again['band'], again['freq']),
                         ('city:TOKYO', '15', '21.225'))
        self.assert_matches_api(again, to='city:TOKYO', freq='21.225')
        # A typed frequency replaces the band in the address; the list follows it.
        self.type_into('freq', '7.074').send_keys(Keys.ENTER)
        page = self.wait_shown('?to=city%3ATOKYO&freq=7.074')
        self.assertEqual(page['band'], '40')
        self.assert_matches_api(page, to='city:TOKYO', freq='7.074')
        # The order of the open cities, and Back to the view before.
        Select(self.browser.find_element(By.ID, 'sort')).select_by_value('muf')
        page = self.wait_shown('?to=city%3ATOKYO&freq=7.074&sort=muf')
        self.assert_matches_api(page, to='city:TOKYO', freq='7.074', sort='muf')
        self.browser.back()
        self.browser.back()
        page = self.wait_shown('?to=city%3ATOKYO&band=15')
        self.assert_matches_api(page, to='city:TOKYO', freq='21.225')

    def test_4_a_bad_place_is_answered_and_loses_nothing(self):
        self.open_page(KIOSK, '?to=PARIS')
        status, _, body = self.server.get('/api/bands', {'to': 'ZZZZQ'})
        self.assertEqual(status, 400)
        sentence = json.loads(body)['error']
        self.allowed_console.append('status of 400')
        self.type_into('to', 'ZZZZQ').send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 10, 0.1).until(
            lambda d: d.find_element(By.ID, 'notice').text == sentence)
        page = self.browser.execute_script(READ_PAGE)
        self.assertEqual((page['search'], page['to'], page['toInvalid']),
                         ('?to=PARIS', 'ZZZZQ', 'true'))
        self.assert_matches_api(page, to='PARIS')
        self.assert_fits(KIOSK)
        self.screenshot('kiosk-bad-place')
        self.assert_accessible()
        # A bookmark that names no place shows the default view, and says why.
        page = self.open_page(KIOSK, '?to=ZZZZQ&band=40')
        self.assertEqual(page['notice'], sentence)
        self.assert_matches_api(page)
        # Mended by typing (a locator this time), the notice goes and the address follows.
        self.type_into('to', 'JN18').send_keys(Keys.ENTER)
        page = self.wait_shown('?to=JN18')
        self.assertEqual((page['notice'], page['toInvalid']), ('', None))
        self.assert_matches_api(page, to='JN18')

    def test_5_keyboard_reaches_every_control(self):
        self.open_page(KIOSK)
        body = self.browser.find_element(By.TAG_NAME, 'body')
        body.click()
        reached = []
        for _ in range(12):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            reached.append(self.browser.execute_script(
                'const e = document.activeElement; return e.id || e.tagName;'))
        for control in ('to', 'band', 'freq', 'show', 'sort'):
            self.assertIn(control, reached)
        # The band list works from the keyboard alone.
        band = self.browser.find_element(By.ID, 'band')
        band.send_keys(Keys.DOWN)
        page = self.wait_shown('?band=17')
        self.assert_matches_api(page, freq='18.118')

    def test_6_a_fixed_moment_and_the_next_changes(self):
        # Moments of one day whose bands change in the very next hour, and whose next change is
        # past midnight: found in the API's documents, then shown by the page from its address.
        day = '2026-12-25'
        wanted = {}
        for hour in range(24):
            moment = '%02d:30' % hour
            doc = self.server.json('/api/bands', {'to': 'LONDON', 'date': day, 'time': moment})
            for band in doc['bands']:
                change = next_change(band['open'], hour)
                if change.startswith(('opens ', 'closes ')):
                    at = int(change[-5:-3])
                    wanted.setdefault('in the next hour' if at == (hour + 1) % 24 else
                                      'after midnight' if at < hour else 'later', moment)
        self.assertIn('in the next hour', wanted)
        self.assertIn('after midnight', wanted)
        for case, moment in sorted(wanted.items()):
            with self.subTest(case=case, time=moment):
                query = '?to=LONDON&date=%s&time=%s' % (day, moment.replace(':', '%3A'))
                page = self.open_page(KIOSK, query)
                self.assertEqual((page['clockTime'], page['search']),
                                 (day + 'T' + moment + 'Z', query))
                self.assertTrue(self.browser.find_element(By.ID, 'fixed').is_displayed())
                self.assert_matches_api(page, to='LONDON')
                self.assert_fits(KIOSK)
        self.screenshot('kiosk-fixed-moment')

    def test_7_refreshes_at_the_next_minute_without_reloading(self):
        page = self.open_page(KIOSK, '?to=PARIS')
        self.browser.execute_script('window.stillTheSamePage = true;')
        try:
            WebDriverWait(self.browser, 75, 0.5).until(
                lambda d: d.find_element(By.ID, 'clock').get_attribute('datetime')
                != page['clockTime'])
        except TimeoutException:
            self.fail('the page did not refresh at the next minute')
        later = self.wait_shown('?to=PARIS')
        self.assertTrue(self.browser.execute_script('return window.stillTheSamePage === true;'))
        self.assertGreater(later['clockTime'], page['clockTime'])
        self.assert_matches_api(later, to='PARIS')

    def test_8_a_damaged_file_is_named(self):
        self.open_page(KIOSK, '?to=PARIS')
        config = os.path.join(self.server.data, 'WAVCOPRE.CFG')
        good = config + '.good'
        shutil.copyfile(config, good)
        with open(config + '.new', 'w') as f:
            f.write('N0CALL\n')
        os.replace(config + '.new', config)
        try:
            report = None
            deadline = time.monotonic() + 10
            while report is None and time.monotonic() < deadline:
                time.sleep(0.2)
                files = self.server.json('/api/status')['files']
                report = next((f.get('report') for f in files if f['state'] != 'ok'), None)
            self.assertIsNotNone(report, 'the server never reported the damaged file')
            self.browser.find_element(By.ID, 'to').send_keys(Keys.ENTER)
            WebDriverWait(self.browser, 10, 0.1).until(
                lambda d: d.find_element(By.ID, 'notice').text ==
                report + '; its last good copy is in use.')
            page = self.wait_shown('?to=PARIS')
            self.assertEqual(page['call'], self.status['station']['call'])
            self.assert_matches_api(page, to='PARIS')
            self.assert_fits(KIOSK)
            self.screenshot('kiosk-damaged-file')
        finally:
            os.replace(good, config)
        # Mended, the notice goes at the next refresh.
        WebDriverWait(self.browser, 10, 0.3).until(lambda d: all(
            f['state'] == 'ok' for f in self.server.json('/api/status')['files']))
        self.browser.find_element(By.ID, 'to').send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 10, 0.1).until(
            lambda d: d.find_element(By.ID, 'notice').text == '')

    def test_9_a_server_gone_keeps_the_last_prediction(self):
        page = self.open_page(KIOSK, '?to=PARIS')
        self.server.stop()
        self.allowed_console.append('ERR_CONNECTION_REFUSED')
        self.browser.find_element(By.ID, 'to').send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 10, 0.1).until(
            lambda d: d.find_element(By.ID, 'notice').text.startswith('No answer from the server'))
        after = self.browser.execute_script(READ_PAGE)
        self.assertIn(page['clockTime'][11:16] + ' UTC', after['notice'])
        self.assertIn('stale', self.browser.find_element(By.ID, 'clock').get_attribute('class'))
        for kept in ('clock', 'rows', 'openNames', 'pathInfo', 'search'):
            self.assertEqual(after[kept], page[kept])
        self.assertTrue(after['plot']['loaded'] and after['map']['loaded'])
        self.screenshot('kiosk-server-gone')

if __name__ == '__main__':
    if webdriver is None or not os.path.exists(CHROMIUM) or not os.path.exists(CHROMEDRIVER):
        print('skipped: Chromium, chromedriver or python3-selenium is missing')
        sys.exit(SKIP)
    if not (WAVCO and DATA and WORK):
        print(__doc__)
        sys.exit(2)
    os.makedirs(WORK, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0], '-v'], exit=False).result
    failed = len({id(test) for test, _ in result.failures + result.errors})
    print('%d passed, %d failed' % (result.testsRun - failed, failed))
    sys.exit(0 if result.wasSuccessful() else 1)
