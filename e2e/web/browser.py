"""Debian's chromium, headless, driven through its DevTools protocol, and a static web
server on 127.0.0.1 for the pages: what the browser tests of the web page stand on.

Each Browser is a chromium of its own, with a profile folder of its own and a language
(the page's decimal separator follows it); each Site serves one folder and can be stopped
and started again on the same port, as a network that goes away."""

import base64
import contextlib
import functools
import http.server
import itertools
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

from websockets.sync.client import connect

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"


class Site:
    """FOLDER served at http://127.0.0.1:PORT/, the port chosen by the system once and
    kept over stop() and start()."""

    def __init__(self, folder):
        self.folder = folder
        self.port = 0
        self.server = None
        self.start()

    def start(self):
        handler = functools.partial(_QuietHandler, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class CdpError(RuntimeError):
    pass


class Browser:
    """A headless chromium in LANGUAGE (e.g. "fr-FR"), with one page, its viewport WIDTH x
    HEIGHT CSS pixels at scale 1; MOBILE makes it a phone's (touch, no scroll bars); MORE
    are further command line options."""

    def __init__(self, language="fr-FR", width=1024, height=768, mobile=False, more=()):
        self.profile = tempfile.mkdtemp(prefix="calc-chromium-")
        env = dict(os.environ, LANGUAGE=language.replace("-", "_"),
                   LANG=language.replace("-", "_") + ".UTF-8")
        args = [CHROMIUM, "--headless=new", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", f"--lang={language}",
                f"--accept-lang={language}", "--no-first-run", "--no-default-browser-check",
                "--disable-gpu", "--disable-extensions", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--mute-audio",
                "--force-device-scale-factor=1", "--hide-scrollbars",
                "--force-renderer-accessibility", f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        args += list(more)
        args.append("about:blank")
        self.process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        endpoint = None
        deadline = time.monotonic() + 30
        for line in self.process.stderr:
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                endpoint = m.group(1)
                break
            if time.monotonic() > deadline:
                break
        if endpoint is None:
            self.close()
            raise RuntimeError("chromium did not start its DevTools endpoint")
        # The rest of chromium's output would fill the pipe: it goes on being read.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        self.ws = connect(endpoint, max_size=None, open_timeout=30)
        self.ids = itertools.count(1)
        self.events = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target,
                                 flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Accessibility"):
            self.send(f"{domain}.enable")
        self.viewport(width, height, mobile)

    def close(self):
        with contextlib.suppress(Exception):
            self.ws.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        with contextlib.suppress(Exception):
            self.process.stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    # The protocol.

    def call(self, method, session=None, timeout=60, **params):
        message = {"id": next(self.ids), "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while True:
            reply = json.loads(self.ws.recv(timeout=max(0.1, deadline - time.monotonic())))
            if reply.get("id") == message["id"]:
                if "error" in reply:
                    raise CdpError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def send(self, method, **params):
        return self.call(method, session=self.session, **params)

    # The page.

    def viewport(self, width, height, mobile=False):
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=mobile)
        self.send("Emulation.setTouchEmulationEnabled", enabled=mobile, maxTouchPoints=5)

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise CdpError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            try:
                if self.evaluate(f"!!({expression})"):
                    return
            except CdpError:
                pass
            if time.monotonic() > deadline:
                raise TimeoutError(f"the page never had {expression}")
            time.sleep(0.05)

    def screenshot(self, x, y, width, height, path, scale=1.0):
        """The page's pixels in the rectangle (the page's CSS pixels), as a PNG at PATH, at
        SCALE screen pixels a page pixel."""
        data = self.send("Page.captureScreenshot", format="png", captureBeyondViewport=False,
                         clip={"x": x, "y": y, "width": width, "height": height,
                               "scale": scale})
        with open(path, "wb") as f:
            f.write(base64.b64decode(data["data"]))

    def rect(self, selector):
        """The element's box in the page's CSS pixels: x, y, width, height."""
        return self.evaluate(
            f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
            ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")

    # Input, in the page's CSS pixels.

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=0 if kind == "mouseMoved" or kind == "mouseReleased" else 1,
                      clickCount=0 if kind == "mouseMoved" else 1)

    def drag(self, x0, y0, x1, y1, steps=8):
        """Presses the left button at (x0, y0), moves to (x1, y1) and releases it there."""
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x0, y=y0)
        self.send("Input.dispatchMouseEvent", type="mousePressed", x=x0, y=y0, button="left",
                  buttons=1, clickCount=1)
        for i in range(1, steps + 1):
            self.send("Input.dispatchMouseEvent", type="mouseMoved", button="left", buttons=1,
                      x=x0 + (x1 - x0) * i / steps, y=y0 + (y1 - y0) * i / steps)
        self.send("Input.dispatchMouseEvent", type="mouseReleased", x=x1, y=y1, button="left",
                  buttons=0, clickCount=1)

    def copy(self):
        """Ctrl+C, as the browser's copy command that a user's keys give."""
        common = {"key": "c", "code": "KeyC", "windowsVirtualKeyCode": 67, "modifiers": 2}
        self.send("Input.dispatchKeyEvent", type="rawKeyDown", commands=["copy"], **common)
        self.send("Input.dispatchKeyEvent", type="keyUp", **common)

    def clipboard_text(self, origin):
        """The system clipboard's text, read by the page of ORIGIN."""
        self.call("Browser.grantPermissions", origin=origin,
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        return self.evaluate("navigator.clipboard.readText()", await_promise=True)

    def tap(self, x, y):
        point = {"x": x, "y": y, "radiusX": 1, "radiusY": 1, "force": 1, "id": 0}
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        # As long as a finger's tap lasts.
        time.sleep(0.08)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def swipe(self, x, y, to_x, to_y, steps=8):
        point = {"x": x, "y": y, "radiusX": 1, "radiusY": 1, "force": 1, "id": 0}
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        for i in range(1, steps + 1):
            p = dict(point, x=x + (to_x - x) * i / steps, y=y + (to_y - y) * i / steps)
            self.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=[p])
            time.sleep(0.02)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    KEYS = {"Tab": 9, "Enter": 13, "Escape": 27, "ArrowLeft": 37, "ArrowUp": 38,
            "ArrowRight": 39, "ArrowDown": 40, "Backspace": 8, "Delete": 46,
            "Home": 36, "End": 35, "PageUp": 33, "PageDown": 34}

    def key(self, name, modifiers=0):
        """Presses and releases the key NAME (a DOM key name of KEYS, or one character);
        MODIFIERS: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift."""
        if name in self.KEYS:
            code = self.KEYS[name]
            common = {"key": name, "code": name, "windowsVirtualKeyCode": code,
                      "nativeVirtualKeyCode": code, "modifiers": modifiers}
            self.send("Input.dispatchKeyEvent", type="rawKeyDown", **common)
            if name == "Enter":
                self.send("Input.dispatchKeyEvent", type="char", text="\r", **common)
            self.send("Input.dispatchKeyEvent", type="keyUp", **common)
            return
        code = ord(name.upper()) if name.isalnum() else 0
        common = {"key": name, "windowsVirtualKeyCode": code, "modifiers": modifiers}
        self.send("Input.dispatchKeyEvent", type="keyDown", text=name if not modifiers & 2
                  else "", **common)
        self.send("Input.dispatchKeyEvent", type="keyUp", **common)

    def type(self, text):
        for ch in text:
            self.key(ch)

    # What assistive technologies see.

    def accessible_nodes(self):
        """Every node of chromium's accessibility tree that is not ignored, as (role, name,
        value) triples."""
        nodes = self.send("Accessibility.getFullAXTree")["nodes"]
        out = []
        for n in nodes:
            if n.get("ignored"):
                continue
            role = n.get("role", {}).get("value", "")
            name = n.get("name", {}).get("value", "")
            value = n.get("value", {}).get("value", "")
            out.append((role, str(name), str(value)))
        return out
