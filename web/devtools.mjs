// Headless Chromium driven through the DevTools protocol, over node's own WebSocket: what the
// browser test and the browser measurements share.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// One page's protocol connection: commands with their answers, and the events.
export class DevTools {
  constructor(address) {
    this.socket = new WebSocket(address);
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.socket.onmessage = (message) => {
      const m = JSON.parse(message.data);
      if (m.id && this.waiting.has(m.id)) {
        const {resolve, reject} = this.waiting.get(m.id);
        this.waiting.delete(m.id);
        m.error ? reject(new Error(`${m.error.message}`)) : resolve(m.result);
      } else if (m.method) for (const listen of this.listeners) listen(m.method, m.params);
    };
  }
  opened() { return new Promise((resolve, reject) => { this.socket.onopen = resolve; this.socket.onerror = reject; }); }
  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({id, method, params}));
    return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject}));
  }
  on(listen) { this.listeners.push(listen); }
  // The value of a page expression (promises awaited).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.text + ' in ' + expression);
    return result.result.value;
  }
  // True once the expression holds, false when `seconds` pass first.
  async waitFor(expression, seconds) {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50))
      if (await this.evaluate(expression)) return true;
    return false;
  }
  // Touches as a finger does: each point [x, y] in page pixels.
  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([x, y]) => ({x, y, id: 1}))});
  }
  async tap(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await sleep(30);
    await this.touch('touchEnd', []);
  }
  close() { this.socket.close(); }
}

// Starts headless Chromium with a fresh profile, listening on 127.0.0.1:port, and connects to its
// page; close() ends both and removes the profile.
export async function openBrowser(port, size) {
  const profile = mkdtempSync(join(tmpdir(), 'sprout-browser-'));
  const browser = spawn('chromium', [
    '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--mute-audio',
    '--hide-scrollbars', `--user-data-dir=${profile}`, `--window-size=${size.width},${size.height}`,
    '--remote-debugging-address=127.0.0.1', `--remote-debugging-port=${port}`,
    // Headless WebGL is SwiftShader, which Chromium now asks to be allowed by name.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--enable-webgl', '--ignore-gpu-blocklist',
    'about:blank'], {stdio: 'ignore'});
  const close = async () => {
    browser.kill();
    await sleep(300);
    rmSync(profile, {recursive: true, force: true});
  };
  for (let i = 0; i < 200; i++, await sleep(100)) {
    try {
      const pages = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
      const target = pages.find((p) => p.type === 'page');
      if (!target) continue;
      const page = new DevTools(target.webSocketDebuggerUrl);
      await page.opened();
      await page.send('Emulation.setDeviceMetricsOverride', {...size, deviceScaleFactor: 1, mobile: false});
      await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
      return {page, close};
    } catch { /* not listening yet */ }
  }
  await close();
  throw new Error('the browser did not start');
}
