// The whole experiment through the WebAssembly core's bindings, as the end-to-end test takes
// it through the widgets: the supervisor creates a session, the student signs in, makes the
// stock solution and a quenched sample, measures its prompt and decay, fits the decay and
// exports the report. The session file and the report must be byte for byte those that the
// desktop's build writes for the same steps, seeds and clock (kx_web_reference, run here).
// A question is answered through a promise, as the browser's dialog answers it.
//
//   node --no-experimental-fetch experiment.mjs MODULE.js KX_WEB_REFERENCE WORK_FOLDER

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { LoadCore } from "./load_core.mjs";

const [modulePath, referenceProgram, workFolder] = process.argv.slice(2);
if (!fs.existsSync(referenceProgram)) {
  console.log(`skipped: no desktop build of the reference run at ${referenceProgram}`);
  process.exit(77);
}

// The same as web_reference_run.cpp.
const kSupervisorSeed = 20261217;
const kStudentSeed = 424242;
const kReference = "WASM1";
const kPassword = "pw1";
const kDateTime = "17/12/2026 01:02:03";
const kPromptTicks = 100;
const kDecayTicks = 300;
const kEnterKey = 13;

function NumberIn(text) {
  const at = Math.max(text.lastIndexOf("="), text.lastIndexOf(":"));
  return parseFloat(text.slice(at + 1));
}

// Message boxes as the page shows them: questions answered later, through a promise.
function Services(core, answers) {
  const services = {
    infos: [],
    questions: [],
    shown: [],
    askYesNo(text, defaultAnswer) {
      services.questions.push({ text, defaultAnswer });
      const answer = answers.shift() ?? false;
      return new Promise((resolve) => setTimeout(() => resolve(answer), 5));
    },
    showInfo(text) { services.infos.push(text); },
    saveFileName(defaultName, defaultExtension, filter) {
      assert.equal(defaultName, "export");
      assert.equal(defaultExtension, ".txt");
      return "/work/Reports/report.txt";
    },
    localDateTimeText() { return kDateTime; },
    onShowScreen(id) { services.shown.push(id); },
  };
  return services;
}

function PastSplash(program) {
  const splash = program.splash();
  for (let ticks = 0; !splash.Tick().firstScreenDue; ++ticks) assert.ok(ticks < 100);
  splash.OpenFirstScreen();
}

function FillTo(logic, add, stop, reading, mark) {
  for (let press = 0; press < 3; ++press) logic[add]();
  for (let ticks = 0; NumberIn(reading(logic.View())) < mark - 0.7; ++ticks) {
    assert.ok(ticks < 1000, "a fill stays");
    logic.Tick();
  }
  logic[stop]();
  logic[add]();
  for (let ticks = 0; NumberIn(reading(logic.View())) < mark; ++ticks) {
    assert.ok(ticks < 1000, "a fill stays");
    logic.Tick();
  }
  logic[stop]();
}

function SetUpCounter(tc, prompt) {
  tc.SetLamp(5);
  tc.CommitLampFrequency("1000");
  tc.CommitExcitationWavelength("360");
  tc.SetExcitationBandpass(3);
  tc.SetExcitationFilter(2);
  tc.CommitEmissionWavelength(prompt ? "360" : "400");
  tc.SetEmissionBandpass(prompt ? 1 : 5);
  tc.SetEmissionFilter(0);
  tc.SetDetector(0);
  tc.SetTacRange(0);
  tc.SetMultiplier(0);
  tc.SetDelaySide(0);
  for (let line = 1; line <= 6; ++line) tc.SetDelayLine(line, line === 5);
  tc.SetExcitationShutter(true);
  tc.SetEmissionShutter(true);
  tc.SwitchDetector(true);
  tc.SwitchLamp(true);
  tc.SetRateMeterSource(3);
}

