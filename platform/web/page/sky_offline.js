// SPDX-License-Identifier: GPL-2.0-or-later
// Puts the site's copy for play without the network in place (sky_worker.js),
// once the page has loaded, so it takes nothing from the first frames.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const workers = navigator.serviceWorker;

  // What this page fetched before the worker served it, for the copy.
  function nameFetched() {
    if (!workers.controller) return;
    const fetched = performance.getEntriesByType('resource').map((entry) => entry.name);
    workers.controller.postMessage({ fetched: fetched });
  }

  window.addEventListener('load', function () {
    const served = !!workers.controller;
    workers.register('sky_worker.js').catch(function (error) {
      console.warn('Skyplungers cannot keep a copy for play without the network: ' + error);
    });
    // A first visit: the new worker takes the page over once it has the site.
    if (!served) workers.addEventListener('controllerchange', nameFetched, { once: true });
  });
})();
