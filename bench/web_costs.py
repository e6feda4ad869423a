"""The web page's costs beside a bare Qt window built for the browser the same way: the
time from the start of the page's load to the window's first paint, in a headless
chromium, over interleaved rounds, and the size of each program's .wasm (raw and
gzipped). Prints figures; asserts nothing.

    bench/web_costs.py SITE ROUNDS

SITE holds vibrel.html, zelor.html and bare_window.html with their files (scripts/bench-web
makes it). Each load has the browser's cache and the service worker left out, so that
every round loads everything anew from the local server."""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "web"))
from browser import Browser, Site  # noqa: E402

# Records, in the page, the time of the first frame in which the window's canvas holds
# a drawn pixel at its centre.
FIRST_PAINT = """(() => {
  const poll = () => {
    const screen = document.getElementById("screen");
    const host = screen && [...screen.children].find((e) => e.shadowRoot);
    const canvas = host && host.shadowRoot.querySelector("canvas.qt-window-content");
    if (canvas && canvas.width > 0) {
      const context = canvas.getContext("2d");
      const pixel = context && context.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1);
      if (pixel && pixel.data[3] !== 0) { window.firstPaint = performance.now(); return; }
    }
    requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
})()"""

PROGRAMS = ("bare_window", "vibrel", "zelor")


def main():
    site_dir, rounds = sys.argv[1], int(sys.argv[2])
    site = Site(site_dir)
    browser = Browser()
    try:
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", cacheDisabled=True)
        browser.send("Network.setBypassServiceWorker", bypass=True)
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=FIRST_PAINT)
        times = {p: [] for p in PROGRAMS}
        for r in range(rounds + 1):
            # Interleaved, in a turning order; the first round only warms up.
            order = PROGRAMS[r % 3:] + PROGRAMS[:r % 3]
            for program in order:
                browser.send("Page.navigate", url="about:blank")
                time.sleep(0.2)
                browser.send("Page.navigate", url=site.url(f"{program}.html"))
                browser.wait_for("typeof window.firstPaint === 'number'", 60)
                if r > 0:
                    times[program].append(browser.evaluate("window.firstPaint"))
        print(f"== first paint after the start of the load (ms; median of {rounds} rounds, "
              "interleaved, headless chromium, no cache)")
        bare = statistics.median(times["bare_window"])
        for program in PROGRAMS:
            m = statistics.median(times[program])
            print(f"{program:12s} median {m:7.1f}  min {min(times[program]):7.1f}  "
                  f"max {max(times[program]):7.1f}  ratio to bare {m / bare:5.2f}")
        print("== .wasm size (MB raw, MB gzipped -9)")
        bare_size = os.path.getsize(os.path.join(site_dir, "bare_window.wasm"))
        for program in PROGRAMS:
            path = os.path.join(site_dir, f"{program}.wasm")
            with open(path, "rb") as f:
                packed = len(gzip.compress(f.read(), 9))
            size = os.path.getsize(path)
            print(f"{program:12s} {size / 1e6:6.2f}  {packed / 1e6:6.2f}  "
                  f"ratio to bare {size / bare_size:5.2f}")
    finally:
        browser.close()
        site.stop()


if __name__ == "__main__":
    main()
