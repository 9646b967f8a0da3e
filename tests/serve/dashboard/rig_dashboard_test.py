#!/usr/bin/python3
"""The dashboard following a rig, in a real browser: the built `wavco serve --rig` on a free
loopback port, Debian's rigctld with Hamlib's dummy rig retuned with rigctl, Chromium driven by
Selenium at the kiosk's 800x480.

It checks that the page follows the rig when its address chooses no frequency (and with
freq=rig): the rig's band row and frequency marked, the places open now those of the API at the
rig's frequency, the view changed within two seconds of a retune; a frequency outside the
model shown as such, not as closed; a lost rig said; a chosen band that stops following.
Screenshots go to the output folder.

Usage: rig_dashboard_test.py WAVCO DATA_DIR WORK_DIR
Exits 77 (skipped) when Chromium, its driver, Selenium or rigctld is missing.
"""

import os
import shutil
import statistics
import sys
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'rig'))
import dashboard_test as base  # noqa: E402  (its Dashboard's checks of the page)
from dashboard_lib import READ_PAGE, Server, axe_source, browser_missing, start_browser  # noqa
from rigctld_lib import Rigctld, have_hamlib  # noqa: E402

if not browser_missing():
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import Select, WebDriverWait

WAVCO, DATA, WORK = (sys.argv[1:4] + [None, None, None])[:3]
base.WAVCO, base.DATA, base.WORK = WAVCO, DATA, WORK
KIOSK = base.KIOSK

# The page as READ_PAGE reads it, with the rig's line and the rows marked as the rig's.
READ_RIG = READ_PAGE.replace('busy: document', r"""
  rigState: $('rig-state').hidden ? null : $('rig-state').textContent,
  rigRows: [...$('band-rows').rows].filter((r) => r.classList.contains('rig'))
                                   .map((r) => r.cells[0].firstChild.textContent.trim()),
  refreshing: $('panels').getAttribute('aria-busy') === 'true',
  busy: document""")


