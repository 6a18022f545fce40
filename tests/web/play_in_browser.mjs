// Plays the browser build in headless Chromium as a player would: serves
// build/web on a free loopback port, opens the page, answers the age gate,
// taps PLAY and the tutorial away with real pointer clicks, lets the paddle bot
// play a song for 20 s, photographs each step, reloads the page and checks that
// the save was found, and fails on any console error.
//
//   node play_in_browser.mjs WEB_FOLDER SCREENSHOT_FOLDER
//
// CHROMIUM names the browser (default /usr/bin/chromium). Prints one line per
// check and "N passed, N failed" last.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [webFolder, shotFolder] = process.argv.slice(2);
if (!webFolder || !shotFolder) {
  console.error('usage: node play_in_browser.mjs WEB_FOLDER SCREENSHOT_FOLDER');
  process.exit(2);
}
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream'};
const kPlaySeconds = 20;
// Wider than 9:16, so that the picture shows its letterbox bars as in a desktop window.
const kViewport = {width: 600, height: 800};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

async function command(page, line) {
  return page.evaluate((l) => (window.Module && Module.chromaCommand ? Module.chromaCommand(l) : null), line);
}

// Polls the dump until `test` holds, or fails after `seconds`.
async function waitForDump(page, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let dump = null;
  while (Date.now() < end) {
    try {
      dump = await command(page, 'dump');
    } catch (error) {
      dump = null;
    }
    if (dump && !dump.error && test(dump)) return dump;
    await new Promise((r) => setTimeout(r, 100));
  }
  return null;
}

// A real click of the page's pointer on a UI object the game locates.
async function tap(page, name) {
  const where = await command(page, `locate ${name}`);
  if (!where || where.error) return false;
  const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  const x = box[0] + where.x * box[2];
  const y = box[1] + where.y * box[3];
  await page.mouse.move(x, y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 80));
  await page.mouse.up();
  return true;
}

const screen = (dump) => dump && dump.screen;

