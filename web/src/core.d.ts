// The shape of the WebAssembly core (kalvirotexen_core.js / kalvirotexen_core.wasm), as the
// browser's views use it. Built by `cmake --preset wasm && cmake --build --preset wasm`; the
// two files are written to build-wasm/src/web/. The loader is an ES module:
//
//   import createKalvirotexenCore from "./kalvirotexen_core.js";
//   const core = await createKalvirotexenCore();
//   const program = new core.Program(services, { firstArgument: "", seed: 1234 });
//
// Every logic class and operation carries its C++ name and arguments. Strings are JS strings
// (UTF-8 inside), ints are numbers, enums are numbers (the enumerator's index, names in
// `core.enums`; DefaultAnswer alone is 0 No, 1 Yes, as the contract has it), bools are
// booleans. A view comes back as a plain object with the C++ field
// names: structs as objects, std::array/std::vector as arrays, std::optional and Focus<C> as
// the value or null, AccessibleTexts as an array of {control, name, description}.
//
// Questions (AskYesNo) and the browser's asynchronous dialogs
// ------------------------------------------------------------
// Three operations may ask a Yes/No question:
//   SessionControlLogic.SubmitPassword (taking over a session open on another computer),
//   SessionControlLogic.ResetSession, SupervisorLogic.CreateSessionFile (replacing a file).
// The module is built with ASYNCIFY. When services.askYesNo returns a Promise<boolean>, the
// core's call stack is put aside while the dialog is open and resumed with the answer (a
// rejected promise answers No); the operation then returns a Promise of its view. When
// askYesNo returns a boolean, the operation runs straight through and returns the view
// itself. So always `await` these three (await on a plain view is harmless). While such a
// promise is pending, forward NO other call to the module (no event, no timer tick: queue or
// drop them; `core.busy()` is true meanwhile and may be read without entering the module):
// the module cannot run two operations at once.
// Every other operation is synchronous and returns its view at once.
//
// The module uses WebAssembly SIMD (-msimd128: the fit runs at the desktop's speed with it,
// 3 to 4 times slower without): Chrome/Edge 91+, Firefox 89+, Safari 16.4+, node 16.4+.
//
// In node (tests): tests/wasm/load_core.mjs loads the module (emscripten 3.1.6's ES module
// loader wants CommonJS's require and __dirname there, and the .wasm bytes handed in).
//
// Timers are the page's, as the desktop's screens own theirs: the splash screen's 100 ms
// (Tick while its view's timerRunning, then OpenFirstScreen once firstScreenDue), the stock
// solution's and the sample preparation's 500 ms (Tick while their view's timerRunning), the
// photon counter's 100 ms for the whole program (Tick(screenVisible), idle while hidden).
//
// The clock service is localDateTimeText() (the text the report heads with), not the
// contract's now(): how a date is written is the locale's, which the page knows.
//
// Every other service call is synchronous: showInfo may open a non-blocking dialog and
// return at once (the box is an information, nothing waits for it), saveFileName must return
// the path at once (a browser "save" is a download: return e.g. "/work/Reports/export.txt",
// then read the bytes with core.FS.readFile and offer them).

export type Bool = boolean;

export interface Colour { red: number; green: number; blue: number; }
export interface Point { x: number; y: number; }
export type PlotItem =
  | { kind: "rect"; left: number; top: number; width: number; height: number; colour: Colour }
  | { kind: "line"; from: Point; to: Point; colour: Colour }  // both end points included
  | { kind: "pixel"; at: Point; colour: Colour };
export type PlotDisplayList = PlotItem[];

export interface Accessible<C> { control: C; name: string; description: string; }
// The photon counter's texts are keyed by a control and a choice of a group.
export interface PhotonCounterPart { control: number; choice: number; }

