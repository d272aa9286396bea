/*
 * Scripted answers for the test fakes: each call records what it was asked, then takes the front
 * of its queue, and a fixed answer once the queue is empty.
 */
#include "support/fakes.h"

bool FakeMessages::AskYesNo(const std::string& text, DefaultAnswer defaultAnswer) {
  questions.push_back(text);
  questionDefaults.push_back(defaultAnswer);
  // The question and its default are recorded even when nothing is scripted.
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

double ScriptedRandom::NextUniform() {
  // Counts fallback draws too, so a test sees every draw a step used.
  ++drawsTaken;
  if (m_draws.empty()) return m_fallback;
  const double draw = m_draws.front();
  m_draws.pop_front();
  return draw;
}

namespace {
// Shared by Take and TakeOver; an empty queue counts as Taken.
LockAttempt Next(std::deque<LockAttempt>& answers) {
  if (answers.empty()) return {LockOutcome::Taken, {}};
  const LockAttempt answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

LockAttempt FakeSessionLock::Take(const std::filesystem::path& lockFile) {
  taken.push_back(lockFile);
  return Next(takeAnswers);
}

LockAttempt FakeSessionLock::TakeOver(const std::filesystem::path& lockFile) {
  takenOver.push_back(lockFile);
  return Next(takeOverAnswers);
}
