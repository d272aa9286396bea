#pragma once

// A whole program instance for widget, desktop and end-to-end tests: its working folder, its
// random source and its message boxes are the test's, and ending it only calls `terminate`,
// so the test's own event loop runs on. Header only: the targets that include it link kx_app.

#include <filesystem>
#include <functional>
#include <utility>

#include "app/program.h"

class Messages;
class RandomSource;

// `messages` null: Qt's own message boxes.
inline ProgramOptions TestProgramOptions(
    const std::filesystem::path& workingDirectory, RandomSource& random, Messages* messages,
    std::function<void()> terminate = [] {}) {
  ProgramOptions options;
  options.workingDirectory = workingDirectory;
  options.random = &random;
  options.messages = messages;
  options.terminate = std::move(terminate);
  return options;
}
