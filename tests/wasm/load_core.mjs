// Loads the WebAssembly core in node. The loader of emscripten 3.1.6 is an ES module that
// still reaches for CommonJS's require and __dirname when it runs in node, and reads the
// .wasm from a file: URL that node's fs does not take: the shims and the .wasm's bytes are
// given to it here. Run node with --no-experimental-fetch, or the loader may hand node's
// fetch a path.
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

export async function LoadCore(modulePath) {
  globalThis.require = createRequire(import.meta.url);
  globalThis.__dirname = path.dirname(modulePath);
  const { default: createKalvirotexenCore } = await import(modulePath);
  const wasmBinary = fs.readFileSync(modulePath.replace(/\.js$/, ".wasm"));
  return createKalvirotexenCore({ wasmBinary });
}
