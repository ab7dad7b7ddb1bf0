#!/usr/bin/python3
"""The browser game in headless Chromium, served from 127.0.0.1.

The menu appears (the PLAY button's pixels), a tap on PLAY starts level 1, a
drag by touch from the player's ship to the gray one lays a line and the level
is won, a reload comes back at level 2, and a bot run prints the same level
lines as the native program. Every browser step has a deadline.

usage: browser_test.py SITE_DIR NATIVE_PROGRAM [--bench]
"""
import functools
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WIDTH, HEIGHT = 540, 960
PLAY_BLUE = (41, 140, 242)
PLAYER_LABEL = (56, 133, 250)
GRAY_LABEL = (158, 163, 168)


class Failure(Exception):
    pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def browser(profile):
    options = webdriver.ChromeOptions()
    for arg in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--window-size=%d,%d" % (WIDTH, HEIGHT + 200), "--user-data-dir=" + profile,
                "--no-first-run", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding"]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        # Chromium refuses to start its sandbox as root.
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(60)
    driver.set_script_timeout(60)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


def screenshot(driver):
    return Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")


def box_of(image, colour, tolerance=14):
    """The bounding box of the pixels near colour, or None."""
    px = image.load()
    xs, ys = [], []
    for y in range(0, image.height, 2):
        for x in range(0, image.width, 2):
            p = px[x, y]
            if all(abs(p[i] - colour[i]) <= tolerance for i in range(3)):
                xs.append(x)
                ys.append(y)
    if len(xs) < 20:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def wait_for(what, seconds, probe, step=0.2):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(step)
    raise Failure("timed out after %d s waiting for %s" % (seconds, what))


def lines(driver):
    return driver.execute_script("return (window.Module && Module.lines) ? Module.lines : []")


def wait_line(driver, prefix, seconds, after=0):
    def probe():
        for line in lines(driver)[after:]:
            if line.startswith(prefix):
                return line
        return None
    return wait_for("a line starting %r" % prefix, seconds, probe)


def touch(driver, kind, x=None, y=None):
    points = [] if x is None else [{"x": x, "y": y}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(driver, x, y):
    touch(driver, "touchStart", x, y)
    time.sleep(0.15)
    touch(driver, "touchEnd")


def drag(driver, start, end, steps=30):
    """A finger's drag: it rests a moment where it lands and where it ends."""
    touch(driver, "touchStart", *start)
    time.sleep(0.3)
    for i in range(1, steps + 1):
        t = i / steps
        touch(driver, "touchMove", start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
        time.sleep(0.04)
    time.sleep(0.3)
    touch(driver, "touchEnd")


def menu_play_button(driver, seconds=30):
    """The PLAY button's box once it stands still (the loading bar is of its
    blue but thin; the menu slides in)."""
    seen = []

    def probe():
        box = box_of(screenshot(driver), PLAY_BLUE, tolerance=10)
        if not box or box[2] - box[0] < WIDTH // 3 or box[3] - box[1] < HEIGHT // 24:
            seen.clear()
            return None
        seen.append(box)
        return box if len(seen) >= 2 and seen[-2] == box else None
    return wait_for("the menu's PLAY button", seconds, probe, step=0.1)


def centre(box):
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


def ship_under(box):
    """A ship sits under its count label, about two label heights below its middle."""
    x, y = centre(box)
    return x, y + 2 * (box[3] - box[1])


def play_level_one(driver, base):
    driver.get(base)
    play = menu_play_button(driver)
    print("web: the menu shows PLAY at", play)
    tap(driver, *centre(play))
    wait_line(driver, 'level start: index=0 player=1 caption="LEVEL 01"', 30)
    # A drag in the level's first two seconds or so lays no line (the level
    # is still coming in): the test waits, and drags again twice at most.
    won = None
    for attempt in range(3):
        time.sleep(3.0)
        shot = screenshot(driver)
        mine, gray = box_of(shot, PLAYER_LABEL, 8), box_of(shot, GRAY_LABEL, 8)
        if not mine or not gray:
            raise Failure("level 1 shows no player's or gray ship")
        start, end = ship_under(mine), ship_under(gray)
        print("web: dragging from the player's ship", start, "to the gray one", end)
        drag(driver, start, end)
        try:
            won = wait_line(driver, "level won: index=0", 40)
            break
        except Failure:
            print("web: no win after that drag")
    if won is None:
        raise Failure("three drags from the player's ship to the gray one did not win level 1")
    print("web:", won)
    # The progress is written and copied to IndexedDB before the reload.
    wait_for("the progress copied to IndexedDB", 30,
             lambda: driver.execute_script("return Module.persisted > 0 && !Module.persisting"))


def reload_comes_back_at_level_two(driver, base):
    driver.get(base)
    tap(driver, *centre(menu_play_button(driver)))
    line = wait_line(driver, "level start: ", 30)
    if 'caption="LEVEL 02"' not in line:
        raise Failure("after a reload the game started %r, not level 2" % line)
    print("web: after the reload:", line)


def level_lines(text_lines):
    return [l for l in text_lines if l.startswith("level ")]


def bot_run_matches_native(driver, base, native):
    data = tempfile.mkdtemp()
    try:
        out = subprocess.run([native, "--headless", "--bot", "--levels", "3", "--seed", "1",
                              "--data-dir", data], capture_output=True, text=True, timeout=300)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    expected = level_lines(out.stdout.splitlines())
    if len(expected) != 6:
        raise Failure("the native program printed %r" % out.stdout)
    # The page's data folder holds level 2 by now: it is cleared from a page
    # of the same site without the game, so that no connection holds it.
    driver.get(base + "no-game.html")
    driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        var request = indexedDB.deleteDatabase('/data');
        request.onsuccess = request.onerror = request.onblocked = function () { done(true); };
    """)
    driver.get(base + "?--headless&--bot&--levels&3&--seed&1")
    wait_line(driver, "summary: ", 120)
    got = level_lines(lines(driver))
    if got != expected:
        raise Failure("the browser's bot lines differ:\n%s\nnative:\n%s" % ("\n".join(got), "\n".join(expected)))
    print("web: the bot's %d level lines are the native program's" % len(got))


def main():
    site, native = sys.argv[1], sys.argv[2]
    server = serve(site)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="tidelines-chromium-")
    driver = None
    try:
        driver = browser(profile)
        play_level_one(driver, base)
        reload_comes_back_at_level_two(driver, base)
        bot_run_matches_native(driver, base, native)
    except Failure as failure:
        print("web: FAILED:", failure)
        if driver:
            picture = os.path.join(os.path.dirname(os.path.abspath(site)), "web-failure.png")
            driver.save_screenshot(picture)
            print("web: the page as it was:", picture)
        if driver:
            print("\n".join(lines(driver)[-30:]))
        return 1
    finally:
        if driver:
            driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("web: the browser tests passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
