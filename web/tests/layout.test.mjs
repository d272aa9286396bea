// The page against the desktop: every control's rectangle in the page equals the desktop's
// (read from the page as laid out and from the Qt widgets' dump), pictures of every screen,
// no request beyond the application's own files, the first screen's time and the download's
// size.

import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));

function desktopLayout() {
  const file = process.env.KX_DESKTOP_DIR
    ? join(process.env.KX_DESKTOP_DIR, "layout.json")
    : join(here, "..", "src", "layout.json");
  return JSON.parse(readFileSync(file, "utf8"));
}

// Each panel's controls as the page lays them out, relative to the panel's client area.
async function pageRectangles(page) {
  return page.evaluate(() => {
    const result = {};
    for (const panel of document.querySelectorAll(".screen")) {
      const wasHidden = panel.hidden;
      panel.hidden = false;
      const client = panel.querySelector(".client");
      const origin = client.getBoundingClientRect();
      const rects = [];
      for (const el of client.children) {
        if (el.hidden) continue;
        const r = el.getBoundingClientRect();
        rects.push({ name: el.dataset.name, left: Math.round(r.left - origin.left),
          top: Math.round(r.top - origin.top), width: Math.round(r.width), height: Math.round(r.height) });
      }
      result[panel.id] = { width: Math.round(origin.width), height: Math.round(origin.height), rects };
      panel.hidden = wasHidden;
    }
    return result;
  });
}

export async function layoutMatchesDesktop({ context, origin }) {
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForSelector("#screen-1");
  const inPage = await pageRectangles(page);
  const problems = [];
  let compared = 0;
  for (const screen of desktopLayout().screens) {
    const shown = inPage[`screen-${screen.id}`];
    if (!shown) { problems.push(`screen ${screen.id} is missing`); continue; }
    if (shown.width !== screen.width || shown.height !== screen.height)
      problems.push(`screen ${screen.id} is ${shown.width} x ${shown.height}, not ${screen.width} x ${screen.height}`);
    const visible = screen.controls.filter((c) => c.visible);
    for (const [i, control] of visible.entries()) {
      const rect = shown.rects[i];
      compared++;
      const want = `${control.name} ${control.left},${control.top} ${control.width}x${control.height}`;
      const got = rect && `${rect.name} ${rect.left},${rect.top} ${rect.width}x${rect.height}`;
      if (want !== got) problems.push(`screen ${screen.id}: desktop ${want}, page ${got}`);
    }
    if (shown.rects.length !== visible.length)
      problems.push(`screen ${screen.id}: ${shown.rects.length} controls in the page, ${visible.length} on the desktop`);
  }
  if (problems.length) throw new Error(problems.join("\n"));
  if (compared < 250) throw new Error(`only ${compared} controls compared`);
}

// Pictures of every screen as the page builds it, for setting beside the desktop's.
export async function screenshotsOfEveryScreen({ context, origin, out }) {
  const page = await context.newPage();
  await page.setViewport({ width: 700, height: 700 });
  await page.goto(`${origin}/index.html`);
  await page.waitForSelector("#screen-1");
  await page.evaluate(() => document.fonts.ready);
  for (const screen of desktopLayout().screens) {
    await page.evaluate((id) => {
      for (const panel of document.querySelectorAll(".screen")) panel.hidden = panel.id !== `screen-${id}`;
    }, screen.id);
    const client = await page.$(`#screen-${screen.id} .client`);
    await client.screenshot({ path: join(out, `web-screen-${screen.id}.png`) });
  }
  // Each beside the desktop's picture of the same screen, where kx_dump_layout left one.
  const desktop = process.env.KX_DESKTOP_DIR;
  if (!desktop) return;
  for (const screen of desktopLayout().screens) {
    const left = join(desktop, `screen-${screen.id}.png`);
    if (!existsSync(left)) continue;
    const url = (file) => `data:image/png;base64,${readFileSync(file).toString("base64")}`;
    await page.setContent(`<body style="margin:0;background:#808080;display:flex;gap:8px;padding:8px">
      <figure style="margin:0"><img src="${url(left)}"><figcaption>desktop</figcaption></figure>
      <figure style="margin:0"><img src="${url(join(out, `web-screen-${screen.id}.png`))}"><figcaption>browser</figcaption></figure></body>`);
    await page.setViewport({ width: 1264, height: 640 });
    await page.screenshot({ path: join(out, `side-by-side-${screen.id}.png`) });
  }
}

export async function noRequestBeyondOwnFiles({ context, origin }) {
  const page = await context.newPage();
  const foreign = [];
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(origin + "/") && !url.startsWith("data:") && !url.startsWith("blob:")) foreign.push(url);
  });
  await page.goto(`${origin}/index.html?quick`);
  await page.waitForSelector("#screen-1");
  await new Promise((resolve) => setTimeout(resolve, 1500));
  if (foreign.length) throw new Error(`requests beyond the application's files: ${foreign.join(", ")}`);
}

// The first screen's time from a localhost page load, uncached: the median of three loads,
// since the machine may be busy with other work.
export async function firstScreenTimeAndDownloadSize({ context, origin, out, dist }) {
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.goto(`${origin}/index.html`);
    await page.waitForSelector("#screen-1:not([hidden])", { visible: true });
    await page.waitForFunction(() => performance.getEntriesByName("kx-first-screen-painted").length > 0);
    loads.push(await page.evaluate(() => ({
      shown: performance.getEntriesByName("kx-first-screen")[0]?.startTime ?? -1,
      paint: performance.getEntriesByName("kx-first-screen-painted")[0]?.startTime ?? -1,
    })));
    await page.close();
  }
  const median = (values) => values.sort((a, b) => a - b)[1];
  const shown = median(loads.map((l) => l.shown));
  const paint = median(loads.map((l) => l.paint));
  let raw = 0, gz = 0;
  const sizes = {};
  for (const file of readdirSync(dist)) {
    if (!statSync(join(dist, file)).isFile()) continue;
    const bytes = readFileSync(join(dist, file));
    raw += bytes.length;
    const z = gzipSync(bytes, { level: 9 }).length;
    gz += z;
    sizes[file] = { bytes: bytes.length, gzip: z };
  }
  const figures = { firstScreenMs: shown, onScreenMs: paint, loads,
    downloadBytes: raw, downloadGzipBytes: gz, files: sizes };
  writeFileSync(join(out, "web-figures.json"), JSON.stringify(figures, null, 2));
  console.log(`  first screen built at ${shown.toFixed(0)} ms, on screen ${paint.toFixed(0)} ms ` +
    `(median of 3); download ${raw} bytes, ${gz} gzipped`);
  if (paint > 1000) throw new Error(`the first screen took ${paint} ms`);
}