function Measure(core, program, prompt) {
  const sc = program.sessionControl();
  sc.SelectMeasurement(0);
  if (prompt) sc.OpenPromptMeasurement();
  else sc.OpenDecayMeasurement();
  assert.equal(program.currentScreen(), core.enums.ScreenId.PhotonCounter);
  const tc = program.photonCounter();
  const loaded = tc.LoadSample();
  assert.equal(loaded.focus, core.enums.PhotonCounterControl.StartStop);
  SetUpCounter(tc, prompt);
  const excitation = "Wavelength: 360";
  const emission = prompt ? "Wavelength: 360" : "Wavelength: 400";
  for (let ticks = 0; tc.View().texts.excitationNow !== excitation ||
                      tc.View().texts.emissionNow !== emission; ++ticks) {
    assert.ok(ticks < 1000, "the monochromators stay");
    tc.Tick(true);
  }
  tc.Tick(true);
  assert.equal(tc.StartOrStop().startStopCaption, "Stop");
  const image = tc.DisplayImage();
  assert.equal(image.length, 514 * 200 * 3);
  for (let tick = 0; tick < (prompt ? kPromptTicks : kDecayTicks); ++tick) tc.Tick(true);
  // The picture is the core's own memory: the ticks have painted counts into it.
  const fresh = tc.DisplayImage();
  assert.ok(fresh.some((byte) => byte !== 255), "the display shows no counts");
  const again = tc.DisplayImage();
  assert.ok(again.buffer === fresh.buffer && again.byteOffset === fresh.byteOffset &&
            fresh.buffer.byteLength > fresh.length, "the picture is copied, not viewed");
  tc.StartOrStop();
  tc.SaveAndReturn();
  assert.equal(program.currentScreen(), core.enums.ScreenId.SessionControl);
}

function Analyse(core, program) {
  const { AnalysisControl } = core.enums;
  program.sessionControl().SelectMeasurement(0);
  program.sessionControl().OpenAnalysis();
  assert.equal(program.currentScreen(), core.enums.ScreenId.DecayAnalysis);
  const da = program.decayAnalysis();
  da.PressKeyInEntry(AnalysisControl.TimeCalibration, kEnterKey, "0.01132");
  da.PressKeyInEntry(AnalysisControl.BackgroundLow, kEnterKey, "20");
  da.PressKeyInEntry(AnalysisControl.BackgroundHigh, kEnterKey, "300");
  da.PressKeyInEntry(AnalysisControl.DecayLow, kEnterKey, "500");
  da.PressKeyInEntry(AnalysisControl.DecayHigh, kEnterKey, "2500");
  da.AutoEstimateLifetime();
  const fitted = da.Analyse();
  console.log(`${fitted.lifetimeText}  ${fitted.chiSquaredText}`);
  assert.ok(fitted.decayPlot.length > 0 && fitted.residualPlot.length > 0);
  assert.ok(["rect", "line", "pixel"].includes(fitted.decayPlot[0].kind));
  da.SaveAndReturn();
  assert.equal(program.currentScreen(), core.enums.ScreenId.SessionControl);
}

