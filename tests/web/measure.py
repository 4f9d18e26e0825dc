#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the page against the desktop window, and prints the figures (a measured run, not a
test): the bytes of a first visit, the renderer process's CPU on still screens beside the
window's (under Xvfb, with the same 540 x 960 frame) and the frames a second while each
activity's walk plays (rubbing included) with Chromium's CPU throttled 4 times.

    measure.py SITE PROGRAM SOURCE-DIR [--seconds N]
"""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("site")
parser.add_argument("program")
parser.add_argument("source")
parser.add_argument("--seconds", type=float, default=10)
parser.add_argument("--scenes", nargs="*", default=["Spa_View", "PhotoShoot_View", "Main_Screen", "MakeUpView"],
                    help="the screens measured standing still")
parser.add_argument("--no-walks", action="store_true", help="leave out the frames a second of the walks")
options = parser.parse_args()
sys.argv[1:] = [options.site, options.program, options.source]
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser_test as page  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def processes(driver, kind):
    """This browser's processes of a kind: those descended from its driver."""
    parents, lines = {}, {}
    for entry in pathlib.Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                parents[int(entry.name)] = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
                lines[int(entry.name)] = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode()
            except (OSError, ValueError):
                continue
    root = driver.service.process.pid

    def ours(pid):
        while pid > 1:
            if pid == root:
                return True
            pid = parents.get(pid, 1)
        return False
    return [pid for pid, line in lines.items() if f"--type={kind}" in line and ours(pid)]


def share_of_a_core(pids, seconds):
    start = sum(cpu_seconds(p) for p in pids)
    time.sleep(seconds)
    return (sum(cpu_seconds(p) for p in pids) - start) / seconds


def desktop_share(scene, seconds):
    """The window's CPU on the scene, on an X server of its own."""
    read, write = os.pipe()
    display = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                               pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        number = answer.readline().strip()
    try:
        with tempfile.TemporaryDirectory() as folder:
            window = subprocess.Popen([options.program, "--scene", scene, "--writable-dir", folder, "--pictures-dir",
                                       folder], env={**os.environ, "DISPLAY": ":" + number},
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                time.sleep(4)
                return share_of_a_core([window.pid], seconds)
            finally:
                window.terminate()
                window.wait()
    finally:
        display.terminate()
        display.wait()


def main():
    server, address = page.serve()
    with tempfile.TemporaryDirectory() as downloads:
        driver = page.browser(pathlib.Path(downloads))
        try:
            print("Still screens, 540 x 960, share of one core:")
            if options.scenes:
                # The floor: what the browser costs showing a blank canvas of the frame's size.
                driver.get("data:text/html,<body style='margin:0'><canvas width=540 height=960></canvas>")
                time.sleep(4)
                blank = share_of_a_core(processes(driver, "renderer"), options.seconds)
                print(f"  {'empty page':16} page renderer {blank:6.1%} (a blank canvas, no program)")
            for scene in options.scenes:
                page.open_game(driver, address, scene)
                time.sleep(4)
                renderers = processes(driver, "renderer")
                gpu = processes(driver, "gpu-process")
                rate = driver.execute_script("return [moonpetal.frames, moonpetal.steps]")
                renderer = share_of_a_core(renderers, options.seconds)
                rate2 = driver.execute_script("return [moonpetal.frames, moonpetal.steps]")
                compositor = share_of_a_core(gpu, 2) if gpu else 0
                desktop = desktop_share(scene, options.seconds)
                # Pages from before the count of steps show the share as n/a.
                drawn = (rate2[0] - rate[0]) / max(1, rate2[1] - rate[1]) if rate[1] is not None else float("nan")
                print(f"  {scene:16} page renderer {renderer:6.1%} (gpu process {compositor:5.1%}, "
                      f"drawn {drawn:.2f} of frames)  desktop window {desktop:6.1%}  ratio {renderer / desktop:4.1f}")
            if options.no_walks:
                return
            print("Frames a second while each walk plays, CPU throttled 4x (min / median of half-second looks in "
                  "which the screen moved):")
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
            for name, scene, script in page.WALKS:
                page.open_game(driver, address, scene)
                # A screen showing nothing new is drawn from a slow timer (as the window does): the
                # looks in which it stood so are counted apart, the animation frames it stood in.
                driver.execute_script("window.walkDone = false; window.stillFrames = 0; (function look() { "
                                      "if (moonpetal.still) stillFrames++; if (!walkDone) requestAnimationFrame(look); "
                                      "})(); moonpetal.play(arguments[0]).then(() => walkDone = true, "
                                      "() => walkDone = true)", script.read_text())
                looks = []
                sample = "return [moonpetal.frames, performance.now(), stillFrames]"
                last = driver.execute_script(sample)
                while not driver.execute_script("return walkDone"):
                    time.sleep(0.5)
                    now = driver.execute_script(sample)
                    looks.append(((now[0] - last[0]) * 1000 / (now[1] - last[1]), now[2] > last[2]))
                    last = now
                looks = looks[1:-1] or looks
                moving = [rate for rate, still in looks if not still] or [0]
                still = [rate for rate, still in looks if still]
                apart = f"; {len(still)} with the screen still, lowest {min(still):5.1f}" if still else ""
                print(f"  {name:11} {min(moving):5.1f} / {statistics.median(moving):5.1f} fps over {len(looks) / 2:.1f} s"
                      f"{apart}")
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        finally:
            driver.quit()
            server.terminate()
            server.wait()
            server.stdout.close()
    print("Site, bytes (as they are, gzip -9, and the Brotli form the server sends where there is one):")
    total = 0
    for file in sorted(pathlib.Path(options.site).iterdir()):
        if file.is_file() and file.name != "site.stamp" and file.suffix != ".br":
            size = len(subprocess.run(["gzip", "-9c", str(file)], capture_output=True).stdout)
            packed = file.with_name(file.name + ".br")
            sent = packed.stat().st_size if packed.is_file() else size
            total += sent
            print(f"  {file.name:22} {file.stat().st_size:9} {size:9} {sent:9}")
    print(f"  {'all':22} {'':9} {'':9} {total:9}")


main()
