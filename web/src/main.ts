// The browser edition's shell: builds the eight panels, shows the splash at once while the
// WebAssembly core loads, hands the core its services (message boxes, save dialog, clock),
// runs the 100 ms timer, shows the screen the core's navigation names, and keeps the session
// files in the browser's storage.

import type * as K from "./core";
import { askYesNo, dialogOpen, showInfo } from "./dialogs";
import { layout, Panel } from "./page";
import { download, keepSession, keptSessions } from "./storage";
import { ExportView, Forwarder, SessionControlView, SplashView, SupervisorView, View } from "./views";
import { DecayAnalysisView, PhotonCounterView, SampleView, StockView } from "./lab_views";

const workFolder = "/work";
const sessionsFolder = `${workFolder}/Sessions`;
const reportsFolder = `${workFolder}/Reports`;

const params = new URLSearchParams(location.search);
const supervisorMode = params.get("mode") === "supervisor";

const panels = new Map<number, Panel>();
const root = document.getElementById("app") as HTMLElement;
const statusLine = document.getElementById("status") as HTMLElement;
for (const data of layout.screens) {
  const panel = new Panel(data);
  panels.set(data.id, panel);
  root.append(panel.element);
}

let shown = 0;
function show(id: number) {
  for (const [key, panel] of panels) panel.element.hidden = key !== id;
  shown = id;
  document.title = panels.get(id)?.data.caption ?? "Kalvirotexen";
  document.body.dataset.screen = String(id);
  const sessionTools = document.getElementById("session-tools") as HTMLElement;
  sessionTools.hidden = id !== 3;
  (document.getElementById("supervisor-tools") as HTMLElement).hidden = id !== 6;
}
show(1);
performance.mark("kx-first-screen");
// The frame after the splash was built is the first one that shows it.
requestAnimationFrame(() => setTimeout(() => performance.mark("kx-first-screen-painted"), 0));

function say(text: string) { statusLine.textContent = text; }

// ---- Files ----------------------------------------------------------------------------------

interface Known { size: number; stamp: number; }
let core: K.Core;
const known = new Map<string, Known>();
// Where the student's session files came from, to write saves back (File System Access API).
const handles = new Map<string, FileSystemFileHandle>();

function listFolder(folder: string): string[] {
  try {
    return (core.FS.readdir(folder) as string[]).filter((n) => n !== "." && n !== "..");
  } catch {
    return [];
  }
}

// A file the core wrote. Its replace-by-rename helper sets the mode from the umask, which the
// module's file system reports as 0777, so the file comes out unreadable there: read it as the
// user it belongs to.
function readBytes(path: string): Uint8Array {
  core.FS.chmod(path, 0o644);
  return core.FS.readFile(path) as Uint8Array;
}

function stampOf(path: string): Known {
  const stat = core.FS.stat(path);
  return { size: stat.size, stamp: stat.mtime instanceof Date ? stat.mtime.getTime() : Number(stat.mtime) };
}

// Brings the browser's copies up to date with what the core has written since.
async function syncFiles() {
  const downloaded: string[] = [];
  for (const name of listFolder(sessionsFolder)) {
    const path = `${sessionsFolder}/${name}`;
    const now = stampOf(path);
    const before = known.get(path);
    if (before && before.size === now.size && before.stamp === now.stamp) continue;
    const bytes = readBytes(path);
    known.set(path, stampOf(path));
    if (supervisorMode) {
      download(name, bytes, name.endsWith(".txt") ? "text/plain" : "application/octet-stream");
      downloaded.push(name);
      say(`Downloaded ${downloaded.join(" and ")}: give the session file to the student.`);
      continue;
    }
    if (!name.endsWith(".qvx")) continue;
    await keepSession(name, bytes);
    const handle = handles.get(name);
    if (handle) {
      try {
        const writable = await handle.createWritable();
        await writable.write(bytes.slice().buffer as ArrayBuffer);
        await writable.close();
        say(`Saved in this browser and written back to ${name}.`);
        continue;
      } catch {
        handles.delete(name);
      }
    }
    offerSessionDownload(name, bytes);
  }
  for (const name of listFolder(reportsFolder)) {
    const path = `${reportsFolder}/${name}`;
    const bytes = readBytes(path);
    core.FS.unlink(path);
    download(name, bytes, "text/plain");
    say(`The report is downloaded as ${name}.`);
  }
}