async function Run(core) {
  const { SupervisorControl, ScreenId } = core.enums;
  core.FS.mkdirTree("/work/Sessions");
  core.FS.mkdirTree("/work/Reports");

  {
    // The second creation asks before it replaces the file; the page answers Yes later.
    const services = Services(core, [true]);
    const supervisor = new core.Program(services, { firstArgument: "s", seed: kSupervisorSeed });
    PastSplash(supervisor);
    assert.equal(supervisor.currentScreen(), ScreenId.Supervisor);
    const su = supervisor.supervisor();
    su.EntryEdited(SupervisorControl.Reference, kReference);
    su.EntryEdited(SupervisorControl.Password, kPassword);
    su.EntryEdited(SupervisorControl.StudentName, "Ada Lovelace");
    su.SelectSystem(0);
    const created = await su.CreateSessionFile();
    assert.deepEqual(created.messages, ["Session file created."]);
    const again = su.CreateSessionFile();
    assert.ok(again instanceof Promise, "a question waits for its answer");
    assert.ok(core.busy());
    const replaced = await again;
    assert.ok(!core.busy());
    assert.equal(services.questions.length, 1);
    assert.equal(services.questions[0].defaultAnswer, core.enums.DefaultAnswer.No);
    assert.deepEqual(replaced.messages, ["Session file created."]);
    supervisor.delete();
  }

  const services = Services(core, []);
  const program = new core.Program(services, { firstArgument: "", seed: kStudentSeed });
  PastSplash(program);
  assert.equal(program.currentScreen(), ScreenId.SessionControl);
  const sc = program.sessionControl();
  sc.SubmitReference(kReference);
  await sc.SubmitPassword(kPassword);
  assert.ok(program.flags().SignedIn, `not signed in: ${JSON.stringify(services.infos)}`);
  // "Reset" asks; No, given later, keeps the session as it is.
  const kept = await sc.ResetSession();
  assert.equal(services.questions.length, 1);
  assert.equal(kept.signIn, core.enums.SignInState.SignedIn);

  sc.OpenStockSolution();
  const ms = program.stockSolution();
  FillTo(ms, "AddSolute", "StopAddingSolute", (v) => v.weightText, 10.0);
  ms.AcceptWeight();
  ms.SelectStockFlask(1);
  FillTo(ms, "AddStockSolvent", "StopAddingStockSolvent", (v) => v.stockVolumeText, 10.0);
  ms.AcceptStockVolume();
  ms.SelectAliquot(3);
  ms.SelectDilutionFlask(1);
  FillTo(ms, "AddDilutionSolvent", "StopAddingDilutionSolvent", (v) => v.dilutionVolumeText,
         10.0);
  const diluted = ms.AcceptDilutionVolume();
  assert.ok(diluted.spectra.plot.length > 0);
  ms.SaveAndReturn();
  assert.equal(program.currentScreen(), ScreenId.SessionControl);

  sc.SelectMeasurement(0);
  sc.OpenSamplePreparation();
  const mx = program.samplePreparation();
  mx.SelectQuencherStrength(1);
  mx.SelectQuencherVolume(4);
  FillTo(mx, "AddSolvent", "StopAddingSolvent", (v) => v.volumeText, 5.0);
  mx.AcceptVolume();
  mx.SaveAndReturn();
  assert.equal(program.currentScreen(), ScreenId.SessionControl);

  Measure(core, program, true);
  Measure(core, program, false);
  Analyse(core, program);

  sc.OpenExport();
  const ex = program.exportScreen();
  ex.SelectAll();
  ex.ExportReport();
  ex.ReturnToSessionControl();
  assert.deepEqual(services.infos, []);
  assert.ok(services.shown.includes(ScreenId.Export));

  // The record's image is the file's.
  const file = core.FS.readFile(`/work/Sessions/${kReference}.qvx`);
  assert.equal(file.length, core.SessionFileSize);
  assert.deepEqual(program.recordImage(), file);
  program.delete();

  // The class summary grades the session, on the module's one thread.
  const summary = core.SummariseClass("/work/Sessions");
  assert.equal(summary.exitCode, 0, summary.problems);
  assert.ok(summary.text.includes(kReference), summary.text);
  assert.ok(new TextDecoder().decode(summary.csv).includes(kReference));
  return { session: file, report: core.FS.readFile("/work/Reports/report.txt") };
}

function FirstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

function ExpectSameBytes(what, browser, desktop) {
  const at = FirstDifference(browser, desktop);
  assert.equal(at, -1, `${what}: the browser's ${browser.length} bytes differ from the ` +
               `desktop's ${desktop.length} from byte ${at}`);
}

// An uncaught error would have node quote the loader's one 140 kB line: say only what failed.
try {
  const core = await LoadCore(path.resolve(modulePath));
  const started = Date.now();
  const browser = await Run(core);
  console.log(`browser run: ${Date.now() - started} ms`);

  fs.rmSync(workFolder, { recursive: true, force: true });
  execFileSync(referenceProgram, [workFolder], { stdio: "inherit" });
  const desktopSession = fs.readFileSync(path.join(workFolder, "Sessions", `${kReference}.qvx`));
  const desktopReport = fs.readFileSync(path.join(workFolder, "Reports", "report.txt"));
  ExpectSameBytes("the session file", browser.session, new Uint8Array(desktopSession));
  ExpectSameBytes("the report", browser.report, new Uint8Array(desktopReport));
  console.log(`same bytes: session file ${browser.session.length}, report ${browser.report.length}`);
} catch (error) {
  console.error(error?.stack ?? String(error));
  process.exit(1);
}
