#pragma once

#include "session/session_store.h"
#include "shell/screen_context.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/temp_work_dir.h"

// What a screen under test is given: a session store over a throw-away Sessions folder,
// the recording fakes, a random source that draws 0 unless a test scripts it, a clock with
// a fixed date-time text and a save dialog that cancels unless a test gives it a path.
struct ScreenServices {
  TempWorkDir dir;
  FakeMessages messages;
  FakeSessionLock lock;
  SessionStore store{dir.Path(), messages, lock};
  SharedFlags flags;
  FakeNavigation navigation;
  ScriptedRandom random{{}, 0.0};
  ScreenContext context{store, flags, messages, navigation, random};
  FakeClock clock;
  FakeSaveDialog saveDialog;
};
