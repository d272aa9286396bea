// The browser edition with its WebAssembly core: session files in and out, a reload that
// loses nothing saved, a hostile file refused, and the whole experiment to the report.

import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, writeFileSync, copyFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");

// A native helper of the desktop build (build/ in CI, build-dev/ when working).
function desktopHelper(name) {
  const env = process.env[`KX_${name.toUpperCase()}`];
  if (env) return env;
  for (const dir of ["build", "build-dev"]) {
    const path = join(root, dir, "tests", `kx_${name}`);
    if (existsSync(path)) return path;
  }
  return null;
}

async function allowDownloads(browser, context, folder) {
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", {
    behavior: "allow", downloadPath: folder, browserContextId: context.id, eventsEnabled: true,
  });
}

async function waitForFile(path, size, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    if (existsSync(path) && (size === undefined || readFileSync(path).length === size)) return readFileSync(path);
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${path} was not downloaded`);
}

async function open(page, origin, query) {
  await page.goto(`${origin}/index.html?${query}`);
  await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 20000 });
}

// Ticks the page's 100 ms timer n times (the pages run with ?ticks=manual).
async function tick(page, n = 1) {
  await page.evaluate((count) => { for (let i = 0; i < count; ++i) window.kx.tick(); }, n);
}

async function screenShown(page, id) {
  await page.waitForSelector(`#screen-${id}:not([hidden])`, { timeout: 10000 });
}

async function typeInto(page, screen, name, text, enter = false) {
  const selector = `#screen-${screen} [data-name="${name}"]`;
  await page.focus(selector);
  await page.$eval(selector, (el) => { el.select?.(); });
  await page.keyboard.type(text);
  if (enter) await page.keyboard.press("Enter");
}

async function click(page, screen, name) {
  await page.click(`#screen-${screen} [data-name="${name}"]`);
}

// The texts of the message boxes on show, closed with their default button.
async function closeMessages(page) {
  return page.evaluate(() => {
    const texts = [];
    for (const d of document.querySelectorAll("dialog[open]")) {
      texts.push(d.querySelector("p").textContent);
      document.activeElement.click();
    }
    return texts;
  });
}

const sessionFileSize = 663356;

async function makeSessionFile({ browser, context, origin }, folder, reference) {
  await allowDownloads(browser, context, folder);
  const page = await context.newPage();
  await open(page, origin, "mode=supervisor&quick&ticks=manual");
  await tick(page, 2);
  await screenShown(page, 6);
  await typeInto(page, 6, "EditT1", reference.toLowerCase());
  await typeInto(page, 6, "EditT2", "secret");
  await typeInto(page, 6, "EditT3", "Ada Web");
  await click(page, 6, "CheckBox1");
  await click(page, 6, "Button1");
  const bytes = await waitForFile(join(folder, `${reference}.qvx`), sessionFileSize);
  await waitForFile(join(folder, `${reference}.txt`));
  await page.close();
  return bytes;
}