export interface Services {
  // defaultAnswer: the button Enter chooses, 0 No, 1 Yes (core.enums.DefaultAnswer); true for
  // Yes.
  askYesNo(text: string, defaultAnswer: number): boolean | Promise<boolean>;
  showInfo(text: string): void;
  // The whole path chosen in the module's file system, "" when cancelled. filter is the
  // filter's caption, "Text file (.txt)"; defaultExtension with its dot (".txt").
  saveFileName(defaultName: string, defaultExtension: string, filter: string): string;
  // The local date and time as the report heads it: the locale's short date, a blank and its
  // long time ("24/05/2024 14:03:07"); the core does not format dates itself.
  localDateTimeText(): string;
  // The screen now shown (core.enums.ScreenId), called after the screen's refresh: read its
  // logic's View() then.
  // It runs inside the operation that navigated: read views there, call no operation.
  onShowScreen?(id: number): void;
  // "Exit" or the close box: the program ends (optional).
  terminate?(): void;
}

export interface ProgramOptions {
  firstArgument: "" | "s";
  seed: number;  // the random source's seed (uint32)
  // The folder holding Sessions/ in the module's file system; "/work" when not given. The
  // page makes the folders (core.FS.mkdirTree("/work/Sessions")): the core never does.
  workingDirectory?: string;
}

export interface SharedFlags { SignedIn: boolean; SupervisorMode: boolean; PromptMode: boolean; }

// ---- Splash ---------------------------------------------------------------------------
export interface SplashView {
  progress: number; timerRunning: boolean; firstScreenDue: boolean;
  accessible: Accessible<number>[];
}
export interface SplashLogic {
  Create(): SplashView;
  Tick(): SplashView;          // every 100 ms while timerRunning
  OpenFirstScreen(): void;     // when firstScreenDue
  SplashTicks(): number;
}

// ---- Supervisor -------------------------------------------------------------------------
export interface SessionEntries {
  reference: string; password: string; studentName: string; systemRow: number;
  molecularWeight: string; absorptionScaling: string; quantumYield: string; lifetime: string;
  quenchingFactor: string; saveTextRecord: boolean;
}
export interface SupervisorView {
  systemNames: string[]; entries: SessionEntries; focus: number | null;
  messages: string[];  // information boxes to show in order, once the focus has moved
  accessible: Accessible<number>[];
}
export interface SupervisorLogic {
  Create(): SupervisorView;
  RefreshScreen(): SupervisorView;
  FillSystemDefaults(row: number): SupervisorView;
  SelectSystem(listPosition: number): SupervisorView;
  EntryEdited(entry: number, text: string): SupervisorView;
  SetSaveTextRecord(ticked: boolean): SupervisorView;
  KeyPress(control: number, key: number): SupervisorView;  // key: the character code (13 Enter, 8 Backspace)
  CreateSessionFile(): SupervisorView | Promise<SupervisorView>;  // may ask: await it
  Exit(): void;
  View(): SupervisorView;
}

// ---- Session control ----------------------------------------------------------------------
export interface StepState { ticked: boolean; goEnabled: boolean; viewEnabled: boolean; }
export interface PanelState {
  steps: StepState[];  // 5: stock, sample, prompt, decay, analysis
  listEnabled: boolean; listIndex: number; exportEnabled: boolean; resetEnabled: boolean;
  exitEnabled: boolean;
}
export interface SessionControlView {
  signIn: number; referenceEnabled: boolean; passwordEnabled: boolean;
  referenceText: string; passwordText: string; studentName: string; hint: string;
  panel: PanelState; focus: number | null; accessible: Accessible<number>[];
}
export interface SessionControlLogic {
  View(): SessionControlView;
  ReferenceEdited(text: string): void;
  PasswordEdited(text: string): void;
  SubmitReference(text: string): SessionControlView;
  SubmitPassword(text: string): SessionControlView | Promise<SessionControlView>;  // may ask
  ClearSessionPanel(): SessionControlView;
  RefreshSessionPanel(): SessionControlView;
  ShowMeasurementState(m: number): SessionControlView;
  SelectMeasurement(listPosition: number): SessionControlView;
  ControlEntered(control: number): SessionControlView;
  HintLineEntered(): SessionControlView;
  ResetSession(): SessionControlView | Promise<SessionControlView>;  // asks: await it
  OpenStockSolution(): void;
  OpenSamplePreparation(): void;
  OpenPromptMeasurement(): void;
  OpenDecayMeasurement(): void;
  OpenAnalysis(): void;
  OpenExport(): void;
  Exit(): void;
}

