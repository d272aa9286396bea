// Builds each screen as a fixed 620 x 600 panel from the desktop's own form data
// (layout.json, read from the Qt widgets by kx_dump_layout): every control at its place, with
// its caption and colours. The views then only change texts, ticks, enabled states and focus.

import layoutData from "./layout.json";

export interface ControlData {
  name: string; kind: string; left: number; top: number; width: number; height: number;
  parent?: string; visible: boolean; enabled: boolean; tabStop: boolean; text: string;
  align?: string; readOnly?: boolean; password?: boolean; items?: string[]; selected?: number;
  minimum?: number; maximum?: number; checked?: boolean; colour?: string; textColour?: string;
  fontPixels?: number; bold?: boolean;
}
export interface ScreenData {
  id: number; form: string; caption: string; width: number; height: number;
  background: string; fontPixels?: number; lineSpacing?: number; controls: ControlData[];
}

export const layout = layoutData as { screens: ScreenData[] };

// One built screen: its panel and its controls by form name.
export class Panel {
  readonly element: HTMLElement;
  readonly controls = new Map<string, HTMLElement>();
  // The element that takes the focus and the events (the input inside a check box's label).
  readonly inputs = new Map<string, HTMLElement>();

  constructor(readonly data: ScreenData) {
    const panel = document.createElement("section");
    panel.className = "screen";
    panel.id = `screen-${data.id}`;
    panel.dataset.form = data.form;
    panel.setAttribute("aria-label", data.caption);
    panel.style.background = data.background;
    panel.hidden = true;
    const title = document.createElement("h1");
    title.className = "caption";
    title.textContent = data.caption;
    panel.append(title);
    const client = document.createElement("div");
    client.className = "client";
    client.style.width = `${data.width}px`;
    client.style.height = `${data.height}px`;
    client.style.background = data.background;
    if (data.fontPixels) client.style.fontSize = `${data.fontPixels}px`;
    if (data.lineSpacing) client.style.setProperty("--line", `${data.lineSpacing}px`);
    panel.append(client);
    this.element = panel;
    for (const control of data.controls) {
      const built = this.build(control);
      built.dataset.name = control.name;
      built.classList.add("control", `kind-${control.kind}`);
      const style = built.style;
      style.left = `${control.left}px`;
      style.top = `${control.top}px`;
      style.width = `${control.width}px`;
      style.height = `${control.height}px`;
      if (control.colour) style.color = control.colour;
      if (control.fontPixels) style.fontSize = `${control.fontPixels}px`;
      if (control.bold) style.fontWeight = "bold";
      if (!control.visible) built.hidden = true;
      client.append(built);
      this.controls.set(control.name, built);
      if (!this.inputs.has(control.name)) this.inputs.set(control.name, built);
      this.setEnabled(control.name, control.enabled);
    }
  }

  get client(): HTMLElement { return this.element.querySelector(".client") as HTMLElement; }

  private build(c: ControlData): HTMLElement {
    switch (c.kind) {
      case "button": {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = c.text;
        return b;
      }
      case "checkbox":
      case "radio": {
        const wrap = document.createElement("label");
        const input = document.createElement("input");
        input.type = c.kind;
        if (c.kind === "radio") input.name = `${this.data.form}-${c.parent ?? "radios"}`;
        input.checked = !!c.checked;
        const span = document.createElement("span");
        span.textContent = c.text;
        wrap.append(input, span);
        this.inputs.set(c.name, input);
        return wrap;
      }
      case "entry": {
        const e = document.createElement("input");
        e.type = c.password ? "password" : "text";
        e.value = c.text;
        e.readOnly = !!c.readOnly;
        e.spellcheck = false;
        e.autocomplete = "off";
        if (c.align) e.style.textAlign = c.align;
        if (c.textColour) e.style.color = c.textColour;
        return e;
      }
      case "list": {
        const s = document.createElement("select");
        for (const item of c.items ?? []) {
          const o = document.createElement("option");
          o.textContent = item;
          s.append(o);
        }
        s.selectedIndex = c.selected ?? 0;
        return s;
      }
      case "group": {
        const g = document.createElement("div");
        g.setAttribute("role", "group");
        if (c.text) {
          const t = document.createElement("span");
          t.className = "title";
          t.textContent = c.text;
          g.append(t);
          g.setAttribute("aria-label", c.text);
          g.classList.add("titled");
        }
        return g;
      }
      case "progress": {
        const p = document.createElement("div");
        p.setAttribute("role", "progressbar");
        p.setAttribute("aria-valuemin", String(c.minimum ?? 0));
        p.setAttribute("aria-valuemax", String(c.maximum ?? 100));
        p.setAttribute("aria-valuenow", "0");
        const bar = document.createElement("div");
        bar.className = "bar";
        p.append(bar);
        return p;
      }
      case "picture": {
        const i = document.createElement("img");
        i.src = `picture-${this.data.form}-${c.name}.png`;
        i.alt = "";
        return i;
      }
      case "paint": {
        const canvas = document.createElement("canvas");
        canvas.width = c.width;
        canvas.height = c.height;
        canvas.tabIndex = 0;
        return canvas;
      }
      case "indicator": {
        const d = document.createElement("div");
        d.setAttribute("role", "img");
        return d;
      }
      case "arrows": {
        const d = document.createElement("div");
        d.setAttribute("role", "group");
        return d;
      }
      case "other:QToolButton": {
        const b = document.createElement("button");
        b.type = "button";
        b.tabIndex = -1;
        b.className = c.name === "Up" ? "arrow-up" : "arrow-down";
        b.textContent = "";
        return b;
      }
      case "label": {
        const l = document.createElement("div");
        l.textContent = c.text;
        if (c.align) l.style.textAlign = c.align;
        return l;
      }
      default: {
        const d = document.createElement("div");
        return d;
      }
    }
  }

