// Navigation -> first drawn frame of the web build in headless Chromium (Debian's, through the
// browser test's playwright-core). Reports each run and the median; target 400 ms.
// Usage: node bench/web_first_frame.mjs [site dir] [runs] [query]   (default build/web/site 5 "")
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web/site'));
const runs = Number(process.argv[3] || 5);
const query = process.argv[4] || '';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/${query}`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const exe = execFileSync('which', ['chromium']).toString().trim();
const browser = await chromium.launch({ executablePath: exe, headless: true, args });
const times = [];
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 60000 });
    const t = await page.evaluate(() => ({
      first: Module.firstFrameMs,
      ready: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.responseEnd)]),
    }));
    times.push(t.first);
    console.log(`run ${i + 1}: first frame at ${Math.round(t.first)} ms (loaded: ${t.ready.map((r) => r.join('@')).join(', ')})`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
console.log(`navigation -> first frame: median ${Math.round(times[Math.floor(times.length / 2)])} ms, ` +
            `best ${Math.round(times[0])} ms (target 400 ms)`);
