// Plays the browser bundle in headless Chromium over the DevTools protocol, as a phone
// on a weak link first: the first visit's bytes on the wire and its first frame, sound
// from the first tap's lift under Chromium's own autoplay policy, a notch kept clear;
// then taps walk to a run, the run shows the road, two fingers drive at once, a hidden
// tab pauses at once, a lost GPU comes back, leaving the run pays coins that a reload
// keeps, a second visit starts offline, and the console stays free of errors; a run
// saved as a replay ends natively in the page's state, and a desktop recording opened in
// the page plays to the desktop's end; sessions follow each other (game, replay, game,
// replay, game), each with its sound, none hearing an ended one's. Last, what the page
// says on an uncaught error, without its program and without WebGL2.
//
//   node --experimental-websocket browser_test.mjs URL OUTPUT_FOLDER NATIVE_GAME
// Prints one line per check, with the seconds it took, and the measured figures; exits 1
// when a check fails.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng, region } from './png.mjs';

const [pageUrl, outputFolder, nativeGame] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The weak 4G link a phone has on a bad day: 1.6 Mbit/s down, 150 ms round trips.
const weakLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
// A first visit may bring this much over the wire.
const firstVisitBudget = 1.6e6;

// Each line says how long the steps since the line before took, to show where the time goes.
const failures = [];
const testStartedAt = Date.now();
let lastCheckAt = testStartedAt;
function check(ok, what) {
  if (!ok) failures.push(what);
  const took = ((Date.now() - lastCheckAt) / 1000).toFixed(1).padStart(5);
  lastCheckAt = Date.now();
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${took} s  ${what}`);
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
      if (!waiter) return;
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
  // Rejected when no answer comes within a minute, so that a stuck page fails the test.
  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`${method}: no answer within 60 s`));
      }, 60000);
      const settle = (how) => (value) => {
        clearTimeout(timer);
        how(value);
      };
      this.waiting.set(id, { resolve: settle(resolve), reject: settle(reject), method });
    });
  }
  on(listener) { this.listeners.push(listener); }
}

// A block of sound the browser queued before a session ended is handed to that
// session's node all the same, once the next session has begun. This keeps every node
// the page makes, so that the test can hand such a block to each earlier node still
// holding a handler, as the browser would; it says how many took one.
const lateSoundBlocks = `(() => {
  const made = [];
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...options) {
    const node = create.apply(this, options);
    made.push(node);
    return node;
  };
  window.handLateSoundBlocks = () => made.slice(0, -1).filter((node) => {
    if (!node.onaudioprocess) return false;
    const outputBuffer = new AudioBuffer({ length: node.bufferSize, numberOfChannels: 2,
                                           sampleRate: node.context.sampleRate });
    node.onaudioprocess({ outputBuffer });
    return true;
  }).length;
})();`;

async function startBrowser(profile, extraArgs = []) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--window-size=1280,720',
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', ...extraArgs];
  // A phone's rule for sound: a page's sound starts only once the page has had a user
  // activation (a finger's lift, a click, a key; not a finger's press). Headless
  // Chromium keeps to this one of its policies; it lets every page play under the others.
  args.push('--autoplay-policy=document-user-activation-required');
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
  const devtools = await DevTools.connect(page.webSocketDebuggerUrl);
  await devtools.send('Runtime.enable');
  await devtools.send('Log.enable');
  await devtools.send('Page.enable');
  await devtools.send('Network.enable');
  return { browser, devtools };
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skarvel-chromium-'));
const { browser, devtools } = await startBrowser(profile);
const consoleErrors = [];
const consoleWarnings = [];
const consoleInfos = [];
devtools.on((event) => {
  if (event.method === 'Runtime.consoleAPICalled') {
    const text = event.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
    if (event.params.type === 'error') consoleErrors.push(text);
    else if (event.params.type === 'warning') consoleWarnings.push(text);
    else consoleInfos.push(text);
    if (process.env.SKARVEL_BROWSER_LOG) console.log(`  page (${event.params.type}): ${text}`);
  } else if (event.method === 'Runtime.exceptionThrown') {
    consoleErrors.push(event.params.exceptionDetails.exception?.description ?? event.params.exceptionDetails.text);
  } else if (event.method === 'Log.entryAdded' && event.params.entry.level === 'error') {
    consoleErrors.push(event.params.entry.text);
  }
});
// Bytes on the wire, headers and all, of every request that finished.
let wireBytes = 0;
devtools.on((event) => {
  if (event.method === 'Network.loadingFinished') wireBytes += event.params.encodedDataLength;
});

async function evaluate(expression, tools = devtools) {
  const answer = await tools.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  const thrown = answer.exceptionDetails;
  if (thrown) throw new Error(`${expression}: ${thrown.exception?.description ?? thrown.text}`);
  return answer.result.value;
}
const ready = 'typeof Module !== "undefined" && Module.calledRun === true && !!Module._skarvel_scene';
const scene = () => evaluate(`${ready} ? Module.skarvelScene() : ""`);
const coins = () => evaluate('Module.skarvelCoins()');
const frames = () => evaluate('Module.skarvelFrames()');
const paused = () => evaluate('Module.skarvelPaused()');
const audioState = () => evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
const controls = () => evaluate(`${ready} ? Module.skarvelControls() : []`);

// A full-screen ad (the launch's, the end of a run's) is closed as a player would, with
// its close button, once it offers one.
async function closeAnyAd() {
  const close = (await controls()).find((c) => c.name === 'ad_close');
  if (close) await touch(close);
}

async function waitFor(what, seconds, test, closeAds = true) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (closeAds) await closeAnyAd();
    const value = await test();
    if (value) return value;
    await sleep(100);
  }
  throw new Error(`waited ${seconds} s in vain for ${what} (scene ${await scene().catch(() => '?')})`);
}
const awaitScene = (name, seconds) => waitFor(`the scene ${name}`, seconds, async () => (await scene()) === name);
const findControl = async (name) => (await controls()).find((control) => control.name === name);

// Where the canvas is on the page (it keeps clear of a notch), in CSS pixels.
const canvasBox = () => evaluate('(() => { const r = canvas.getBoundingClientRect(); ' +
  'return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; })()');

// A finger down on the control and up again, as a phone's touch screen sends it.
async function touch(control) {
  const box = await canvasBox();
  const point = { x: box.left + control.x, y: box.top + control.y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await sleep(60);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(600);
}
async function tap(name) {
  await touch(await waitFor(`the control ${name}`, 20, () => findControl(name)));
}

async function screenshot(name, tools = devtools) {
  const shot = await tools.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(shot.data, 'base64');
  fs.writeFileSync(path.join(outputFolder, `${name}.png`), bytes);
  return decodePng(bytes);
}

// Phone sizes as a phone has them: `ratio` device pixels to a CSS pixel, and touch.
async function useSize(width, height, mobile, ratio = 2) {
  await devtools.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: mobile ? ratio : 1, mobile });
  await sleep(500);
}

const colours = (c) => `${Math.round(c.r)},${Math.round(c.g)},${Math.round(c.b)}`;
function looksLikeTheRoad(shot, what) {
  const road = region(shot, 0.40, 0.66, 0.60, 0.70);  // between the car and the speedometer
  const field = region(shot, 0.02, 0.25, 0.12, 0.40);
  const sky = region(shot, 0.72, 0.02, 0.88, 0.08);
  check(Math.abs(road.r - road.b) < 25 && road.luminance > 30, `${what}: the road below the car is grey (${colours(road)})`);
  check(field.g > field.r + 15 && field.g > field.b + 15, `${what}: the field beside it is green (${colours(field)})`);
  check(sky.b > sky.r + 20 && sky.luminance > road.luminance, `${what}: the sky is blue (${colours(sky)})`);
}

let code = 0;
try {
  fs.mkdirSync(outputFolder, { recursive: true });
  await devtools.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await devtools.send('Page.addScriptToEvaluateOnNewDocument', { source: lateSoundBlocks });

  // 1. The first visit, as a phone in portrait on a weak link, with an empty cache.
  await useSize(390, 844, true, 3);
  await devtools.send('Network.emulateNetworkConditions', weakLink);
  wireBytes = 0;
  const loadStarted = Date.now();
  await devtools.send('Page.navigate', { url: pageUrl });
  await sleep(2500);
  await screenshot('loading-390x844');
  const bar = await evaluate('(() => { const l = document.getElementById("loading"); const f = l.querySelector(".fill"); ' +
    'return { shown: getComputedStyle(l).display !== "none", fill: f.getBoundingClientRect().width, ' +
    'track: l.querySelector(".track").getBoundingClientRect().width, ' +
    'caption: l.querySelector(".caption").textContent }; })()');
  check(bar.shown && bar.fill > 0 && bar.fill < bar.track,
        `one bar shows the download under way (${Math.round(bar.fill)} of ${Math.round(bar.track)} px: "${bar.caption}")`);
  await waitFor('the first frame', 120, () => evaluate('typeof Module !== "undefined" && !!Module.firstFrameAt'), false);
  const firstFrame = await evaluate('Module.firstFrameAt');
  const firstFrameBytes = wireBytes;
  const silentBefore = await audioState();
  // A launch ad before the main menu is left for the first tap (below).
  const launchAd = await waitFor('the main menu or its launch ad', 120, async () =>
    (await findControl('ad_close')) || ((await scene()) === 'SceneMainMenu' && { x: 20, y: 400 }), false);
  console.log(`figure: first visit at 1.6 Mbit/s and 150 ms: ${firstFrameBytes} bytes on the wire by the first frame ` +
              `at ${Math.round(firstFrame)} ms, main menu (or its launch ad) after ${Date.now() - loadStarted} ms ` +
              `(${wireBytes} bytes by then)`);
  check(firstFrameBytes <= firstVisitBudget, `the first visit brings at most ${firstVisitBudget} bytes (${firstFrameBytes})`);
  check(await evaluate('getComputedStyle(document.getElementById("loading")).display === "none"'),
        'the bar is gone once the game shows');
  await devtools.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // 2. Sound starts from the first tap (the ad's close, or beside the menu's buttons), on
  // the finger's lift (the activation): the press alone, at which the game asks for it, is
  // refused.
  const firstBox = await canvasBox();
  const tapPoint = { x: firstBox.left + launchAd.x, y: firstBox.top + launchAd.y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [tapPoint] });
  await sleep(500);
  const soundPressed = await audioState();
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const soundAfter = await waitFor('the sound to run', 5, async () => ((await audioState()) === 'running' ? 'running' : ''), false)
    .catch(async () => audioState());
  check(silentBefore === 'suspended' && soundPressed === 'suspended' && soundAfter === 'running',
        `sound waits for the first tap's lift and runs after it (${silentBefore}, pressed ${soundPressed}, ` +
        `lifted ${soundAfter})`);
  await awaitScene('SceneMainMenu', 30);

  // 3. A notched phone in landscape: the canvas, so every control and text, keeps clear.
  const notch = { top: 0, left: 47, bottom: 21, right: 47 };
  await useSize(844, 390, true, 3);
  await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: notch });
  await sleep(1000);
  await screenshot('menu-844x390-notch');
  const box = await canvasBox();
  const menuControls = await controls();
  const outside = menuControls.filter((c) => box.left + c.x < notch.left || box.left + c.x > 844 - notch.right ||
                                             box.top + c.y > 390 - notch.bottom);
  check(box.left === notch.left && box.right === 844 - notch.right && box.bottom === 390 - notch.bottom && outside.length === 0,
        `the canvas keeps inside the safe area (${JSON.stringify(box)}), and so do its ${menuControls.length} controls`);
  await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 0, bottom: 0, right: 0 } });

  // 4. Through the garage and the run's choices to a run, by taps as a phone sends them.
  await useSize(1280, 720, false);
  const startCoins = await coins();
  await tap('btn_play');
  await tap('btn_play');
  await tap('btn_oneway');
  await tap('btn_day');
  await tap('btn_play');  // the input selection, the first time
  await awaitScene('SceneInGame', 30);
  check(true, 'taps walk to a run');
  await sleep(3000);
  looksLikeTheRoad(await screenshot('run-1280x720'), 'the run');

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

  // On a phone a finger beside the small pause button, but within a fingertip of it,
  // pauses; so does every control drawn smaller than a fingertip.
  await useSize(844, 390, true);
  await sleep(1000);
  const pauseButton = await findControl('btn_pause');
  const beside = (pauseButton.height / 2 + Math.max(pauseButton.height / 2, 22)) / 2;
  await touch({ x: pauseButton.x, y: pauseButton.y + beside });
  check(await waitFor('the pause screen', 5, async () => !!(await findControl('btn_resume'))).catch(() => false),
        `a tap ${beside.toFixed(1)} CSS px below the middle of the ${Math.round(pauseButton.width)}x` +
        `${Math.round(pauseButton.height)} pause button, outside it, still pauses`);
  check(await evaluate('getComputedStyle(document.getElementById("fullscreen")).display === "block"'),
        'the pause screen offers full screen');
  await screenshot('pause-844x390');
  await tap('btn_resume');
  await waitFor('the run again', 10, async () => !(await paused()) && !!(await findControl('btn_accelerate')));
  await useSize(1280, 720, false);

  // 5. A hidden tab gets no frames: the pause reaches the game at once, without one.
  const pausedAtOnce = await evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    return Module.skarvelPaused();
  })()`);
  await sleep(500);
  await evaluate(`(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await sleep(1000);
  check(pausedAtOnce && (await paused()) && !!(await findControl('btn_resume')),
        'a hidden tab pauses the run at once, and it comes back on its pause screen');
  // The pause screen left alone draws only at its heartbeat, four times a second.
  const [ranBefore, shownBefore] = [await frames(), await evaluate('Module.skarvelFramesShown()')];
  await sleep(2000);
  const ranPaused = (await frames()) - ranBefore;
  const shownPaused = (await evaluate('Module.skarvelFramesShown()')) - shownBefore;
  console.log(`figure: ${shownPaused} of ${ranPaused} frames drawn in 2 s on the pause screen`);
  check(shownPaused < ranPaused && shownPaused <= 4 + 2 * 4, 'a paused page draws only at its heartbeat');
  await tap('btn_resume');
  await waitFor('the run again', 10, async () => !(await paused()));

  // 6. A lost GPU: the run pauses with a note over it, and comes back whole.
  await evaluate('window.loseContext = canvas.getContext("webgl2").getExtension("WEBGL_lose_context"); loseContext.loseContext(); true');
  await sleep(1000);
  const noteShown = await evaluate('getComputedStyle(document.getElementById("note")).display === "block"');
  await screenshot('run-context-lost');
  check(noteShown && (await paused()), 'a lost GPU pauses the run and says so on the page');
  await evaluate('loseContext.restoreContext(); true');
  await sleep(1500);
  await tap('btn_resume');
  await sleep(2000);
  const framesAfter = await frames();
  await sleep(1000);
  check(!(await evaluate('getComputedStyle(document.getElementById("note")).display === "block"')) &&
        (await frames()) > framesAfter, 'the restored GPU draws again and the note goes');
  looksLikeTheRoad(await screenshot('run-context-restored'), 'after the GPU came back');

  for (const [width, height] of [[390, 844], [844, 390]]) {
    await useSize(width, height, true);
    await sleep(1500);
    await screenshot(`run-${width}x${height}`);
  }
  await useSize(1280, 720, false);

  // 7. Leaving the run pays its coins into the player's progress, which a reload must keep.
  await tap('btn_pause');
  await tap('btn_mainmenu');
  await awaitScene('SceneCarSelection', 30);
  const paidCoins = await waitFor('the run\'s coins', 10, async () => ((await coins()) > startCoins ? coins() : 0));
  check(paidCoins > startCoins, `the run paid coins (${startCoins} -> ${paidCoins})`);
  await sleep(500);
  await devtools.send('Page.reload', { ignoreCache: false });
  await awaitScene('SceneMainMenu', 90);
  check((await coins()) === paidCoins, `a reload keeps the coins (${await coins()})`);
  const storeFailures = consoleWarnings.filter((text) => text.includes('could not be stored'));
  check(storeFailures.length === 0, `every write-back was stored (${storeFailures.length} failed)`);
  const infoLines = consoleInfos.filter((text) => text.startsWith('I: ')).length;
  const infoAsWarnings = consoleWarnings.filter((text) => text.startsWith('I: ')).length;
  check(infoLines > 0 && infoAsWarnings === 0,
        `the game's info lines reach the console as info (${infoLines}), none as warnings`);
  for (const [width, height] of [[390, 844], [844, 390]]) {
    await useSize(width, height, true);
    await sleep(1000);
    await screenshot(`menu-${width}x${height}`);
  }
  // The player has progress now: the options say whether the browser keeps it for good.
  await tap('btn_options');
  await waitFor('the options', 10, async () => !!(await findControl('btn_sound')));
  await sleep(1000);
  await screenshot('options-844x390');
  await useSize(390, 844, true);
  await sleep(1000);
  await screenshot('options-390x844');
  const storageSaid = await evaluate('getComputedStyle(document.getElementById("storage")).display === "block" && ' +
                                     'document.getElementById("storage").textContent');
  check(/^Saved progress: .*(granted|low)/.test(storageSaid),
        `the options say whether the browser keeps the saved progress ("${storageSaid}")`);
  await tap('btn_back');

  // 8. A second visit without the network: the service worker's copy starts the game.
  await waitFor('the offline copy', 30, () => evaluate('navigator.serviceWorker.ready.then((r) => !!r.active && ' +
    '!!navigator.serviceWorker.controller)'), false);
  await devtools.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await devtools.send('Page.reload', { ignoreCache: false });
  await awaitScene('SceneMainMenu', 90);
  check((await coins()) === paidCoins && !(await evaluate('navigator.onLine')),
        `offline, a second visit starts from the kept copy with the progress (${await coins()} coins)`);
  await devtools.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  // Offline the game says, as its own errors, that its servers cannot be reached.
  const errors = consoleErrors.filter((text) => !text.includes('the internet is not reachable'));
  check(errors.length === 0, `the console has no errors${errors.length ? ': ' + errors.join(' | ') : ''}`);

  // 9. Replays across the builds: a run in the page saved with "save replay" replays
  // natively to the page's own stateHash, and a recording made in the desktop window,
  // opened with "open replay", plays in the page to the native replay's stateHash.
  const nativeHash = (file, what) => {
    const summary = path.join(outputFolder, `${path.basename(file)}.summary.json`);
    const replayed = spawnSync(nativeGame, ['--headless', '--replay', file, '--summary', summary], { encoding: 'utf8' });
    const said = replayed.status === 0 ? '' : `: ${replayed.stderr.trim().split('\n').slice(-3).join(' | ')}`;
    if (!check(replayed.status === 0, `${what} replays natively (${replayed.status}${said})`)) return '';
    return JSON.parse(fs.readFileSync(summary, 'utf8')).stateHash;
  };
  const errorsBefore = consoleErrors.length;
  await devtools.send('Page.navigate', { url: `${pageUrl}?scene=SceneInGame&mode=twoway&seed=5` });
  await awaitScene('SceneInGame', 60);
  const pedal = await waitFor('the gas', 20, () => findControl('btn_accelerate'));
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(pedal, 1)] });
  await sleep(2500);
  const steer = await findControl('btn_left');
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(pedal, 1), finger(steer, 2)] });
  await sleep(500);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(500);
  // The button the end of a run's screen shows (a run takes minutes to end), pressed.
  await evaluate('document.getElementById("save-replay").click(); true');
  const saved = await evaluate('(async () => Object.assign({ text: await (await fetch(Module.savedReplay.url)).text() }, ' +
                               'Module.savedReplay))()');
  const browserRecording = path.join(outputFolder, 'browser-run.replay');
  fs.writeFileSync(browserRecording, saved.text);
  const browserRunNatively = nativeHash(browserRecording, `the page's saved run (${saved.frames} frames, ${saved.bytes} bytes)`);
  check(browserRunNatively === saved.stateHash,
        `the page's saved run ends natively in the page's state (${saved.stateHash}, natively ${browserRunNatively})`);

  const desktopRecording = path.join(outputFolder, 'desktop-run.replay');
  const recorded = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', nativeGame, '--record', desktopRecording,
                                          '--scene', 'SceneInGame', '--night', '--seed', '6', '--frames', '150',
                                          '--size', '960x540',
                                          '--data-dir', path.join(outputFolder, 'desktop-data')], { encoding: 'utf8' });
  check(recorded.status === 0, `the desktop window records a run (${recorded.status})`);
  const desktopHash = nativeHash(desktopRecording, 'the desktop recording');
  await devtools.send('Page.navigate', { url: pageUrl });
  await awaitScene('SceneMainMenu', 60);
  await waitFor('"open replay" on the main menu', 5, () =>
    evaluate('getComputedStyle(document.getElementById("open-replay")).display === "block"'));
  await screenshot('menu-open-replay');
  // By keyboard, as with a player's key the page has its first activation and so its
  // sound: Tab reaches "open replay", Enter opens the file chooser, the file is chosen.
  const press = async (key, keyCode, text) => {
    await devtools.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code: key, windowsVirtualKeyCode: keyCode, text });
    await devtools.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code: key, windowsVirtualKeyCode: keyCode });
  };
  await devtools.send('Page.setInterceptFileChooserDialog', { enabled: true });
  let chooser = null;
  devtools.on((event) => { if (event.method === 'Page.fileChooserOpened') chooser = event.params; });
  const openReplay = async (file) => {
    chooser = null;
    await waitFor('"open replay" on the main menu', 5, () =>
      evaluate('getComputedStyle(document.getElementById("open-replay")).display === "block"'));
    await press('Tab', 9);
    const focused = await evaluate('document.activeElement.id');
    await press('Enter', 13, '\r');
    await waitFor('the file chooser', 5, async () => chooser, false);
    await devtools.send('DOM.setFileInputFiles', { backendNodeId: chooser.backendNodeId, files: [file] });
    return focused;
  };
  const openFocused = await openReplay(desktopRecording);
  await waitFor('the replay to play to its end', 30, async () => (await evaluate('Module.skarvelReplayState()')) === 2, false);
  // Sessions follow each other any number of times, each with its sound, and the sound
  // of an ended one never reaches the program again: after each new session has begun,
  // its sound runs and the earlier sessions' nodes take no block the browser hands them.
  const sessions = [];
  const sessionBegun = async (what) => {
    const sound = await waitFor('the sound to run', 5, async () => (await audioState()) === 'running', false)
      .then(() => 'running', async () => audioState());
    sessions.push({ what, sound, late: await evaluate('handLateSoundBlocks()') });
  };
  await sessionBegun('the replay');
  await sleep(500);
  await screenshot('replay-ended');
  const playedHash = await evaluate('Module.skarvelStateHash()');
  check(desktopHash !== '' && playedHash === desktopHash,
        `a desktop recording opened in the page plays to its end in the native replay's state (${playedHash}, natively ${desktopHash})`);
  // By keyboard: Tab reaches the page's button over the game, Enter presses it.
  await press('Tab', 9);
  const focused = await evaluate('document.activeElement.id');
  await press('Enter', 13, '\r');
  const backOnTheMenu = async () => (await evaluate('Module.skarvelReplayState()')) === 0 &&
    (await scene()) === 'SceneMainMenu';
  await waitFor('the game after the replay', 30, backOnTheMenu);
  check(openFocused === 'open-replay' && focused === 'stop-replay',
        `Tab reaches "open replay" (${openFocused}) and "close replay" (${focused}), Enter presses them, and the ` +
        'game comes back on its main menu');
  await sessionBegun('the game');
  // A second replay, the page's own run, after a game that followed a replay.
  await openReplay(browserRecording);
  await waitFor('the second replay to play to its end', 30,
                async () => (await evaluate('Module.skarvelReplayState()')) === 2, false);
  await sessionBegun('a second replay');
  const replayedHash = await evaluate('Module.skarvelStateHash()');
  check(replayedHash === saved.stateHash,
        `after a game that followed a replay, the page's saved run replays in the page to its state (${replayedHash})`);
  await evaluate('document.getElementById("stop-replay").click(); true');
  await waitFor('the game after the second replay', 30, backOnTheMenu);
  await sessionBegun('the game again');
  check(sessions.every((session) => session.sound === 'running' && session.late === 0),
        'each session has its sound and no ended one takes any: ' +
        sessions.map((session) => `${session.what} ${session.sound}, ${session.late} late blocks taken`).join('; '));
  const replayErrors = consoleErrors.slice(errorsBefore);
  check(replayErrors.length === 0, `the replays leave the console free of errors${replayErrors.length ? ': ' + replayErrors.join(' | ') : ''}`);

  // 10. Frames a second by size, day and night: the 3-D views at every pixel (as before
  // the resolution adapted), then adapting, with the scale each settled at.
  const sizes = [[1280, 720, 1], [390, 844, 3], [844, 390, 3]];
  // An adapting scale has settled at its floor, or once it has held for 4 s; 10 s at most.
  const scaleSettled = async () => {
    const end = Date.now() + 10000;
    let held = -1;
    let since = Date.now();
    while (Date.now() < end) {
      const now = await evaluate('Module.sceneScale()');
      if (now !== held) [held, since] = [now, Date.now()];
      if (now <= 0.5 || Date.now() - since >= 4000) return;
      await sleep(250);
    }
  };
  const rates = [];
  for (const [width, height, ratio] of sizes) {
    for (const night of [false, true]) {
      for (const scale of ['1', 'auto']) {
        await devtools.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: ratio > 1 });
        await devtools.send('Page.navigate', { url: `${pageUrl}?scene=SceneInGame&seed=3${night ? '&night' : ''}&render-scale=${scale}` });
        await awaitScene(night ? 'SceneInGameNight' : 'SceneInGame', 60);
        // The gas held down, as a player drives.
        const pedal = await waitFor('the gas', 20, () => findControl('btn_accelerate'));
        await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(pedal, 1)] });
        if (scale === 'auto') await scaleSettled();
        else await sleep(4000);  // the first frames (the shaders' compiles) behind
        const start = await frames();
        const started = Date.now();
        await sleep(4000);
        const rate = ((await frames()) - start) / ((Date.now() - started) / 1000);
        const settled = await evaluate('Module.sceneScale()');
        await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        rates.push({ size: `${width}x${height}@${ratio}`, ratio, night, scale, rate, settled });
        if (night && scale === 'auto') await screenshot(`run-night-${width}x${height}-adapted`);
      }
    }
  }
  for (const r of rates) {
    console.log(`figure: ${r.size} ${r.night ? 'night' : 'day  '} ${r.scale === '1' ? 'every pixel' : 'adapting  '}: ` +
                `${r.rate.toFixed(1)} frames a second (3-D views at ${r.settled.toFixed(2)} of each side)`);
  }
  // The floor is half of each side, or one drawn pixel a CSS pixel on denser screens.
  check(rates.every((r) => r.scale === '1' ? r.settled === 1 : r.settled >= Math.min(0.5, 1 / r.ratio) - 1e-3 && r.settled <= 1),
        'a fixed scale stays, an adapting one keeps within its floor and 1');

  // 11. What the page says when things go wrong: an uncaught error, a program that does
  // not come, and no WebGL2 at all.
  const problem = (tools = devtools) => evaluate('(() => { const p = document.getElementById("problem"); ' +
    'return getComputedStyle(p).display === "flex" ? p.querySelector("h1").textContent : ""; })()', tools);
  await evaluate('setTimeout(() => { throw new Error("a fault for the test"); }, 0); true');
  await sleep(500);
  check((await problem()) === 'Something went wrong', `an uncaught error is shown on the page ("${await problem()}")`);
  await devtools.send('Network.setBypassServiceWorker', { bypass: true });
  await devtools.send('Network.setCacheDisabled', { cacheDisabled: true });
  await devtools.send('Network.setBlockedURLs', { urls: ['*.wasm'] });
  console.log('  reloading without the program');
  await devtools.send('Page.navigate', { url: pageUrl });
  const noProgram = await waitFor('a message', 30, () => problem().catch(() => ''), false).catch(() => '');
  await screenshot('no-program');
  check(noProgram === 'The game could not be downloaded', `a program that does not come is shown on the page ("${noProgram}")`);

  const bareProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'skarvel-chromium-'));
  const bare = await startBrowser(bareProfile, ['--disable-webgl2']);
  try {
    await bare.devtools.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await bare.devtools.send('Page.navigate', { url: pageUrl });
    const said = await waitFor('a message', 30, () => problem(bare.devtools).catch(() => ''), false).catch(() => '');
    await screenshot('no-webgl2-390x844', bare.devtools);
    check(said === 'This game needs WebGL 2', `without WebGL2 the page says what is missing ("${said}")`);
  } finally {
    bare.browser.kill();
    await sleep(300);
    fs.rmSync(bareProfile, { recursive: true, force: true });
  }
} catch (error) {
  check(false, error.message);
  await screenshot('failure').catch(() => {});
  console.log(`  the controls then: ${JSON.stringify(await controls().catch(() => []))}`);
}
if (failures.length) code = 1;
console.log(`browser_test: ${failures.length === 0 ? 'every check passed' : failures.length + ' checks failed'} ` +
            `in ${Math.round((Date.now() - testStartedAt) / 1000)} s`);
browser.kill();
await sleep(300);
fs.rmSync(profile, { recursive: true, force: true });
process.exit(code);
