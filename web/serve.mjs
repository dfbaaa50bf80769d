// Serves the browser version's folder on 127.0.0.1, as any static web server would, with the
// program's script and wasm gzip-compressed (the pack's pictures and sounds are compressed already):
//   node web/serve.mjs FOLDER PORT
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.data': 'application/octet-stream',
};
const compressible = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest', '.txt']);

export function serve(folder, port) {
  const root = normalize(folder + sep);
  const gzipped = new Map();  // compressed once, on first request
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root)) return response.writeHead(403).end();
    let body;
    try {
      body = await readFile(file);
    } catch {
      return response.writeHead(404).end();
    }
    const type = extname(file);
    const headers = {'Content-Type': types[type] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    if (compressible.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      if (!gzipped.has(file)) gzipped.set(file, gzipSync(body, {level: 9}));
      body = gzipped.get(file);
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, {...headers, 'Content-Length': body.length}).end(body);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  await serve(folder, Number(port));
  console.log(`Sprout in the browser: http://127.0.0.1:${port}/`);
}
