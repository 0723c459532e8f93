// Plays the browser bundle in headless Chromium over the DevTools protocol: the launch
// reaches the main menu, taps walk to a run, the run shows the road, two fingers drive
// at once, leaving the run pays coins, a reload keeps them, and the console stays free
// of errors.
//
//   node --experimental-websocket browser_test.mjs URL OUTPUT_FOLDER
// Prints one line per check and the measured figures; exits 1 when a check fails.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng, region } from './png.mjs';

const [pageUrl, outputFolder] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  return ok;
}

// The protocol over one WebSocket: commands answered by id, events to listeners.
class DevTools {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    socket.addEventListener('message', (message) => {
      const data = JSON.parse(message.data);
      if (data.id === undefined) return this.listeners.forEach((listener) => listener(data));
      const waiter = this.waiting.get(data.id);
      this.waiting.delete(data.id);
      if (data.error) waiter.reject(new Error(`${waiter.method}: ${data.error.message}`));
      else waiter.resolve(data.result);
    });
  }
  static async connect(address) {
    const socket = new WebSocket(address);
    await new Promise((resolve, reject) => {
      socket.addEventListener('open', resolve);
      socket.addEventListener('error', reject);
    });
    return new DevTools(socket);
  }
  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }
  on(listener) { this.listeners.push(listener); }
}

