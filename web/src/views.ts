// The screens' views: each applies its logic's view value to the panel and forwards the
// panel's events to the logic, as the Qt widgets do. No rule lives here.

import type * as K from "./core";
import { Panel } from "./page";

export interface Forwarder {
  // Runs an operation of the module, one at a time, then brings the files up to date.
  call<T>(operation: () => T): T | undefined;
  // The operations that may ask a question: their view, or a promise of it.
  callAsync<T>(operation: () => T | Promise<T>): Promise<T | undefined>;
}

// A screen's view. `refresh` runs while the core shows the screen, inside the operation that
// navigated: it only reads the logic's view. `shown` runs once that operation has returned.
export interface View { refresh(): void; shown?(): void; }

type AccessibleList = { control: unknown; name: string; description: string }[];

export function applyAccessible(panel: Panel, names: readonly (string | undefined)[], texts: AccessibleList) {
  for (const t of texts) {
    const index = typeof t.control === "number" ? t.control : -1;
    const name = names[index];
    if (name) panel.setAccessible(name, t.name, t.description);
  }
}

function focusOf(names: readonly (string | undefined)[], focus: number | null): string | undefined {
  return focus === null ? undefined : names[focus];
}

function onEnter(el: HTMLElement, act: () => void) {
  el.addEventListener("keydown", (e) => {
    if ((e as KeyboardEvent).key === "Enter") { e.preventDefault(); act(); }
  });
}

// The character a key gives, as the desktop's key-press events see it (0: none).
export function keyCode(e: KeyboardEvent): number {
  if (e.key === "Enter") return 13;
  if (e.key === "Backspace") return 8;
  if (e.key === "Escape") return 27;
  if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) return e.key.charCodeAt(0);
  return 0;
}

// ---- Splash -----------------------------------------------------------------------------
export class SplashView implements View {
  constructor(private panel: Panel) {}
  apply(view: K.SplashView) {
    const bar = this.panel.control("ProgressBar1");
    bar.setAttribute("aria-valuenow", String(view.progress));
    (bar.firstElementChild as HTMLElement).style.width = `${view.progress}%`;
    applyAccessible(this.panel, ["Image1", "ProgressBar1"], view.accessible);
  }
  refresh() {}
}

// ---- Session control --------------------------------------------------------------------
const sessionNames = [
  "Edit1", "Edit2", "Edit3", "Edit4", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
  "CheckBox5", "Button1G", "Button1V", "ComboBox1", "Button2G", "Button2V", "Button3G",
  "Button3V", "Button4G", "Button4V", "Button5G", "Button5V", "ButtonM1", "ButtonM2", "ButtonM3",
] as const;