  // A control by form name; arrows inside a step-arrow pair are named "UpDown1.Up".
  control(name: string): HTMLElement {
    const found = this.controls.get(name) ?? this.findNested(name);
    if (!found) throw new Error(`${this.data.form} has no control ${name}`);
    return found;
  }
  input(name: string): HTMLElement { return this.inputs.get(name) ?? this.control(name); }

  private findNested(name: string): HTMLElement | undefined {
    const [parent, child] = name.split(".");
    if (!child) return undefined;
    const index = this.data.controls.findIndex((c) => c.parent === parent && c.name === child);
    if (index < 0) return undefined;
    return this.client.children[index] as HTMLElement;
  }

  setText(name: string, text: string): void {
    const c = this.control(name);
    if (c instanceof HTMLInputElement) {
      if (c.value !== text) c.value = text;
    } else if (c.classList.contains("kind-checkbox") || c.classList.contains("kind-radio")) {
      (c.querySelector("span") as HTMLElement).textContent = text;
    } else if (c.textContent !== text) {
      c.textContent = text;
    }
  }

  setEnabled(name: string, enabled: boolean): void {
    const c = this.input(name);
    this.control(name).classList.toggle("disabled", !enabled);
    if ("disabled" in c) (c as HTMLInputElement).disabled = !enabled;
  }

  setChecked(name: string, checked: boolean): void {
    (this.input(name) as HTMLInputElement).checked = checked;
  }

  setSelected(name: string, index: number): void {
    const s = this.input(name) as HTMLSelectElement;
    if (s.selectedIndex !== index) s.selectedIndex = index;
  }

  setItems(name: string, items: string[]): void {
    const s = this.input(name) as HTMLSelectElement;
    if (s.options.length === items.length && items.every((t, i) => s.options[i].text === t)) return;
    s.replaceChildren(...items.map((t) => Object.assign(document.createElement("option"), { textContent: t })));
  }

  focus(name: string | undefined): void {
    if (!name) return;
    const c = this.input(name);
    if (document.activeElement !== c) c.focus();
  }

  // The accessible name and description of a control, as the logic gives them.
  setAccessible(name: string, accessibleName: string, description: string): void {
    const c = this.input(name);
    if (accessibleName) c.setAttribute("aria-label", accessibleName);
    else c.removeAttribute("aria-label");
    if (description) c.setAttribute("aria-description", description);
    else c.removeAttribute("aria-description");
  }

  // A window that opens gives the focus to its first control in tab order, unless a control
  // of it already has it.
  focusFirst(): void {
    if (this.element.contains(document.activeElement)) return;
    const candidates = [...this.client.querySelectorAll<HTMLElement>("[tabindex]")]
      .filter((el) => el.tabIndex > 0 && !(el as HTMLInputElement).disabled && el.offsetParent !== null)
      .sort((a, b) => a.tabIndex - b.tabIndex);
    candidates[0]?.focus();
  }

  // The tab order of the form: only the named controls, in the order given.
  setTabOrder(names: string[]): void {
    for (const el of this.client.querySelectorAll<HTMLElement>("input,button,select,canvas"))
      el.tabIndex = -1;
    names.forEach((name, i) => { this.input(name).tabIndex = i + 1; });
  }
}