// ---- Stock solution and spectra -----------------------------------------------------------
export interface SpectraViewState {
  cursorWavelength: number; range: number; controlsEnabled: boolean;
  solventReadout: number; soluteReadout: number; fluorescenceReadout: number;
  wavelengthText: string; solventText: string; soluteText: string; fluorescenceText: string;
  reading: string; plot: PlotDisplayList;  // 603 x 202 pixels
}
export interface StockView {
  weightText: string; acceptWeightEnabled: boolean; addSoluteEnabled: boolean;
  stopAddingSoluteEnabled: boolean;
  stockFlaskItem: number; stockFlaskEnabled: boolean; stockVolumeText: string;
  acceptStockVolumeEnabled: boolean; addStockSolventEnabled: boolean;
  stopAddingStockSolventEnabled: boolean;
  aliquotItem: number; dilutionFlaskItem: number; aliquotEnabled: boolean;
  dilutionFlaskEnabled: boolean; dilutionVolumeText: string;
  acceptDilutionVolumeEnabled: boolean; addDilutionSolventEnabled: boolean;
  stopAddingDilutionSolventEnabled: boolean;
  restartEnabled: boolean; repeatEnabled: boolean; returnEnabled: boolean;
  saveAndReturnEnabled: boolean; timerRunning: boolean;  // the 500 ms fill timer
  focus: number | null; spectra: SpectraViewState; accessible: Accessible<number>[];
}
export interface StockSolutionLogic {
  RefreshStockScreen(): StockView;
  AddSolute(): StockView; StopAddingSolute(): StockView; AcceptWeight(): StockView;
  SelectStockFlask(item: number): StockView; AddStockSolvent(): StockView;
  StopAddingStockSolvent(): StockView; AcceptStockVolume(): StockView;
  SelectAliquot(item: number): StockView; SelectDilutionFlask(item: number): StockView;
  AddDilutionSolvent(): StockView; StopAddingDilutionSolvent(): StockView;
  AcceptDilutionVolume(): StockView;
  ClickPlot(column: number): StockView; StepCursor(step: number): StockView;
  MoveCursor(key: number): StockView;  // core.enums.CursorKey
  SelectRange(range: number): StockView;
  Restart(): StockView; RepeatStep(): StockView; Return(): StockView; SaveAndReturn(): StockView;
  Tick(): StockView;
  StockStep(): number;
  View(): StockView;
}

// ---- Sample preparation -------------------------------------------------------------------
export interface SampleView {
  strengthItem: number; volumeItem: number; quencherChoicesEnabled: boolean; volumeText: string;
  acceptVolumeEnabled: boolean; addSolventEnabled: boolean; stopAddingSolventEnabled: boolean;
  restartEnabled: boolean; returnEnabled: boolean; saveAndReturnEnabled: boolean;
  timerRunning: boolean; focus: number | null; accessible: Accessible<number>[];
}
export interface SampleLogic {
  RefreshSampleScreen(): SampleView;
  SelectQuencherStrength(item: number): SampleView;
  SelectQuencherVolume(item: number): SampleView;
  AddSolvent(): SampleView; StopAddingSolvent(): SampleView; AcceptVolume(): SampleView;
  Restart(): SampleView; Return(): SampleView; SaveAndReturn(): SampleView;
  Tick(): SampleView;
  View(): SampleView;
}