export class SessionControlView implements View {
  private applying = false;
  constructor(private panel: Panel, private logic: K.SessionControlLogic, private run: Forwarder) {
    const p = panel;
    p.setTabOrder(["Edit1", "Edit2", "Edit3", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
      "CheckBox5", "Button1G", "Button1V", "ComboBox1", "Button2G", "Button2V", "Button3G",
      "Button3V", "Button4G", "Button4V", "Button5G", "Button5V", "ButtonM1", "ButtonM2", "ButtonM3"]);
    const ref = p.input("Edit1") as HTMLInputElement;
    const pw = p.input("Edit2") as HTMLInputElement;
    ref.addEventListener("input", () => {
      // The entry turns every letter into upper case as it is typed.
      const at = ref.selectionStart;
      ref.value = ref.value.toUpperCase();
      if (at !== null) ref.setSelectionRange(at, at);
      run.call(() => logic.ReferenceEdited(ref.value));
    });
    pw.addEventListener("input", () => run.call(() => logic.PasswordEdited(pw.value)));
    onEnter(ref, () => this.apply(run.call(() => logic.SubmitReference(ref.value))));
    onEnter(pw, () => void run.callAsync(() => logic.SubmitPassword(pw.value)).then((v) => this.apply(v)));
    sessionNames.forEach((name, control) => {
      p.input(name).addEventListener("focus", () => {
        if (this.applying) return;
        if (name === "Edit4") this.apply(run.call(() => logic.HintLineEntered()));
        else this.apply(run.call(() => logic.ControlEntered(control)));
      });
    });
    (p.input("ComboBox1") as HTMLSelectElement).addEventListener("change", (e) =>
      this.apply(run.call(() => logic.SelectMeasurement((e.target as HTMLSelectElement).selectedIndex))));
    const opens: [string, () => void][] = [
      ["Button1G", () => logic.OpenStockSolution()], ["Button1V", () => logic.OpenStockSolution()],
      ["Button2G", () => logic.OpenSamplePreparation()], ["Button2V", () => logic.OpenSamplePreparation()],
      ["Button3G", () => logic.OpenPromptMeasurement()], ["Button3V", () => logic.OpenPromptMeasurement()],
      ["Button4G", () => logic.OpenDecayMeasurement()], ["Button4V", () => logic.OpenDecayMeasurement()],
      ["Button5G", () => logic.OpenAnalysis()], ["Button5V", () => logic.OpenAnalysis()],
      ["ButtonM1", () => logic.OpenExport()], ["ButtonM3", () => logic.Exit()],
    ];
    for (const [name, act] of opens) p.input(name).addEventListener("click", () => run.call(act));
    p.input("ButtonM2").addEventListener("click", () =>
      void run.callAsync(() => logic.ResetSession()).then((v) => this.apply(v)));
  }

  apply(view: K.SessionControlView | undefined) {
    if (!view) return;
    const p = this.panel;
    this.applying = true;
    try {
      p.setText("Edit1", view.referenceText);
      p.setText("Edit2", view.passwordText);
      p.setText("Edit3", view.studentName);
      p.setText("Edit4", view.hint);
      p.setEnabled("Edit1", view.referenceEnabled);
      p.setEnabled("Edit2", view.passwordEnabled);
      p.setEnabled("Edit3", false);
      view.panel.steps.forEach((s, i) => {
        p.setChecked(`CheckBox${i + 1}`, s.ticked);
        p.setEnabled(`CheckBox${i + 1}`, false);
        p.setEnabled(`Button${i + 1}G`, s.goEnabled);
        p.setEnabled(`Button${i + 1}V`, s.viewEnabled);
      });
      p.setSelected("ComboBox1", view.panel.listIndex);
      p.setEnabled("ComboBox1", view.panel.listEnabled);
      p.setEnabled("ButtonM1", view.panel.exportEnabled);
      p.setEnabled("ButtonM2", view.panel.resetEnabled);
      p.setEnabled("ButtonM3", view.panel.exitEnabled);
      applyAccessible(p, sessionNames, view.accessible);
      p.focus(focusOf(sessionNames, view.focus));
    } finally {
      this.applying = false;
    }
  }
  refresh() { this.apply(this.logic.View()); }
}

// ---- Supervisor -------------------------------------------------------------------------
const supervisorNames = ["EditT1", "EditT2", "EditT3", "ComboBox1", "EditP1", "EditP3", "EditP4",
  "EditP5", "EditP8", "Button1", "CheckBox1", "Button2"] as const;
const supervisorEntries: [string, keyof K.SessionEntries][] = [
  ["EditT1", "reference"], ["EditT2", "password"], ["EditT3", "studentName"],
  ["EditP1", "molecularWeight"], ["EditP3", "absorptionScaling"], ["EditP4", "quantumYield"],
  ["EditP5", "lifetime"], ["EditP8", "quenchingFactor"],
];

