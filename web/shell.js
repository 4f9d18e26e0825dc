// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the game, run before the program starts: what the page's address asks
// for, the canvas's place and size, the writable folder kept in IndexedDB, the packages still
// coming and the sign that shows them, input, hiding, sound, downloads and sharing, and
// window.moonpetal for scripts and tests.
(function () {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const sign = document.getElementById("loading");
  const api = {ready: false, restLoaded: false, firstFrameMs: null, dumps: {}, shots: {}, downloads: [],
               language: window.moonpetalLanguage || "", scriptProblem: null, margin: null};
  let playing = null;  // the resolve and reject of the script being played
  Module.canvas = canvas;

  // The frame is 9:16 and shown whole, centred, in the page's margins. Its canvas has a pixel
  // for each device pixel, up to the art's own resolution (768 across): more shows nothing more.
  // Its width is a multiple of 9, so that the frame fills it exactly, with no sliver of a bar.
  const frameShape = 16 / 9, widestCanvas = 768;
  const layout = () => {
    const page = window.visualViewport || {width: innerWidth, height: innerHeight};
    const cssWidth = Math.max(1, Math.min(page.width, page.height / frameShape));
    const ratio = window.devicePixelRatio || 1;
    const devicePixels = Math.min(Math.floor(cssWidth * ratio + 0.01), widestCanvas);
    const width = Math.max(9, devicePixels - devicePixels % 9);
    const height = width / 9 * 16;
    const shownWidth = devicePixels === widestCanvas ? cssWidth : width / ratio;
    canvas.style.width = shownWidth + "px";
    canvas.style.height = (shownWidth * frameShape) + "px";
    return [width, height];
  };
  api.canvasSize = layout();

  // WebGL drawn on the CPU (no GPU, as in a headless browser) is slower than our own compositor
  // put onto a 2D canvas; with a GPU, WebGL is the faster.
  const webglOnCpu = () => {
    const gl = document.createElement("canvas").getContext("webgl");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    return !gl || /swiftshader|llvmpipe|softpipe|software/i.test(name);
  };
  const renderer = query.get("renderer") || (webglOnCpu() ? "software" : "webgl");
  const restFirst = !!document.querySelector('script[src="rest.js"]');
  Module.arguments = [...api.canvasSize.map(String), query.get("scene") || "", renderer, api.language,
                      restFirst ? "1" : "0"];

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/writable");
    FS.mount(IDBFS, {}, "/writable");
    addRunDependency("writable folder");
    FS.syncfs(true, function (error) {
      if (error) console.warn("moonpetal: the stored folder cannot be read: " + error);
      removeRunDependency("writable folder");
    });
  });

  const call = (name, ...values) => Module["_moonpetal_" + name](...values);
  Object.defineProperty(api, "frames", {get: () => (api.ready ? call("frames") : 0)});
  Object.defineProperty(api, "steps", {get: () => (api.ready ? call("steps") : 0)});
  Object.defineProperty(api, "still", {get: () => api.ready && call("still") === 1});
  Object.defineProperty(api, "frameMs", {get: () => (api.ready ? call("frame_ms") : 0)});
  Object.defineProperty(api, "workMs", {get: () => (api.ready ? call("work_ms") : 0)});
  // The sound effects the game still has to decode ahead of their first play.
  Object.defineProperty(api, "effectsToDecode", {get: () => (api.ready ? call("effects_to_decode") : 0)});
  api.dump = () => UTF8ToString(call("dump"));
  // Where a design point of the game shows on the page, in CSS pixels from the page's corner.
  api.designToPage = (x, y) => {
    const box = canvas.getBoundingClientRect();
    const scale = box.width / canvas.width;
    return [box.left + call("design_to_page", x, y, 0) * scale, box.top + call("design_to_page", x, y, 1) * scale];
  };
  // A script as the desktop program takes one: at most 16 MB, refused with the reason otherwise.
  const largestScript = 16 * 1024 * 1024;
  api.play = (text) => new Promise((resolve, reject) => {
    const bytes = new TextEncoder().encode(String(text));
    if (bytes.length > largestScript) return reject(new Error("the script is larger than 16 MB"));
    const at = Module._malloc(bytes.length + 1);
    if (!at) return reject(new Error("there is no memory for the script"));
    HEAPU8.set(bytes, at);
    HEAPU8[at + bytes.length] = 0;
    let problem;
    try {
      problem = UTF8ToString(call("play", at, bytes.length));
    } finally {
      Module._free(at);
    }
    if (problem) return reject(new Error(problem));
    if (playing) playing.reject(new Error("another script took its place"));
    playing = {resolve, reject};
  });
  window.moonpetal = api;

  Module.moonpetalPlayed = () => {
    const done = playing;
    playing = null;
    if (done) done.resolve();
  };
  Module.moonpetalShot = (name) => { api.shots[name] = canvas.toDataURL("image/png"); };
  Module.moonpetalDumped = (name, text) => { api.dumps[name] = text; };
  Module.moonpetalDownload = (blob, name) => {
    api.downloads.push(name);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  const stamp = () => new Date(Date.now() - new Date().getTimezoneOffset() * 60000).toISOString()
    .slice(0, 19).replace("T", "_").replace(/:/g, "-");
  Module.moonpetalShare = async (blob) => {
    const name = "Moonpetal_" + stamp() + ".png";
    const file = new File([blob], name, {type: "image/png"});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      try {
        await navigator.share({files: [file]});
        return;
      } catch (error) {
        if (error.name === "AbortError") return;  // the player closed the share sheet
      }
    }
    Module.moonpetalDownload(blob, name);
  };

  // Our compositor's frames, box by box, onto a 2D canvas.
  let context2d = null;
  Module.moonpetalCanvasSize = (width, height) => {
    canvas.width = width;
    canvas.height = height;
    context2d = canvas.getContext("2d", {alpha: false});
  };
  // The picture over the program's canvas buffer is made again only when that buffer moves or
  // the memory grows (which gives the heap a new buffer).
  let framePicture = null;
  Module.moonpetalPutBoxes = (at, width, height, boxes, count) => {
    if (!framePicture || framePicture.data.buffer !== HEAPU8.buffer || framePicture.data.byteOffset !== at ||
        framePicture.width !== width || framePicture.height !== height)
      framePicture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at, width * height * 4), width, height);
    for (let i = boxes >> 2, end = i + count * 4; i < end; i += 4)
      context2d.putImageData(framePicture, 0, 0, HEAP32[i], HEAP32[i + 1], HEAP32[i + 2], HEAP32[i + 3]);
  };
  // The margins continue the screen in a quiet colour of its own.
  const themeColour = document.querySelector('meta[name="theme-color"]');
  Module.moonpetalMarginColour = (r, g, b) => {
    api.margin = [r, g, b];
    const colour = `rgb(${r}, ${g}, ${b})`;
    document.documentElement.style.background = colour;
    if (themeColour) themeColour.content = colour;
  };

  // The sign shows while a package is still coming: large before the first frame, small in the
  // frame's corner on the title, and over the frame while a screen asked for waits.
  let waiting = false;
  const showSign = () => {
    sign.className = api.restLoaded ? "gone" : !api.firstFrameMs ? "starting" : waiting ? "waiting" : "corner";
    const box = canvas.getBoundingClientRect();
    sign.style.left = box.left + "px";
    sign.style.top = box.top + "px";
    sign.style.width = box.width + "px";
    sign.style.height = box.height + "px";
  };
  Module.moonpetalWaiting = (flag) => {
    waiting = flag === 1;
    api.waiting = waiting;
    showSign();
  };

  // Browsers keep sound off until the first touch or key; SDL's audio context starts then. A
  // touch's pointerdown does not count as one: its pointerup, touchend and click do. The
  // context also rests while nothing plays and the page is hidden.
  let sounding = true;
  const audioContext = () => Module.SDL2 && Module.SDL2.audioContext;
  const startSound = () => {
    const context = audioContext();
    if (context && context.state === "suspended" && sounding && document.visibilityState !== "hidden")
      context.resume().catch(() => {});
  };
  Module.moonpetalSounding = (flag) => {
    sounding = flag === 1;
    const context = audioContext();
    if (!context) return;
    if (sounding) startSound();
    else if (context.state === "running") context.suspend().catch(() => {});
  };
  for (const kind of ["pointerdown", "pointerup", "touchend", "click", "keydown"])
    window.addEventListener(kind, startSound, {capture: true});

  const relayout = () => {
    api.canvasSize = layout();
    if (api.ready) call("resize", ...api.canvasSize);
    showSign();
  };
  // A page moved to a screen of another density keeps its CSS size and changes its pixels. Not
  // every browser tells (emulated devices do not): a look twice a second catches the rest.
  let density = window.devicePixelRatio;
  const followDensity = () => {
    matchMedia(`(resolution: ${density}dppx)`).addEventListener("change", densityChanged, {once: true});
  };
  const densityChanged = () => {
    if (window.devicePixelRatio === density) return;
    density = window.devicePixelRatio;
    relayout();
    followDensity();
  };
  followDensity();
  setInterval(densityChanged, 500);
  window.addEventListener("resize", relayout);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", relayout);
  showSign();

  function listen() {
    const at = (e) => {
      const box = canvas.getBoundingClientRect();
      return [(e.clientX - box.left) * canvas.width / box.width, (e.clientY - box.top) * canvas.height / box.height];
    };
    const pointer = (phase) => (e) => {
      e.preventDefault();
      if (phase === 0) canvas.setPointerCapture(e.pointerId);
      call("pointer", phase, e.pointerId, ...at(e));
    };
    canvas.addEventListener("pointerdown", pointer(0));
    canvas.addEventListener("pointermove", pointer(1));
    canvas.addEventListener("pointerup", pointer(2));
    canvas.addEventListener("pointercancel", pointer(2));
    window.addEventListener("keyup", (e) => {
      if (e.key === "Escape" || e.key === "Backspace" || e.key === "GoBack" || e.key === "BrowserBack") {
        e.preventDefault();
        call("back");
      }
    });
    // The browser's back button is the game's back key: the page stays.
    history.pushState({moonpetal: true}, "");
    window.addEventListener("popstate", () => {
      call("back");
      history.pushState({moonpetal: true}, "");
    });
    document.addEventListener("visibilitychange", () => {
      const hidden = document.visibilityState === "hidden";
      call("hidden", hidden ? 1 : 0);
      const context = audioContext();
      if (context && hidden) context.suspend().catch(() => {});
      else startSound();
      if (hidden) FS.syncfs(false, () => {});
    });
  }

  const addScript = (file) => {
    if (document.querySelector(`script[src="${file}"]`)) return;
    const script = document.createElement("script");
    script.src = file;
    document.body.appendChild(script);
  };

  // Once every package is in, the game's waiting screen opens and the service worker keeps the
  // files: it asks only after the page has them, so that the browser's cache answers it rather
  // than the network.
  const allFilesIn = () => {
    api.restLoaded = true;
    call("all_files_in");
    showSign();
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("service-worker.js");
    // The worker keeps a language's package as it passes: the one in force passed before it ran.
    const language = api.language;
    if ((window.moonpetalLanguages || []).includes(language))
      navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ||
        new Promise((taken) => navigator.serviceWorker.addEventListener("controllerchange", taken, {once: true})))
      .then(() => {
        for (const file of [`locale-${language}.js`, `locale-${language}.data`]) fetch(file).catch(() => {});
      });
  };

  // Another language's package, fetched when it is asked for: resolves once its files are in
  // /assets/locale/CODE/ (at once for one already there), rejects for a language not carried.
  api.loadLanguage = (code) => new Promise((resolve, reject) => {
    if (!(window.moonpetalLanguages || []).includes(code)) return reject(new Error("no language " + code));
    addScript(`locale-${code}.js`);
    const arrived = () => {
      try {
        FS.stat(`/assets/locale/${code}/.language`);
        resolve();
      } catch (e) {
        setTimeout(arrived, 20);
      }
    };
    arrived();
  });

  const playFetchedScript = (script) => {
    const address = new URL(script, location.href);
    const refuse = (problem) => {
      api.scriptProblem = `the script ${script} ${problem}`;
      console.error("moonpetal: " + api.scriptProblem);
    };
    if (address.origin !== location.origin) return refuse("is not on this site (" + address.origin + ")");
    fetch(address)
      .then((r) => {
        if (!r.ok) throw new Error(`cannot be fetched: HTTP ${r.status} ${r.statusText}`.trim());
        return r.text();
      })
      .then((text) => new Promise((resolve) => {
        const start = () => (api.restLoaded ? resolve(api.play(text)) : setTimeout(start, 20));
        start();
      }))
      .catch((error) => refuse(String(error.message || error)));
  };

  Module.moonpetalStarted = () => {
    api.ready = true;
    listen();
    call("resize", ...api.canvasSize);
    const firstFrame = () => {
      if (call("frames") > 0) {
        api.firstFrameMs = performance.now();
        showSign();
      } else {
        requestAnimationFrame(firstFrame);
      }
    };
    requestAnimationFrame(firstFrame);
    // The packager's loader adds its files once they are in.
    const waitForRest = () => {
      try {
        FS.stat("/assets/.rest");
        allFilesIn();
      } catch (e) {
        setTimeout(waitForRest, 20);
      }
    };
    addScript("rest.js");
    waitForRest();
    const script = query.get("script");
    if (script) playFetchedScript(script);
  };
})();