// ---- Photon counter -----------------------------------------------------------------------
export interface EnabledControls {
  loadSample: boolean; startStop: boolean; clear: boolean; returnToSessionControl: boolean;
  saveAndReturn: boolean; settings: boolean; cursor: boolean;
}
export interface SettingsPanelTexts {
  excitationWavelength: string; emissionWavelength: string; lampFrequency: string;
  temperature: string; excitationNow: string; emissionNow: string; lampLimits: string;
  temperatureNow: string; temperatureLimits: string;
  excitationIndicator: number; emissionIndicator: number; temperatureIndicator: number;  // IndicatorColour
}
export interface AcquisitionReadouts {
  cursorChannel: string; cursorCount: string; peak: string; rate: string; cursorArrows: number;
}
export interface PhotonCounterView {
  enabled: EnabledControls; startStopCaption: string; texts: SettingsPanelTexts;
  excitationBandpass: number; emissionBandpass: number; tacRange: number; multiplier: number;
  delaySide: number; scale: number; delayLines: boolean[];  // 6
  excitationFilter: number; emissionFilter: number; detector: number; lamp: number;
  rateMeterSource: number; excitationShutterOpen: boolean; emissionShutterOpen: boolean;
  detectorOn: boolean; lampOn: boolean; readouts: AcquisitionReadouts;
  timerRunning: boolean;  // the 100 ms acquisition timer
  focus: number | null;
  accessible: Accessible<PhotonCounterPart>[];
}
export interface PhotonCounterLists { filters: string[]; detectors: string[]; lamps: string[]; }
export interface PhotonCounterLogic {
  ResetScreen(): PhotonCounterView;
  RefreshScreen(): PhotonCounterView;
  StoreSettings(): void;
  LoadSample(): PhotonCounterView; StartOrStop(): PhotonCounterView; Clear(): PhotonCounterView;
  Return(): PhotonCounterView; SaveAndReturn(): PhotonCounterView;
  Tick(screenVisible: boolean): PhotonCounterView;
  ClickDisplay(x: number): PhotonCounterView; RedrawDisplay(): PhotonCounterView;
  StepCursor(step: number): PhotonCounterView; MoveCursor(key: number): PhotonCounterView;
  SetScale(item: number): PhotonCounterView;
  EditEntry(entry: number, text: string): PhotonCounterView;
  CommitExcitationWavelength(text: string): PhotonCounterView;
  CommitEmissionWavelength(text: string): PhotonCounterView;
  CommitLampFrequency(text: string): PhotonCounterView;
  CommitTemperature(text: string): PhotonCounterView;
  CommitEntry(entry: number, text: string): PhotonCounterView;
  EntryKeyPress(entry: number, key: number, text: string): PhotonCounterView;  // key: char code
  SetExcitationFilter(position: number): PhotonCounterView;
  SetEmissionFilter(position: number): PhotonCounterView;
  SetDetector(position: number): PhotonCounterView;
  SetLamp(position: number): PhotonCounterView;
  SetRateMeterSource(position: number): PhotonCounterView;
  SetDelayLine(line: number, isIn: boolean): PhotonCounterView;
  SetExcitationBandpass(item: number): PhotonCounterView;
  SetEmissionBandpass(item: number): PhotonCounterView;
  SetTacRange(item: number): PhotonCounterView;
  SetMultiplier(item: number): PhotonCounterView;
  SetDelaySide(item: number): PhotonCounterView;
  SetExcitationShutter(open: boolean): PhotonCounterView;
  SetEmissionShutter(open: boolean): PhotonCounterView;
  SwitchDetector(on: boolean): PhotonCounterView;
  SwitchLamp(on: boolean): PhotonCounterView;
  View(): PhotonCounterView;
  // The MCA display: 514 x 200 pixels, row after row, 3 bytes (R, G, B) a pixel: a view of
  // the core's memory (no copy). Take a fresh one after each call (memory may move); never
  // keep it across calls.
  DisplayImage(): Uint8Array;
}

// ---- Decay analysis -----------------------------------------------------------------------
export interface AnalysisView {
  backgroundLowText: string; backgroundHighText: string; timeCalibrationText: string;
  decayLowText: string; decayHighText: string; lifetimeEstimateText: string;
  arrowPositions: number[];  // 4
  promptInBackgroundText: string; decayInBackgroundText: string;
  promptInDecayText: string; decayInDecayText: string;
  lifetimeText: string; chiSquaredText: string;
  returnEnabled: boolean; saveEnabled: boolean; editingEnabled: boolean;
  focus: number | null;
  decayPlot: PlotDisplayList; residualPlot: PlotDisplayList;
  accessibleTexts: Accessible<number>[];
}
export interface DecayAnalysisLogic {
  RefreshAnalysisScreen(): AnalysisView;
  ReturnToSessionControl(): AnalysisView;
  SaveAndReturn(): AnalysisView;
  Analyse(): AnalysisView;
  AutoEstimateLifetime(): AnalysisView;
  // `focused` is required (null for none): every argument is passed.
  LeaveEntry(entry: number, text: string, focused: number | null): AnalysisView;
  PressKeyInEntry(entry: number, key: number, text: string): AnalysisView;
  StepMarker(marker: number, step: number): AnalysisView;
  SetMarkerFromPlot(x: number, focused: number | null): AnalysisView;
  PressArrowOnDecayPlot(key: number): AnalysisView;
  View(): AnalysisView;
}

