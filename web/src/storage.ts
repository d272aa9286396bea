// The browser's keeping of session files: IndexedDB holds every session file the student
// opened or the program saved, so that a reload or a closed tab loses nothing; downloads
// hand files to the user.

const dbName = "kalvirotexen";
const storeName = "sessions";

function open(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(dbName, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(storeName);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function run<T>(mode: IDBTransactionMode, act: (store: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const db = await open();
  return new Promise<T>((resolve, reject) => {
    const tx = db.transaction(storeName, mode);
    const request = act(tx.objectStore(storeName));
    tx.oncomplete = () => { db.close(); resolve(request.result); };
    tx.onerror = () => { db.close(); reject(tx.error); };
  });
}

export async function keepSession(name: string, bytes: Uint8Array): Promise<void> {
  await run("readwrite", (s) => s.put(bytes.slice(), name));
}

export async function keptSessions(): Promise<Map<string, Uint8Array>> {
  const names = (await run("readonly", (s) => s.getAllKeys())) as string[];
  const out = new Map<string, Uint8Array>();
  for (const name of names) {
    const value = await run("readonly", (s) => s.get(name));
    if (value instanceof Uint8Array) out.set(name, value);
  }
  return out;
}

export function download(name: string, bytes: Uint8Array, type = "application/octet-stream"): void {
  const url = URL.createObjectURL(new Blob([bytes.slice().buffer as ArrayBuffer], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