export async function supervisorSessionFileSignsInOnDesktop(env) {
  const folder = mkdtempSync(join(tmpdir(), "kx-web-"));
  await makeSessionFile(env, folder, "WEBSU");
  const signIn = desktopHelper("sign_in");
  if (!signIn) throw new Error("kx_sign_in is not built (the desktop build's tests)");
  const work = mkdtempSync(join(tmpdir(), "kx-desk-"));
  mkdirSync(join(work, "Sessions"));
  copyFileSync(join(folder, "WEBSU.qvx"), join(work, "Sessions", "WEBSU.qvx"));
  const answer = execFileSync(signIn, [work, "WEBSU", "secret"], {
    env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8" }).trim();
  if (answer !== "signed in Ada Web") throw new Error(`the desktop answered: ${answer}`);
}
supervisorSessionFileSignsInOnDesktop.needsCore = true;

export async function hostileFileRefusedAndSignInKept(env) {
  const { context, origin } = env;
  const folder = mkdtempSync(join(tmpdir(), "kx-web-"));
  const session = await makeSessionFile(env, folder, "ABC");
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await open(page, origin, "quick&ticks=manual");
  await tick(page, 2);
  await screenShown(page, 3);
  // Files that are no session record at all are refused as they are opened.
  for (const [name, bytes] of Object.entries({ "SHORT.qvx": Buffer.alloc(100, 7), "EMPTY.qvx": Buffer.alloc(0),
    "CUT.qvx": session.subarray(0, sessionFileSize - 1) })) {
    const path = join(folder, name);
    writeFileSync(path, bytes);
    await (await page.$("#open-file")).uploadFile(path);
    await page.waitForSelector("dialog[open]", { timeout: 5000 }).catch(async () => {
      throw new Error(`${name}: no message; the page says "${await page.$eval("#status", (e) => e.textContent)}"`);
    });
    const texts = await closeMessages(page);
    if (!texts[0]?.includes("not a session file")) throw new Error(`${name}: ${texts}`);
  }
  // A record's worth of noise, and a session file copied under another name, are refused at
  // sign-in as on the desktop: the reference inside is not the one typed.
  const noise = Buffer.from(Array.from({ length: sessionFileSize }, (_, i) => (i * 7919 + (i >> 8)) & 255));
  for (const [name, bytes] of Object.entries({ "NOISE.qvx": noise, "COPY.qvx": session })) {
    const path = join(folder, name);
    writeFileSync(path, bytes);
    await (await page.$("#open-file")).uploadFile(path);
    await page.waitForFunction((n) => document.querySelector("dialog[open]") ||
      document.getElementById("status").textContent.includes(n), {}, name);
    await closeMessages(page);
    await typeInto(page, 3, "Edit1", name.slice(0, -4), true);
    await page.waitForSelector("dialog[open]");
    const texts = await closeMessages(page);
    if (texts[0] !== "Invalid session.") throw new Error(`typed ${name.slice(0, -4)}: ${texts}`);
  }
  // The page still works: the real session signs in.
  await (await page.$("#open-file")).uploadFile(join(folder, "ABC.qvx"));
  await typeInto(page, 3, "Edit1", "ABC", true);
  await typeInto(page, 3, "Edit2", "secret", true);
  const name = await page.$eval('#screen-3 [data-name="Edit3"]', (e) => e.value);
  if (name !== "Ada Web") throw new Error(`after the refusals the student name reads "${name}"`);
  if (errors.length) throw new Error(`page errors: ${errors}`);
}
hostileFileRefusedAndSignInKept.needsCore = true;

export async function reloadLosesNothingSaved(env) {
  const { browser, context, origin } = env;
  const folder = mkdtempSync(join(tmpdir(), "kx-web-"));
  await makeSessionFile(env, folder, "ABC");
  await allowDownloads(browser, context, mkdtempSync(join(tmpdir(), "kx-web-student-")));
  const script = JSON.parse(readFileSync(join(here, "experiment-script.json"), "utf8"));
  const decay = script.findIndex((s) => s.click === "Button4G");
  const start = script.findIndex((s, i) => i > decay && s.click === "Button2");
  const page = await context.newPage();
  await open(page, origin, "quick&ticks=manual&seed=7");
  await tick(page, 2);
  await screenShown(page, 3);
  await (await page.$("#open-file")).uploadFile(join(folder, "ABC.qvx"));
  await page.waitForFunction(() => /opened/.test(document.getElementById("status").textContent));
  // Stock solution, sample and prompt saved; the decay counting when the page reloads.
  await replay(page, [...script.slice(0, start + 1), { timer: 10 }]);
  await screenShown(page, 5);
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  await tick(page, 2);
  await screenShown(page, 3);
  await typeInto(page, 3, "Edit1", "ABC", true);
  await typeInto(page, 3, "Edit2", "secret", true);
  const ticks = await page.$$eval("#screen-3 .kind-checkbox input", (boxes) => boxes.map((b) => b.checked));
  if (JSON.stringify(ticks) !== JSON.stringify([true, true, true, false, false]))
    throw new Error(`after the reload the steps done are ${ticks}, not stock, sample and prompt`);
}
reloadLosesNothingSaved.needsCore = true;

// Plays the shared script (experiment-script.json, which kx_replay plays on the desktop)
// on the page: the same controls by their form names, the same keys, the same timer calls.
// With `pictures`, each screen is photographed as it is left and after each run of its timer.
async function replay(page, script, pictures) {
  for (const [index, step] of script.entries()) {
    const [op, arg] = Object.entries(step)[0];
    const screen = await page.evaluate(() => window.kx.shown());
    const name = Array.isArray(arg) ? arg[0] : arg;
    const selector = `#screen-${screen} [data-name="${name}"]`;
    const where = `step ${index + 1} (${op} ${name ?? arg} on screen ${screen})`;
    if (op !== "timer" && op !== "show" && !(await page.$(selector))) throw new Error(`${where}: no such control`);
    if (op === "type" || op === "enter") {
      await page.focus(selector);
      await page.$eval(selector, (el) => el.select());
      await page.keyboard.press("Delete");
      await page.keyboard.type(arg[1]);
      if (op === "enter") await page.keyboard.press("Enter");
    } else if (op === "click") {
      await page.click(selector);
    } else if (op === "choose") {
      await page.focus(selector);
      await page.$eval(selector, (el, item) => {
        el.selectedIndex = item;
        el.dispatchEvent(new Event("change", { bubbles: true }));
      }, arg[1]);
    } else if (op === "check") {
      await page.$eval(`${selector} input`, (el, want) => { if (el.checked !== want) el.click(); }, arg[1]);
    } else if (op === "timer") {
      await page.evaluate((n) => window.kx.screenTimer(n), arg);
    } else if (op !== "show") {
      throw new Error(`${where}: unknown step`);
    }
    const messages = await closeMessages(page);
    if (messages.length) console.log(`  ${where}: ${messages.join(" | ")}`);
    if (pictures) {
      const now = await page.evaluate(() => window.kx.shown());
      if (op === "timer" || op === "show" || now !== screen) {
        const client = await page.$(`#screen-${now} .client`);
        await client.screenshot({ path: join(pictures, `experiment-${String(index + 1).padStart(3, "0")}-screen-${now}.png`) });
      }
    }
  }
}

export async function wholeExperimentEqualsDesktop(env) {
  const { browser, context, origin } = env;
  const replayer = desktopHelper("replay");
  if (!replayer) throw new Error("kx_replay is not built (the desktop build's tests)");
  const folder = mkdtempSync(join(tmpdir(), "kx-web-"));
  await makeSessionFile(env, folder, "ABC");
  const created = readFileSync(join(folder, "ABC.qvx"));
  const script = JSON.parse(readFileSync(join(here, "experiment-script.json"), "utf8"));
  const seed = 20261217, clock = "17/12/2026 01:00:00";

  const student = mkdtempSync(join(tmpdir(), "kx-web-student-"));
  await allowDownloads(browser, context, student);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await open(page, origin, `quick&ticks=manual&seed=${seed}&clock=${encodeURIComponent(clock)}`);
  await tick(page, 2);
  await screenShown(page, 3);
  await (await page.$("#open-file")).uploadFile(join(folder, "ABC.qvx"));
  await page.waitForFunction(() => /opened/.test(document.getElementById("status").textContent));
  await replay(page, script, env.out);
  const report = await waitForFile(join(student, "export.txt"));
  await page.click("#download-session");
  const saved = await waitForFile(join(student, "ABC.qvx"), sessionFileSize).catch(() => null);
  if (errors.length) throw new Error(`page errors: ${errors}`);

  // The desktop, from the same session file, with the same script, seed and clock.
  const work = mkdtempSync(join(tmpdir(), "kx-desk-"));
  mkdirSync(join(work, "Sessions"));
  writeFileSync(join(work, "Sessions", "ABC.qvx"), created);
  const desktopPictures = join(env.out, "desktop-experiment");
  mkdirSync(desktopPictures, { recursive: true });
  execFileSync(replayer, [work, join(here, "experiment-script.json"), String(seed), clock,
    join(work, "export.txt")], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen",
    KX_REPLAY_PICTURES: desktopPictures }, stdio: "ignore" });
  await sideBySide(page, desktopPictures, env.out);
  const desktopReport = readFileSync(join(work, "export.txt"));
  const desktopSession = readFileSync(join(work, "Sessions", "ABC.qvx"));
  if (!report.equals(desktopReport)) {
    writeFileSync(join(env.out, "web-report.txt"), report);
    writeFileSync(join(env.out, "desktop-report.txt"), desktopReport);
    throw new Error(`the reports differ (${report.length} and ${desktopReport.length} bytes): see ${env.out}`);
  }
  if (saved && !saved.equals(desktopSession)) throw new Error("the saved session files differ");
  if (!saved) throw new Error("the saved session file was not offered for download");
  if (report.length < 10000 || !report.includes("\r\n")) throw new Error("the report is not the whole report");
}
wholeExperimentEqualsDesktop.needsCore = true;

