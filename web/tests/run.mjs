// The browser edition's tests in headless Chromium (Debian's /usr/bin/chromium, driven by
// puppeteer-core; no browser is downloaded). Serves dist/ on a free local port, then runs
// each test file's exported tests in a fresh incognito context.
//   node tests/run.mjs [NAME_FILTER]
// Environment: KX_CHROMIUM (the browser), KX_WEB_OUT (where pictures and figures go,
// default ../build-web), KX_DESKTOP_DIR (the desktop's layout dump and pictures, from
// kx_dump_layout, for the screenshots set beside the desktop's).

import puppeteer from "puppeteer-core";
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const dist = join(here, "..", "dist");
const out = process.env.KX_WEB_OUT ?? join(here, "..", "..", "build-web");
mkdirSync(out, { recursive: true });

if (!existsSync(join(dist, "index.html"))) {
  console.error("dist/ is not built: run `node build.mjs` first");
  process.exit(1);
}
const hasCore = existsSync(join(dist, "kalvirotexen_core.wasm"));

const server = await serve(dist, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: process.env.KX_CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--font-render-hinting=none"],
});

const files = ["layout.test.mjs", "experiment.test.mjs"];
const filter = process.argv[2] ?? "";
let failed = 0, passed = 0, skipped = 0;
try {
  for (const file of files) {
    const tests = await import(join(here, file));
    for (const [name, test] of Object.entries(tests)) {
      if (typeof test !== "function" || !name.includes(filter)) continue;
      if (test.needsCore && !hasCore) {
        console.log(`SKIP ${name}: the WebAssembly core is not built`);
        skipped++;
        continue;
      }
      const context = await browser.createBrowserContext();
      // The pages' own complaints, shown when a test fails.
      const log = [];
      context.on("targetcreated", async (target) => {
        const page = await target.page().catch(() => null);
        page?.on("console", (m) => log.push(`console: ${m.text()}`));
        page?.on("pageerror", (e) => log.push(`page error: ${e.message}`));
      });
      const started = Date.now();
      try {
        await test({ browser, context, origin, out, dist });
        console.log(`PASS ${name} (${Date.now() - started} ms)`);
        passed++;
      } catch (error) {
        console.log(`FAIL ${name}: ${error?.stack ?? error}`);
        for (const line of log.slice(-20)) console.log(`  ${line}`);
        failed++;
      } finally {
        await context.close();
      }
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
if (!hasCore && process.env.KX_WEB_REQUIRE_CORE === "1") {
  console.log("The WebAssembly core is required here but was not built.");
  process.exit(1);
}
process.exit(failed === 0 ? 0 : 1);
