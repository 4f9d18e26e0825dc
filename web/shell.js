// The page's side of the game, run before the program starts: what the page's address asks
// for, the writable folder kept in IndexedDB, input, hiding, sound, downloads and sharing, and
// window.moonpetal for scripts and tests.
(function () {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const api = {ready: false, restLoaded: false, firstFrameMs: null, dumps: {}, shots: {}, downloads: []};
  let playing = null;  // the resolve and reject of the script being played
  Module.canvas = canvas;
  const cssSize = () => [Math.max(1, Math.round(canvas.clientWidth)), Math.max(1, Math.round(canvas.clientHeight))];
  // WebGL drawn on the CPU (no GPU, as in a headless browser) is slower than our own compositor
  // put onto a 2D canvas; with a GPU, WebGL is the faster.
  const webglOnCpu = () => {
    const gl = document.createElement("canvas").getContext("webgl");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    return !gl || /swiftshader|llvmpipe|softpipe|software/i.test(name);
  };
  const renderer = query.get("renderer") || (webglOnCpu() ? "software" : "webgl");
  // The language asked for in the address (?lang=) and the browser's, best first: the game
  // takes the first it speaks and names it on <html lang>.
  const browserLanguages = () => (navigator.languages || [navigator.language]).filter(Boolean).join(":");
  Module.arguments = [...cssSize().map(String), query.get("scene") || "", renderer, query.get("lang") || "",
    browserLanguages()];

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
  Object.defineProperty(api, "frameMs", {get: () => (api.ready ? call("frame_ms") : 0)});
  Object.defineProperty(api, "workMs", {get: () => (api.ready ? call("work_ms") : 0)});
  api.dump = () => UTF8ToString(call("dump"));
  // Where a design point of the game shows on the page, in CSS pixels from the canvas's corner.
  api.designToPage = (x, y) => [call("design_to_page", x, y, 0), call("design_to_page", x, y, 1)];
  api.play = (text) => new Promise((resolve, reject) => {
    if (playing) playing.reject(new Error("another script took its place"));
    const problem = ccall("moonpetal_play", "string", ["string"], [String(text)]);
    if (problem) reject(new Error(problem));
    else playing = {resolve, reject};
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

  // Browsers keep sound off until the first touch or key; SDL's audio context starts then.
  const startSound = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  };

  function listen() {
    // Canvas pixels are CSS pixels here: the picture is drawn at the page's own size.
    const at = (e) => {
      const box = canvas.getBoundingClientRect();
      return [(e.clientX - box.left) * canvas.width / box.width, (e.clientY - box.top) * canvas.height / box.height];
    };
    const pointer = (phase) => (e) => {
      e.preventDefault();
      if (phase === 0) {
        startSound();
        canvas.setPointerCapture(e.pointerId);
      }
      // The rest of the game's files are on their way: the title waits for them.
      if (!api.restLoaded) return;
      call("pointer", phase, e.pointerId, ...at(e));
    };
    canvas.addEventListener("pointerdown", pointer(0));
    canvas.addEventListener("pointermove", pointer(1));
    canvas.addEventListener("pointerup", pointer(2));
    canvas.addEventListener("pointercancel", pointer(2));
    window.addEventListener("keydown", startSound);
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
    window.addEventListener("resize", () => call("resize", ...cssSize()));
    document.addEventListener("visibilitychange", () => {
      const hidden = document.visibilityState === "hidden";
      call("hidden", hidden ? 1 : 0);
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context) hidden ? context.suspend() : context.resume();
      if (hidden) FS.syncfs(false, () => {});
    });
  }

  Module.moonpetalStarted = () => {
    api.ready = true;
    listen();
    call("resize", ...cssSize());  // the canvas is the page's size, whatever the frame's shape
    const firstFrame = () => {
      if (call("frames") > 0) api.firstFrameMs = performance.now();
      else requestAnimationFrame(firstFrame);
    };
    requestAnimationFrame(firstFrame);
    // The packager's loader adds its files once they are in; then touches go through.
    const waitForRest = () => {
      try {
        FS.stat("/assets/.rest");
        api.restLoaded = true;
      } catch (e) {
        setTimeout(waitForRest, 20);
      }
    };
    if (!document.querySelector('script[src="rest.js"]')) {
      const rest = document.createElement("script");
      rest.src = "rest.js";
      document.body.appendChild(rest);
    }
    waitForRest();
    const script = query.get("script");
    if (script) {
      const address = new URL(script, location.href);
      if (address.origin !== location.origin) {
        console.warn("moonpetal: a script is taken from this site only, not " + address.origin);
        return;
      }
      fetch(address).then((r) => r.text()).then((text) => {
        const start = () => (api.restLoaded ? api.play(text) : setTimeout(start, 20));
        start();
      });
    }
  };
})();