// The photon counter at its highest rate: the decay's set-up with the widest bandpasses and
// no filters, timed over 100 ticks of the page's own timer (the count, the screen's update and
// the MCA picture's copy). The timer fires every 100 ms, so a tick must take less.
export async function photonCounterSpeed(env) {
  const { browser, context, origin, out } = env;
  const folder = mkdtempSync(join(tmpdir(), "kx-web-"));
  await makeSessionFile(env, folder, "ABC");
  await allowDownloads(browser, context, mkdtempSync(join(tmpdir(), "kx-web-student-")));
  const script = JSON.parse(readFileSync(join(here, "experiment-script.json"), "utf8"));
  const decay = script.findIndex((s) => s.click === "Button4G");
  const start = script.findIndex((s, i) => i > decay && s.click === "Button2");
  const page = await context.newPage();
  await open(page, origin, "quick&ticks=manual&seed=5");
  await tick(page, 2);
  await screenShown(page, 3);
  await (await page.$("#open-file")).uploadFile(join(folder, "ABC.qvx"));
  await page.waitForFunction(() => /opened/.test(document.getElementById("status").textContent));
  await replay(page, [...script.slice(0, start),
    { check: ["Rg1Button6", true] }, { check: ["Rg2Button6", true] }, { choose: ["ComboBox1", 0] },
    { click: "Button2" }]);
  const figures = await page.evaluate(() => {
    window.kx.tick();
    const started = performance.now();
    for (let i = 0; i < 100; ++i) window.kx.tick();
    const ms = performance.now() - started;
    const text = (name) => document.querySelector(`#screen-5 [data-name="${name}"]`).textContent;
    return { msPerTick: ms / 100, rate: text("Label19"), peak: text("Label13") };
  });
  figures.ticksPerSecond = 1000 / figures.msPerTick;
  writeFileSync(join(out, "web-speed.json"), JSON.stringify(figures, null, 2));
  console.log(`  photon counter: ${figures.msPerTick.toFixed(2)} ms a tick (${figures.ticksPerSecond.toFixed(0)} ` +
    `ticks/s possible, 10 needed) at ${figures.rate}, peak ${figures.peak}`);
  if (figures.msPerTick >= 100) throw new Error(`a tick takes ${figures.msPerTick} ms`);
}
photonCounterSpeed.needsCore = true;

