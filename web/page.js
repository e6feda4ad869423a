// The calculators' pages: each starts its program (the Qt for WebAssembly loader,
// qtloader.js) in the page's screen element, keeps the window's desktop size and has the
// browser show it whole, scaled down, where the screen is narrower, turns on what screen
// readers see of the window, and lets the pages work offline (service-worker.js).
"use strict";

const CalculPage = (() => {
  const WIDTH = 792;
  const MARGIN = 8;

  // Where the screen is narrower than the window (a phone), the page is laid out as wide
  // as the window and its margins, which the browser then shows whole, scaled down to the
  // screen's width, as it does for any page made for a desktop. Nothing is cropped, and
  // touches reach the window in its own pixels. (A transform of the window's element
  // would make Qt take the scaled size for its screen's, and cut the window.) Called in
  // the page's head, before its first layout.
  function fit() {
    const wanted = WIDTH + 2 * MARGIN;
    const viewport = document.querySelector('meta[name="viewport"]');
    if (viewport && screen.width < wanted)
      viewport.setAttribute("content", `width=${wanted}`);
  }

  function offline() {
    if ("serviceWorker" in navigator)
      navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }

  // Qt shows screen readers the window once its hidden "Enable Screen Reader" button is
  // pressed; the page presses it as soon as the window has it.
  function enableScreenReaders(screen) {
    const selector = "button.hidden-visually-read-by-screen-reader";
    const started = Date.now();
    const press = () => {
      // Qt draws the screen in a shadow tree of an element of its own inside it.
      const host = [...screen.children].find((e) => e.shadowRoot);
      const button = host && host.shadowRoot.querySelector(selector);
      if (button) button.click();
      else if (Date.now() - started < 20000) setTimeout(press, 50);
    };
    press();
  }

  async function start(entry) {
    const status = document.getElementById("status");
    const screen = document.getElementById("screen");
    if (typeof WebAssembly !== "object" || typeof entry !== "function") {
      status.textContent = "Ce calculateur a besoin d’un navigateur qui exécute WebAssembly " +
        "(Firefox, Chrome, Edge ou Safari d’une version récente).";
      return;
    }
    offline();
    try {
      await qtLoad({
        qt: {
          containerElements: [screen],
          entryFunction: entry,
          onLoaded: () => {
            status.hidden = true;
            enableScreenReaders(screen);
          },
          onExit: (exit) => {
            status.hidden = false;
            status.textContent = exit.crashed
              ? `Le calculateur s’est arrêté sur une erreur : ${exit.text || ""}`
              : "Le calculateur est fermé : rechargez la page pour le rouvrir.";
          },
        },
      });
    } catch (e) {
      status.hidden = false;
      status.textContent = `Le calculateur n’a pas pu démarrer : ${e}`;
    }
  }

  return { start, offline, fit };
})();
