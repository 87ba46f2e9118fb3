// The page around the program: its command line from the page's address, its
// data folder in the browser's IndexedDB, its settings from a salon.ini beside
// the page, its log in the console.
"use strict";

(function () {
  const query = new URLSearchParams(location.search);
  const args = ["--data-dir", "/data"];
  if (query.has("autoplay")) args.push("--autoplay");
  // Fast means no pictures nobody sees and no sound: the program's headless run, drawn into the page.
  if (query.has("fast")) args.push("--headless", "--fast");
  if (query.has("screenshots")) args.push("--screenshots", "/screenshots");
  if (query.get("lang")) args.push("--lang", query.get("lang"));

  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");

  // The program needs WebAssembly's tail calls (its routines hand over to each
  // other by them): a browser without them is told so plainly, instead of a
  // failed compile. The probe is a module of one function that tail-calls itself.
  const tailCalls = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60,
                                    0x00, 0x00, 0x03, 0x02, 0x01, 0x00, 0x0a, 0x06, 0x01, 0x04, 0x00, 0x12,
                                    0x00, 0x0b]);
  if (typeof WebAssembly !== "object" || !WebAssembly.validate(tailCalls)) {
    status.textContent = "Sunny Salon needs a newer browser: Chrome or Edge 112, Firefox 121 or Safari 18.2, or later.";
    status.classList.add("unsupported");
    console.warn("Sunny Salon: this browser has no WebAssembly tail calls");
    return;
  }

  // The log's "[error]" lines are errors in the console too; the rest is plain log.
  function log(line) {
    if (line.startsWith("[error]")) console.error(line);
    else if (line.startsWith("[warning]")) console.warn(line);
    else console.log(line);
  }

  // A page for small fingers: no menu on a long press, no text to select, no pinch zoom.
  for (const name of ["contextmenu", "selectstart", "dragstart", "gesturestart"]) {
    document.addEventListener(name, function (event) { event.preventDefault(); });
  }

  // The first touch (a gesture, which browsers ask for) turns the sound on and,
  // where the browser allows it, makes the game full screen and landscape.
  let settled = false;
  function onGesture() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
    if (settled) return;
    settled = true;
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: "hide" }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(function () { /* not allowed here: the game plays in the window as it is */ });
    }
  }
  for (const name of ["touchend", "pointerup", "keydown"]) {
    document.addEventListener(name, onGesture, { passive: true });
  }

  // The page, the program and the content stay in the browser for visits
  // without a network, kept by a service worker. On a first visit the program
  // waits until the keeper has its copies and serves the page: it is then
  // loaded from them, so nothing is downloaded twice, whatever the browser's
  // own cache can hold (a private window's keeps no file of several MB). A
  // keeper that cannot start or keep everything leaves the page to load the
  // program from the network. Later visits load at once from the copies, and
  // the keeper looks for a new build meanwhile.
  function keepForOffline(load) {
    if (!("serviceWorker" in navigator)) return load();
    const keeper = navigator.serviceWorker;
    const register = function () { return keeper.register("service-worker.js"); };
    const noCopy = function (error) { console.warn("Sunny Salon: no offline copy: " + error); };
    if (keeper.controller) {
      load();
      register().catch(noCopy);
      return;
    }
    let loaded = false;
    const once = function () {
      if (!loaded) {
        loaded = true;
        load();
      }
    };
    keeper.addEventListener("controllerchange", once);
    register().then(function (registration) {
      // Only a keeper on its way takes the page over; one already there (after a forced reload) does not.
      const worker = registration.installing || registration.waiting;
      if (!worker) return once();
      worker.addEventListener("statechange", function () {
        if (worker.state === "redundant") {
          noCopy("the offline copies could not be made");
          once();
        }
      });
    }).catch(function (error) {
      noCopy(error);
      once();
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: log,
    printErr: log,
    preRun: [function () {
      const FS = Module.FS;
      // SDL picks the page's canvas; the program asks that a video driver is known.
      Module.ENV.SDL_VIDEODRIVER = "emscripten";
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("salon-data");
      FS.syncfs(true, function (error) {
        if (error) console.warn("Sunny Salon: the saved data could not be read: " + error);
        Module.addRunDependency("salon-settings");
        Module.removeRunDependency("salon-data");
        fetch("salon.ini", { cache: "no-cache" }).then(function (response) {
          return response.status === 200 ? response.text() : null;
        }).catch(function () { return null; }).then(function (text) {
          if (text !== null) {
            FS.writeFile("/salon.ini", text);
            Module.arguments.push("--config", "/salon.ini");
          }
          Module.removeRunDependency("salon-settings");
        });
      });
    }],
    onRuntimeInitialized: function () {
      status.remove();
    },
    onSalonExit: function (code) {
      window.salonExitStatus = code;
      console.log("Sunny Salon ended with status " + code);
    },
    // A failure to load the program is the one thing the page itself must say.
    onAbort: function (what) {
      console.error("Sunny Salon stopped: " + what);
      status.textContent = "Sunny Salon could not start";
    },
  };

  keepForOffline(function () {
    const program = document.createElement("script");
    program.src = "salon.js";
    program.async = true;
    document.body.appendChild(program);
  });
})();
