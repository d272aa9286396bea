#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/messages.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/accessible_text.h"
#include "support/fakes.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"

// A session store over a throw-away Sessions folder, the recording fakes and a random
// source whose draws each test scripts.
class PreparationFixture : public ::testing::Test {
 protected:
  PreparationFixture() {
    SessionRecord& record = store.Record();
    record.SessionReference.SetText("PREP");
    record.MolecularWeight = 200.0f;
    record.SolutePercent = 100.0f;
    record.CurrentMeasurement = 1;
  }

  SessionRecord& Record() { return store.Record(); }
  std::filesystem::path SessionFile() const { return dir.Sessions() / "PREP.qvx"; }

  // The record as the session file holds it, read through a second store.
  std::unique_ptr<SessionStore> LoadSavedSession() {
    auto saved = std::make_unique<SessionStore>(dir.Path(), messages);
    EXPECT_TRUE(saved->LoadSessionFile("PREP"));
    return saved;
  }

  TempWorkDir dir;
  FakeMessages messages;
  SessionStore store{dir.Path(), messages};
  FakeNavigation navigation;
  ScriptedRandom random{{}, 0.0};
};

// What a screen reader reads for `control` in a view's texts.
template <typename Control>
AccessibleText ReadOf(const AccessibleTexts<Control>& texts, Control control) {
  for (const auto& [each, text] : texts)
    if (each == control) return text;
  ADD_FAILURE() << "no text for control " << static_cast<int>(control);
  return {};
}

// Each control of a screen's enum, first to `last`, is read once, in the enum's order: the
// screen's reading order.
template <typename Control>
void ExpectEachControlReadOnceInOrder(const AccessibleTexts<Control>& texts, Control last) {
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(last) + 1);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].first, static_cast<Control>(i));
    EXPECT_FALSE(texts[i].second.name.empty()) << i;
  }
}

// Message boxes that let a timer tick in while they are shown, as a real modal box does:
// `whileShown` runs inside every ShowInfo.
class TickingMessages final : public Messages {
 public:
  void ShowInfo(const std::string& text) override {
    infos.push_back(text);
    if (whileShown) whileShown();
  }
  bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }

  std::vector<std::string> infos;
  std::function<void()> whileShown;
};
