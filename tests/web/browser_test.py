#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version played in Debian's headless Chromium: the committed scripts give the same
look state, pictures and sounds as the headless program, the same picture within a small
tolerance, a saved photo arrives as a download, and touches sent by the browser land where the
finger is at several page sizes. On tablet and phone pages the frame keeps its shape, in device
pixels, with quiet margins that take no touch; the first tap starts the sound; a tap on Play
while the rest of the files come is carried out when they are in; scripts are bounded and a
missing one says so; the first visit fetches each file once and the game then plays offline;
a still screen is drawn seldom. The page's own encoding of the tune keeps its loudness and
loops as cleanly as the asset's, and its Opus sounds their length, loudness and words. Pictures
of the tablet and phone pages go to MOONPETAL_WEB_SHOTS (default /tmp/web-shots).

    browser_test.py SITE PROGRAM SOURCE-DIR     (SITE from tools/build-web, PROGRAM the desktop build)
"""
import base64
import json
import os
import pathlib
import re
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


SHOTS = pathlib.Path(os.environ.get("MOONPETAL_WEB_SHOTS", "/tmp/web-shots"))
# Pages as a family has them: a tablet (3:4), the game's own shape (9:16), a phone (19.5:9).
PAGES = [("tablet", 768, 1024, 2), ("frame", 540, 960, 1), ("phone", 390, 844, 3)]
# The title's Play button, at its place in the title's layer, which the screen squashes to 0.8
# of its height about y = 512.
PLAY = (541, 512 + (487 - 512) * 0.8)
# The art has a pixel a point across the frame's 768: a canvas wider would show nothing more.
ART_ACROSS = 768


def serve(log=None):
    server = subprocess.Popen([str(SOURCE / "tools" / "serve-web"), str(SITE)] + (["--log", str(log)] if log else []),
                              stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().split(" at ")[-1].strip()
    return server, address


def browser(downloads, width=540, height=960, sound_needs_a_gesture=False):
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("CHROMIUM", "/usr/bin/chromium")
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--window-size={width},{height}"):
        options.add_argument(flag)
    if not sound_needs_a_gesture:
        options.add_argument("--autoplay-policy=no-user-gesture-required")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="moonpetal-chromium-"))
    driver = webdriver.Chrome(service=Service(os.environ.get("CHROMEDRIVER", "/usr/bin/chromedriver")),
                              options=options)
    driver.set_script_timeout(600)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    resize(driver, width, height)
    return driver


def resize(driver, width, height, ratio=1):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def open_game(driver, address, scene=""):
    driver.get(address + ("?scene=" + scene if scene else ""))
    driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const ready = () => (window.moonpetal && moonpetal.restLoaded && moonpetal.frames > 2) ? done() : setTimeout(ready, 20);
        ready();""")


def tap(driver, x, y):
    """A finger down and up at a page point, through the browser's input system."""
    for kind in ("touchStart", "touchEnd"):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        time.sleep(0.05)


def state(driver):
    return json.loads(driver.execute_script("return moonpetal.dump()"))


def touches_ended(driver):
    """How many touches the running screen has seen end: each one logs where it lifted."""
    return sum("Vec2(POSX" in str(entry.get("message", entry)) for entry in state(driver)["log"])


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


