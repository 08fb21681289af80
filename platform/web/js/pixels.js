// SPDX-License-Identifier: GPL-2.0-or-later
// The game's pictures and its screen in the page: pictures fetched as lossless
// WebP and decoded by the browser into exact pixels, and frames shown on
// <canvas id="screen"> at the window's size. Plain functions and no
// destructuring: the build's script optimizer does not take every newer form.
Module.skyPixels = (function () {
  var MISSING = 1, UNREACHABLE = 2, UNREADABLE = 3;
  var pictures = {};
  var nextId = 1;

  // The file is fetched and decoded in the background; decoding keeps the
  // file's values as they are (no colour management, no premultiplication).
  function load(picture, url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw response.status === 404 ? MISSING : UNREACHABLE;
      return response.blob();
    }, function () {
      throw UNREACHABLE;
    }).then(function (blob) {
      return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).catch(function () {
        throw UNREADABLE;
      });
    }).then(function (bitmap) {
      picture.bitmap = bitmap;
      return 0;
    }, function (problem) {
      picture.problem = typeof problem === 'number' ? problem : UNREADABLE;
      return picture.problem;
    });
  }

  // A picture started `held` (a course) is fetched only once the game says it
  // comes next (release) or draws it (wait), so a visit downloads the courses
  // it reaches and no others.
  var held = {};
  function release(id) {
    var begin = held[id];
    if (!begin) return;
    delete held[id];
    begin();
  }

  function start(url, onRelease) {
    var id = nextId++;
    var picture = { bitmap: null, problem: 0 };
    if (onRelease) {
      picture.ready = new Promise(function (resolve) {
        held[id] = function () { resolve(load(picture, url)); };
      });
    } else {
      picture.ready = load(picture, url);
    }
    pictures[id] = picture;
    return id;
  }

  function wait(id) {
    release(id);
    var picture = pictures[id];
    return picture ? picture.ready : Promise.resolve(MISSING);
  }

  function width(id) { return pictures[id] && pictures[id].bitmap ? pictures[id].bitmap.width : 0; }
  function height(id) { return pictures[id] && pictures[id].bitmap ? pictures[id].bitmap.height : 0; }

  // Copies the decoded RGBA bytes to the program's memory at `out`, when
  // the picture has the size expected; then forgets the picture.
  function take(id, out, w, h) {
    return wait(id).then(function (problem) {
      var picture = pictures[id];
      delete pictures[id];
      if (problem || !picture) return problem || MISSING;
      var bitmap = picture.bitmap;
      if (!out || bitmap.width !== w || bitmap.height !== h) {
        bitmap.close();
        return out ? UNREADABLE : 0;
      }
      var canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      var context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      var data = context.getImageData(0, 0, w, h).data;
      HEAPU8.set(data, out);
      return 0;
    });
  }

  // The screen: the frame at 1x on a canvas of its own, enlarged to the next
  // whole multiple without filtering on another, then reduced smoothly.
  var screen = null;
  var framesShown = 0;
  function screenParts(w, h) {
    if (!screen || screen.width !== w || screen.height !== h) {
      var frame = document.createElement('canvas');
      frame.width = w;
      frame.height = h;
      var frameContext = frame.getContext('2d');
      screen = { width: w, height: h, frame: frame, frameContext: frameContext,
                 enlarged: document.createElement('canvas') };
    }
    return screen;
  }

  function canvasArea(size) {
    var canvas = document.getElementById('screen');
    if (!canvas) return;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.round(canvas.clientWidth * ratio);
    var h = Math.round(canvas.clientHeight * ratio);
    if (w <= 0 || h <= 0) {
      w = HEAP32[size >> 2];
      h = HEAP32[(size >> 2) + 1];
    }
    // A new drawing size clears the canvas, margins and all.
    if (canvas.width !== w || canvas.height !== h) marginsAround = '';
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[size >> 2] = w;
    HEAP32[(size >> 2) + 1] = h;
  }

  // Black around the picture, the picture covering the rest; painted again
  // only when the canvas or the picture's place changes, since an opaque
  // canvas keeps what was drawn on it.
  var marginsAround = '';
  function paintMargins(canvas, context, x, y, placedWidth, placedHeight) {
    var around = [canvas.width, canvas.height, x, y, placedWidth, placedHeight].join(' ');
    if (around === marginsAround) return;
    marginsAround = around;
    context.fillStyle = '#000';
    var right = x + placedWidth, bottom = y + placedHeight;
    if (x > 0) context.fillRect(0, 0, x, canvas.height);
    if (right < canvas.width) context.fillRect(right, 0, canvas.width - right, canvas.height);
    if (y > 0) context.fillRect(x, 0, placedWidth, y);
    if (bottom < canvas.height) context.fillRect(x, bottom, placedWidth, canvas.height - bottom);
  }

  function show(rgba, w, h, x, y, placedWidth, placedHeight, wholeMultiple) {
    var canvas = document.getElementById('screen');
    var parts = screenParts(w, h);
    // Straight from the program's memory, with no copy of its own.
    parts.frameContext.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
    framesShown++;
    if (window.skyTest) window.skyTest.frames = framesShown;
    if (!canvas) return;
    var context = canvas.getContext('2d', { alpha: false });
    paintMargins(canvas, context, x, y, placedWidth, placedHeight);
    if (wholeMultiple) {
      context.imageSmoothingEnabled = false;
      context.drawImage(parts.frame, x, y, placedWidth, placedHeight);
      return;
    }
    // At most the frame's own size: reduced smoothly as it is.
    var multiple = Math.max(1, Math.ceil(Math.max(placedWidth / w, placedHeight / h)));
    if (multiple === 1) {
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';
      context.drawImage(parts.frame, x, y, placedWidth, placedHeight);
      return;
    }
    var enlarged = parts.enlarged;
    if (enlarged.width !== w * multiple || enlarged.height !== h * multiple) {
      enlarged.width = w * multiple;
      enlarged.height = h * multiple;
    }
    var enlargedContext = enlarged.getContext('2d', { alpha: false });
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(parts.frame, 0, 0, enlarged.width, enlarged.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(enlarged, x, y, placedWidth, placedHeight);
  }

  // The last frame shown, as base64 of its RGBA bytes, for the page's tests.
  function lastFrame() {
    if (!screen) return '';
    var data = screen.frameContext.getImageData(0, 0, screen.width, screen.height).data;
    var text = '';
    for (var i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, Math.min(data.length, i + 0x8000)));
    }
    return btoa(text);
  }

  // Until the program has shown a frame its exports may not be ready (a phone
  // turned while the page loads), and the first frame lays itself out anyway.
  function relayout() {
    if (framesShown && Module._sky_canvas_relayout) Module._sky_canvas_relayout();
  }
  if (typeof window !== 'undefined') {
    window.addEventListener('resize', relayout);
    // The page's own layout may resize the canvas too (the touch controls
    // coming and going).
    var shownOn = document.getElementById('screen');
    if (shownOn && window.ResizeObserver) {
      new ResizeObserver(relayout).observe(shownOn);
    }
    // A change of pixel ratio (zoom, another screen) comes without a resize.
    var watchRatio = function () {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      var changed = function () {
        query.removeEventListener('change', changed);
        relayout();
        watchRatio();
      };
      query.addEventListener('change', changed);
    };
    if (window.matchMedia) watchRatio();
    window.skyTest = window.skyTest || {};
    window.skyTest.frame = lastFrame;
    if (window.skyTest.frames === undefined) window.skyTest.frames = 0;
  }

  return { start: start, release: release, wait: wait, width: width, height: height, take: take,
           canvasArea: canvasArea, show: show, lastFrame: lastFrame };
})();
