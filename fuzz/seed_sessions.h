#pragma once

#include <memory>

#include "common/uniform_random_source.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/screen_context.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"

// The three session records the fuzzer starts from, made as a student makes them: by the
// supervisor's session creation and by driving the screens' own logic.
enum class SeedSession {
  Fresh,          // just created: header set, measurement part at its defaults
  HalfDone,       // stock and four samples prepared, three prompts and two decays measured
  FullyAnalysed,  // every measurement prepared, measured and analysed
};
inline constexpr int kSeedSessionCount = 3;

// The reference, which names the file, and the password of every seed session.
inline constexpr const char* kSeedReference = "FUZZ";
inline constexpr const char* kSeedPassword = "secret";

std::unique_ptr<SessionRecord> MakeSeedSession(SeedSession seed);

// What a screen's logic is given here: a copy of `record` in a store whose working folder
// has no Sessions folder, so every save fails quietly into the recording message box (which
// answers No) and leaves no file behind; a seeded random source.
struct OfflineScreens {
  explicit OfflineScreens(const SessionRecord& record) { store.Record() = record; }
  FakeMessages messages;
  SessionStore store{"/nonexistent-kalvirotexen-folder", messages};
  SharedFlags flags;
  FakeNavigation navigation;
  UniformRandomSource random{20240524};
  ScreenContext context{store, flags, messages, navigation, random};
};
