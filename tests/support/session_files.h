#pragma once

// Session files for tests, made from a session record as session creation makes them:
// identity fields set, measurement part at its defaults.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/session_codec.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "support/fakes.h"
#include "support/temp_work_dir.h"

struct TestSession {
  std::string reference = "ABC";
  std::string password = "secret";
  std::string studentNames = "Ada Lovelace";
};

using RecordAdjustment = std::function<void(SessionRecord&)>;

// `adjust` may change the record (step flags, CurrentMeasurement) after the defaults.
inline std::unique_ptr<SessionRecord> MakeTestRecord(const TestSession& session = {},
                                                     const RecordAdjustment& adjust = {}) {
  auto record = std::make_unique<SessionRecord>();
  record->FileTitle.SetText(kExperimentFileTitle);
  record->SessionReference.SetText(session.reference);
  record->Password.SetText(session.password);
  record->StudentNames.SetText(session.studentNames);
  record->SystemNumber = 1;
  ResetSessionData(*record);
  if (adjust) adjust(*record);
  return record;
}

// Writes Sessions/<reference>.qvx under `workingDirectory` through the store.
inline void WriteTestSession(const std::filesystem::path& workingDirectory,
                             const TestSession& session = {}, const RecordAdjustment& adjust = {}) {
  FakeMessages messages;
  SessionStore store(workingDirectory, messages);
  store.Record() = *MakeTestRecord(session, adjust);
  if (!store.SaveSessionFile()) throw std::runtime_error("test session not written");
}

// Writes the image of a test record to any path, for names the store would refuse.
inline void WriteTestSessionImage(const std::filesystem::path& path, const TestSession& session,
                                  const RecordAdjustment& adjust = {}) {
  std::vector<std::byte> image(kSessionImageSize);
  EncodeSessionRecord(*MakeTestRecord(session, adjust),
                      std::span<std::byte, kSessionImageSize>(image));
  WriteFileBytes(path, image);
}

// The line a message adds when the Sessions folder of `workingDirectory` is missing.
inline std::string MissingSessionsHint(const std::filesystem::path& workingDirectory) {
  return "The folder Sessions is missing: it is expected at " +
         (workingDirectory / "Sessions").lexically_normal().string() + ".";
}