// The last save's offer stays on its own line while other messages come and go.
function offerSessionDownload(name: string, bytes: Uint8Array) {
  const line = document.getElementById("session-file") as HTMLElement;
  line.replaceChildren();
  line.append(`Saved in this browser. This browser cannot write the file back: `);
  const link = document.createElement("a");
  link.href = "#";
  link.id = "download-session";
  link.textContent = `download ${name}`;
  link.addEventListener("click", (e) => { e.preventDefault(); download(name, bytes); });
  line.append(link, " to keep a copy outside the browser.");
}

async function openSessionFile(file: File, handle?: FileSystemFileHandle) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  // A plain file name only, as the sign-in entry can type it.
  const name = file.name.replace(/\.qvx$/i, "").toUpperCase() + ".qvx";
  if (!/^[A-Z0-9 _.-]{1,32}\.qvx$/.test(name) || !core.IsValidSessionImage(bytes)) {
    await showInfo("This is not a session file of Kalvirotexen. It was not opened.");
    return;
  }
  core.FS.writeFile(`${sessionsFolder}/${name}`, bytes);
  known.set(`${sessionsFolder}/${name}`, stampOf(`${sessionsFolder}/${name}`));
  await keepSession(name, bytes);
  if (handle) handles.set(name, handle);
  say(`Session file ${name} opened and kept in this browser: type its reference ${name.slice(0, -4)} to sign in.`);
}

function setUpFileOpening() {
  const input = document.getElementById("open-file") as HTMLInputElement;
  const button = document.getElementById("open-button") as HTMLButtonElement;
  button.addEventListener("click", async () => {
    const picker = (window as unknown as { showOpenFilePicker?: (o: object) => Promise<FileSystemFileHandle[]> }).showOpenFilePicker;
    if (picker) {
      try {
        const [handle] = await picker({ types: [{ description: "Session files", accept: { "application/octet-stream": [".qvx"] } }] });
        await openSessionFile(await handle.getFile(), handle);
      } catch { /* cancelled */ }
      return;
    }
    input.click();
  });
  input.addEventListener("change", async () => {
    const file = input.files?.[0];
    input.value = "";
    if (file) await openSessionFile(file);
  });
  const target = panels.get(3)!.element;
  target.addEventListener("dragover", (e) => { e.preventDefault(); target.classList.add("drop"); });
  target.addEventListener("dragleave", () => target.classList.remove("drop"));
  target.addEventListener("drop", async (e) => {
    e.preventDefault();
    target.classList.remove("drop");
    const item = e.dataTransfer?.items?.[0] as (DataTransferItem & { getAsFileSystemHandle?: () => Promise<FileSystemHandle> }) | undefined;
    const handle = item?.getAsFileSystemHandle ? await item.getAsFileSystemHandle().catch(() => null) : null;
    const file = e.dataTransfer?.files?.[0];
    if (file) await openSessionFile(file, handle && handle.kind === "file" ? handle as FileSystemFileHandle : undefined);
  });
}

// ---- The program ----------------------------------------------------------------------------

let program: K.Program;
const views = new Map<number, View>();
let busy = false;
let ended = false;

let justShown = 0;
function afterCall() {
  const id = justShown;
  justShown = 0;
  if (id) {
    views.get(id)?.shown?.();
    panels.get(id)?.focusFirst();
  }
  syncFiles().catch((error) => {
    console.error("keeping the files failed:", error?.errno ?? "", error?.message ?? error, error?.stack ?? "");
    say(`The files could not be kept in this browser: ${error?.message ?? error}`);
  });
}

// Events that arrive while an operation runs (a blur as the core hides a screen, a focus
// as a view applies its focus) are the operation's own doing, not the user's: dropped.
let running = false;
const run: Forwarder = {
  call<T>(operation: () => T): T | undefined {
    if (busy || ended || running || core.busy()) return undefined;
    running = true;
    let result: T;
    try {
      result = operation();
    } finally {
      running = false;
    }
    afterCall();
    return result;
  },
  async callAsync<T>(operation: () => T | Promise<T>): Promise<T | undefined> {
    if (busy || ended || core.busy()) return undefined;
    busy = true;
    try {
      return await operation();
    } finally {
      busy = false;
      afterCall();
    }
  },
};

