// The browser build in Debian's Chromium: loading, drawing, touch play, the store across a reload,
// the services, and a page whose data is missing. Run by .ci/run after `make web`.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {GamePage, kDesktop, kPhone, launch, serve, sleep} from './kivrana_page.mjs';

let server;
before(async () => {
  server = await serve();
});
after(async () => {
  await server.close();
});

// Each test gets a browser with a fresh profile (nothing saved, nothing cached), or the given one.
async function withBrowser(body, profile = null) {
  const browser = await launch({profile});
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

// A profile folder that outlives a browser, for what a browser keeps across its restarts.
async function withProfile(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kivrana-profile-'));
  try {
    await body(profile);
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

function isOrange([r, g, b]) {
  return r > 180 && g > 70 && g < 160 && b < 80;
}

describe('the browser build', () => {
  test('loads from a fresh profile and draws the menu', () => withBrowser(async (browser) => {
    const game = await GamePage.open(browser, server.url, kDesktop);
    const figures = await game.started();
    assert.equal(figures.failed, null);
    assert.equal(figures.canvasWidth, 1280);
    await game.waitForLine(/^scene "Menu" loaded/);
    const play = await game.box('LevelExcavatorButton');
    const coins = await game.box('CoinDisplay');
    const [button, beside, panel] = await game.colours([
      {x: play.x + 6, y: play.y + play.h / 2},        // the excavator card's orange Play button
      {x: play.x - 12, y: play.y + play.h / 2},       // the dark card around it
      {x: coins.x + coins.w - 8, y: coins.y + 8},     // the coin panel
    ]);
    assert.ok(isOrange(button), `Play button ${button}`);
    assert.ok(beside.slice(0, 3).every((c) => c < 80), `card ${beside}`);
    assert.notDeepEqual(panel, button);
    assert.equal(await game.page.$eval('#loading', (e) => e.hidden), true);
    assert.equal(await game.page.$eval('#progress', (e) => e.style.width), '100%', 'the data came in');
    assert.equal(await game.page.$eval('#fullscreen', (e) => e.hidden), false);
    assert.equal(await game.page.$eval('#rotate', (e) => getComputedStyle(e).display), 'none');
  }));

  test('touches open excavator level 1 and two thumbs on the sticks move the arm', () => withBrowser(async (browser) => {
    // Headless Chromium lets sound start at once; a phone's browser holds it until a gesture.
    const holdSound = (page) => page.evaluateOnNewDocument(() => {
      window.AudioContext = class extends window.AudioContext {
        constructor(options) {
          super(options);
          this.suspend();
        }
      };
    });
    const game = await GamePage.open(browser, server.url + '?args=--trace%20Stick', kPhone, holdSound);
    const figures = await game.started();
    assert.equal(figures.failed, null);
    assert.equal(figures.canvasWidth, 780 * 2, 'the canvas at the phone\'s pixel ratio');
    await game.until('sound held before a gesture', () => !Module.kivranaSoundRunning());
    await game.tap('LevelExcavatorButton');
    await game.until('sound after the first touch', () => Module.kivranaSoundRunning());
    await game.waitForLine(/^scene "ExcavatorLevelSelect" loaded/);
    await game.tap('Level1Button');
    await game.waitForLine(/^scene "Levels" loaded/);
    // A fresh install's first level start: the network declines its interstitial.
    await game.waitForLine(/^ad interstitial not shown .*: capped, request 1 of the first 2 after install/);

    const stick = () => {
      const line = game.lines.filter((l) => l.startsWith('trace Stick')).pop();
      return line.match(/pos=(.*)$/)[1].split(',').map(Number);
    };
    await sleep(500);
    const before = stick();
    // Right stick back (boom up), left stick forward (stick out).
    await game.drag([{name: 'RightStick', dx: 0, dy: 30}, {name: 'LeftStick', dx: 0, dy: -30}], 2000);
    await sleep(300);
    const moved = stick();
    const distance = Math.hypot(...moved.map((v, i) => v - before[i]));
    assert.ok(distance > 0.3, `the stick moved ${distance} m from ${before} to ${moved}`);
    assert.ok(!game.lines.some((l) => l.startsWith('pageerror')), game.lines.join('\n'));
  }));

  // The first browser is killed, so no page-hide handler runs: what comes back was copied after the save.
  test('a reload keeps Coins and gameOpenCounter, copied to IndexedDB after every save', () => withProfile(async (profile) => {
    const killed = await launch({profile});
    const first = await GamePage.open(killed, server.url + '?args=--set%20Coins=777', kPhone);
    await first.started();
    await first.waitForLine(/^Game open: 1,/);
    const copies = await first.page.evaluate(() => Module.kivranaCopies);
    await first.tap('LevelExcavatorButton');
    await first.waitForLine(/^scene "ExcavatorLevelSelect" loaded/);
    await first.until('the copy after the scene change\'s save', (n) => Module.kivranaCopies > n, copies);
    killed.process().kill('SIGKILL');

    await withBrowser(async (browser) => {
      const second = await GamePage.open(browser, server.url + '?args=--dump-prefs', kPhone);
      await second.started();
      await second.waitForLine(/^Game open: 2,/);
      await second.tap('ExitButton');
      await second.waitForLine(/^gameOpenCounter=2$/);
      await second.waitForLine(/^Coins=777$/);
      assert.equal((await second.figures()).exitStatus, 0);
      assert.equal(await second.page.$eval('#ended', (e) => e.hidden), false);
    }, profile);
  }));

  // A phone's browser never quits the game: the count of this opening is only saved when the page
  // is hidden, here by another tab coming to the front.
  test('hiding the page saves the game and copies it', () => withProfile(async (profile) => {
    const killed = await launch({profile});
    const first = await GamePage.open(killed, server.url, kPhone);
    await first.started();
    await first.waitForLine(/^Game open: 1,/);
    const copies = await first.page.evaluate(() => Module.kivranaCopies);
    await (await killed.newPage()).bringToFront();
    await first.until('the copy once hidden', (n) => Module.kivranaCopies > n, copies);
    killed.process().kill('SIGKILL');

    await withBrowser(async (browser) => {
      const second = await GamePage.open(browser, server.url, kPhone);
      await second.started();
      await second.waitForLine(/^Game open: 2,/);
    }, profile);
  }));

  test('services: share, pages in new tabs, feedback through the mail app, quality', () => withBrowser(async (browser) => {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const game = await GamePage.open(browser, server.url + '?args=--set%20remindRating=1', kPhone);
    await game.started();

    // The rating window is up at once (remindRating 1); 2 stars lead to the feedback form.
    await game.tap('Star2');
    await game.tap('AcceptRating');
    await game.tap('userMail');
    // The phone's keyboard comes with the page's own text box: keys typed before it has focus go astray.
    await game.until('the text box focused', () => document.activeElement?.tagName === 'INPUT');
    await game.page.keyboard.type('me@example.org');
    await game.tap('userMessage');
    await game.page.keyboard.type('Sand in the cabin');
    await game.tap('SendMail');
    const mail = await game.waitForLine(/^open url "mailto:/);
    assert.match(mail, /^open url "mailto:feedback@tramor\.example\?subject=Feedback%20Mail%20%28me%40example\.org%29&body=Hi%0D%0A/);
    assert.match(mail, /Sand%20in%20the%20cabin/);
    assert.doesNotMatch(mail, /password/i);
    await game.gone('SendMail');

    await game.tap('ShareButton');
    await game.until('the share notice', () => !document.getElementById('notice').hidden);
    const notice = await game.page.$eval('#notice', (e) => e.textContent);
    assert.match(notice, /^(Copied to the clipboard|Share this): https:\/\//);

    await game.tap('SettingsButton');
    const opened = browser.waitForTarget((t) => t.url().includes('privacy'), {timeout: 10000});
    await game.tap('PrivacyPolicyButton');
    const tab = await opened.catch((e) => assert.fail(`no new tab: ${e.message}\n` + game.lines.slice(-8).join('\n')));
    assert.match(tab.url(), /^https:\/\/tramor\.example\/kivrana\/privacy/);
    // Back to the game: a tab in the background gets no frames and no touches.
    await (await tab.page())?.close();
    await game.page.bringToFront();

    // Low quality draws the canvas at one pixel per CSS pixel, high at the phone's two.
    await game.tap('Low');
    await game.until('the canvas at Low', () => document.getElementById('canvas').width === 780);
    await game.tap('Hight');
    await game.until('the canvas at High', () => document.getElementById('canvas').width === 1560);
  }));

  test('an upright phone shows the landscape hint', () => withBrowser(async (browser) => {
    const game = await GamePage.open(browser, server.url, {...kPhone, width: 360, height: 780, isLandscape: false});
    await game.started();
    assert.equal(await game.page.$eval('#rotate', (e) => getComputedStyle(e).display), 'flex');
  }));

  test('a browser that refuses to store the game: logged, and the game runs on', () => withBrowser(async (browser) => {
    const game = await GamePage.open(browser, server.url, kPhone, (page) => page.evaluateOnNewDocument(() => {
      const refusing = {open() { throw new DOMException('storage is off', 'SecurityError'); }};
      Object.defineProperty(window, 'indexedDB', {get: () => refusing});
    }));
    const figures = await game.started();
    assert.equal(figures.failed, null);
    await game.waitForLine(/^error: the saved game cannot be read from this browser \(storage is off\)/);
    await game.tap('LevelExcavatorButton');
    await game.waitForLine(/^error: the browser refused to keep the saved game \(storage is off\); the game runs on/);
    await game.waitForLine(/^scene "ExcavatorLevelSelect" loaded/);
    await game.box('Level1Button');
    assert.equal((await game.figures()).failed, null);
  }));

  test('a game that stops on bad input shows its error line', () => withBrowser(async (browser) => {
    const game = await GamePage.open(browser, server.url + '?args=--scene%20Nowhere', kDesktop);
    const figures = await game.started();
    assert.match(figures.failed, /Nowhere/);
    assert.equal(figures.frames, 0);
    assert.equal((await game.figures()).exitStatus, 2);
    assert.equal(await game.page.$eval('#failure', (e) => e.hidden), false);
  }));

  test('a page whose data file is missing shows an error, not a blank screen', async () => {
    const broken = await serve({missing: ['kivrana.data']});
    try {
      await withBrowser(async (browser) => {
        const game = await GamePage.open(browser, broken.url, kDesktop);
        const figures = await game.started();
        assert.match(figures.failed, /kivrana\.data/);
        assert.equal(figures.frames, 0);
        assert.equal(await game.page.$eval('#failure', (e) => e.hidden), false);
        assert.equal(await game.page.$eval('#loading', (e) => e.hidden), true);
      });
    } finally {
      await broken.close();
    }
  });
});
