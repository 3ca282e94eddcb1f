// The browser build's figures beside the desktop build's, on this machine in one run:
//   sizes of the wasm and the data, plain and gzipped (goal: under 5 MB gzipped together);
//   navigation to the first menu frame on localhost, fresh profile (goal: 2 s at most);
//   frames per second in headless Chromium (SwiftShader) for the menu and excavator level 1,
//   at 1280x720 and at a phone's 780x360 with pixel ratio 2, and the desktop's under Xvfb.
// Usage: make web-bench   (or node bench/web_bench.mjs after make web and make build)
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {GamePage, kDesktop, kPhone, kSite, launch, serve, sleep} from '../tests/web/kivrana_page.mjs';

const kRoot = new URL('..', import.meta.url).pathname;
const kDesktopGame = path.join(kRoot, process.env.BUILD || 'build', 'kivrana');
const kMeasureMs = 5000;
const kLoads = 5;

const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function sizes() {
  let plain = 0, gzipped = 0;
  const rows = [];
  for (const name of ['kivrana.wasm', 'kivrana.data', 'kivrana.js', 'kivrana-data.js']) {
    const data = fs.readFileSync(path.join(kSite, name));
    const packed = zlib.gzipSync(data, {level: 9}).length;
    rows.push(`  ${name.padEnd(16)} ${mb(data.length).padStart(9)}  gzipped ${mb(packed).padStart(9)}`);
    if (name === 'kivrana.wasm' || name === 'kivrana.data') {
      plain += data.length;
      gzipped += packed;
    }
  }
  rows.push(`  wasm + data      ${mb(plain).padStart(9)}  gzipped ${mb(gzipped).padStart(9)}  (goal < 5 MB gzipped)`);
  return rows;
}

async function firstFrames(url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const browser = await launch();
    try {
      const game = await GamePage.open(browser, url, kDesktop);
      const figures = await game.started();
      if (figures.failed) {
        throw new Error(figures.failed);
      }
      times.push(figures.firstFrameAt);
    } finally {
      await browser.close();
    }
  }
  return times;
}

async function browserFps(url, viewport) {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, url, viewport);
    await game.started();
    await sleep(2000);
    const menu = await game.framesPerSecond(kMeasureMs);
    await game.tap('LevelExcavatorButton');
    await game.waitForLine(/^scene "ExcavatorLevelSelect" loaded/);
    await game.tap('Level1Button');
    await game.waitForLine(/^scene "Levels" loaded/);
    await game.tap('AdCloseButton');
    await game.waitForLine(/^ad interstitial closed/);
    await sleep(2000);
    const level = await game.framesPerSecond(kMeasureMs);
    const canvas = (await game.figures());
    return {menu, level, pixels: `${canvas.canvasWidth}x${canvas.canvasHeight}`};
  } finally {
    await browser.close();
  }
}

// The desktop build in a 1280x720 window under Xvfb: frames per second over the frames past the
// first `warm` (which include the scene's load).
function desktopFps(display, args) {
  const run = (frames) => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'kivrana-bench-'));
    const start = process.hrtime.bigint();
    execFileSync(kDesktopGame, ['--data-dir', data, '--frames', String(frames), ...args],
                 {env: {...process.env, DISPLAY: display, ALSOFT_DRIVERS: 'null'}, stdio: 'ignore'});
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    fs.rmSync(data, {recursive: true, force: true});
    return seconds;
  };
  const warm = 60, measured = 300;
  return measured / (run(warm + measured) - run(warm));
}

// A display of its own: Xvfb picks a free number and tells it on the pipe.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x720x24', '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const number = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        resolve(text.trim());
      }
    });
    xvfb.on('exit', () => reject(new Error('Xvfb did not start')));
  });
  return {display: ':' + number, stop: () => xvfb.kill()};
}

const server = await serve();
try {
  console.log(`browser build in ${kSite}`);
  for (const row of sizes()) {
    console.log(row);
  }
  const frames = await firstFrames(server.url);
  console.log(`navigation to the first menu frame, fresh profile, ${kLoads} loads: median ${median(frames).toFixed(0)} ms ` +
              `(${frames.map((t) => t.toFixed(0)).join(', ')}; goal <= 2000 ms)`);

  console.log('frames per second           menu   excavator level 1   drawn at');
  for (const [label, viewport] of [['browser 1280x720', kDesktop], ['browser 780x360 @2', kPhone]]) {
    const fps = await browserFps(server.url, viewport);
    console.log(`  ${label.padEnd(24)} ${fps.menu.toFixed(1).padStart(6)} ${fps.level.toFixed(1).padStart(12)}        ${fps.pixels}`);
  }
  if (fs.existsSync(kDesktopGame)) {
    const xvfb = await startXvfb();
    try {
      const menu = desktopFps(xvfb.display, ['--scene', 'Menu']);
      const level = desktopFps(xvfb.display, ['--scene', 'Levels', '--set', 'ExcavatorLevelAc=1']);
      console.log(`  ${'desktop 1280x720 (Xvfb)'.padEnd(24)} ${menu.toFixed(1).padStart(6)} ${level.toFixed(1).padStart(12)}        1280x720`);
    } finally {
      xvfb.stop();
    }
  } else {
    console.log(`  desktop: ${kDesktopGame} is missing (make build)`);
  }
  console.log(`(${os.cpus().length} cores; both builds keep the game's 60 fps target)`);
} finally {
  await server.close();
}
