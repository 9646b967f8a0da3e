#!/usr/bin/python3
"""The dashboard in a real browser: the built `wavco serve` on a free loopback port with the test
data, Chromium driven by Selenium at the wall screen's 800x480 and 800x400, at 1024x600, at a
desktop's 1920x1080 and on a phone's 390x844.

It checks what the page shows against the API's documents for the moment the page shows; that at
every size nothing scrolls, overlaps or is cut, no text is smaller than 12 px, the clock, the
sunspot number and the best band are large, the hour labels stand apart with "now" whole, and
every picture is asked for at the pixel size of its box; the panes that take turns; the choices
and their address; a bad value said in words and marked in its own field; the keyboard; the
refresh at the next minute without a reload; that nothing is fetched from anywhere but the
server, that the console stays clean, and an automated accessibility check (axe-core) with no
serious or critical finding. Screenshots go to the output folder's screenshots/.

Usage: dashboard_test.py WAVCO DATA_DIR WORK_DIR
Exits 77 (skipped) when Chromium, its driver or Selenium is missing.
"""

import datetime
import json
import math
import os
import shutil
import sys
import time
import unittest
import urllib.parse
import zoneinfo

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
from dashboard_lib import (AXE_RUN, HOME_ZONE, READ_LAYOUT, READ_PAGE, Server, axe_source,
                           browser_missing, changes_words, next_change, start_browser)

if not browser_missing():
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select, WebDriverWait

SKIP = 77
WAVCO, DATA, WORK = (sys.argv[1:4] + [None, None, None])[:3]

# The sizes the page is made for: (width, height, device pixels per CSS pixel, a phone).
SIZES = {'800x480': (800, 480, 1, False), '800x400': (800, 400, 1, False),
         '1024x600': (1024, 600, 1, False), '1920x1080': (1920, 1080, 1, False),
         '390x844': (390, 844, 3, True)}
KIOSK = '800x480'

# The clock, the sunspot number and the best band at 800 px wide, at least twice the size they
# had before the page was made for the wall: 1.6 and 1.25 times a root size of 13.38 px at
# 800x480 and 13 px at 800x400 (the best band was not shown; it is held to the sunspot number's).
TWICE_BEFORE = {'800x480': {'clock': 42.8, 'ssn': 33.4, 'best': 33.4},
                '800x400': {'clock': 41.6, 'ssn': 32.5, 'best': 32.5}}
SMALLEST_TEXT_PX = 12

# Text that may end in an ellipsis by design where the room is short: a long place name, the
# path's figures beside the place box, a long city in the list.
MAY_ELLIPSIZE = ('path-info', 'home-name', 'city', 'frequency-line', 'open-title')


def mhz(value):
    return '%.3f' % value


