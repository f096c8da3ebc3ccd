// The browser side of the web platform (linked with --js-library): the canvas's input and the
// page's lifecycle, reported to WebCanvas; the preferences in localStorage; the console and
// the analytics log; the vibration.
//
// Touch: the first finger is the pointer; later fingers are ignored until it lifts. Every
// touch and mouse listener is non-passive and prevents the browser's default, so a drag never
// scrolls, a double tap never zooms and a long press never opens a menu.

mergeInto(LibraryManager.library, {
  $RingrunWeb: {
    canvas: null,
    finger: null,    // identifier of the finger that is the pointer
    mouseDown: false,
    keyboard: null,  // the hidden text field that raises a phone's keyboard
    removers: [],
    // Canvas pixels (origin top-left) of a client position.
    toCanvas: function(clientX, clientY) {
      var c = RingrunWeb.canvas;
      var r = c.getBoundingClientRect();
      var sx = r.width > 0 ? c.width / r.width : 1;
      var sy = r.height > 0 ? c.height / r.height : 1;
      return [(clientX - r.left) * sx, (clientY - r.top) * sy];
    },
    pointer: function(clientX, clientY, pressed) {
      var p = RingrunWeb.toCanvas(clientX, clientY);
      _ringrun_web_pointer(p[0], p[1], pressed ? 1 : 0);
    },
    on: function(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      RingrunWeb.removers.push(function() { target.removeEventListener(type, handler, options); });
    },
  },

  ringrun_web_listen__deps: ['$RingrunWeb', 'malloc', 'free'],
  ringrun_web_listen: function(selectorPtr) {
    var selector = UTF8ToString(selectorPtr);
    var canvas = document.querySelector(selector);
    RingrunWeb.canvas = canvas;
    var on = RingrunWeb.on;
    var active = { passive: false };

    function findFinger(list) {
      for (var i = 0; i < list.length; ++i) {
        if (list[i].identifier === RingrunWeb.finger) return list[i];
      }
      return null;
    }
    on(canvas, 'touchstart', function(e) {
      e.preventDefault();
      if (RingrunWeb.finger !== null) return;
      var t = e.changedTouches[0];
      RingrunWeb.finger = t.identifier;
      RingrunWeb.pointer(t.clientX, t.clientY, true);
    }, active);
    on(canvas, 'touchmove', function(e) {
      e.preventDefault();
      var t = findFinger(e.changedTouches);
      if (t) RingrunWeb.pointer(t.clientX, t.clientY, true);
    }, active);
    function lift(e) {
      e.preventDefault();
      var t = findFinger(e.changedTouches);
      if (!t) return;
      RingrunWeb.finger = null;
      RingrunWeb.pointer(t.clientX, t.clientY, false);
    }
    on(canvas, 'touchend', lift, active);
    on(canvas, 'touchcancel', lift, active);

    on(canvas, 'mousedown', function(e) {
      if (e.button !== 0) return;
      e.preventDefault();
      RingrunWeb.mouseDown = true;
      RingrunWeb.pointer(e.clientX, e.clientY, true);
    }, active);
    on(window, 'mousemove', function(e) {
      if (RingrunWeb.mouseDown || e.target === canvas) RingrunWeb.pointer(e.clientX, e.clientY, RingrunWeb.mouseDown);
    }, active);
    on(window, 'mouseup', function(e) {
      if (e.button !== 0 || !RingrunWeb.mouseDown) return;
      RingrunWeb.mouseDown = false;
      RingrunWeb.pointer(e.clientX, e.clientY, false);
    }, active);
    on(canvas, 'contextmenu', function(e) { e.preventDefault(); }, active);
    on(canvas, 'dblclick', function(e) { e.preventDefault(); }, active);

    // Keys: the ones the game acts on, and typed text for an input field.
    function sendText(value) {
      var bytes = lengthBytesUTF8(value) + 1;
      var text = _malloc(bytes);
      stringToUTF8(value, text, bytes);
      _ringrun_web_text(text);
      _free(text);
    }
    var codes = { 'r': 1, 'R': 1, 'F1': 2, '`': 3, 'Backspace': 4, 'Enter': 5 };
    on(window, 'keydown', function(e) {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      var code = codes[e.key];
      if (code) {
        _ringrun_web_key(code);
        // ` only opens and closes the QA console: it is never typed.
        if (e.key === 'F1' || e.key === 'Backspace' || e.key === '`') e.preventDefault();
        if (e.key === '`') return;
      }
      // While the phone's keyboard is up its field reports the text (below).
      if (e.target === RingrunWeb.keyboard) return;
      if (e.key.length === 1 || (e.key.length === 2 && e.key.codePointAt(0) > 0xffff)) sendText(e.key);
    }, false);

    // A field the game focuses raises the phone's keyboard through a hidden text field of the
    // page; what is typed there goes to the game's field, and the page's field stays empty.
    var keyboard = document.createElement('input');
    keyboard.type = 'text';
    keyboard.id = 'ringrun-keyboard';
    keyboard.setAttribute('autocomplete', 'off');
    keyboard.setAttribute('autocapitalize', 'off');
    keyboard.setAttribute('aria-hidden', 'true');
    // 16 px keeps phone browsers from zooming in on focus.
    keyboard.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;' +
                             'border:0;padding:0;font-size:16px;pointer-events:none;';
    document.body.appendChild(keyboard);
    RingrunWeb.keyboard = keyboard;
    RingrunWeb.removers.push(function() { keyboard.remove(); RingrunWeb.keyboard = null; });
    on(keyboard, 'input', function() {
      if (keyboard.value) sendText(keyboard.value);
      keyboard.value = '';
    }, false);

    // Lifecycle: hidden is a pause; pagehide too (the page may never come back), so the save
    // is written while the page can still write.
    on(document, 'visibilitychange', function() {
      _ringrun_web_visibility(document.visibilityState === 'hidden' ? 1 : 0);
    }, false);
    on(window, 'pagehide', function() { _ringrun_web_visibility(1); }, false);
    on(window, 'pageshow', function(e) {
      if (e.persisted) _ringrun_web_visibility(document.visibilityState === 'hidden' ? 1 : 0);
    }, false);

    on(canvas, 'webglcontextlost', function(e) {
      e.preventDefault();  // asks the browser to restore the context
      _ringrun_web_context(1);
    }, false);
    on(canvas, 'webglcontextrestored', function() { _ringrun_web_context(0); }, false);
  },

  // Raises (show != 0) or lowers the phone's keyboard.
  ringrun_web_keyboard__deps: ['$RingrunWeb'],
  ringrun_web_keyboard: function(show) {
    var keyboard = RingrunWeb.keyboard;
    if (!keyboard) return;
    if (show) {
      keyboard.focus({ preventScroll: true });
    } else {
      keyboard.blur();
    }
  },

  ringrun_web_unlisten__deps: ['$RingrunWeb'],
  ringrun_web_unlisten: function() {
    RingrunWeb.removers.forEach(function(remove) { remove(); });
    RingrunWeb.removers = [];
    RingrunWeb.canvas = null;
  },

  // localStorage, every call guarded: storage may be missing, disabled, full or throwing.
  // Each returns 0 on success, else writes the reason to `errorPtr` (`errorSize` bytes).
  $RingrunStorage: {
    fail: function(e, errorPtr, errorSize) {
      var reason = (e && e.name ? e.name + ': ' : '') + (e && e.message ? e.message : String(e));
      stringToUTF8(reason, errorPtr, errorSize);
      return 1;
    },
  },

  // The value under `key` (malloc'd, the caller frees it), or 0 when there is none or on error.
  ringrun_web_storage_get__deps: ['$RingrunStorage', 'malloc'],
  ringrun_web_storage_get: function(keyPtr, errorPtr, errorSize) {
    HEAPU8[errorPtr] = 0;
    try {
      var value = window.localStorage.getItem(UTF8ToString(keyPtr));
      if (value === null) return 0;
      var bytes = lengthBytesUTF8(value) + 1;
      var out = _malloc(bytes);
      stringToUTF8(value, out, bytes);
      return out;
    } catch (e) {
      RingrunStorage.fail(e, errorPtr, errorSize);
      return 0;
    }
  },

  ringrun_web_storage_set__deps: ['$RingrunStorage'],
  ringrun_web_storage_set: function(keyPtr, valuePtr, errorPtr, errorSize) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 0;
    } catch (e) {
      return RingrunStorage.fail(e, errorPtr, errorSize);
    }
  },

  // Appends `line` to the list of lines under `key`, keeping the newest `keep`; 0 on success.
  ringrun_web_storage_append__deps: ['$RingrunStorage'],
  ringrun_web_storage_append: function(keyPtr, linePtr, keep, errorPtr, errorSize) {
    try {
      var key = UTF8ToString(keyPtr);
      var text = window.localStorage.getItem(key);
      var lines = text ? text.split('\n') : [];
      lines.push(UTF8ToString(linePtr));
      if (lines.length > keep) lines = lines.slice(lines.length - keep);
      window.localStorage.setItem(key, lines.join('\n'));
      return 0;
    } catch (e) {
      return RingrunStorage.fail(e, errorPtr, errorSize);
    }
  },

  // The page (web/index.html): its address's query, its configuration, its messages.
  ringrun_web_page_query__deps: ['malloc'],
  ringrun_web_page_query: function() {
    var text = window.location.search || '';
    var bytes = lengthBytesUTF8(text) + 1;
    var out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
  },

  // A text of the page's configuration (Module.config), malloc'd; 0 when it has none.
  ringrun_web_page_config__deps: ['malloc'],
  ringrun_web_page_config: function(namePtr) {
    var config = Module['config'] || {};
    var value = config[UTF8ToString(namePtr)];
    if (typeof value !== 'string') return 0;
    var bytes = lengthBytesUTF8(value) + 1;
    var out = _malloc(bytes);
    stringToUTF8(value, out, bytes);
    return out;
  },

  ringrun_web_page_message: function(textPtr) {
    if (Module['showMessage']) Module['showMessage'](UTF8ToString(textPtr));
  },

  ringrun_web_page_frame: function(frames, interactive) {
    if (Module['onFrame']) Module['onFrame'](frames, interactive !== 0);
  },

  ringrun_web_page_stopped: function(frames) {
    if (Module['onStopped']) Module['onStopped'](frames);
  },

  ringrun_web_console: function(linePtr) {
    console.info(UTF8ToString(linePtr));
  },

  // A light tap: only once the player has touched the page (browsers refuse it before) and
  // where the browser can vibrate.
  ringrun_web_vibrate: function(ms) {
    try {
      var activation = navigator.userActivation;
      if (activation && !activation.hasBeenActive) return 0;
      if (typeof navigator.vibrate !== 'function') return 0;
      return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },
});