function terminate() {
  ended = true;
  for (const panel of panels.values()) panel.element.hidden = true;
  const end = document.getElementById("ended") as HTMLElement;
  end.hidden = false;
  (document.getElementById("session-tools") as HTMLElement).hidden = true;
  (document.getElementById("supervisor-tools") as HTMLElement).hidden = true;
}

function localDateTimeText(): string {
  const d = new Date();
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(d.getDate())}/${two(d.getMonth() + 1)}/${d.getFullYear()} ${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

async function start() {
  const loader = "./kalvirotexen_core.js";
  const createCore = (await import(/* @vite-ignore */ loader)).default as (o?: object) => Promise<K.Core>;
  core = await createCore();
  core.FS.mkdirTree(sessionsFolder);
  core.FS.mkdirTree(reportsFolder);
  // What this browser kept from before a reload.
  if (!supervisorMode) {
    for (const [name, bytes] of await keptSessions()) {
      core.FS.writeFile(`${sessionsFolder}/${name}`, bytes);
      known.set(`${sessionsFolder}/${name}`, stampOf(`${sessionsFolder}/${name}`));
    }
  }
  const seedParam = params.get("seed");
  const seed = seedParam !== null ? Number(seedParam) >>> 0 : (Date.now() & 0xffffffff) >>> 0;
  const services: K.Services = {
    askYesNo: (text, defaultAnswer) => askYesNo(text, defaultAnswer),
    showInfo: (text) => { void showInfo(text); },
    saveFileName: (defaultName, defaultExtension) =>
      `${reportsFolder}/${defaultName}${defaultName.endsWith(defaultExtension) ? "" : defaultExtension}`,
    localDateTimeText: () => params.get("clock") ?? localDateTimeText(),
    onShowScreen: (id) => {
      show(id);
      views.get(id)?.refresh();
      justShown = id;
    },
    terminate,
  };
  program = new core.Program(services, { firstArgument: supervisorMode ? "s" : "", seed });
  const splash = new SplashView(panels.get(1)!);
  views.set(3, new SessionControlView(panels.get(3)!, program.sessionControl(), run));
  views.set(6, new SupervisorView(panels.get(6)!, program.supervisor(), run, showInfo));
  views.set(8, new ExportView(panels.get(8)!, program.exportScreen(), run));
  views.set(4, new StockView(panels.get(4)!, program.stockSolution(), run));
  views.set(9, new SampleView(panels.get(9)!, program.samplePreparation(), run));
  views.set(5, new PhotonCounterView(panels.get(5)!, program.photonCounter(), run, core.ComponentLists()));
  views.set(7, new DecayAnalysisView(panels.get(7)!, program.decayAnalysis(), run));
  setUpFileOpening();

  const splashLogic = program.splash();
  let splashView = splashLogic.Create();
  splash.apply(splashView);
  // Tests and impatient people may skip the splash's five seconds.
  const quick = params.has("quick");

  // The one 100 ms timer: the splash, the preparation screens' fills and the photon
  // counter's acquisition. It idles while the tab is hidden.
  const tick = () => {
    if (busy || ended || document.hidden) return;
    if (shown === 1) {
      if (splashView.firstScreenDue) {
        run.call(() => splashLogic.OpenFirstScreen());
        return;
      }
      if (splashView.timerRunning) {
        do {
          splashView = splashLogic.Tick();
        } while (quick && splashView.timerRunning && !splashView.firstScreenDue);
        splash.apply(splashView);
      }
      return;
    }
    // The preparation screens' fills tick every 500 ms.
    const view = views.get(shown) as (View & { tick?: () => void }) | undefined;
    if (dialogOpen() && shown !== 5) return;
    view?.tick?.();
  };
  // Tests drive the timer themselves (?ticks=manual) so that a run repeats exactly.
  if (params.get("ticks") !== "manual") setInterval(tick, 100);
  // For tests: the 100 ms tick, and the shown screen's own timer handler run directly.
  const screenTimer = (n: number) => {
    const view = views.get(shown) as (View & { timerTick?: () => void }) | undefined;
    for (let i = 0; i < n; ++i) view?.timerTick?.();
  };
  (window as unknown as { kx: object }).kx = { program, core, panels, tick: () => tick(), screenTimer,
    shown: () => shown };
  document.body.dataset.ready = "true";
}

start().catch((error) => {
  say(`The program could not start: ${error}`);
  console.error(error);
});
