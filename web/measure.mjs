// Figures of the browser version, in headless Chromium (nothing asserted: figures to read):
// program sizes, the first frame on a simulated 10 Mbit/s link with 40 ms latency and on localhost,
// frames per second while tapping and the work of one frame.
//   node --experimental-websocket web/measure.mjs WEB_FOLDER PORT
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {openBrowser, sleep} from './devtools.mjs';
import {serve} from './serve.mjs';

const [webFolder, portText] = process.argv.slice(2);
const port = Number(portText || 8370);
const size = {width: 960, height: 600};
const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

for (const file of ['sprout.wasm', 'sprout.js']) {
  const bytes = readFileSync(join(webFolder, file));
  console.log(`${file}: ${megabytes(bytes.length)}, ${megabytes(gzipSync(bytes, {level: 9}).length)} gzip`);
}
const shares = readdirSync(webFolder).filter((f) => f.endsWith('.data'));
const shareBytes = (f) => readFileSync(join(webFolder, f)).length;
console.log(`pack: ${megabytes(shares.reduce((sum, f) => sum + shareBytes(f), 0))} in ${shares.length} shares, ` +
            `home share ${megabytes(shareBytes('share-home.data'))}`);

const server = await serve(webFolder, port);
const browser = await openBrowser(port + 1, size);
const page = browser.page;
try {
  let transferred = 0;
  page.on((method, params) => { if (method === 'Network.loadingFinished') transferred += params.encodedDataLength; });
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', {cacheDisabled: true});
  await page.send('Network.setBypassServiceWorker', {bypass: true});
  const firstFrame = async () => {
    transferred = 0;
    await page.send('Page.navigate', {url: `http://127.0.0.1:${port}/`});
    if (!(await page.waitFor('window.sproutFirstFrame !== undefined', 120))) throw new Error('no first frame');
    return Math.round(await page.evaluate('window.sproutFirstFrame'));
  };
  const link = (latency, bitsPerSecond) =>
    page.send('Network.emulateNetworkConditions', {offline: false, latency, downloadThroughput: bitsPerSecond / 8,
                                                   uploadThroughput: bitsPerSecond / 8});
  await link(40, 10e6);
  const slow = await firstFrame();
  console.log(`first frame at 10 Mbit/s, 40 ms: ${slow} ms (${megabytes(transferred)} transferred)`);
  await page.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1,
                                                       uploadThroughput: -1});
  const local = [];
  for (let i = 0; i < 5; i++) local.push(await firstFrame());
  local.sort((a, b) => a - b);
  console.log(`first frame on localhost: median ${local[2]} ms (${local.join(', ')})`);

  // Frames while a finger taps the sky of the home screen four times a second.
  await sleep(3000);
  await page.evaluate(`(() => {
    window.frameWork = [];
    const run = Browser.mainLoop.runner;
    Browser.mainLoop.runner = function () {
      const start = performance.now();
      run.apply(this, arguments);
      frameWork.push(performance.now() - start);
    };
  })()`);
  const counting = page.evaluate(`new Promise((done) => { let frames = 0; const start = performance.now();
      const tick = () => { frames++; if (performance.now() - start < 5000) requestAnimationFrame(tick);
      else done(frames * 1000 / (performance.now() - start)); }; requestAnimationFrame(tick); })`);
  for (let i = 0; i < 20; i++) {
    await page.tap(480, 160);
    await sleep(250);
  }
  const fps = await counting;
  const work = await page.evaluate('frameWork.slice().sort((a, b) => a - b)');
  const at = (q) => work[Math.min(work.length - 1, Math.floor(q * work.length))].toFixed(2);
  console.log(`while tapping: ${fps.toFixed(1)} frames a second; frame work median ${at(0.5)} ms, ` +
              `95th percentile ${at(0.95)} ms, most ${at(1)} ms (${work.length} frames)`);
} finally {
  page.close();
  await browser.close();
  server.close();
}