def walk_nodes(tree):
    for node in tree:
        yield node
        yield from walk_nodes(node.get("children", []))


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
        cls.server.stdout.close()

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

    def plays_as_headless(self, name, scene, script):
        with tempfile.TemporaryDirectory() as out:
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
            # The page's mixer decodes what the muted headless program only names.
            unplayed = [str(e) for e in state(self.driver)["log"] if re.search(r"(unreadable|missing) sound", str(e))]
            self.assertFalse(unplayed, f"{name}: sounds the page cannot play")

    def program(self):
        return self.driver.execute_script(
            "return [...document.scripts].map((s) => s.src.split('/').pop()).filter((f) => f.startsWith('moonpetal'))")

    def test_each_activity_plays_as_headless(self):
        for name, scene, script in WALKS:
            with self.subTest(activity=name):
                self.plays_as_headless(name, scene, script)
                self.assertEqual(self.program(), ["moonpetal-simd.js"])

    def test_a_browser_without_webassembly_simd_plays_the_other_program(self):
        # Such a browser finds the page's SIMD module invalid.
        hidden = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const validate = WebAssembly.validate;
            WebAssembly.validate = (bytes) => !new Uint8Array(bytes.buffer || bytes).includes(0xfd) && validate(bytes);"""})
        try:
            name, scene, script = WALKS[1]
            self.plays_as_headless(name, scene, script)
            self.assertEqual(self.program(), ["moonpetal.js"])
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": hidden["identifier"]})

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
                tap(self.driver, x, y)
                play(self.driver, "wait 0.6\n")
                after = json.loads(self.driver.execute_script("return moonpetal.dump()"))["globals"]
                self.assertNotEqual(after, before, "the tap chose a hair style")
        resize(self.driver, 540, 960)

    def test_the_frame_keeps_its_shape_in_device_pixels_with_quiet_margins(self):
        # On every page the frame is 9:16, whole and centred: the round Play button is round,
        # the canvas has a pixel for each device pixel (up to the art's 768 across), the margins
        # take a colour of the screen and a touch on them reaches nothing.
        SHOTS.mkdir(parents=True, exist_ok=True)
        for name, width, height, ratio in PAGES:
            with self.subTest(page=name):
                resize(self.driver, width, height, ratio)
                open_game(self.driver, self.address)
                play(self.driver, "wait 2.2\n")
                box = self.driver.execute_script(
                    "const b = canvas.getBoundingClientRect(); return [b.left, b.top, b.width, b.height, canvas.width, canvas.height]")
                left, top, shown_w, shown_h, pixels_w, pixels_h = box
                self.assertAlmostEqual(shown_h / shown_w, 16 / 9, delta=0.01)
                self.assertEqual(pixels_h * 9, pixels_w * 16)
                self.assertLessEqual(min(left, top), 0.5, "fitted whole: touching two sides")
                self.assertAlmostEqual(left * 2 + shown_w, width, delta=1)
                self.assertAlmostEqual(top * 2 + shown_h, height, delta=1)
                device = min(int(min(width, height * 9 / 16) * ratio + 0.01), ART_ACROSS)
                self.assertEqual(pixels_w, device - device % 9)
                if device < ART_ACROSS:
                    self.assertAlmostEqual(shown_w * ratio, pixels_w, delta=0.01, msg="a canvas pixel a device pixel")
                # The button's box from the title's state, as the page shows it.
                button = next(n for n in walk_nodes(state(self.driver)["nodes"]) if n["name"] == "playButton")
                x, y, w, h = button["box"]
                to_design = lambda bx, by: (bx, 512 + (by - 512) * 0.8)
                (x0, y0), (x1, y1) = (self.driver.execute_script("return moonpetal.designToPage(arguments[0], arguments[1])",
                                                                  *to_design(px, py)) for px, py in ((x, y), (x + w, y + h)))
                roundness = abs(x1 - x0) / abs(y1 - y0)
                self.assertAlmostEqual(roundness, 1, delta=0.02, msg=f"the Play button is {roundness:.3f} as wide as high")
                margin = self.driver.execute_script("return getComputedStyle(document.documentElement).backgroundColor")
                self.assertNotIn(margin, ("rgb(0, 0, 0)", "rgba(0, 0, 0, 0)"))
                if left > 1 or top > 1:
                    before = touches_ended(self.driver)
                    tap(self.driver, max(1, left / 2), max(1, top / 2))
                    play(self.driver, "wait 0.3\n")
                    self.assertEqual(touches_ended(self.driver), before, "a touch on the margin reached the game")
                before = touches_ended(self.driver)
                tap(self.driver, left + shown_w * 0.1, top + shown_h * 0.6)
                play(self.driver, "wait 0.3\n")
                self.assertEqual(touches_ended(self.driver), before + 1, "a touch on the frame reached the game")
                if name != "frame":
                    self.driver.execute_cdp_cmd("Page.captureScreenshot", {})  # settles the page's size
                    png = base64.b64decode(self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"])
                    (SHOTS / f"{name}-title.png").write_bytes(png)
        resize(self.driver, 540, 960)

    def test_the_canvas_follows_a_change_of_density(self):
        resize(self.driver, 300, 600, 1)
        open_game(self.driver, self.address)
        self.assertEqual(self.driver.execute_script("return [canvas.width, canvas.height]"), [297, 528])
        resize(self.driver, 300, 600, 2)
        time.sleep(1.2)
        self.assertEqual(self.driver.execute_script("return [canvas.width, canvas.height]"), [594, 1056])
        self.assertEqual(self.driver.execute_script("return canvas.getBoundingClientRect().width"), 297)
        resize(self.driver, 540, 960)

    def test_the_first_tap_starts_the_sound(self):
        with tempfile.TemporaryDirectory() as downloads:
            driver = browser(downloads, sound_needs_a_gesture=True)
            try:
                open_game(driver, self.address)
                context = "return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
                self.assertEqual(driver.execute_script(context), "suspended")
                tap(driver, 270, 700)
                deadline = time.time() + 3
                while driver.execute_script(context) != "running" and time.time() < deadline:
                    time.sleep(0.05)
                self.assertEqual(driver.execute_script(context), "running")
            finally:
                driver.quit()

    def test_a_tap_on_play_while_the_files_come_is_carried_out(self):
        # A fresh browser on a slow line (4 Mbit/s): the title shows, with the loading sign,
        # while the rest of the files come; Play tapped then opens the chooser once they are in.
        with tempfile.TemporaryDirectory() as downloads:
            driver = browser(downloads)
            try:
                driver.execute_cdp_cmd("Network.enable", {})
                driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                    "offline": False, "latency": 40, "downloadThroughput": 500_000, "uploadThroughput": 500_000})
                driver.get(self.address)
                time.sleep(0.3)
                self.assertEqual(driver.execute_script("return document.getElementById('loading').className"), "starting")
                driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    const shown = () => (window.moonpetal && moonpetal.firstFrameMs) ? done() : setTimeout(shown, 20);
                    shown();""")
                self.assertFalse(driver.execute_script("return moonpetal.restLoaded"), "the line is too fast for the test")
                self.assertEqual(driver.execute_script("return document.getElementById('loading').className"), "corner")
                time.sleep(2.2)  # the title takes touches after two seconds
                tap(driver, *driver.execute_script("return moonpetal.designToPage(arguments[0], arguments[1])", *PLAY))
                driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    const asked = () => (moonpetal.waiting || moonpetal.restLoaded) ? done() : setTimeout(asked, 20);
                    asked();""")
                self.assertFalse(driver.execute_script("return moonpetal.restLoaded"), "the line is too fast for the test")
                self.assertEqual(driver.execute_script("return document.getElementById('loading').className"), "waiting")
                self.assertEqual(state(driver)["scene"], "Main_Screen")
                driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    const opened = () => JSON.parse(moonpetal.dump()).scene === "Level_Screen" ? done() : setTimeout(opened, 50);
                    opened();""")
                self.assertEqual(driver.execute_script("return document.getElementById('loading').className"), "gone")
            finally:
                driver.quit()

    def test_scripts_on_the_page_are_bounded_and_never_crash_it(self):
        open_game(self.driver, self.address, "MakeUpView")
        cases = [
            ("a 2 MB script", "# a long comment\n" * (2 * 1024 * 1024 // 17), None),
            ("just under 16 MB", "#" * (16 * 1024 * 1024 - 2) + "\n", None),
            ("beyond 16 MB", "#" * (16 * 1024 * 1024 + 1), "the script is larger than 16 MB"),
            ("bytes of no script", "\x00\x01\xff tap \x00 9\n\ufffd\n", "line 1"),
        ]
        for name, text, problem in cases:
            with self.subTest(script=name):
                got = play(self.driver, text)
                if problem:
                    self.assertIn(problem, got.get("error", ""))
                else:
                    self.assertNotIn("error", got)
                frames = self.driver.execute_script("return moonpetal.steps")
                play(self.driver, "wait 0.2\n")
                self.assertGreater(self.driver.execute_script("return moonpetal.steps"), frames, "the game goes on")
        errors = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertFalse([e for e in errors if "RuntimeError" in e or "Aborted" in e], errors)

    def test_a_script_that_cannot_be_fetched_says_why(self):
        self.driver.get_log("browser")
        self.driver.get(self.address + "?script=no-such.script")
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const told = () => (window.moonpetal && moonpetal.scriptProblem) ? done() : setTimeout(told, 20);
            told();""")
        self.assertIn("HTTP 404", self.driver.execute_script("return moonpetal.scriptProblem"))
        logged = " ".join(e["message"] for e in self.driver.get_log("browser"))
        self.assertNotIn("unknown command", logged)
        self.assertNotIn("Uncaught (in promise)", logged)

    def test_a_still_screen_is_drawn_seldom_and_a_touch_wakes_it(self):
        open_game(self.driver, self.address, "Spa_View")
        play(self.driver, "wait 3\n")
        time.sleep(1)  # half a second of frames like the last makes it still
        rate = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const f = moonpetal.frames, s = moonpetal.steps;
            setTimeout(() => done((moonpetal.frames - f) / (moonpetal.steps - s)), 1500);""")
        self.assertLess(rate, 0.5, "a still screen is drawn every third frame interval")
        self.assertTrue(self.driver.execute_script("return moonpetal.still"))
        x, y = self.driver.execute_script("return moonpetal.designToPage(384, 400)")
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.assertFalse(self.driver.execute_script("return moonpetal.still"), "a touch brings every frame back")
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def test_the_sound_effects_are_decoded_ahead_in_spare_time_and_play_as_headless(self):
        open_game(self.driver, self.address, "Spa_View")
        self.assertGreater(self.driver.execute_script("return moonpetal.effectsToDecode"), 0,
                           "the effects the packages list are expected")
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1], start = performance.now();
            const look = () => (moonpetal.effectsToDecode === 0 || performance.now() - start > 20000) ? done()
                                                                                                : setTimeout(look, 100);
            look();""")
        self.assertEqual(self.driver.execute_script("return moonpetal.effectsToDecode"), 0,
                         "a screen standing still leaves time for all of them")
        # Played after being decoded ahead (the soap picked, rubbed and put down), they are
        # recorded as a headless run records them, and none fails.
        script = "wait 2.5\ndown 224 191.2\n" + "move 224 516\nmove 225 516\n" * 20 + "up 225 516\nwait 1\ndump sounds.json\n"
        page = json.loads(play(self.driver, script)["dumps"]["sounds.json"])
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder)
            (out / "s.script").write_text(script)
            headless("Spa_View", out / "s.script", out)
            here = json.loads((out / "sounds.json").read_text())
        untimed = lambda records: [{k: v for k, v in r.items() if k != "time"} for r in records]  # noqa: E731
        self.assertEqual(untimed(page["sounds"]), untimed(here["sounds"]))
        self.assertIn("Soap Rub.mp3", [r.get("file") for r in page["sounds"]])
        self.assertEqual([e for e in page["log"] if "sound" in str(e)], [], "no sound failed to play")

    def test_the_first_visit_fetches_each_file_once_then_plays_offline(self):
        with tempfile.TemporaryDirectory() as folder:
            log = pathlib.Path(folder, "requests")
            server, address = serve(log)
            driver = browser(pathlib.Path(folder))
            try:
                open_game(driver, address)
                driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    navigator.serviceWorker.ready.then(() => done());""")
                time.sleep(0.5)
                answers = [line.split() for line in log.read_text().splitlines()]
                fetched = {}
                for method, path, status, sent in answers:
                    if status == "200":
                        fetched.setdefault(path.split("?")[0], []).append(int(sent))
                twice = {path: sizes for path, sizes in fetched.items() if len(sizes) > 1}
                self.assertFalse(twice, "fetched more than once on the first visit")
                total = sum(sum(sizes) for sizes in fetched.values())
                self.assertLessEqual(total, 7_000_000, f"the first visit took {total} bytes")
                programs = sorted(path for path in fetched if path.startswith("/moonpetal"))
                self.assertEqual(programs, ["/moonpetal-simd.js", "/moonpetal-simd.wasm"], "one program, with SIMD")
                print(f"first visit: {total} bytes in {sum(map(len, fetched.values()))} answers", file=sys.stderr)
                self.assertTrue(all(s in ("200", "304") for _, _, s, _ in answers), answers)
            finally:
                server.terminate()
                server.wait()
                server.stdout.close()
            try:
                open_game(driver, address)  # the server is gone: the worker's copies play
                self.assertEqual(state(driver)["scene"], "Main_Screen")
            finally:
                driver.quit()


