#!/usr/bin/python3
"""The browser version played in Debian's headless Chromium: the committed scripts give the same
look state, pictures and sounds as the headless program, the same picture within a small
tolerance, a saved photo arrives as a download, and touches sent by the browser land where the
finger is at several page sizes.

    browser_test.py SITE PROGRAM SOURCE-DIR     (SITE from tools/build-web, PROGRAM the desktop build)
"""
import base64
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE, PROGRAM, SOURCE = (pathlib.Path(a).resolve() for a in sys.argv[1:4])
del sys.argv[1:4]
SCRIPTS = SOURCE / "tests" / "activities"
# One script for each activity, and where it starts.
WALKS = [
    ("makeup", "MakeUpView", SCRIPTS / "makeup" / "makeup_walk.script"),
    ("dressup", "DressUpView", SCRIPTS / "dressup" / "dress_up_walk.script"),
    ("photoshoot", "PhotoShoot_View", SCRIPTS / "photoshoot" / "take_photo.script"),
    ("spa", "Spa_View", SCRIPTS / "spa" / "full_wash.script"),
    ("hospital", "Hospital_View", SCRIPTS / "hospital" / "treat_the_leg.script"),
]
TOUR = SOURCE / "app" / "headless_tour.script"


def serve():
    server = subprocess.Popen([str(SOURCE / "tools" / "serve-web"), str(SITE)], stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().split(" at ")[-1].strip()
    return server, address


def browser(downloads, width=540, height=960):
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("CHROMIUM", "/usr/bin/chromium")
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--autoplay-policy=no-user-gesture-required", f"--window-size={width},{height}"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="moonpetal-chromium-"))
    driver = webdriver.Chrome(service=Service(os.environ.get("CHROMEDRIVER", "/usr/bin/chromedriver")),
                              options=options)
    driver.set_script_timeout(600)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    resize(driver, width, height)
    return driver


def resize(driver, width, height):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def open_game(driver, address, scene=""):
    driver.get(address + ("?scene=" + scene if scene else ""))
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const ready = () => (window.moonpetal && moonpetal.restLoaded && moonpetal.frames > 2) ? done() : setTimeout(ready, 20);
        ready();""")


def play(driver, text):
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        moonpetal.play(arguments[0]).then(() => done({dumps: moonpetal.dumps, shots: moonpetal.shots}),
                                          (e) => done({error: String(e)}));""", text)