export class SupervisorView implements View {
  constructor(private panel: Panel, private logic: K.SupervisorLogic, private run: Forwarder,
    private showInfo: (text: string) => Promise<unknown>) {
    const p = panel;
    p.setTabOrder([...supervisorNames]);
    supervisorNames.forEach((name, control) => {
      const input = p.input(name);
      if (name.startsWith("Edit")) {
        const entry = input as HTMLInputElement;
        entry.addEventListener("input", () => {
          if (name === "EditT1") {
            const at = entry.selectionStart;
            entry.value = entry.value.toUpperCase();
            if (at !== null) entry.setSelectionRange(at, at);
          }
          this.apply(run.call(() => logic.EntryEdited(control, entry.value)));
        });
      }
      if (name.startsWith("Edit") || name === "ComboBox1") {
        input.addEventListener("keydown", (e) => {
          const key = keyCode(e as KeyboardEvent);
          if (key !== 13) return;
          const view = run.call(() => logic.KeyPress(control, key));
          if (view && view.focus !== null) e.preventDefault();
          this.apply(view);
        });
      }
    });
    (p.input("ComboBox1") as HTMLSelectElement).addEventListener("change", (e) =>
      this.apply(run.call(() => logic.SelectSystem((e.target as HTMLSelectElement).selectedIndex))));
    (p.input("CheckBox1") as HTMLInputElement).addEventListener("change", (e) =>
      this.apply(run.call(() => logic.SetSaveTextRecord((e.target as HTMLInputElement).checked))));
    p.input("Button1").addEventListener("click", () =>
      void run.callAsync(() => logic.CreateSessionFile()).then((v) => this.apply(v)));
    p.input("Button2").addEventListener("click", () => run.call(() => logic.Exit()));
  }

  apply(view: K.SupervisorView | undefined) {
    if (!view) return;
    const p = this.panel;
    p.setItems("ComboBox1", view.systemNames);
    p.setSelected("ComboBox1", view.entries.systemRow - 1);
    for (const [name, field] of supervisorEntries) p.setText(name, view.entries[field] as string);
    p.setChecked("CheckBox1", view.entries.saveTextRecord);
    applyAccessible(p, supervisorNames, view.accessible);
    p.focus(focusOf(supervisorNames, view.focus));
    for (const message of view.messages) void this.showInfo(message);
  }
  refresh() { this.apply(this.logic.View()); }
}

// ---- Export -----------------------------------------------------------------------------
function exportBoxNames(): string[] {
  const names = ["CheckBoxS"];
  for (let m = 1; m <= 10; ++m) {
    const n = String(m).padStart(2, "0");
    names.push(`CheckBox${n}P`, `CheckBox${n}D`, `CheckBox${n}A`);
  }
  return names;
}
const exportNames = [...exportBoxNames(), "ButtonA", "ButtonC", "Button1", "Button2"];

export class ExportView implements View {
  constructor(private panel: Panel, private logic: K.ExportLogic, private run: Forwarder) {
    const p = panel;
    p.setTabOrder(["CheckBoxS", "ButtonA", "ButtonC", ...exportBoxNames().slice(1), "Button1", "Button2"]);
    exportBoxNames().forEach((name, box) => {
      (p.input(name) as HTMLInputElement).addEventListener("change", (e) =>
        this.apply(run.call(() => logic.BoxClicked(box, (e.target as HTMLInputElement).checked))));
    });
    p.input("ButtonA").addEventListener("click", () => this.apply(run.call(() => logic.SelectAll())));
    p.input("ButtonC").addEventListener("click", () => this.apply(run.call(() => logic.ClearAll())));
    p.input("Button1").addEventListener("click", () => this.apply(run.call(() => logic.ExportReport())));
    p.input("Button2").addEventListener("click", () => run.call(() => logic.ReturnToSessionControl()));
  }
  apply(view: K.ExportView | undefined) {
    if (!view) return;
    const names = exportBoxNames();
    view.boxes.forEach((b, i) => {
      this.panel.setEnabled(names[i], b.enabled);
      this.panel.setChecked(names[i], b.ticked);
    });
    applyAccessible(this.panel, exportNames, view.accessible);
    this.panel.focus(focusOf(exportNames, view.focus));
  }
  refresh() { this.apply(this.logic.View()); }
}