// The desktop's pictures of the experiment beside the page's, taken at the same steps.
async function sideBySide(page, desktopFolder, out) {
  const url = (file) => `data:image/png;base64,${readFileSync(file).toString("base64")}`;
  await page.setViewport({ width: 1264, height: 616, deviceScaleFactor: 1 });
  for (const name of readdirSync(desktopFolder)) {
    const web = join(out, name);
    if (!existsSync(web)) continue;
    await page.setContent(`<body style="margin:0;background:#808080;display:flex;gap:8px;padding:8px">
      <img width="620" height="600" src="${url(join(desktopFolder, name))}">
      <img width="620" height="600" src="${url(web)}"></body>`);
    await page.screenshot({ path: join(out, `side-by-side-${name}`) });
  }
}

// Everything from the keyboard: Tab walks the session control's controls in the form's
// order with the focus outline on show (2 px navy), Enter signs in, Space presses a button;
// the accessible names the core gives reach the controls.
export async function keyboardFocusAndNames(env) {
  const { context, origin } = env;
  const folder = mkdtempSync(join(tmpdir(), "kx-web-"));
  await makeSessionFile(env, folder, "ABC");
  const page = await context.newPage();
  await open(page, origin, "quick&ticks=manual");
  await tick(page, 2);
  await screenShown(page, 3);
  await (await page.$("#open-file")).uploadFile(join(folder, "ABC.qvx"));
  await page.waitForFunction(() => /opened/.test(document.getElementById("status").textContent));
  const focused = () => page.evaluate(() => {
    const el = document.activeElement;
    const control = el.closest(".control");
    const style = getComputedStyle(el);
    return { name: control?.dataset.name, outline: `${style.outlineWidth} ${style.outlineStyle} ${style.outlineColor}`,
      label: el.getAttribute("aria-label"), description: el.getAttribute("aria-description") };
  });
  await page.focus('#screen-3 [data-name="Edit1"]');
  await page.keyboard.type("abc");
  await page.keyboard.press("Enter");
  await page.keyboard.type("secret");
  await page.keyboard.press("Enter");
  const first = await focused();
  if (first.name !== "Button1G") throw new Error(`after sign-in the focus is on ${first.name}`);
  if (first.outline !== "2px solid rgb(0, 0, 128)") throw new Error(`the focus outline is ${first.outline}`);
  const hint = await page.$eval('#screen-3 [data-name="Edit4"]', (e) => e.value);
  if (hint !== "Prepare a sample.") throw new Error(`the hint line reads "${hint}"`);
  const named = await page.$$eval("#screen-3 [aria-label]", (els) => els.length);
  if (named < 10) throw new Error(`only ${named} controls of the session control carry accessible names`);
  await page.keyboard.press("Tab");
  const next = await focused();
  if (next.name !== "ButtonM3") throw new Error(`Tab from "Go" goes to ${next.name}`);
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await page.keyboard.press(" ");
  await screenShown(page, 4);
  const onStock = await focused();
  if (!onStock.name) throw new Error("the stock solution screen opened without a focused control");
  await page.screenshot({ path: join(env.out, "web-keyboard-focus.png"), clip: { x: 0, y: 0, width: 640, height: 640 } });
}
keyboardFocusAndNames.needsCore = true;