// ---- Export -------------------------------------------------------------------------------
export interface ExportBoxState { enabled: boolean; ticked: boolean; }
export interface ExportView {
  boxes: ExportBoxState[];  // 31: sample spectra, then prompt/decay/analysis of 1..10
  focus: number | null; accessible: Accessible<number>[];
}
export interface ExportLogic {
  RefreshExportScreen(): ExportView;
  SelectAll(): ExportView; ClearAll(): ExportView;
  BoxClicked(box: number, ticked: boolean): ExportView;
  ExportReport(): ExportView;  // calls services.saveFileName, writes the report there
  ReturnToSessionControl(): void;
  View(): ExportView;
}

// ---- The program ---------------------------------------------------------------------------
export interface Program {
  splash(): SplashLogic;
  supervisor(): SupervisorLogic;
  sessionControl(): SessionControlLogic;
  stockSolution(): StockSolutionLogic;
  samplePreparation(): SampleLogic;
  photonCounter(): PhotonCounterLogic;
  decayAnalysis(): DecayAnalysisLogic;
  exportScreen(): ExportLogic;
  // The screen shown now (core.enums.ScreenId); 1 (splash) after construction.
  currentScreen(): number;
  flags(): SharedFlags;
  // The in-memory session record as its 663,356-byte image (what a save would write), and
  // back: false, the record untouched, for fewer bytes than a record.
  recordImage(): Uint8Array;
  setRecordImage(bytes: Uint8Array): boolean;
  // Frees the program; the logic objects it handed out must not be used after it (and
  // never delete() those yourself: the program owns them).
  delete(): void;
}

// ---- The class summary ---------------------------------------------------------------------
// The class summary of the session files in a folder of the module's file system, as
// `kalvirotexen-summary --details --csv` gives it (no PNG plots).
export interface SummaryResult {
  exitCode: number;  // 0 all read, 1 a file or output failed, 2 usage
  text: string;      // the summary as the command prints it
  problems: string;  // one line for each problem
  csv: Uint8Array;   // the CSV (UTF-8)
}

export interface Core {
  Program: { new (services: Services, options: ProgramOptions): Program };
  // True while an operation that asked is waiting for its answer (reads no module state).
  busy(): boolean;
  // The session record: its 663,356-byte image read (null when it is not a valid image) and
  // written back; for moving sessions between browser storage and the module.
  SessionFileSize: number;  // 663356
  IsValidSessionImage(bytes: Uint8Array): boolean;
  // The same bytes, decoded and encoded again (what the desktop would write for them).
  RoundTripSessionImage(bytes: Uint8Array): Uint8Array | null;
  ComponentLists(): PhotonCounterLists;
  ExportBoxCount: number;  // 31
  // Grades every Sessions/*.qvx file of `folder` (the class summary).
  SummariseClass(folder: string): SummaryResult;
  // The module's file system (emscripten FS): mkdir, writeFile, readFile, readdir, unlink.
  FS: any;
  enums: {
    ScreenId: Readonly<{ Splash: 1; SessionControl: 3; StockSolution: 4; PhotonCounter: 5;
      Supervisor: 6; DecayAnalysis: 7; Export: 8; SamplePreparation: 9 }>;
    DefaultAnswer: Readonly<{ No: 0; Yes: 1 }>;
    [enumName: string]: Readonly<Record<string, number>>;
    // PhotonCounterControl, CursorKey, PanelEntry, IndicatorColour, SplashControl,
    // SupervisorControl, SignInState, SessionScreenControl, StockControl, SpectraRange,
    // SampleControl, AnalysisControl, PlotArrowKey, RangeMarker, ExportControl, ExportSection
  };
}

declare function createKalvirotexenCore(moduleOverrides?: object): Promise<Core>;
export default createKalvirotexenCore;