def headless(scene, script, out):
    subprocess.run([str(PROGRAM), "--headless", "--mute", "--scene", scene, "--script", str(script),
                    "--writable-dir", str(out / "w"), "--pictures-dir", str(out / "p")],
                   cwd=out, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def pictures(tree):
    """Every picture the node tree shows, in tree order."""
    found = []
    def walk(node):
        for key in ("texture", "picture", "file"):
            if isinstance(node.get(key), str):  # a photo is read from each run's own folder
                found.append(os.path.basename(node[key]))
        for child in node.get("children", []):
            walk(child)
    for root in tree:
        walk(root)
    return found


def essentials(state):
    return {"scene": state["scene"], "look": state["globals"], "pictures": pictures(state["nodes"]),
            "sounds": [s.get("file") for s in state["sounds"] if s.get("event") == "played"]}


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.address = serve()
        cls.downloads = pathlib.Path(tempfile.mkdtemp(prefix="moonpetal-downloads-"))
        cls.driver = browser(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.terminate()
        cls.server.wait()

    def same_picture(self, shot_url, png_file):
        """The share of pixels that differ by more than a small step in any channel."""
        expected = "data:image/png;base64," + base64.b64encode(png_file.read_bytes()).decode()
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const load = (src) => new Promise((ok) => { const i = new Image(); i.onload = () => ok(i); i.src = src; });
            Promise.all([load(arguments[0]), load(arguments[1])]).then(([a, b]) => {
              if (a.width !== b.width || a.height !== b.height) return done(1);
              const pixels = (img) => { const c = document.createElement("canvas"); c.width = img.width;
                c.height = img.height; const g = c.getContext("2d"); g.drawImage(img, 0, 0);
                return g.getImageData(0, 0, img.width, img.height).data; };
              const p = pixels(a), q = pixels(b);
              let off = 0;
              for (let i = 0; i < p.length; i += 4)
                if (Math.abs(p[i] - q[i]) > 24 || Math.abs(p[i+1] - q[i+1]) > 24 || Math.abs(p[i+2] - q[i+2]) > 24) off++;
              done(off / (p.length / 4));
            });""", shot_url, expected)

    def test_each_activity_plays_as_headless(self):
        for name, scene, script in WALKS:
            with self.subTest(activity=name), tempfile.TemporaryDirectory() as out:
                out = pathlib.Path(out)
                text = script.read_text() + "\nshot end.png\ndump end.json\n"
                (out / "walk.script").write_text(text)
                headless(scene, out / "walk.script", out)
                open_game(self.driver, self.address, scene)
                got = play(self.driver, text)
                self.assertNotIn("error", got)
                for dump, page_text in got["dumps"].items():
                    expected = essentials(json.loads((out / dump).read_text()))
                    self.assertEqual(essentials(json.loads(page_text)), expected, f"{name}: {dump}")
                share = self.same_picture(got["shots"]["end.png"], out / "end.png")
                self.assertLess(share, 0.02, f"{name}: {share:.1%} of the pixels differ from the headless shot")

    def test_the_tour_plays_as_headless(self):
        with tempfile.TemporaryDirectory() as out:
            out = pathlib.Path(out)
            headless("Main_Screen", TOUR, out)
            open_game(self.driver, self.address)
            got = play(self.driver, TOUR.read_text())
            self.assertNotIn("error", got)
            self.assertTrue(got["dumps"])
            for dump, page_text in got["dumps"].items():
                self.assertEqual(essentials(json.loads(page_text)), essentials(json.loads((out / dump).read_text())))

    def test_a_photo_taken_is_downloaded(self):
        open_game(self.driver, self.address, "PhotoShoot_View")
        before = set(self.downloads.iterdir())
        play(self.driver, (SCRIPTS / "photoshoot" / "take_photo.script").read_text())
        deadline = time.time() + 10
        while time.time() < deadline:
            new = [p for p in set(self.downloads.iterdir()) - before if p.suffix == ".png"]
            if new:
                break
            time.sleep(0.1)
        self.assertEqual(len(new), 1)
        self.assertRegex(new[0].name, r"^Moonpetal_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?\.png$")
        self.assertEqual(new[0].read_bytes()[:8], b"\x89PNG\r\n\x1a\n")

    def test_touches_from_the_browser_land_where_the_finger_is(self):
        # The page's point for a design point is where the game draws it, whatever the page's
        # size and shape; the touch goes from the browser's input system through the page.
        for width, height in ((540, 960), (768, 1024), (960, 540)):
            with self.subTest(size=f"{width}x{height}"):
                resize(self.driver, width, height)
                open_game(self.driver, self.address, "MakeUpView")
                play(self.driver, "wait 2.2\n")
                before = json.loads(self.driver.execute_script("return moonpetal.dump()"))["globals"]
                # The same tap as the makeup walk's first: hair 4, at (61, 494.4) design points.
                x, y = self.driver.execute_script("return moonpetal.designToPage(61, 494.4)")
                self.assertTrue(0 < x < width and 0 < y < height, (x, y))
                for kind in ("touchStart", "touchEnd"):
                    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
                    self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
                    time.sleep(0.05)
                play(self.driver, "wait 0.6\n")
                after = json.loads(self.driver.execute_script("return moonpetal.dump()"))["globals"]
                self.assertNotEqual(after, before, "the tap chose a hair style")
        resize(self.driver, 540, 960)


if __name__ == "__main__":
    unittest.main(verbosity=2)