class PageSounds(unittest.TestCase):
    def test_the_tune_keeps_its_loudness_and_loops_without_a_tick(self):
        sys.path.insert(0, str(SOURCE / "assets" / "audio"))
        import numpy as np
        import loudness
        import mastering
        import music
        from mp3_decode import decode
        from synth import RATE, samples
        from test_audio import high_band_peak
        text = (SITE / "title.js").read_text()
        files = json.loads("[" + re.search(r'"files": \[(.*?)\]', text, re.S).group(1) + "]")
        tune = next(f for f in files if f["filename"] == "/assets/Background_Moonpetal.mp3")
        with tempfile.TemporaryDirectory() as folder:
            page = pathlib.Path(folder, "tune.mp3")
            page.write_bytes((SITE / "title.data").read_bytes()[tune["start"]:tune["end"]])
            pcm = decode(page)[0]
        target, _, _, ceiling = mastering.GROUPS["music"]
        self.assertEqual(len(pcm), samples(music.LOOP_SECONDS), "encoder padding is not trimmed")
        self.assertLessEqual(abs(loudness.integrated(pcm, RATE) - target), 1.0)
        self.assertLessEqual(loudness.true_peak(pcm, circular=True), ceiling)
        usual = np.median([high_band_peak(pcm, len(pcm) * k // 16) for k in range(1, 16)])
        self.assertLessEqual(high_band_peak(pcm, 0), usual + 6.0, "the tune ticks at the seam")

    def test_the_opus_sounds_keep_their_length_loudness_and_words(self):
        sys.path.insert(0, str(SOURCE / "assets" / "audio"))
        import loudness
        import mastering
        import opus
        import speech
        import test_audio
        from mp3_decode import decode
        from synth import RATE
        assets = PROGRAM.parent / "game-assets"  # the desktop build's, generated alike
        carried = {}
        for data in SITE.glob("*.data"):
            text = data.with_suffix(".js").read_text()
            files = json.loads("[" + re.search(r'"files": \[(.*?)\]', text, re.S).group(1) + "]")
            whole = data.read_bytes()
            carried.update({f["filename"][len("/assets/"):]: whole[f["start"]:f["end"]] for f in files
                            if f["filename"].endswith(".opus")})
        spoken = [name for name in carried if name.startswith("locale/") or name[:-len(".opus")] + ".mp3" in speech.LINES]
        self.assertGreater(len(spoken), len(speech.LINES), "the lines of every language are Opus")
        english = {}
        with tempfile.TemporaryDirectory() as folder:
            for name, data in sorted(carried.items()):
                source = assets / (name[:-len(".opus")] + ".mp3")
                with self.subTest(sound=name):
                    page = pathlib.Path(folder, "sound.opus")
                    page.write_bytes(data)
                    pcm, rate, channels = opus.decode(page)
                    original = decode(source)[0]
                    self.assertEqual((len(pcm), rate, channels), (len(original), RATE, 1))
                    target = mastering.GROUPS["speech" if name in spoken else "one-shot"][0]
                    self.assertLessEqual(abs(loudness.integrated(pcm, RATE) - target), 3.0)
                    self.assertLess(len(data), source.stat().st_size)
                if "/" not in name and name in spoken:
                    english[source.name] = pcm
        self.assertEqual(sorted(english), sorted(speech.LINES))
        among_lines, errors, heard = test_audio.hear_lines(english)
        _, mp3_errors, _ = test_audio.hear_lines({name: decode(assets / name)[0] for name in speech.LINES})
        for name, text in speech.LINES.items():
            self.assertEqual(among_lines[name], test_audio.spoken_words(text), name)
        # As the MP3s are heard, give or take a word or two of their forty.
        self.assertLessEqual(errors, min(mp3_errors + 0.05, test_audio.MOST_WORD_ERRORS), "heard: " + heard)


if __name__ == "__main__":
    unittest.main(verbosity=2)
