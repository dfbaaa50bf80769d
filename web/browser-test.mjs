// The browser version in headless Chromium, driven through the DevTools protocol as a child would use
// it: every screen opened from the home screen by touch (web/tour.replay), each picture compared with
// the headless host's, the sound callback running, no error on the console, and a reload with the
// server gone that still starts and opens every screen from the service worker's cache.
//
//   node --experimental-websocket web/browser-test.mjs WEB_FOLDER REFERENCE_FOLDER PORT
//
// The page is served on 127.0.0.1:PORT and the browser listens on PORT+1.
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import {inflateSync} from 'node:zlib';

import {openBrowser, sleep} from './devtools.mjs';
import {serve} from './serve.mjs';

const [webFolder, referenceFolder, portText] = process.argv.slice(2);
const port = Number(portText || 8370);
const here = dirname(fileURLToPath(import.meta.url));
const size = {width: 960, height: 600};
// A picture matches when its mean difference per channel from the reference stays under this (of
// 255), and it is closer to its own reference than to any other screen's. Clouds drift and tiles
// bounce on their own clocks, so the browser's moment never matches the replay's exactly.
const kMostMeanDifference = 12;

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' — ' + detail : ''}`);
}

// --- PNG pictures, decoded with node's own zlib: 8-bit RGB or RGBA, not interlaced. ---
function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG pictures');
      channels = {2: 3, 6: 4}[body[9]];
      if (!channels) throw new Error('only RGB and RGBA PNG pictures');
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 255;
    }
  }
  return {width, height, channels, pixels};
}

// Mean absolute difference per colour channel, 0..255.
function meanDifference(one, other) {
  if (one.width !== other.width || one.height !== other.height) return 255;
  let sum = 0;
  for (let i = 0, j = 0; i < one.pixels.length; i += one.channels, j += other.channels)
    for (let k = 0; k < 3; k++) sum += Math.abs(one.pixels[i + k] - other.pixels[j + k]);
  return sum / (one.width * one.height * 3);
}

// --- The tour: the replay script's commands, in real time and by touch. ---
function readTour(file) {
  return readFileSync(file, 'utf8').split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean)
      .map((line) => line.split(/\s+/));
}

async function drag(page, [x1, y1, x2, y2, seconds]) {
  await page.touch('touchStart', [[x1, y1]]);
  const steps = Math.max(1, Math.round(seconds * 60));
  for (let i = 1; i <= steps; i++) {
    await sleep((seconds * 1000) / steps);
    await page.touch('touchMove', [[x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps]]);
  }
  await page.touch('touchEnd', []);
}

async function screenshot(page) {
  const {data} = await page.send('Page.captureScreenshot', {format: 'png'});
  return Buffer.from(data, 'base64');
}

const references = new Map();
function reference(name) {
  if (!references.has(name)) references.set(name, decodePng(readFileSync(join(referenceFolder, name))));
  return references.get(name);
}

async function comparePicture(page, name, saveAs) {
  const bytes = await screenshot(page);
  writeFileSync(saveAs, bytes);
  const picture = decodePng(bytes);
  const own = meanDifference(picture, reference(name));
  let nearestOther = Infinity, nearestName = '';
  for (const [other] of tourShots) {
    if (other === name) continue;
    const difference = meanDifference(picture, reference(other));
    if (difference < nearestOther) [nearestOther, nearestName] = [difference, other];
  }
  check(own <= kMostMeanDifference && own < nearestOther, `the picture of ${name} matches the headless host's`,
        `mean difference ${own.toFixed(2)}, nearest other ${nearestName} ${nearestOther.toFixed(2)}`);
}

async function runTour(page, steps, shots) {
  for (const [command, ...args] of steps) {
    const n = args.map(Number);
    if (command === 'wait') await sleep(n[0] * 1000);
    else if (command === 'tap-at') await page.tap(n[0], n[1]);
    else if (command === 'drag') await drag(page, n);
    else if (command === 'screenshot') await comparePicture(page, args[0], join(shots, args[0]));
    else throw new Error(`the browser test cannot run "${command}"`);
  }
}

