#include "support/fakes.h"

bool FakeMessages::AskYesNo(const std::string& text) {
  questions.push_back(text);
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

double ScriptedRandom::NextUniform() {
  ++drawsTaken;
  if (m_draws.empty()) return m_fallback;
  const double draw = m_draws.front();
  m_draws.pop_front();
  return draw;
}
