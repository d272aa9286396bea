#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/messages.h"
#include "common/random_source.h"
#include "common/save_dialog.h"
#include "common/url_opener.h"
#include "session/session_lock.h"
#include "shell/navigation.h"

// Records every message and answers questions from a script (No when the script is empty).
class FakeMessages final : public Messages {
 public:
  void ShowInfo(const std::string& text) override { infos.push_back(text); }
  bool AskYesNo(const std::string& text, DefaultAnswer defaultAnswer) override;

  std::vector<std::string> infos;
  std::vector<std::string> questions;
  std::vector<DefaultAnswer> questionDefaults;  // one per question
  std::deque<bool> answers;
};

// Records navigation instead of moving windows.
class FakeNavigation final : public Navigation {
 public:
  void ShowScreen(int n) override { shown.push_back(n); }
  void RefreshVisibleScreens() override { ++refreshes; }
  void TerminateProgram() override { terminated = true; }

  std::vector<int> shown;
  int refreshes = 0;
  bool terminated = false;
};

// Hands out scripted draws in order, then `fallback` for ever.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}, double fallback = 0.5)
      : m_draws(draws.begin(), draws.end()), m_fallback(fallback) {}
  double NextUniform() override;
  int drawsTaken = 0;

 private:
  std::deque<double> m_draws;
  double m_fallback;
};

class FakeClock final : public Clock {
 public:
  std::uint64_t TickCountMs() const override { return ticks; }
  std::string LocalDateTimeText() const override { return dateTime; }
  std::uint64_t ticks = 0;
  std::string dateTime = "24/05/2024 14:03:07";
};

// Records each request and answers with `answer` (nothing: the user cancelled).
class FakeSaveDialog final : public SaveDialog {
 public:
  std::optional<std::filesystem::path> AskSavePath(const SaveFileRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<std::filesystem::path> answer;
  std::vector<SaveFileRequest> requests;
};

// Answers each Take and TakeOver from its script (Taken when the script is empty) and
// records what it was asked.
class FakeSessionLock final : public SessionLock {
 public:
  LockAttempt Take(const std::filesystem::path& lockFile) override;
  LockAttempt TakeOver(const std::filesystem::path& lockFile) override;
  bool StillHeld() override { return stillHeld; }
  void Release() override { ++releases; }

  std::deque<LockAttempt> takeAnswers;
  std::deque<LockAttempt> takeOverAnswers;
  std::vector<std::filesystem::path> taken;
  std::vector<std::filesystem::path> takenOver;
  bool stillHeld = true;
  int releases = 0;
};

// Records every URL it is asked to open, and opens none.
class FakeUrlOpener final : public UrlOpener {
 public:
  void OpenUrl(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};