// A question whose Yes discards work opens as a modal box with No as its default button; the
// core waits for the answer (its stack put aside) and goes on with it.
export async function resetAsksWithNoAsDefault(env) {
  const { browser, context, origin } = env;
  const folder = mkdtempSync(join(tmpdir(), "kx-web-"));
  await makeSessionFile(env, folder, "ABC");
  await allowDownloads(browser, context, mkdtempSync(join(tmpdir(), "kx-web-student-")));
  const script = JSON.parse(readFileSync(join(here, "experiment-script.json"), "utf8"));
  const stockSaved = script.findIndex((s) => s.click === "ButtonM4");
  const page = await context.newPage();
  await open(page, origin, "quick&ticks=manual&seed=3");
  await tick(page, 2);
  await screenShown(page, 3);
  await (await page.$("#open-file")).uploadFile(join(folder, "ABC.qvx"));
  await page.waitForFunction(() => /opened/.test(document.getElementById("status").textContent));
  await replay(page, script.slice(0, stockSaved + 1));
  await screenShown(page, 3);
  const ask = async () => {
    await page.click('#screen-3 [data-name="ButtonM2"]');
    await page.waitForSelector("dialog[open]");
    return page.evaluate(() => ({ text: document.querySelector("dialog[open] p").textContent,
      focused: document.activeElement.textContent }));
  };
  const asked = await ask();
  if (asked.text !== "This will erase all data.\nAre you sure?" || asked.focused !== "No")
    throw new Error(`asked ${JSON.stringify(asked)}`);
  await page.keyboard.press("Enter");  // the default: No
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  const kept = await page.$eval('#screen-3 [data-name="CheckBox1"] input', (e) => e.checked);
  if (!kept) throw new Error("No erased the work");
  await ask();
  await page.evaluate(() => [...document.querySelectorAll("dialog[open] button")].find((b) => b.textContent === "Yes").click());
  await page.waitForFunction(() => !document.querySelector('#screen-3 [data-name="CheckBox1"] input').checked);
}
resetAsksWithNoAsDefault.needsCore = true;