class RigDashboard(unittest.TestCase):
    # The dashboard test's ways of checking the page.
    setUp = base.Dashboard.setUp
    tearDown = base.Dashboard.tearDown
    screenshot = base.Dashboard.screenshot
    assert_fits = base.Dashboard.assert_fits
    assert_accessible = base.Dashboard.assert_accessible
    assert_only_own_requests = base.Dashboard.assert_only_own_requests
    assert_console_clean = base.Dashboard.assert_console_clean

    @classmethod
    def setUpClass(cls):
        cls.axe = axe_source(WORK)
        cls.rigctld = Rigctld()
        cls.rigctld.tune(14074000)
        cls.server = Server(WAVCO, DATA, WORK, '--rig', cls.rigctld.address)
        try:
            cls.browser = start_browser(WORK)
        except Exception:
            cls.server.stop()
            cls.rigctld.stop()
            raise
        width, height, ratio, phone = base.SIZES[KIOSK]
        cls.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': width, 'height': height,
                                     'deviceScaleFactor': ratio, 'mobile': phone})
        cls.screens = os.path.join(WORK, 'screenshots')
        shutil.rmtree(cls.screens, ignore_errors=True)
        os.makedirs(cls.screens)
        cls.delays = []
        cls.picture_delays = []

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        cls.rigctld.stop()
        for what, delays in (('view', cls.delays), ('pictures', cls.picture_delays)):
            if delays:
                print('retune to %s: median %.2f s, slowest %.2f s over %d retunes'
                      % (what, statistics.median(delays), max(delays), len(delays)))

    def read(self):
        return self.browser.execute_script(READ_RIG)

    def wait_view(self, condition, timeout, what):
        """The page once it shows a whole view for which `condition` holds (its pictures may
        still be on their way)."""
        def ready(driver):
            page = driver.execute_script(READ_RIG)
            if not page['clockTime'] or page['refreshing']:
                return False
            return page if condition(page) else False
        try:
            return WebDriverWait(self.browser, timeout, 0.05).until(ready)
        except TimeoutException:
            self.fail('the page never showed %s: %s' % (what, self.read()))

    def openings_at(self, page, freq):
        when = {'date': page['clockTime'][:10], 'time': page['clockTime'][11:16]}
        doc = self.server.json('/api/openings', dict(when, table='cities', open='true',
                                                     sort='distance', freq=freq))
        return [p['to']['name'] for p in doc['paths']]

    def assert_follows(self, page, freq, band):
        self.assertEqual((page['band'], page['freq']), ('rig', freq))
        self.assertEqual(page['rigRows'], ['%d m' % band] if band else [])
        # The rig's band row is the chosen one, and says so to a screen reader too.
        chosen = [r for r in page['rows'] if r['chosen']]
        self.assertEqual([r['name'] for r in chosen],
                         ['%d m, the rig\u2019s band' % band] if band else [])
        self.assertEqual([r['shownName'] for r in chosen], ['%d m' % band] if band else [])
        # The frequency's own row and line: open or closed at the rig's frequency itself.
        self.assertIn(' at %s MHz ' % freq, page['frequencyLine'])
        self.assertIn('open now on %s MHz' % freq, page['openTitle'])
        names = self.openings_at(page, freq)
        self.assertEqual(page['openAll'], len(names))
        self.assertEqual(page['openNames'], names[:len(page['openNames'])])

    def wait_pictures(self, freq):
        """The page once both pictures at `freq` are in place (each replaces the one shown when
        it has loaded)."""
        def drawn(page):
            for name in ('plot', 'map'):
                query = urllib.parse.urlsplit(page[name]['url']).query
                if not page[name]['loaded'] or dict(urllib.parse.parse_qsl(query)).get(
                        'freq') != freq:
                    return False
            return not page['busy']
        return self.wait_view(drawn, 20, 'the pictures at %s MHz' % freq)

    def retune(self, hz, freq, band):
        """Retunes the rig and waits for the view of its new frequency, then for its pictures:
        the page and the seconds the view took."""
        self.rigctld.tune(hz)
        begun = time.monotonic()
        page = self.wait_view(lambda p: p['freq'] == freq and p['rigRows'] ==
                              (['%d m' % band] if band else []) and freq in p['openTitle'],
                              10, freq + ' MHz')
        took = time.monotonic() - begun
        self.delays.append(took)
        self.wait_pictures(freq)
        self.picture_delays.append(time.monotonic() - begun)
        return page, took

    # ---- the tests ----

    def test_1_follows_the_rig_without_a_frequency_in_the_address(self):
        self.browser.get(self.server.origin + '/?pane=open')
        page = self.wait_view(lambda p: p['freq'] == '14.074', 30, 'the rig on 14.074 MHz')
        self.assertEqual(page['search'], '?pane=open')
        self.assertEqual(page['rigState'], 'Rig 14.074 MHz \u00b7 20 m')
        self.assert_follows(page, '14.074', 20)
        self.wait_pictures('14.074')
        self.assert_fits(KIOSK)
        self.screenshot('kiosk-rig-20m')
        self.assert_accessible()

    def test_2_a_retune_changes_the_view_within_two_seconds(self):
        self.browser.get(self.server.origin + '/?freq=rig&pane=open')
        self.wait_view(lambda p: p['freq'] == '14.074', 30, 'the rig on 14.074 MHz')
        self.wait_pictures('14.074')  # the page settled, as on the wall
        for hz, freq, band in [(7125000, '7.125', 40), (21074000, '21.074', 15),
                               (14074000, '14.074', 20)]:
            with self.subTest(freq=freq):
                page, took = self.retune(hz, freq, band)
                self.assertLess(took, 2.0, 'the view changed %.2f s after the retune' % took)
                self.assertEqual(page['search'], '?freq=rig&pane=open')
                self.assert_follows(page, freq, band)
        self.screenshot('kiosk-rig-retuned')

    def test_3_outside_the_model_is_not_closed(self):
        self.browser.get(self.server.origin + '/?pane=open')
        self.wait_view(lambda p: p['rigState'] is not None, 30, 'the rig')
        self.rigctld.tune(145000000)
        page = self.wait_view(lambda p: 'outside' in (p['rigState'] or '') and
                              'outside' in p['openTitle'], 5, '145 MHz')
        self.assertEqual(page['rigState'], 'Rig 145.000 MHz (outside 2\u201350 MHz)')
        self.assertEqual(page['openTitle'],
                         'Open now: the rig is on 145.000 MHz, outside the model (2\u201350 MHz)')
        self.assertEqual(page['openNames'], [])
        self.assertEqual(page['frequencyLine'],
                         'The rig is on 145.000 MHz, outside the model (2\u201350 MHz).')
        self.assertEqual([r['kind'] for r in page['rows']], ['band'] * 10, 'no frequency row')
        self.assertEqual([r['name'] for r in page['rows'] if r['chosen']], [])
        self.assertEqual((page['band'], page['freq']), ('rig', ''))
        self.assert_fits(KIOSK)
        self.screenshot('kiosk-rig-vhf')
        # 160 m below the model's 2 MHz: the band is marked, the places are not judged.
        self.rigctld.tune(1840000)
        page = self.wait_view(lambda p: p['rigRows'] == ['160 m'], 5, '1.840 MHz')
        self.assertIn('1.840 MHz, outside the model', page['openTitle'])
        self.rigctld.tune(14074000)
        self.wait_view(lambda p: p['freq'] == '14.074', 5, 'back on 14.074 MHz')

    def test_4_a_lost_rig_is_said_and_found_again(self):
        self.browser.get(self.server.origin + '/?pane=open')
        self.wait_view(lambda p: p['freq'] == '14.074', 30, 'the rig on 14.074 MHz')
        self.rigctld.pause()
        try:
            page = self.wait_view(lambda p: (p['rigState'] or '').startswith('Rig lost') and
                                  p['notice'], 10, 'the rig lost')
            self.assertEqual(page['rigState'], 'Rig lost (last 14.074 MHz)')
            self.assertEqual(page['notice'],
                             'The rig at %s is lost: no answer from rigctld within 2 s. The view '
                             'is at its last frequency.' % self.rigctld.address)
            self.assert_follows(page, '14.074', 20)
            self.screenshot('kiosk-rig-lost')
        finally:
            self.rigctld.resume()
        self.wait_view(lambda p: p['rigState'] == 'Rig 14.074 MHz \u00b7 20 m' and
                       not p['notice'], 20, 'the rig back')

    def test_5_a_chosen_band_stops_following_and_rig_takes_it_back(self):
        self.browser.get(self.server.origin + '/?band=20&pane=open')
        page = self.wait_view(lambda p: p['band'] == '20', 30, 'the 20 m band')
        self.assertEqual((page['freq'], page['rigRows']), ('14.175', []))
        self.rigctld.tune(7125000)
        time.sleep(2.5)
        page = self.read()
        self.assertEqual((page['band'], page['freq'], page['search']),
                         ('20', '14.175', '?band=20&pane=open'))
        self.assertEqual(page['rigState'], 'Rig 7.125 MHz \u00b7 40 m', 'the rig is still shown')
        Select(self.browser.find_element(By.ID, 'band')).select_by_value('rig')
        page = self.wait_view(lambda p: p['freq'] == '7.125', 10, 'the rig chosen')
        self.assertEqual(page['search'], '?freq=rig&pane=open')
        self.assert_follows(page, '7.125', 40)
        self.wait_pictures('7.125')
        self.rigctld.tune(14074000)
        self.wait_view(lambda p: p['freq'] == '14.074', 5, 'back on 14.074 MHz')


if __name__ == '__main__':
    if browser_missing() or not have_hamlib():
        print('skipped: Chromium, chromedriver, python3-selenium or rigctld is missing')
        sys.exit(base.SKIP)
    if not (WAVCO and DATA and WORK):
        print(__doc__)
        sys.exit(2)
    os.makedirs(WORK, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0], '-v'], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
