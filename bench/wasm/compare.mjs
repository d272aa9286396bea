// The browser core beside the desktop: runs the timings program (core_timings.cpp) of both
// builds a few times in turn, and prints the medians, their ratios (goal: within 2x) and
// the module's download size compressed (goal: under 1 MB).
//
//   node --no-experimental-fetch compare.mjs NATIVE_TIMINGS WASM_TIMINGS.js MODULE.js [RUNS]

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import zlib from "node:zlib";

const [native, wasm, moduleJs, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 5);

function Timings(command, args) {
  const out = execFileSync(command, args, { encoding: "utf8" });
  return JSON.parse(out.trim().split("\n").pop());
}

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const samples = { native: [], wasm: [] };
for (let run = 0; run < runs; ++run) {
  samples.native.push(Timings(native, ["21"]));
  samples.wasm.push(Timings(process.execPath, ["--no-experimental-fetch", wasm, "21"]));
}
const result = {};
for (const key of ["tickMs", "fitMs"]) {
  const n = Median(samples.native.map((s) => s[key]));
  const w = Median(samples.wasm.map((s) => s[key]));
  result[key] = { native: n, wasm: w, ratio: w / n };
}
if (samples.native[0].chiSquared !== samples.wasm[0].chiSquared)
  console.log(`note: the fits differ: ${samples.native[0].chiSquared} vs ${samples.wasm[0].chiSquared}`);

const moduleWasm = moduleJs.replace(/\.js$/, ".wasm");
const sizes = {};
for (const file of [moduleWasm, moduleJs]) {
  const bytes = fs.readFileSync(file);
  sizes[file.split("/").pop()] = {
    raw: bytes.length,
    gzip9: zlib.gzipSync(bytes, { level: 9 }).length,
    brotli: zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 },
    }).length,
  };
}
const total = (kind) => Object.values(sizes).reduce((sum, s) => sum + s[kind], 0);

const ms = (x) => x.toFixed(3).padStart(9);
console.log(`medians of ${runs} runs (each a median of its repeats), counts per tick ` +
            `${samples.native[0].countsPerTick}:`);
console.log("                         native ms   wasm ms   ratio");
console.log(`photon counter tick  ${ms(result.tickMs.native)} ${ms(result.tickMs.wasm)}   ` +
            `${result.tickMs.ratio.toFixed(2)}x`);
console.log(`fit over 3..4096     ${ms(result.fitMs.native)} ${ms(result.fitMs.wasm)}   ` +
            `${result.fitMs.ratio.toFixed(2)}x`);
for (const [name, s] of Object.entries(sizes))
  console.log(`${name.padEnd(24)} ${s.raw} bytes, gzip -9 ${s.gzip9}, brotli ${s.brotli}`);
console.log(`module download: gzip -9 ${total("gzip9")} bytes, brotli ${total("brotli")} bytes`);
console.log(JSON.stringify({ ...result, sizes }));