async function main() {
  fs.mkdirSync(shotFolder, {recursive: true});
  const server = await serve(path.resolve(webFolder));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chroma-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--autoplay-policy=user-gesture-required', `--window-size=${kViewport.width},${kViewport.height}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args, defaultViewport: kViewport,
                                          userDataDir: profile});
  const consoleErrors = [];
  try {
    const page = await browser.newPage();
    // The game asks the studio's ad server for a banner; this machine reaches no outside host, so
    // such requests are answered here, empty, as a server with nothing to show would answer.
    let outsideRequests = 0;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).hostname === '127.0.0.1') {
        request.continue();
        return;
      }
      ++outsideRequests;
      request.respond({status: 204, headers: {'Access-Control-Allow-Origin': '*'}, body: ''});
    });
    page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
    page.on('pageerror', (error) => consoleErrors.push(String(error)));

    await page.goto(url, {waitUntil: 'load'});
    const splash = await waitForDump(page, (d) => d.frame > 1, 60);
    // The page's own clock, from the start of its navigation: the runtime ready, the first frame drawn.
    const marks = await page.evaluate(() => [Module.chromaStarted, Module.chromaFirstFrame]);
    check('the game starts in the page', splash !== null,
          `runtime ready at ${Math.round(marks[0])} ms, first frame at ${Math.round(marks[1])} ms after navigation`);
    await page.screenshot({path: path.join(shotFolder, 'splash.png')});

    const gate = await waitForDump(page, (d) => screen(d) === 'Privacy', 30);
    check('a first visit opens on the age gate', gate !== null);
    await command(page, 'choose Month Dropdown 4');
    await command(page, 'type Day Field 12');
    await command(page, 'type Year Field 1990');
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({path: path.join(shotFolder, 'age_gate.png')});
    check('the age gate takes a tap on its button', await tap(page, 'Privacy Submit Button'));

    const menu = await waitForDump(page, (d) => screen(d) === 'MainMenu', 20);
    check('the main menu follows', menu !== null);
    await new Promise((r) => setTimeout(r, 1000));
    await page.screenshot({path: path.join(shotFolder, 'main_menu.png')});

    check('PLAY takes a tap', await tap(page, 'Play Button'));
    const tutorial = await waitForDump(page, (d) => screen(d) === 'Tutorial', 10);
    if (tutorial) {
      await new Promise((r) => setTimeout(r, 1000));
      await tap(page, 'Tutorial Close Button');
    }
    const playing = await waitForDump(page, (d) => screen(d) === 'Game', 10);
    check('a song starts', playing !== null, playing ? '' : JSON.stringify(await command(page, 'dump')).slice(0, 400));
    await command(page, 'bot on');
    const startTime = playing ? playing.time : 0;
    await new Promise((r) => setTimeout(r, kPlaySeconds * 1000));
    const played = await command(page, 'dump');
    await page.screenshot({path: path.join(shotFolder, 'playing.png')});
    const gameSeconds = played ? played.time - startTime : 0;
    check(`the song plays on for ${kPlaySeconds} s`, gameSeconds > kPlaySeconds * 0.5 && screen(played) === 'Game',
          `${gameSeconds.toFixed(1)} s of game time, screen ${screen(played)}`);
    check('the bot catches circles through the page', played && played.notesHit > 0 && played.score > 0,
          played ? `${played.notesHit} notes hit, score ${played.score}` : 'no dump');
    const canvasPixels = await page.$eval('#canvas', (c) => [c.width, c.height]);
    check('the canvas fills the page, the picture letterboxed inside', canvasPixels[0] / canvasPixels[1] > 9 / 16 + 0.01,
          `canvas ${canvasPixels[0]}x${canvasPixels[1]}`);
    await command(page, 'bot off');

    // Hidden, the page pauses the game (which saves) and copies its folder to IndexedDB. Copies made
    // during play count already, so wait for one that began after the page hid.
    const copiesBeforeHiding = ((await command(page, 'persisted')) || {persisted: 0}).persisted;
    await page.evaluate(() => Module._chroma_page_visibility(0));
    const persisted = await (async () => {
      const end = Date.now() + 10000;
      while (Date.now() < end) {
        const answer = await command(page, 'persisted');
        // A copy under way when the page hid may predate the pause's save; the one queued after it does not.
        const idle = await page.evaluate(() => !!Module.chromaStorage && !Module.chromaStorage.busy);
        if (answer && answer.persisted > copiesBeforeHiding && idle) return answer.persisted;
        await new Promise((r) => setTimeout(r, 100));
      }
      return 0;
    })();
    check('the save is copied to IndexedDB when the page hides', persisted > copiesBeforeHiding,
          `${persisted} copies, ${copiesBeforeHiding} before hiding`);
    // What the save holds is the game as it stood when the page hid (play went on after the dump above).
    const saved = await command(page, 'dump');

    await page.reload({waitUntil: 'load'});
    const again = await waitForDump(page, (d) => screen(d) === 'MainMenu' || screen(d) === 'Privacy', 60);
    check('after a reload the save is found (no age gate again)', again !== null && screen(again) === 'MainMenu',
          again ? `screen ${screen(again)}` : 'no screen');
    check('the reloaded save holds the age answered and the mission played',
          again && again.ageRange === 'EighteenAndOlder' && saved && again.mission && saved.mission &&
              again.mission.type === saved.mission.type && again.mission.counter === saved.mission.counter,
          again ? `age ${again.ageRange}, mission ${JSON.stringify(again.mission)} (saved ${JSON.stringify(saved && saved.mission)})` : '');
    await new Promise((r) => setTimeout(r, 1000));
    await page.screenshot({path: path.join(shotFolder, 'after_reload.png')});
    check('no console error', consoleErrors.length === 0,
          consoleErrors.length ? consoleErrors.slice(0, 5).join(' | ') : `${outsideRequests} outside requests answered empty`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

try {
  await main();
} catch (error) {
  check('the browser run', false, String(error && error.stack || error));
}
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.length > 0 && passed === results.length ? 0 : 1);