// What the page does apart from the app: no browser gestures, the canvas at the page's size and pixel
// ratio, a picture asking to turn the tablet in portrait.
async function checkPageBehaviour(page) {
  await page.send('Input.synthesizePinchGesture', {x: 480, y: 300, scaleFactor: 2.5, gestureSourceType: 'touch'});
  await page.send('Input.synthesizeScrollGesture', {x: 480, y: 200, yDistance: 400, gestureSourceType: 'touch'});
  await page.touch('touchStart', [[300, 560]]);
  await sleep(900);  // a long press
  await page.touch('touchEnd', []);
  check(await page.evaluate('visualViewport.scale === 1 && scrollY === 0 && getSelection().toString() === ""'),
        'a pinch, a pull down and a long press move, zoom and select nothing');
  const canvasAt = async (width, height, ratio) => {
    await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: ratio, mobile: false});
    return page.waitFor(`canvas.width === ${width * ratio} && canvas.height === ${height * ratio}`, 5);
  };
  check(await canvasAt(1280, 800, 2), "the canvas follows the page's size at its pixel ratio");
  await page.send('Emulation.setDeviceMetricsOverride', {width: 600, height: 960, deviceScaleFactor: 1, mobile: true});
  check(await page.waitFor("getComputedStyle(document.getElementById('turn')).display !== 'none'", 5),
        'in portrait a picture asks to turn the tablet');
  check(await canvasAt(size.width, size.height, 1) &&
        await page.evaluate("getComputedStyle(document.getElementById('turn')).display === 'none'"),
        'in landscape again the app shows');
}

const tour = readTour(join(here, 'tour.replay'));
const tourShots = tour.filter(([c]) => c === 'screenshot').map(([, name]) => [name]);

async function openApp(page) {
  await page.send('Page.navigate', {url: `http://127.0.0.1:${port}/`});
  const started = await page.waitFor('window.sproutFirstFrame !== undefined', 60);
  return started ? Math.round(await page.evaluate('window.sproutFirstFrame')) : null;
}

async function main() {
  const shots = join(dirname(referenceFolder), 'web-test-pictures');
  mkdirSync(shots, {recursive: true});
  let server = await serve(webFolder, port), browser;
  try {
    browser = await openBrowser(port + 1, size);
    const page = browser.page;
    const errors = [];
    page.on((method, params) => {
      if (method === 'Runtime.consoleAPICalled') {
        const text = params.args.map((a) => a.value ?? a.description).join(' ');
        // The app's own log comes as warnings: a fault or a file it could not load is an error too.
        if (params.type === 'error' || /fault:|cannot load|cannot open|cannot make/.test(text)) errors.push(text);
      }
      if (method === 'Runtime.exceptionThrown') errors.push(params.exceptionDetails.exception?.description ??
                                                          params.exceptionDetails.text);
      if (method === 'Log.entryAdded' && params.entry.level === 'error') errors.push(params.entry.text);
    });
    for (const domain of ['Runtime', 'Log', 'Page', 'Network']) await page.send(`${domain}.enable`);

    const firstFrame = await openApp(page);
    check(firstFrame !== null, 'the app starts and draws its first frame', `${firstFrame} ms after navigating`);
    if (firstFrame === null) return;
    await runTour(page, tour, shots);
    check(await page.evaluate('!!(Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.currentOutputBuffer)'),
          'the sound callback runs after the first touch');
    check(await page.evaluate("Module.SDL2.audioContext.state === 'running'"), 'the audio context is running');
    const fps = await page.evaluate(`new Promise((done) => { let frames = 0; const start = performance.now();
        const tick = () => { frames++; if (performance.now() - start < 1000) requestAnimationFrame(tick);
        else done(frames * 1000 / (performance.now() - start)); }; requestAnimationFrame(tick); })`);
    console.log(`     animation frames per second: ${fps.toFixed(1)}`);

    await checkPageBehaviour(page);

    // Offline: the service worker has every file; the server goes away and the page reloads.
    check(await page.waitFor('navigator.serviceWorker.controller !== null', 60), 'the service worker controls the page');
    check(await page.waitFor('caches.open("sprout-files").then((c) => c.keys()).then((k) => k.length > 5)', 60),
          'the service worker has cached the files');
    await new Promise((done) => server.close(done));
    server = null;
    await page.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1,
                                                         uploadThroughput: -1});
    const offlineStart = await openApp(page);
    check(offlineStart !== null, 'the app starts again offline', `${offlineStart} ms`);
    if (offlineStart !== null) await runTour(page, tour, shots);
    check(errors.length === 0, 'the console shows no error', errors.slice(0, 5).join(' | '));
    page.close();
  } finally {
    if (server) server.close();
    if (browser) await browser.close();
  }
}

try {
  await main();
} catch (e) {
  check(false, 'the browser test ran to its end', e.stack || String(e));
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
