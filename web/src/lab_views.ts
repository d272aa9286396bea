// The laboratory's views: stock solution and spectra, quenched sample, photon counter and
// decay analysis. Like the Qt widgets they apply the logic's view and forward events.

import type * as K from "./core";
import { Panel } from "./page";
import { applyAccessible } from "./views";
import type { Forwarder, View } from "./views";

// The cursor key (core.enums.CursorKey) a key press on a focused drawing is, as on the
// desktop: Left and Down step back, Right and Up on, Page Down and Page Up a page, Home and
// End to either end; none with a modifier. How far each goes is the logic's to say.
const kCursorKeys: Record<string, number> = { ArrowLeft: 0, ArrowDown: 0, ArrowRight: 1, ArrowUp: 1,
  PageDown: 2, PageUp: 3, Home: 4, End: 5 };
function cursorKeyOf(e: KeyboardEvent): number | undefined {
  if (e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return undefined;
  return kCursorKeys[e.key];
}

const colour = (c: K.Colour) => `rgb(${c.red},${c.green},${c.blue})`;

// Replays a display list: filled rectangles, lines with both end points, single pixels.
export function drawPlot(canvas: HTMLCanvasElement, list: K.PlotDisplayList) {
  const g = canvas.getContext("2d")!;
  for (const item of list) {
    if (item.kind === "rect") {
      g.fillStyle = colour(item.colour);
      g.fillRect(item.left, item.top, item.width, item.height);
    } else if (item.kind === "pixel") {
      g.fillStyle = colour(item.colour);
      g.fillRect(item.at.x, item.at.y, 1, 1);
    } else {
      g.fillStyle = colour(item.colour);
      // Bresenham, so every pixel is the one the desktop's painter sets.
      let x0 = item.from.x, y0 = item.from.y;
      const x1 = item.to.x, y1 = item.to.y;
      const dx = Math.abs(x1 - x0), dy = -Math.abs(y1 - y0);
      const sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
      let err = dx + dy;
      for (;;) {
        g.fillRect(x0, y0, 1, 1);
        if (x0 === x1 && y0 === y1) break;
        const e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
      }
    }
  }
}

function clickX(canvas: HTMLElement, e: MouseEvent): number {
  return Math.floor(e.clientX - canvas.getBoundingClientRect().left);
}

function onClick(panel: Panel, name: string, act: () => void) {
  panel.input(name).addEventListener("click", act);
}

// ---- Stock solution and spectra ----------------------------------------------------------
const stockNames = ["Button1a", "Button1b", "Label1a", "Button1", "ComboBox2a", "Button2a",
  "Button2b", "Label2b", "Button2", "ComboBox3a", "ComboBox3b", "Button3a", "Button3b", "Label3c",
  "Button3", "UpDown4.Down", "UpDown4.Up", "RadioButton1", "RadioButton2", "RadioButton3",
  "ButtonM1", "ButtonM2", "ButtonM3", "ButtonM4", "PaintBox1"];

export class StockView implements View {
  private timerRunning = false;
  constructor(private panel: Panel, private logic: K.StockSolutionLogic, private run: Forwarder) {
    const p = panel;
    p.setTabOrder(["Button1a", "Button1b", "Button1", "ComboBox2a", "Button2a", "Button2b", "Button2",
      "ComboBox3a", "ComboBox3b", "Button3a", "Button3b", "Button3", "UpDown4.Down", "UpDown4.Up",
      "RadioButton1", "RadioButton2", "RadioButton3", "ButtonM1", "ButtonM2", "ButtonM3", "ButtonM4",
      "PaintBox1"]);
    const act = (name: string, op: () => K.StockView) => onClick(p, name, () => this.apply(run.call(op)));
    act("Button1a", () => logic.AddSolute());
    act("Button1b", () => logic.StopAddingSolute());
    act("Button1", () => logic.AcceptWeight());
    act("Button2a", () => logic.AddStockSolvent());
    act("Button2b", () => logic.StopAddingStockSolvent());
    act("Button2", () => logic.AcceptStockVolume());
    act("Button3a", () => logic.AddDilutionSolvent());
    act("Button3b", () => logic.StopAddingDilutionSolvent());
    act("Button3", () => logic.AcceptDilutionVolume());
    act("ButtonM1", () => logic.Restart());
    act("ButtonM2", () => logic.RepeatStep());
    act("ButtonM3", () => logic.Return());
    act("ButtonM4", () => logic.SaveAndReturn());
    act("UpDown4.Down", () => logic.StepCursor(-1));
    act("UpDown4.Up", () => logic.StepCursor(+1));
    const list = (name: string, op: (i: number) => K.StockView) =>
      p.input(name).addEventListener("change", (e) =>
        this.apply(run.call(() => op((e.target as HTMLSelectElement).selectedIndex))));
    list("ComboBox2a", (i) => logic.SelectStockFlask(i));
    list("ComboBox3a", (i) => logic.SelectAliquot(i));
    list("ComboBox3b", (i) => logic.SelectDilutionFlask(i));
    ["RadioButton1", "RadioButton2", "RadioButton3"].forEach((name, range) =>
      p.input(name).addEventListener("change", () => this.apply(run.call(() => logic.SelectRange(range)))));
    const plot = p.input("PaintBox1");
    plot.addEventListener("click", (e) => {
      plot.focus();
      this.apply(run.call(() => logic.ClickPlot(clickX(plot, e))));
    });
    plot.addEventListener("keydown", (e) => {
      const key = cursorKeyOf(e as KeyboardEvent);
      if (key === undefined) return;
      e.preventDefault();
      this.apply(run.call(() => logic.MoveCursor(key)));
    });
  }

  apply(view: K.StockView | undefined) {
    if (!view) return;
    const p = this.panel;
    p.setText("Label1a", view.weightText);
    p.setEnabled("Button1", view.acceptWeightEnabled);
    p.setEnabled("Button1a", view.addSoluteEnabled);
    p.setEnabled("Button1b", view.stopAddingSoluteEnabled);
    p.setSelected("ComboBox2a", view.stockFlaskItem);
    p.setEnabled("ComboBox2a", view.stockFlaskEnabled);
    p.setText("Label2b", view.stockVolumeText);
    p.setEnabled("Button2", view.acceptStockVolumeEnabled);
    p.setEnabled("Button2a", view.addStockSolventEnabled);
    p.setEnabled("Button2b", view.stopAddingStockSolventEnabled);
    p.setSelected("ComboBox3a", view.aliquotItem);
    p.setSelected("ComboBox3b", view.dilutionFlaskItem);
    p.setEnabled("ComboBox3a", view.aliquotEnabled);
    p.setEnabled("ComboBox3b", view.dilutionFlaskEnabled);
    p.setText("Label3c", view.dilutionVolumeText);
    p.setEnabled("Button3", view.acceptDilutionVolumeEnabled);
    p.setEnabled("Button3a", view.addDilutionSolventEnabled);
    p.setEnabled("Button3b", view.stopAddingDilutionSolventEnabled);
    p.setEnabled("ButtonM1", view.restartEnabled);
    p.setEnabled("ButtonM2", view.repeatEnabled);
    p.setEnabled("ButtonM3", view.returnEnabled);
    p.setEnabled("ButtonM4", view.saveAndReturnEnabled);
    this.timerRunning = view.timerRunning;
    const s = view.spectra;
    p.setText("Label4b", s.wavelengthText);
    p.setText("Label4c", s.solventText);
    p.setText("Label4d", s.soluteText);
    p.setText("Label4e", s.fluorescenceText);
    for (const name of ["UpDown4.Down", "UpDown4.Up", "RadioButton1", "RadioButton2", "RadioButton3"])
      p.setEnabled(name, s.controlsEnabled);
    p.setChecked(`RadioButton${s.range + 1}`, true);
    drawPlot(p.input("PaintBox1") as HTMLCanvasElement, s.plot);
    p.input("PaintBox1").setAttribute("aria-description", s.reading);
    applyAccessible(p, stockNames, view.accessible);
    if (view.focus !== null) p.focus(stockNames[view.focus]);
  }
  // The fills move every 500 ms, counted from when they start.
  private since = 0;
  tick() {
    if (!this.timerRunning) { this.since = 0; return; }
    if (++this.since % 5 === 0) this.timerTick();
  }
  timerTick() { this.apply(this.run.call(() => this.logic.Tick())); }
  refresh() { this.apply(this.logic.View()); }
}

// ---- Quenched sample ----------------------------------------------------------------------
const sampleNames = ["ComboBox3b", "ComboBox3a", "Button3a", "Button3b", "Label3c", "Button3",
  "ButtonM1", "ButtonM3", "ButtonM4"];

export class SampleView implements View {
  private timerRunning = false;
  constructor(private panel: Panel, private logic: K.SampleLogic, private run: Forwarder) {
    const p = panel;
    p.setTabOrder(["ComboBox3b", "ComboBox3a", "Button3a", "Button3b", "Button3", "ButtonM1", "ButtonM3", "ButtonM4"]);
    const act = (name: string, op: () => K.SampleView) => onClick(p, name, () => this.apply(run.call(op)));
    act("Button3a", () => logic.AddSolvent());
    act("Button3b", () => logic.StopAddingSolvent());
    act("Button3", () => logic.AcceptVolume());
    act("ButtonM1", () => logic.Restart());
    act("ButtonM3", () => logic.Return());
    act("ButtonM4", () => logic.SaveAndReturn());
    p.input("ComboBox3b").addEventListener("change", (e) =>
      this.apply(run.call(() => logic.SelectQuencherStrength((e.target as HTMLSelectElement).selectedIndex))));
    p.input("ComboBox3a").addEventListener("change", (e) =>
      this.apply(run.call(() => logic.SelectQuencherVolume((e.target as HTMLSelectElement).selectedIndex))));
  }
  apply(view: K.SampleView | undefined) {
    if (!view) return;
    const p = this.panel;
    p.setSelected("ComboBox3b", view.strengthItem);
    p.setSelected("ComboBox3a", view.volumeItem);
    p.setEnabled("ComboBox3b", view.quencherChoicesEnabled);
    p.setEnabled("ComboBox3a", view.quencherChoicesEnabled);
    p.setText("Label3c", view.volumeText);
    p.setEnabled("Button3", view.acceptVolumeEnabled);
    p.setEnabled("Button3a", view.addSolventEnabled);
    p.setEnabled("Button3b", view.stopAddingSolventEnabled);
    p.setEnabled("ButtonM1", view.restartEnabled);
    p.setEnabled("ButtonM3", view.returnEnabled);
    p.setEnabled("ButtonM4", view.saveAndReturnEnabled);
    this.timerRunning = view.timerRunning;
    applyAccessible(p, sampleNames, view.accessible);
    if (view.focus !== null) p.focus(sampleNames[view.focus]);
  }
  private since = 0;
  tick() {
    if (!this.timerRunning) { this.since = 0; return; }
    if (++this.since % 5 === 0) this.timerTick();
  }
  timerTick() { this.apply(this.run.call(() => this.logic.Tick())); }
  refresh() { this.apply(this.logic.View()); }
}

// ---- Photon counter -----------------------------------------------------------------------
// The controls by PhotonCounterControl; groups by the prefix of their choices.
const counterNames = ["Button1", "Button2", "Button3", "Button4", "Button5", "PaintBox1", "Rg6Button",
  "Edit1", "Shape1", "Rg1Button", "ComboBox1", "CheckBox1", "Edit2", "Shape2", "Rg2Button",
  "ComboBox2", "CheckBox2", "Rg3Button", "Rg4Button", "Rg5Button", "CG1Box", "ComboBox3",
  "CheckBox3", "ComboBox4", "CheckBox4", "Edit3", "UpDown1.Down", "UpDown1.Up", "ComboBox5", "Edit5",
  "Shape3"];
const groups = ["Rg1Button", "Rg2Button", "Rg3Button", "Rg4Button", "Rg5Button", "Rg6Button", "CG1Box"];
const entries = ["Edit1", "Edit2", "Edit3", "Edit5"];  // by PanelEntry
const indicatorColours = ["#008000", "#ff0000", "#800000"];  // Green, Red, Maroon

export class PhotonCounterView implements View {
  timerRunning = false;
  private applying = false;
  private image: ImageData | null = null;
  constructor(private panel: Panel, private logic: K.PhotonCounterLogic, private run: Forwarder,
    lists: K.PhotonCounterLists) {
    const p = panel;
    p.setItems("ComboBox1", lists.filters);
    p.setItems("ComboBox2", lists.filters);
    p.setItems("ComboBox3", lists.detectors);
    p.setItems("ComboBox4", lists.lamps);
    const forward = (op: () => K.PhotonCounterView) => { if (!this.applying) this.apply(run.call(op)); };
    onClick(p, "Button1", () => forward(() => logic.LoadSample()));
    onClick(p, "Button2", () => forward(() => logic.StartOrStop()));
    onClick(p, "Button3", () => forward(() => logic.Clear()));
    onClick(p, "Button4", () => forward(() => logic.Return()));
    onClick(p, "Button5", () => forward(() => logic.SaveAndReturn()));
    onClick(p, "UpDown1.Down", () => forward(() => logic.StepCursor(-1)));
    onClick(p, "UpDown1.Up", () => forward(() => logic.StepCursor(+1)));
    const display = p.input("PaintBox1");
    display.addEventListener("click", (e) => forward(() => logic.ClickDisplay(clickX(display, e))));
    display.addEventListener("keydown", (e) => {
      const key = cursorKeyOf(e as KeyboardEvent);
      if (key === undefined) return;
      e.preventDefault();
      forward(() => logic.MoveCursor(key));
    });
    const choices: [string, (i: number) => K.PhotonCounterView][] = [
      ["Rg1Button", (i) => logic.SetExcitationBandpass(i)], ["Rg2Button", (i) => logic.SetEmissionBandpass(i)],
      ["Rg3Button", (i) => logic.SetTacRange(i)], ["Rg4Button", (i) => logic.SetMultiplier(i)],
      ["Rg5Button", (i) => logic.SetDelaySide(i)], ["Rg6Button", (i) => logic.SetScale(i)],
    ];
    for (const [prefix, choose] of choices)
      this.members(prefix).forEach((name, i) =>
        p.input(name).addEventListener("change", (e) => {
          if ((e.target as HTMLInputElement).checked) forward(() => choose(i));
        }));
    this.members("CG1Box").forEach((name, i) =>
      p.input(name).addEventListener("change", (e) =>
        forward(() => logic.SetDelayLine(i + 1, (e.target as HTMLInputElement).checked))));
    const lists2: [string, (i: number) => K.PhotonCounterView][] = [
      ["ComboBox1", (i) => logic.SetExcitationFilter(i)], ["ComboBox2", (i) => logic.SetEmissionFilter(i)],
      ["ComboBox3", (i) => logic.SetDetector(i)], ["ComboBox4", (i) => logic.SetLamp(i)],
      ["ComboBox5", (i) => logic.SetRateMeterSource(i)],
    ];
    for (const [name, choose] of lists2)
      p.input(name).addEventListener("change", (e) => forward(() => choose((e.target as HTMLSelectElement).selectedIndex)));
    const boxes: [string, (b: boolean) => K.PhotonCounterView][] = [
      ["CheckBox1", (b) => logic.SetExcitationShutter(b)], ["CheckBox2", (b) => logic.SetEmissionShutter(b)],
      ["CheckBox3", (b) => logic.SwitchDetector(b)], ["CheckBox4", (b) => logic.SwitchLamp(b)],
    ];
    for (const [name, tick] of boxes)
      p.input(name).addEventListener("change", (e) => forward(() => tick((e.target as HTMLInputElement).checked)));
    entries.forEach((name, entry) => {
      const input = p.input(name) as HTMLInputElement;
      input.addEventListener("input", () => forward(() => logic.EditEntry(entry, input.value)));
      input.addEventListener("keydown", (e) => {
        if ((e as KeyboardEvent).key !== "Enter") return;
        e.preventDefault();
        forward(() => logic.EntryKeyPress(entry, 13, input.value));
      });
      // Leaving the entry for another control commits it.
      input.addEventListener("blur", () => forward(() => logic.CommitEntry(entry, input.value)));
    });
    p.setTabOrder(["Button1", "Button2", "Button3", "Button4", "Button5", "PaintBox1",
      ...this.members("Rg6Button"), "Edit1", ...this.members("Rg1Button"), "ComboBox1", "CheckBox1",
      "Edit2", ...this.members("Rg2Button"), "ComboBox2", "CheckBox2", ...this.members("Rg3Button"),
      ...this.members("Rg4Button"), ...this.members("Rg5Button"), ...this.members("CG1Box"),
      "ComboBox3", "CheckBox3", "ComboBox4", "CheckBox4", "Edit3", "UpDown1.Down", "UpDown1.Up",
      "ComboBox5", "Edit5"]);
  }

  private members(prefix: string): string[] {
    return this.panel.data.controls.filter((c) => c.name.startsWith(prefix) && /\d+$/.test(c.name.slice(prefix.length)))
      .map((c) => c.name);
  }

  private nameOf(part: unknown): string | undefined {
    const p = part as K.PhotonCounterPart | number;
    const control = typeof p === "number" ? p : p.control;
    const name = counterNames[control];
    if (name && groups.includes(name)) {
      const choice = typeof p === "number" ? 0 : p.choice;
      return this.members(name)[choice] ?? this.members(name)[0];
    }
    return name;
  }

  apply(view: K.PhotonCounterView | undefined) {
    if (!view) return;
    const p = this.panel;
    this.applying = true;
    try {
      const e = view.enabled;
      p.setEnabled("Button1", e.loadSample);
      p.setEnabled("Button2", e.startStop);
      p.setText("Button2", view.startStopCaption);
      p.setEnabled("Button3", e.clear);
      p.setEnabled("Button4", e.returnToSessionControl);
      p.setEnabled("Button5", e.saveAndReturn);
      p.setEnabled("UpDown1.Down", e.cursor);
      p.setEnabled("UpDown1.Up", e.cursor);
      const t = view.texts;
      p.setText("Edit1", t.excitationWavelength);
      p.setText("Edit2", t.emissionWavelength);
      p.setText("Edit3", t.lampFrequency);
      p.setText("Edit5", t.temperature);
      p.setText("Label02", t.excitationNow);
      p.setText("Label05", t.emissionNow);
      p.setText("Label09", t.lampLimits);
      p.setText("Label21", t.temperatureNow);
      p.setText("Label22", t.temperatureLimits);
      p.control("Shape1").style.background = indicatorColours[t.excitationIndicator];
      p.control("Shape2").style.background = indicatorColours[t.emissionIndicator];
      p.control("Shape3").style.background = indicatorColours[t.temperatureIndicator];
      const check = (prefix: string, i: number) => { const m = this.members(prefix)[i]; if (m) p.setChecked(m, true); };
      check("Rg1Button", view.excitationBandpass);
      check("Rg2Button", view.emissionBandpass);
      check("Rg3Button", view.tacRange);
      check("Rg4Button", view.multiplier);
      check("Rg5Button", view.delaySide);
      check("Rg6Button", view.scale);
      this.members("CG1Box").forEach((name, i) => p.setChecked(name, view.delayLines[i]));
      p.setSelected("ComboBox1", view.excitationFilter);
      p.setSelected("ComboBox2", view.emissionFilter);
      p.setSelected("ComboBox3", view.detector);
      p.setSelected("ComboBox4", view.lamp);
      p.setSelected("ComboBox5", view.rateMeterSource);
      p.setChecked("CheckBox1", view.excitationShutterOpen);
      p.setChecked("CheckBox2", view.emissionShutterOpen);
      p.setChecked("CheckBox3", view.detectorOn);
      p.setChecked("CheckBox4", view.lampOn);
      const settings = ["Edit1", "Edit2", "Edit3", "Edit5", "ComboBox1", "ComboBox2", "ComboBox3",
        "ComboBox4", "ComboBox5", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"];
      for (const prefix of groups) settings.push(...this.members(prefix));
      for (const name of settings) p.setEnabled(name, e.settings);
      for (const group of ["RadioGroup1", "RadioGroup2", "RadioGroup3", "RadioGroup4", "RadioGroup5", "RadioGroup6", "CheckGroup1"])
        p.control(group).classList.toggle("disabled", !e.settings);
      const r = view.readouts;
      p.setText("Label12", r.cursorChannel);
      p.setText("Label13", r.peak);
      p.setText("Label17", r.cursorCount);
      p.setText("Label19", r.rate);
      for (const a of view.accessible) {
        const name = this.nameOf(a.control);
        if (name) p.setAccessible(name, a.name, a.description);
      }
      this.timerRunning = view.timerRunning;
      this.paint();
      if (view.focus !== null) p.focus(this.nameOf(view.focus));
    } finally {
      this.applying = false;
    }
  }

  // Copies the core's MCA picture (RGB) onto the canvas.
  paint() {
    const canvas = this.panel.input("PaintBox1") as HTMLCanvasElement;
    const g = canvas.getContext("2d")!;
    const rgb = this.logic.DisplayImage();
    const width = 514, height = 200;
    if (!this.image) this.image = g.createImageData(width, height);
    const out = this.image.data;
    for (let i = 0, j = 0; i < width * height; ++i, j += 3) {
      out[i * 4] = rgb[j];
      out[i * 4 + 1] = rgb[j + 1];
      out[i * 4 + 2] = rgb[j + 2];
      out[i * 4 + 3] = 255;
    }
    g.putImageData(this.image, 0, 0);
  }

  // The acquisition ticks every 100 ms while its timer runs.
  tick() {
    if (this.timerRunning) this.timerTick();
  }
  timerTick() { this.apply(this.run.call(() => this.logic.Tick(true))); }
  refresh() { this.apply(this.logic.View()); }
  // A screen shown again has its display redrawn whole, as the desktop's window does.
  shown() { this.apply(this.run.call(() => this.logic.RedrawDisplay())); }
}

// ---- Decay analysis -----------------------------------------------------------------------
const analysisNames = ["Button1", "Button2", "Button3", "Button4", "Edit1", "Edit2", "Edit3", "Edit4",
  "Edit5", "Edit6", "UpDown1.Up", "UpDown1.Down", "UpDown2.Up", "UpDown2.Down", "UpDown3.Up",
  "UpDown3.Down", "UpDown4.Up", "UpDown4.Down", "PaintBox1", "PaintBox2"];

export class DecayAnalysisView implements View {
  private applying = false;
  constructor(private panel: Panel, private logic: K.DecayAnalysisLogic, private run: Forwarder) {
    const p = panel;
    const focused = (): number | null => {
      const i = analysisNames.findIndex((n) => p.input(n) === document.activeElement);
      return i < 0 ? null : i;
    };
    const forward = (op: () => K.AnalysisView) => { if (!this.applying) this.apply(run.call(op)); };
    onClick(p, "Button1", () => forward(() => logic.ReturnToSessionControl()));
    onClick(p, "Button2", () => forward(() => logic.SaveAndReturn()));
    onClick(p, "Button3", () => forward(() => logic.Analyse()));
    onClick(p, "Button4", () => forward(() => logic.AutoEstimateLifetime()));
    for (let m = 0; m < 4; ++m) {
      onClick(p, `UpDown${m + 1}.Up`, () => forward(() => logic.StepMarker(m, +1)));
      onClick(p, `UpDown${m + 1}.Down`, () => forward(() => logic.StepMarker(m, -1)));
    }
    const plot = p.input("PaintBox1");
    plot.addEventListener("click", (e) => forward(() => logic.SetMarkerFromPlot(clickX(plot, e), focused())));
    plot.addEventListener("keydown", (e) => {
      const keys: Record<string, number> = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3 };
      const key = keys[(e as KeyboardEvent).key];
      if (key === undefined) return;
      e.preventDefault();
      forward(() => logic.PressArrowOnDecayPlot(key));
    });
    for (let i = 4; i <= 9; ++i) {
      const input = p.input(analysisNames[i]) as HTMLInputElement;
      input.addEventListener("keydown", (e) => {
        if ((e as KeyboardEvent).key !== "Enter") return;
        e.preventDefault();
        forward(() => logic.PressKeyInEntry(i, 13, input.value));
      });
      input.addEventListener("focusout", (e) => {
        const to = (e as FocusEvent).relatedTarget;
        const index = analysisNames.findIndex((n) => p.input(n) === to);
        forward(() => logic.LeaveEntry(i, input.value, index < 0 ? null : index));
      });
    }
    p.setTabOrder(["Button1", "Button2", "Button3", "Button4", "Edit1", "Edit2", "Edit3", "Edit4",
      "Edit5", "Edit6", "PaintBox1", "PaintBox2"]);
  }
  apply(view: K.AnalysisView | undefined) {
    if (!view) return;
    const p = this.panel;
    this.applying = true;
    try {
      ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"].forEach((name, i) =>
        p.setText(name, [view.backgroundLowText, view.backgroundHighText, view.timeCalibrationText,
          view.decayLowText, view.decayHighText, view.lifetimeEstimateText][i]));
      p.setText("LabelA", view.promptInBackgroundText);
      p.setText("LabelB", view.decayInBackgroundText);
      p.setText("LabelC", view.promptInDecayText);
      p.setText("LabelD", view.decayInDecayText);
      p.setText("Label11", view.lifetimeText);
      p.setText("Label12", view.chiSquaredText);
      p.setEnabled("Button1", view.returnEnabled);
      p.setEnabled("Button2", view.saveEnabled);
      for (const name of ["Button3", "Button4", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
        "UpDown1.Up", "UpDown1.Down", "UpDown2.Up", "UpDown2.Down", "UpDown3.Up", "UpDown3.Down",
        "UpDown4.Up", "UpDown4.Down"])
        p.setEnabled(name, view.editingEnabled);
      drawPlot(p.input("PaintBox1") as HTMLCanvasElement, view.decayPlot);
      drawPlot(p.input("PaintBox2") as HTMLCanvasElement, view.residualPlot);
      applyAccessible(p, analysisNames, view.accessibleTexts);
      if (view.focus !== null) p.focus(analysisNames[view.focus]);
    } finally {
      this.applying = false;
    }
  }
  refresh() { this.apply(this.logic.View()); }
}
