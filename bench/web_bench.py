#!/usr/bin/python3
"""The browser game's figures in headless Chromium at 540 x 960 (SwiftShader).

The time from the page's start to the menu's PLAY button on screen, frames
per second of the menu, and of a battle where the bot streams boats between
many full ships (a level of its own, written into the page's data folder
first). The battle's picture with the F3 figures (boats in flight among
them) is left in build/web-bench-battle.png.

usage: bench/web_bench.py [SITE_DIR]   (default build/web, from scripts/web.sh)
"""
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402

# Ten full player ships facing ten full red ones far away: every line streams
# and the long lines hold many boats at once.
BATTLE = {
    "name": "Bench battle",
    "ships": [{"position": [x, 0, -50], "side": "Player", "startCount": 65, "maxCount": 65, "income": 8.0}
              for x in range(-18, 19, 4)]
    + [{"position": [x, 0, 50], "side": "Red", "startCount": 65, "maxCount": 65, "income": 8.0}
       for x in range(-18, 19, 4)],
}


def frames_per_second(driver, seconds=5.0):
    count = "return Browser.mainLoop.currentFrameNumber"
    first, start = driver.execute_script(count), time.monotonic()
    time.sleep(seconds)
    last, end = driver.execute_script(count), time.monotonic()
    return (last - first) / (end - start)


def key(driver, code, vk):
    for kind in ("rawKeyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                               {"type": kind, "code": code, "key": code, "windowsVirtualKeyCode": vk})


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    server = bt.serve(site)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="tidelines-bench-")
    driver = bt.browser(profile)
    try:
        loads = []
        for _ in range(3):
            driver.get(base)
            bt.wait_for("the menu", 30, lambda: bt.box_of(bt.screenshot(driver), bt.PLAY_BLUE, 10)
                        and bt.box_of(bt.screenshot(driver), bt.PLAY_BLUE, 10)[3] -
                        bt.box_of(bt.screenshot(driver), bt.PLAY_BLUE, 10)[1] > bt.HEIGHT // 24, step=0.05)
            loads.append(driver.execute_script("return performance.now()") / 1000.0)
        print("web bench: page start to menu: %.2f s (best of 3: %.2f s)" % (sorted(loads)[1], min(loads)))
        time.sleep(2.0)
        print("web bench: menu: %.1f frames per second" % frames_per_second(driver))

        # The battle's level goes into the data folder, which the next page reads.
        driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            try { FS.mkdir('/data/bench'); } catch (e) {}
            FS.writeFile('/data/bench/level_01.json', arguments[0]);
            FS.syncfs(false, function (error) { done(String(error || 'ok')); });
        """, json.dumps(BATTLE))
        driver.get(base + "?--levels-dir&/data/bench&--scene&Main&--bot&--seed&1")
        bt.wait_line(driver, "level start: ", 30)
        time.sleep(15.0)
        key(driver, "F3", 114)
        fps = frames_per_second(driver, 8.0)
        shot = os.path.join(os.path.dirname(os.path.abspath(site)), "web-bench-battle.png")
        driver.save_screenshot(shot)
        print("web bench: battle: %.1f frames per second (figures: %s)" % (fps, shot))
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
