// Navigation -> first drawn frame of the web build in headless Chromium (Debian's, through the
// browser test's playwright-core), beside a plain Emscripten page that only clears the screen
// (bench/web/plain_page.cpp, built here with em++), loaded cold in alternation in the same
// browser. Reports each run, both medians and their ratio; target: within 1.5x the plain page.
// Usage: node bench/web_first_frame.mjs [site dir] [runs] [query] [width]x[height]
//        (default build/web/site 10 "" 450x800)
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web/site'));
const runs = Number(process.argv[3] || 10);
const query = process.argv[4] || '';
const [width, height] = (process.argv[5] || '450x800').split('x').map(Number);

// The plain page, built fresh so that it uses the same Emscripten as the game.
const plain = mkdtempSync(path.join(os.tmpdir(), 'curio-plain-'));
execFileSync('em++', [path.join(here, 'web/plain_page.cpp'), '-Os', '-sMAX_WEBGL_VERSION=2',
  '-sMIN_WEBGL_VERSION=2', '-sENVIRONMENT=web', '-o', path.join(plain, 'plain.js')],
  // Debian's Emscripten finds its JavaScript tools (acorn) there, as scripts/build_web.sh says.
  { stdio: 'inherit', env: { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' } });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = name.startsWith('/plain/')
    ? (name === '/plain/' ? path.join(here, 'web/plain_page.html') : path.join(plain, path.basename(name)))
    : path.join(site, name === '/' ? 'index.html' : name);
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const exe = execFileSync('which', ['chromium']).toString().trim();
const browser = await chromium.launch({ executablePath: exe, headless: true, args });

// One cold load (a fresh context: no cache, no storage): the page's own times.
async function load(url, wantPhases) {
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  // The game's own timing lines: the start-up's phases and the page's steps.
  const phases = [];
  page.on('console', (m) => {
    // The start-up's lines come as one message.
    for (const text of m.text().split('\n')) {
      if (/start-up in|Web: /.test(text)) phases.push(text.replace(/^\[info\] /, ''));
    }
  });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
  if (wantPhases) {
    await page.waitForFunction(() => Module.worldFrameMs > 0 || Module.frames > 3, null, { timeout: 60000 });
  }
  const t = await page.evaluate(() => ({
    first: Module.firstFrameMs,
    world: Module.worldFrameMs || 0,
    paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || 0,
    runtime: Module.runtimeReadyMs || 0,
    files: Math.max(0, ...performance.getEntriesByType('resource').map((e) => e.responseEnd)),
  }));
  await context.close();
  t.phases = phases;
  return t;
}

const curio = [], plainTimes = [], worlds = [];
try {
  for (let i = 0; i < runs; i++) {
    const c = await load(`${base}/${query}`, true);
    const p = await load(`${base}/plain/`, false);
    curio.push(c.first);
    plainTimes.push(p.first);
    if (c.world) worlds.push(c.world);
    const r = Math.round;
    console.log(`run ${i + 1}: curio first frame ${r(c.first)} ms (page painted ${r(c.paint)}, files in ${r(c.files)}, ` +
                `runtime ${r(c.runtime)}${c.world ? `, world drawn ${r(c.world)}` : ''}); plain page ${r(p.first)} ms`);
    for (const line of c.phases) console.log(`  ${line}`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(plain, { recursive: true, force: true });
}
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const mc = median(curio), mp = median(plainTimes);
console.log(`navigation -> first frame at ${width}x${height}, ${runs} cold loads each, alternating: ` +
            `curio median ${Math.round(mc)} ms, plain page median ${Math.round(mp)} ms, ratio ${(mc / mp).toFixed(2)}` +
            (worlds.length ? `; curio world drawn median ${Math.round(median(worlds))} ms, ` +
                             `ratio to the plain page ${(median(worlds) / mp).toFixed(2)}` : '') +
            ` (targets: the world within 1.5x the plain page and <= 250 ms at 450x800)`);
