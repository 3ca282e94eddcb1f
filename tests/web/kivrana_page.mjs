// Drives the browser build in the system's Chromium: a local server for build-web/site, a fresh
// browser profile, touches by the names of the game's elements, the page's figures and pixels.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const kSite = path.resolve(process.env.KIVRANA_WEB_SITE ||
                                  new URL('../../build-web/site', import.meta.url).pathname);
export const kPhone = {width: 780, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                       isLandscape: true};
export const kDesktop = {width: 1280, height: 720, deviceScaleFactor: 1};

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
};

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Serves the site on 127.0.0.1; the files named in `missing` answer 404.
export async function serve({site = kSite, missing = []} = {}) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || missing.includes(path.basename(file))) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-store'});
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r))};
}

// Debian's Chromium, headless, WebGL2 on SwiftShader, with a fresh profile of its own that goes
// with it, or with the given profile folder, kept.
export async function launch({profile = null} = {}) {
  const own = profile === null;
  if (own) {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kivrana-chromium-'));
  }
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath: process.env.KIVRANA_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, userDataDir: profile, protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (own) {
      fs.rmSync(profile, {recursive: true, force: true});
    }
  };
  return browser;
}

// One tab with the game in it.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.lines.push('pageerror: ' + e.message));
  }

  // `prepare(page)` runs before the page loads (scripts for every new document, say).
  static async open(browser, url, viewport = kDesktop, prepare = async () => {}) {
    const page = await browser.newPage();
    await page.emulate({viewport, userAgent: await browser.userAgent()});
    await prepare(page);
    const game = new GamePage(page);
    game.cdp = await page.createCDPSession();
    await page.goto(url);
    return game;
  }

  // The first frame drawn, or the failure shown; the page's figures then.
  async started(timeout = 60000) {
    await this.page.waitForFunction('kivranaPage.firstFrameAt !== null || kivranaPage.failed !== null',
                                    {timeout, polling: 50});
    return this.figures();
  }

  figures() {
    return this.page.evaluate(() => ({
      frames: kivranaPage.frames, firstFrameAt: kivranaPage.firstFrameAt, failed: kivranaPage.failed,
      exitStatus: kivranaPage.exitStatus, canvasWidth: document.getElementById('canvas').width,
      canvasHeight: document.getElementById('canvas').height,
    }));
  }

  async waitForLine(pattern, timeout = 30000) {
    const until = Date.now() + timeout;
    for (;;) {
      const line = this.lines.find((l) => pattern.test(l));
      if (line) {
        return line;
      }
      if (Date.now() > until) {
        throw new Error(`no console line matches ${pattern}; the last ones:\n` + this.lines.slice(-15).join('\n'));
      }
      await sleep(50);
    }
  }

  // The element's rectangle in CSS pixels, once it is shown and takes taps.
  async box(name, timeout = 30000) {
    const handle = await this.page.waitForFunction((n) => kivranaPage.uiBoxes()[n] || null,
                                                   {timeout, polling: 100}, name);
    return handle.jsonValue();
  }

  // Waits for fn(arg) in the page to be true; a failure names what was awaited and the last lines.
  async until(what, fn, arg, timeout = 10000) {
    try {
      await this.page.waitForFunction(fn, {timeout, polling: 100}, arg);
    } catch (e) {
      throw new Error(`${what}: ${e.message}; the last console lines:\n` + this.lines.slice(-15).join('\n'));
    }
  }

  // Once the named element no longer takes taps (its window has closed).
  async gone(name, timeout = 30000) {
    await this.page.waitForFunction((n) => !kivranaPage.uiBoxes()[n], {timeout, polling: 100}, name);
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  }

  // Fingers on the named elements' centres, held together for `ms`, then lifted.
  async hold(names, ms) {
    const points = [];
    for (const [i, name] of names.entries()) {
      const b = await this.box(name);
      points.push({x: b.x + b.w / 2, y: b.y + b.h / 2, id: i + 1});
    }
    await this.touch('touchStart', points);
    await sleep(ms);
    await this.touch('touchEnd', []);
  }

  tap(name) {
    return this.hold([name], 80);
  }

  // Thumbs on sticks: a finger on each named element's centre, slid by its (dx, dy) in CSS pixels,
  // held there for `ms`, then lifted.
  async drag(moves, ms) {
    const start = [];
    const moved = [];
    for (const [i, {name, dx, dy}] of moves.entries()) {
      const b = await this.box(name);
      const x = b.x + b.w / 2;
      const y = b.y + b.h / 2;
      start.push({x, y, id: i + 1});
      moved.push({x: x + dx, y: y + dy, id: i + 1});
    }
    await this.touch('touchStart', start);
    await sleep(100);
    await this.touch('touchMove', moved);
    await sleep(ms);
    await this.touch('touchEnd', []);
  }

  // Frames drawn per second over `ms`.
  async framesPerSecond(ms) {
    const first = await this.page.evaluate(() => [kivranaPage.frames, performance.now()]);
    await sleep(ms);
    const last = await this.page.evaluate(() => [kivranaPage.frames, performance.now()]);
    return (last[0] - first[0]) * 1000 / (last[1] - first[1]);
  }

  // The colour of the page's pixels at CSS points, as a screenshot shows them.
  async colours(points) {
    const png = await this.page.screenshot({encoding: 'base64'});
    return this.page.evaluate(async (data, at, scale) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return at.map((p) => Array.from(context.getImageData(Math.round(p.x * scale), Math.round(p.y * scale), 1, 1).data));
    }, png, points, await this.page.evaluate(() => devicePixelRatio));
  }
}
