// The message boxes: modal dialogs captioned "Kalvirotexen" with the logic's texts, an
// information box with OK and a question with Yes and No whose default button (the one that
// has the focus, answered by Enter) is the one the logic names.

let queue: Promise<unknown> = Promise.resolve();

function box(text: string, icon: "info" | "warning", buttons: { caption: string; value: boolean }[],
  defaultIndex: number): Promise<boolean> {
  const run = () => new Promise<boolean>((resolve) => {
    const previous = document.activeElement as HTMLElement | null;
    const dialog = document.createElement("dialog");
    dialog.className = "message-box";
    dialog.setAttribute("aria-label", "Kalvirotexen");
    const title = document.createElement("div");
    title.className = "title";
    title.textContent = "Kalvirotexen";
    const body = document.createElement("div");
    body.className = `body icon-${icon}`;
    const message = document.createElement("p");
    message.id = `message-${Date.now()}`;
    // CR LF in a message breaks the line.
    message.textContent = text.replace(/\r\n/g, "\n");
    body.append(message);
    dialog.setAttribute("aria-describedby", message.id);
    const row = document.createElement("div");
    row.className = "buttons";
    const made = buttons.map((b) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = b.caption;
      button.addEventListener("click", () => close(b.value));
      row.append(button);
      return button;
    });
    dialog.append(title, body, row);
    const cancelValue = buttons[buttons.length - 1].value;
    dialog.addEventListener("cancel", (e) => { e.preventDefault(); close(cancelValue); });
    function close(value: boolean) {
      dialog.close();
      dialog.remove();
      previous?.focus();
      resolve(value);
    }
    document.body.append(dialog);
    dialog.showModal();
    made[defaultIndex].focus();
  });
  const shown = queue.then(run);
  queue = shown.catch(() => undefined);
  return shown;
}

export function showInfo(text: string): Promise<boolean> {
  return box(text, "info", [{ caption: "OK", value: true }], 0);
}

// defaultAnswer as the core's DefaultAnswer: 0 No, 1 Yes.
export function askYesNo(text: string, defaultAnswer: number): Promise<boolean> {
  return box(text, "warning", [{ caption: "Yes", value: true }, { caption: "No", value: false }],
    defaultAnswer === 1 ? 0 : 1);
}

export function dialogOpen(): boolean { return document.querySelector("dialog[open]") !== null; }
