// Builds the browser edition into dist/: the bundled views (esbuild), the page, its style,
// the font, the screens' layout and the WebAssembly core copied from the wasm build.
import { build } from "esbuild";
import { copyFileSync, existsSync, mkdirSync, readdirSync, rmSync, statSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const dist = join(here, "dist");
const coreFolder = process.env.KX_CORE_DIR ?? join(here, "..", "build-wasm", "src", "web");

rmSync(dist, { recursive: true, force: true });
mkdirSync(dist, { recursive: true });

await build({
  entryPoints: [join(here, "src", "main.ts")],
  bundle: true,
  format: "esm",
  target: "es2020",
  minify: true,
  sourcemap: false,
  outfile: join(dist, "app.js"),
  // The core's loader is served beside the bundle and loaded at run time.
  external: ["./kalvirotexen_core.js"],
  logLevel: "warning",
});

for (const file of readdirSync(join(here, "public"))) {
  const from = join(here, "public", file);
  if (statSync(from).isFile()) copyFileSync(from, join(dist, file));
}
// The Tahoma-compatible font the desktop uses, from Debian's fonts-wine (its notice is in
// public/fonts-licence.txt).
const fontFolder = process.env.KX_FONT_DIR ?? "/usr/share/wine/fonts";
for (const file of ["tahoma.ttf", "tahomabd.ttf"]) {
  const from = join(fontFolder, file);
  if (existsSync(from)) copyFileSync(from, join(dist, file));
  else console.warn(`warning: ${from} is missing (Debian's fonts-wine): the page falls back to sans-serif`);
}
for (const file of ["kalvirotexen_core.js", "kalvirotexen_core.wasm"]) {
  const from = join(coreFolder, file);
  if (existsSync(from)) copyFileSync(from, join(dist, file));
  else console.warn(`warning: ${from} is missing: build the core first (cmake --preset wasm)`);
}
console.log(`built ${dist}`);