async function startBrowser(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--window-size=1280,720'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = spawn(chromium, [...args, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`chromium did not start: ${text}`)), 30000);
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    browser.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${text}`)));
  });
  const port = new URL(address).port;
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = targets.find((target) => target.type === 'page');
  return { browser, devtools: await DevTools.connect(page.webSocketDebuggerUrl) };
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skarvel-chromium-'));
const { browser, devtools } = await startBrowser(profile);
const consoleErrors = [];
devtools.on((event) => {
  if (event.method === 'Runtime.consoleAPICalled') {
    const text = event.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
    if (event.params.type === 'error') consoleErrors.push(text);
    if (process.env.SKARVEL_BROWSER_LOG) console.log(`  page: ${text}`);
  } else if (event.method === 'Runtime.exceptionThrown') {
    consoleErrors.push(event.params.exceptionDetails.exception?.description ?? event.params.exceptionDetails.text);
  } else if (event.method === 'Log.entryAdded' && event.params.entry.level === 'error') {
    consoleErrors.push(event.params.entry.text);
  }
});

async function evaluate(expression) {
  const answer = await devtools.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (answer.exceptionDetails) throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
  return answer.result.value;
}
const ready = 'typeof Module !== "undefined" && Module.calledRun === true';
const scene = () => evaluate(`${ready} ? Module.skarvelScene() : ""`);
const coins = () => evaluate('Module.skarvelCoins()');
const frames = () => evaluate('Module.skarvelFrames()');

// A full-screen ad (the launch's, the end of a run's) is closed as a player would, with
// its close button, once it offers one.
let adsClosed = 0;
async function closeAnyAd() {
  const close = (await evaluate(`${ready} ? Module.skarvelControls() : []`)).find((c) => c.name === 'ad_close');
  if (!close) return;
  await touch(close);
  ++adsClosed;
}

async function waitFor(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await closeAnyAd();
    const value = await test();
    if (value) return value;
    await sleep(100);
  }
  throw new Error(`waited ${seconds} s in vain for ${what} (scene ${await scene().catch(() => '?')})`);
}
const awaitScene = (name, seconds) => waitFor(`the scene ${name}`, seconds, async () => (await scene()) === name);
const findControl = async (name) =>
  (await evaluate(`${ready} ? Module.skarvelControls() : []`)).find((control) => control.name === name);

// A finger down on the control and up again, as a phone's touch screen sends it.
async function touch(control) {
  const point = { x: control.x, y: control.y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await sleep(60);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(600);
}
async function tap(name) {
  await touch(await waitFor(`the control ${name}`, 20, () => findControl(name)));
}

async function screenshot(name) {
  const shot = await devtools.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(shot.data, 'base64');
  fs.writeFileSync(path.join(outputFolder, `${name}.png`), bytes);
  return decodePng(bytes);
}

// Phone sizes as a phone has them: two device pixels to a CSS pixel, and touch.
async function useSize(width, height, mobile) {
  await devtools.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: mobile ? 2 : 1, mobile });
  await sleep(500);
}

let code = 0;
try {
  fs.mkdirSync(outputFolder, { recursive: true });
  await devtools.send('Runtime.enable');
  await devtools.send('Log.enable');
  await devtools.send('Page.enable');
  await devtools.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await useSize(1280, 720, false);

  const loadStarted = Date.now();
  await devtools.send('Page.navigate', { url: pageUrl });
  await awaitScene('SceneMainMenu', 90);
  const firstFrame = await evaluate('Module.firstFrameAt');
  console.log(`figure: first frame ${Math.round(firstFrame)} ms after navigation began; main menu after ${Date.now() - loadStarted} ms`);
  check(true, `the launch reaches the main menu (${adsClosed} ad closed on the way)`);
  await screenshot('menu-1280x720');

  // Through the garage and the run's choices to a run, by taps as a phone sends them.
  const startCoins = await coins();
  await tap('btn_play');
  await tap('btn_play');
  await tap('btn_oneway');
  await tap('btn_day');
  await tap('btn_play');  // the input selection, the first time
  await awaitScene('SceneInGame', 30);
  check(true, 'taps walk to a run');

  await sleep(3000);
  const run = await screenshot('run-1280x720');
  const road = region(run, 0.40, 0.66, 0.60, 0.70);  // between the car and the speedometer
  const field = region(run, 0.02, 0.25, 0.12, 0.40);
  const sky = region(run, 0.72, 0.02, 0.88, 0.08);
  const colours = (c) => `${Math.round(c.r)},${Math.round(c.g)},${Math.round(c.b)}`;
  check(Math.abs(road.r - road.b) < 25 && road.luminance > 30, `the road below the car is grey (${colours(road)})`);
  check(field.g > field.r + 15 && field.g > field.b + 15, `the field beside it is green (${colours(field)})`);
  check(sky.b > sky.r + 20 && sky.luminance > road.luminance, `the sky is blue (${colours(sky)})`);

  // Two fingers at once: the gas held and a steer on top, as a player drives.
  const gas = await findControl('btn_accelerate');
  const right = await findControl('btn_right');
  const finger = (control, id) => ({ x: control.x, y: control.y, id, radiusX: 4, radiusY: 4, force: 1 });
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(gas, 1)] });
  await sleep(1500);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(gas, 1), finger(right, 2)] });
  await sleep(300);
  const bothDown = await evaluate('Module.skarvelTouches()');
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [finger(gas, 1)] });
  await sleep(500);
  const gasStillDown = await evaluate('Module.skarvelTouches()');
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(bothDown === 2 && gasStillDown === 1,
        `two fingers are two touches, and lifting the steer keeps the gas (${bothDown}, then ${gasStillDown})`);

  const before = await frames();
  const measureStart = Date.now();
  await sleep(5000);
  const fps = ((await frames()) - before) / ((Date.now() - measureStart) / 1000);
  console.log(`figure: ${fps.toFixed(1)} frames per second in the run at 1280x720`);

  for (const [width, height] of [[390, 844], [844, 390]]) {
    await useSize(width, height, true);
    await sleep(1500);
    await screenshot(`run-${width}x${height}`);
  }
  await useSize(1280, 720, false);

  // Leaving the run pays its coins into the player's progress, which a reload must keep.
  await tap('btn_pause');
  await tap('btn_mainmenu');
  await awaitScene('SceneCarSelection', 30);
  const paidCoins = await waitFor('the run\'s coins', 10, async () => ((await coins()) > startCoins ? coins() : 0));
  check(paidCoins > startCoins, `the run paid coins (${startCoins} -> ${paidCoins})`);
  await devtools.send('Page.reload', { ignoreCache: false });
  await awaitScene('SceneMainMenu', 90);
  check((await coins()) === paidCoins, `a reload keeps the coins (${await coins()})`);
  for (const [width, height] of [[390, 844], [844, 390]]) {
    await useSize(width, height, true);
    await sleep(1000);
    await screenshot(`menu-${width}x${height}`);
  }
  check(consoleErrors.length === 0, `the console has no errors${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
} catch (error) {
  check(false, error.message);
}
if (failures.length) code = 1;
browser.kill();
await sleep(300);
fs.rmSync(profile, { recursive: true, force: true });
process.exit(code);
