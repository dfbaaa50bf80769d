// Serves the browser version's folder on 127.0.0.1 as a real web server would: compressed where
// that pays (the program, and the pack's shares, whose pictures are mostly SVG and layouts JSON):
//   node web/serve.mjs FOLDER PORT
import {createServer} from 'node:http';
import {readFile, readdir} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';
import {promisify} from 'node:util';
import {brotliCompress, constants, gzip} from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.data': 'application/octet-stream',
};
const compressible = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest', '.txt', '.data']);

// Each compressible file's brotli and gzip forms, made before the first request (as a server's
// precompressed files are), where they are at least a tenth smaller: shares of sounds gain nothing.
async function compressAll(root) {
  const compressed = new Map();
  for (const entry of await readdir(root, {recursive: true, withFileTypes: true})) {
    const file = join(entry.parentPath ?? entry.path, entry.name);
    if (!entry.isFile() || !compressible.has(extname(file))) continue;
    const body = await readFile(file);
    const gzipped = await promisify(gzip)(body, {level: 9});
    if (gzipped.length > body.length * 0.9) continue;
    const br = await promisify(brotliCompress)(body, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_LGWIN]: 24, [constants.BROTLI_PARAM_SIZE_HINT]: body.length}});
    compressed.set(file, {br, gzip: gzipped});
  }
  return compressed;
}

export async function serve(folder, port) {
  const root = normalize(folder + sep);
  const compressed = await compressAll(root);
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
    const accepted = request.headers['accept-encoding'] || '';
    const encoding = ['br', 'gzip'].find((name) => new RegExp(`\\b${name}\\b`).test(accepted));
    if (compressed.has(file) && encoding) {
      // No length when compressed: the shares' loaders then count their progress against the whole size.
      headers['Content-Encoding'] = encoding;
      return response.writeHead(200, headers).end(compressed.get(file)[encoding]);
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