class Dashboard(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.axe = axe_source(WORK)
        cls.server = Server(WAVCO, DATA, WORK)
        try:
            cls.status = cls.server.json('/api/status')
            cls.browser = start_browser(WORK)
        except Exception:
            cls.server.stop()
            raise
        cls.screens = os.path.join(WORK, 'screenshots')
        shutil.rmtree(cls.screens, ignore_errors=True)
        os.makedirs(cls.screens)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def setUp(self):
        self.allowed_console = []  # console lines a test expects (an answered 400, say)
        self.browser.get_log('browser')
        self.browser.get_log('performance')

    def tearDown(self):
        self.assert_only_own_requests()
        self.assert_console_clean()

    # ---- driving the page ----

    def open_page(self, size=KIOSK, query=''):
        width, height, ratio, phone = SIZES[size]
        self.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                     {'width': width, 'height': height,
                                      'deviceScaleFactor': ratio, 'mobile': phone})
        self.browser.get(self.server.origin + '/' + query)
        return self.wait_shown()

    def wait_shown(self, search=None, timeout=30):
        """The page once it shows a whole prediction with its pictures at their boxes' sizes
        (and the address `search`, if given)."""
        def ready(driver):
            page = driver.execute_script(READ_PAGE)
            if not page['clockTime'] or len(page['rows']) != 11 or page['busy']:
                return False
            if search is not None and page['search'] != search:
                return False
            when = urllib.parse.urlencode({'date': page['clockTime'][:10],
                                           'time': page['clockTime'][11:16]})
            for name in ('plot', 'map'):
                picture = page[name]
                if not (picture['loaded'] and when in picture['url']):
                    return False
                if picture['natural'] != self.wanted_size(picture['box']):
                    return False
            return page
        try:
            return WebDriverWait(self.browser, timeout, 0.1).until(ready)
        except TimeoutException:
            page = self.browser.execute_script(READ_PAGE)
            self.fail('the page never showed a whole prediction: %s' % {
                key: page.get(key) for key in ('search', 'clockTime', 'busy', 'plot', 'map',
                                               'notice')})

    @staticmethod
    def wanted_size(box):
        """The size a picture is drawn for: its box's whole CSS pixels. Both are SVG, drawn by
        the browser at the screen's own pixels whatever their density."""
        return [min(8000, max(200, math.floor(side + 1e-6))) for side in box]

    def screenshot(self, name):
        self.browser.save_screenshot(os.path.join(self.screens, name + '.png'))

    def type_into(self, element_id, text):
        box = self.browser.find_element(By.ID, element_id)
        box.send_keys(Keys.CONTROL, 'a')
        box.send_keys(Keys.BACKSPACE)
        box.send_keys(text)
        return box

    def click(self, element_id):
        self.browser.find_element(By.ID, element_id).click()

    # ---- checks ----

    def assert_matches_api(self, page, to=None, freq=None, sort='distance', table='cities'):
        """Every figure on the page is that of the API's documents for the page's moment; FREQ
        is the frequency the page asks for (typed, or the middle of the band chosen)."""
        date, time_utc = page['clockTime'][:10], page['clockTime'][11:16]
        when = {'date': date, 'time': time_utc}
        ask = dict(when, **({'to': to} if to else {}))
        bands = self.server.json('/api/bands', ask)
        chart = self.server.json('/api/chart', dict(ask, **({'freq': freq} if freq else {})))
        settings = bands['settings']
        station = self.status['station']
        self.assertEqual((page['call'], page['home'], page['homeLocator']),
                         (station['call'], station['name'], station['locator']))
        self.assertEqual((page['clock'], page['date']), (time_utc, date))
        moment = datetime.datetime.fromisoformat(date + 'T' + time_utc + '+00:00')
        local = moment.astimezone(zoneinfo.ZoneInfo(HOME_ZONE))
        self.assertEqual(page['local'], 'local ' + ('' if local.date() == moment.date() else
                                                    local.strftime('%m-%d ')) +
                         local.strftime('%H:%M %Z'))
        self.assertEqual((page['ssn'], page['ssnSource']), (str(settings['sunspot_number']),
                                                            'table'))
        self.assertIn(bands['to']['locator'], page['pathInfo'])
        self.assertIn('{:,} km'.format(bands['distance_km']), page['pathInfo'])

        # One band order, 160 m at the top, in the document and on the page.
        now = bands['now_hour_utc']
        metres = [b['band_m'] for b in bands['bands']]
        self.assertEqual(metres, sorted(metres, reverse=True))
        best = bands['best_band_now']
        self.assertEqual(best, max((b for b in bands['bands'] if b['open_now']),
                                   key=lambda b: b['low_mhz'], default={'band_m': None})['band_m'])
        self.assertEqual(page['best'], 'none' if best is None else '%d m' % best)
        self.assertEqual((page['nowHeader'], page['nowHeaderText']), (now, 'now'))
        band_rows = [r for r in page['rows'] if r['kind'] == 'band']
        self.assertEqual([r['name'] for r in band_rows], ['%d m' % m for m in metres])
        shown_freq = chart['settings']['frequency_mhz']
        self.assertEqual(page['freq'], mhz(shown_freq))
        for row, band in zip(band_rows, bands['bands']):
            with self.subTest(band=band['band_m']):
                self.assertEqual(row['slots'], band['open'])
                self.assertEqual(row['spoken'], ['band open' if o else 'band closed'
                                                 for o in band['open']])
                self.assertEqual(row['state'], 'open' if band['open_now'] else 'closed')
                self.assertEqual(band['open_now'], band['open'][now])
                self.assertEqual(row['next'], changes_words(band['next_change'],
                                                            band['open_now']))
                self.assertEqual(row['now'], now)
                inside = band['low_mhz'] <= shown_freq <= band['high_mhz']
                self.assertEqual(row['chosen'], inside)
                if inside:
                    self.assertEqual(page['band'], str(band['band_m']))

        # The frequency's own row, below the last band that starts below it.
        at = [i for i, r in enumerate(page['rows']) if r['kind'] == 'frequency']
        self.assertEqual(len(at), 1)
        row = page['rows'][at[0]]
        self.assertEqual(at[0], sum(b['low_mhz'] <= shown_freq for b in bands['bands']))
        open_at = [h['open'] for h in chart['hours']]
        self.assertEqual((row['shownName'], row['slots']), (mhz(shown_freq), open_at))
        self.assertEqual(row['state'], 'open' if open_at[now] else 'closed')
        change = next_change(open_at, now)
        self.assertEqual(row['next'], changes_words(change, open_at[now]))
        self.assertTrue(page['frequencyLine'].startswith(
            ('Open' if open_at[now] else 'Closed') + ' at ' + mhz(shown_freq) + ' MHz'))

        # The sun at both ends, from the documents, in UTC.
        self.assertEqual([s['name'] for s in page['sun']], ['home', 'far end'])
        for sun, end, dark in zip(page['sun'], (bands['from'], bands['to']),
                                  ('dark_from', 'dark_to')):
            with self.subTest(sun=end['name']):
                self.assertEqual(sun['daylight'], [not h[dark] for h in bands['hours']])
                self.assertEqual(sun['spoken'], ['dark' if h[dark] else 'daylight'
                                                 for h in bands['hours']])
                if end['sunrise_utc'] or end['sunset_utc']:
                    self.assertEqual(sun['shownTimes'], '\u2191%s \u2193%s UTC' % (
                        end['sunrise_utc'] or '--:--', end['sunset_utc'] or '--:--'))
                    self.assertIn('sunrise %s UTC' % (end['sunrise_utc'] or 'none'), sun['times'])
                else:
                    self.assertIn(end['sun_all_day'], sun['times'])

        self.assert_openings_match(page, dict(when, **({'freq': freq} if freq else {})),
                                   sort, table, shown_freq)
        self.assert_pictures_match(page, bands, when, to, freq)
        return bands

    def assert_openings_match(self, page, when, sort, table, shown_freq):
        paths = self.server.json('/api/openings', dict(when, table=table, open='true',
                                                       sort=sort))['paths']
        self.assertTrue(all(p['open'] for p in paths))
        shown = len(page['openNames'])
        self.assertEqual(page['openAll'], len(paths))
        self.assertEqual(page['openNames'], [p['to']['name'] for p in paths][:shown])
        one = {'cities': 'city', 'states': 'state', 'nations': 'nation'}[table]
        self.assertIn('%d %s open now on %s MHz' % (len(paths), table if len(paths) != 1 else one,
                                                    mhz(shown_freq)), page['openTitle'])
        more = len(paths) - shown
        if more:
            self.assertIn('%d more' % more, page['openMore'])
        else:
            self.assertEqual(page['openMore'], '')
        if 'open' in page['pane'] and paths:
            self.assertGreater(shown, 0)

    def assert_pictures_match(self, page, bands, when, to, freq):
        for name, path in (('plot', '/api/plot.svg'), ('map', '/api/map.svg')):
            with self.subTest(picture=name):
                picture = page[name]
                url = urllib.parse.urlsplit(picture['url'])
                self.assertEqual(url.path, path)
                params = dict(urllib.parse.parse_qsl(url.query))
                self.assertEqual((params['date'], params['time']), (when['date'], when['time']))
                self.assertEqual(params.get('freq'), freq)
                self.assertEqual(params['theme'], 'dark')
                # The map's path to the far end: the place asked for, else the default's point.
                far = to or '%s,%s' % (bands['to']['latitude_deg'], bands['to']['longitude_deg'])
                self.assertEqual(params.get('to'), far if name == 'map' else to)
                # Drawn for the box's size and shown at that size.
                self.assertEqual(picture['natural'], self.wanted_size(picture['box']))
                self.assertEqual(picture['shown'], picture['natural'])
                self.assertEqual(params['size'], '%dx%d' % tuple(picture['natural']))
                status, content_type, body = self.server.get(picture['url'])
                self.assertEqual((status, content_type.split(';')[0]), (200, 'image/svg+xml'))
                self.assertTrue(body)
                self.assertTrue(picture['alt'])

    def assert_fits(self, size):
        """Nothing scrolls; every text seen is on the screen, whole (or ellipsized where that
        is its design), at least 12 px and touching no other; the pictures touch no text; the
        hour labels are every few hours and "now" whole; the large figures large."""
        width, height = SIZES[size][:2]
        layout = self.browser.execute_script(READ_LAYOUT)
        page_width, page_height, inner_width, inner_height = layout['scroll']
        self.assertEqual((inner_width, inner_height), (width, height))
        self.assertLessEqual((page_width, page_height), (inner_width, inner_height),
                             'the page scrolls')
        pieces = layout['texts'] + [dict(p, text='picture ' + p['id'], size=None, cut=False)
                                    for p in layout['pictures']]
        for piece in pieces:
            left, top, right, bottom = piece['box']
            self.assertTrue(left >= -0.5 and top >= -0.5 and right <= width + 0.5 and
                            bottom <= height + 0.5, 'off the screen: %s' % piece)
            if piece['size'] is not None:
                self.assertGreaterEqual(piece['size'], SMALLEST_TEXT_PX, 'too small: %s' % piece)
            allowed = any(name in (piece['id'], *piece.get('cls', '').split())
                          for name in MAY_ELLIPSIZE)
            if piece['cut'] and not allowed:
                self.fail('cut: %s' % piece)
        self.assertEqual(layout['overlaps'], [], 'pieces that overlap')

        labels = [label for label in layout['labels'] if label['seen']]
        now = [label for label in labels if label['now']]
        self.assertEqual([label['text'] for label in now], ['now'])
        self.assertTrue(now[0]['whole'])
        self.assertTrue(layout['table'][0] - 0.5 <= now[0]['box'][0] and
                        now[0]['box'][2] <= layout['table'][2] + 0.5)
        hours = [label['hour'] for label in labels]
        self.assertGreaterEqual(len(hours), 5)
        gaps = [b - a for a, b in zip(hours, hours[1:])]
        self.assertLessEqual(max(gaps), 6)  # a label every few hours, "now" among them
        for figure, smallest in TWICE_BEFORE.get(size, {}).items():
            self.assertGreaterEqual(layout['sizes'][figure], smallest, figure)

    def assert_accessible(self):
        self.browser.execute_script(self.axe)
        result = self.browser.execute_async_script(AXE_RUN)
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

    def error_of(self, params):
        """The API's error document for a bad request."""
        status, _, body = self.server.get('/api/bands', params)
        self.assertEqual(status, 400)
        return json.loads(body)

    # ---- the tests, in the order a person would meet them ----

    def test_01_every_size_fits_and_shows_the_api(self):
        for size in SIZES:
            with self.subTest(size=size):
                page = self.open_page(size)
                self.assertEqual((page['search'], page['to'], page['fixed']), ('', '', False))
                self.assertEqual(page['tabbed'], size != '1920x1080')
                self.assertEqual(page['pane'], ['plot'] if page['tabbed']
                                 else ['plot', 'map', 'open'])
                self.assert_matches_api(page)
                self.assert_fits(size)
                self.screenshot('size-' + size)
                self.assert_accessible()

    def test_02_panes_take_turns_or_are_picked(self):
        page = self.open_page(KIOSK, '?to=TOKYO')
        self.assertEqual((page['pane'], page['turns']), (['plot'], 'true'))
        for pane in ('map', 'open'):
            with self.subTest(pane=pane):
                self.click('tab-' + pane)
                page = self.wait_shown('?to=TOKYO&pane=' + pane)
                self.assertEqual((page['pane'], page['turns']), ([pane], 'false'))
                self.assert_matches_api(page, to='TOKYO')
                self.assert_fits(KIOSK)
                self.screenshot('kiosk-800x480-' + pane)
                self.assert_accessible()
        # The open places at 800x400 too, and the map on the phone.
        for size, pane in (('800x400', 'open'), ('390x844', 'map')):
            with self.subTest(size=size, pane=pane):
                page = self.open_page(size, '?to=TOKYO&pane=' + pane)
                self.assertEqual(page['pane'], [pane])
                self.assert_matches_api(page, to='TOKYO')
                self.assert_fits(size)
                self.screenshot('size-%s-%s' % (size, pane))
        self.open_page(KIOSK, '?to=TOKYO&pane=map')
        self.click('turns')
        page = self.wait_shown('?to=TOKYO')
        self.assertEqual((page['pane'], page['turns']), (['open'], 'true'))

    def test_03_place_band_and_order_live_in_the_address(self):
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
        # The band list picks the band and its frequency, the middle of the band.
        Select(self.browser.find_element(By.ID, 'band')).select_by_value('15')
        page = self.wait_shown('?to=city%3ATOKYO&band=15')
        self.assert_matches_api(page, to='city:TOKYO', freq='21.225')
        # The address opens the same view.
        self.browser.refresh()
        again = self.wait_shown('?to=city%3ATOKYO&band=15')
        self.assertEqual((again['to'], again['band'], again['freq']),
                         ('city:TOKYO', '15', '21.225'))
        # A typed frequency replaces the band in the address; the list follows it.
        self.type_into('freq', '7.074').send_keys(Keys.ENTER)
        page = self.wait_shown('?to=city%3ATOKYO&freq=7.074')
        self.assertEqual(page['band'], '40')
        self.assert_matches_api(page, to='city:TOKYO', freq='7.074')
        # The open places' order and table, and Back to the view before.
        self.click('tab-open')
        self.wait_shown('?to=city%3ATOKYO&freq=7.074&pane=open')
        Select(self.browser.find_element(By.ID, 'sort')).select_by_value('far')
        self.wait_shown('?to=city%3ATOKYO&freq=7.074&sort=far&pane=open')
        Select(self.browser.find_element(By.ID, 'table')).select_by_value('nations')
        page = self.wait_shown('?to=city%3ATOKYO&freq=7.074&sort=far&table=nations&pane=open')
        self.assert_matches_api(page, to='city:TOKYO', freq='7.074', sort='far', table='nations')
        for _ in range(4):
            self.browser.back()
        page = self.wait_shown('?to=city%3ATOKYO&band=15')
        self.assert_matches_api(page, to='city:TOKYO', freq='21.225')

    def test_04_open_places_in_every_order_and_table(self):
        for table, sort in (('cities', 'far'), ('states', 'muf'), ('nations', 'distance'),
                            ('cities', 'muf')):
            with self.subTest(table=table, sort=sort):
                query = {'sort': sort, 'table': table, 'pane': 'open'}
                page = self.open_page(KIOSK, '?' + urllib.parse.urlencode(
                    {k: v for k, v in query.items() if v not in ('distance', 'cities')}))
                self.assertEqual((page['sort'], page['table']), (sort, table))
                self.assert_matches_api(page, sort=sort, table=table)
                self.assertTrue(page['openNames'])
        far = self.server.json('/api/openings', {'table': 'cities', 'open': 'true',
                                                 'sort': 'far'})['paths']
        distances = [p['distance_km'] for p in far]
        self.assertEqual(distances, sorted(distances, reverse=True))

    def test_05_the_frequency_as_typed(self):
        for typed, shown in (('7.1', '7.100'), ('14.07', '14.070'), ('14.0759', '14.075')):
            with self.subTest(typed=typed):
                page = self.open_page(KIOSK, '?freq=' + typed)
                self.assertEqual((page['search'], page['freq']), ('?freq=' + typed, shown))
                frequency = [r for r in page['rows'] if r['kind'] == 'frequency'][0]
                self.assertEqual(frequency['shownName'], shown)
                self.assertIn(shown + ' MHz', page['openTitle'])
                self.assert_matches_api(page, freq=typed)

    def test_06_a_bad_value_is_said_in_words_in_its_own_field(self):
        self.allowed_console.append('status of 400')
        # Typed on the page: the view shown stays, with its address.
        self.open_page(KIOSK, '?to=PARIS')
        error = self.error_of({'to': 'ZZZZQ'})
        self.assertEqual(error['parameter'], 'to')
        self.type_into('to', 'ZZZZQ').send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 10, 0.1).until(
            lambda d: 'ZZZZQ' in d.find_element(By.ID, 'notice').text)
        page = self.wait_shown()  # the pictures again at their boxes' sizes, a line shorter
        self.assertEqual((page['search'], page['to'], page['invalid']),
                         ('?to=PARIS', 'ZZZZQ', ['to']))
        self.assertIn(error['reason'].lower(), page['notice'].lower())
        self.assertNotIn('--', page['notice'])
        self.assert_matches_api(page, to='PARIS')
        self.assert_fits(KIOSK)
        self.screenshot('kiosk-bad-place')
        self.assert_accessible()
        self.type_into('freq', '99').send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 10, 0.1).until(
            lambda d: d.execute_script(READ_PAGE)['invalid'] == ['freq'])
        page = self.browser.execute_script(READ_PAGE)
        self.assertEqual((page['search'], page['freq']), ('?to=PARIS', '99'))
        self.assertIn('99', page['notice'])
        self.assertNotIn('--', page['notice'])

        # In a bookmark: the view without the bad parameter, the address saying what is shown,
        # the bad value kept in its own field.
        for query, shown, field, value in (('?to=ZZZZQ&band=40', '?band=40', 'to', 'ZZZZQ'),
                                           ('?to=PARIS&date=2026-13-25', '?to=PARIS', 'date',
                                            '2026-13-25')):
            with self.subTest(query=query):
                page = self.open_page(KIOSK, query)
                self.assertEqual(page['search'], shown)
                self.assertIn(value, page['notice'])
                self.assertNotIn('--', page['notice'])
                if field == 'date':
                    self.assertEqual((page['invalid'], page['clockInvalid']), ([], True))
                    self.assertEqual(page['to'], 'PARIS')
                    self.assertFalse(page['fixed'])
                    self.assert_matches_api(page, to='PARIS')
                    self.screenshot('kiosk-bad-date')
                else:
                    self.assertEqual((page['invalid'], page['to'], page['band']),
                                     (['to'], 'ZZZZQ', '40'))
                    self.assert_matches_api(page, freq='7.150')
        # Mended by typing (a locator this time), the notice and the marks go.
        self.type_into('to', 'JN18').send_keys(Keys.ENTER)
        page = self.wait_shown('?to=JN18')
        self.assertEqual((page['notice'], page['invalid'], page['clockInvalid']), ('', [], False))
        self.assert_matches_api(page, to='JN18')

    def test_07_keyboard_reaches_every_control(self):
        self.open_page(KIOSK)
        self.browser.execute_script('document.activeElement.blur();')
        reached = []
        for _ in range(8):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            reached.append(self.browser.execute_script(
                'const e = document.activeElement; return e.id || e.tagName;'))
        self.assertEqual(reached[:6], ['to', 'band', 'freq', 'show', 'tab-plot', 'turns'])
        # The tabs by arrow keys; each pane's own controls after them.
        tab = self.browser.find_element(By.ID, 'tab-plot')
        tab.send_keys(Keys.ARROW_RIGHT)
        self.wait_shown('?pane=map')
        self.assertEqual(self.browser.switch_to.active_element.get_attribute('id'), 'tab-map')
        self.browser.switch_to.active_element.send_keys(Keys.ARROW_RIGHT)
        self.wait_shown('?pane=open')
        for _ in range(2):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.browser.switch_to.active_element.get_attribute('id'), 'table')
        self.browser.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.browser.switch_to.active_element.get_attribute('id'), 'sort')
        # The band list works from the keyboard alone.
        self.browser.find_element(By.ID, 'band').send_keys(Keys.DOWN)
        page = self.wait_shown('?band=17&pane=open')
        self.assert_matches_api(page, freq='18.118')

    def test_08_a_fixed_moment_its_local_time_sun_and_next_changes(self):
        # Moments of one day whose bands change in the very next hour, and whose next change is
        # on the next day: found in the API's documents, then shown by the page from its address.
        day = '2026-12-25'
        wanted = {}
        for hour in range(24):
            moment = '%02d:30' % hour
            doc = self.server.json('/api/bands', {'to': 'LONDON', 'date': day, 'time': moment})
            for band in doc['bands']:
                change = band['next_change']
                if change:
                    wanted.setdefault('in the next hour' if change['hour_utc'] == (hour + 1) % 24
                                      else 'next day' if change['date'] != day else 'later',
                                      moment)
        self.assertIn('in the next hour', wanted)
        self.assertIn('next day', wanted)
        # The local time on the day before, too (03:30 UTC is 21:30 the day before in Texas).
        wanted['local day before'] = '03:30'
        for case, moment in sorted(wanted.items()):
            with self.subTest(case=case, time=moment):
                query = '?to=LONDON&date=%s&time=%s' % (day, moment.replace(':', '%3A'))
                page = self.open_page(KIOSK, query)
                self.assertEqual((page['clockTime'], page['search'], page['fixed']),
                                 (day + 'T' + moment + 'Z', query, True))
                self.assert_matches_api(page, to='LONDON')
                self.assert_fits(KIOSK)
                if case == 'local day before':
                    self.assertEqual(page['local'], 'local 12-24 21:30 CST')
                    self.screenshot('kiosk-fixed-moment')
        # "now" whole over the day's first and last hours, on the phone's narrow grid too.
        for moment in ('00:30', '23:30'):
            with self.subTest(phone=moment):
                self.open_page('390x844', '?date=%s&time=%s' % (day, moment.replace(':', '%3A')))
                self.assert_fits('390x844')

    def test_09_the_map_path_and_projection(self):
        page = self.open_page(KIOSK, '?to=TOKYO&pane=map')
        self.assertNotIn('projection', page['map']['url'])
        self.browser.find_element(By.CSS_SELECTOR, 'input[value="azimuthal"]').click()
        page = self.wait_shown('?to=TOKYO&pane=map&projection=azimuthal')
        params = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(page['map']['url']).query))
        self.assertEqual((params['projection'], params['to']), ('azimuthal', 'TOKYO'))
        self.assert_matches_api(page, to='TOKYO')
        self.assert_fits(KIOSK)
        self.screenshot('kiosk-800x480-azimuthal')
        # The address opens it again.
        self.browser.refresh()
        page = self.wait_shown('?to=TOKYO&pane=map&projection=azimuthal')
        self.assertIn('projection=azimuthal', page['map']['url'])

    def test_10_refreshes_at_the_next_minute_without_reloading(self):
        page = self.open_page(KIOSK, '?to=PARIS')
        self.browser.execute_script('window.stillTheSamePage = true;')
        panes = set()
        deadline = time.monotonic() + 75
        while time.monotonic() < deadline:
            later = self.browser.execute_script(READ_PAGE)
            panes.update(later['pane'])
            if later['clockTime'] != page['clockTime'] and len(panes) > 1:
                break
            time.sleep(0.5)
        self.assertNotEqual(later['clockTime'], page['clockTime'],
                            'the page did not refresh at the next minute')
        self.assertGreater(len(panes), 1, 'the panes did not take turns')
        later = self.wait_shown('?to=PARIS')
        self.assertTrue(self.browser.execute_script('return window.stillTheSamePage === true;'))
        self.assertGreater(later['clockTime'], page['clockTime'])
        self.assert_matches_api(later, to='PARIS')

    def test_11_a_damaged_file_is_named(self):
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

    def test_12_a_server_gone_keeps_the_last_prediction(self):
        page = self.open_page(KIOSK, '?to=PARIS')
        self.server.stop()
        self.allowed_console.append('ERR_CONNECTION_REFUSED')
        self.browser.find_element(By.ID, 'to').send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 10, 0.1).until(
            lambda d: d.find_element(By.ID, 'notice').text.startswith('No answer from the server'))
        after = self.browser.execute_script(READ_PAGE)
        self.assertIn(page['clockTime'][11:16] + ' UTC', after['notice'])
        self.assertIn('stale', self.browser.find_element(By.ID, 'clock').get_attribute('class'))
        for kept in ('clock', 'rows', 'sun', 'openNames', 'pathInfo', 'search'):
            self.assertEqual(after[kept], page[kept])
        self.assertTrue(after['plot']['loaded'] and after['map']['loaded'])
        self.screenshot('kiosk-server-gone')


if __name__ == '__main__':
    if browser_missing():
        print('skipped: Chromium, chromedriver or python3-selenium is missing')
        sys.exit(SKIP)
    if not (WAVCO and DATA and WORK):
        print(__doc__)
        sys.exit(2)
    os.makedirs(WORK, exist_ok=True)
    # Names after the three arguments pick tests (Dashboard.test_05_the_frequency_as_typed).
    result = unittest.main(argv=[sys.argv[0], '-v'] + sys.argv[4:], exit=False).result
    failed = len({getattr(test, 'test_case', test).id()
                  for test, _ in result.failures + result.errors})
    print('%d passed, %d failed' % (result.testsRun - failed, failed))
    sys.exit(0 if result.wasSuccessful() else 1)
