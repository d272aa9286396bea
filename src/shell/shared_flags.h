#pragma once

// The three in-memory flags the screens share besides the session record. Never saved;
// all false at start.
struct SharedFlags {
  // A student has passed the password test in this run; stays true until the end.
  bool SignedIn = false;
  // The first command-line argument was exactly "s".
  bool SupervisorMode = false;
  // The photon counter measures the instrument response (true) or the decay (false).
  bool PromptMode = false;
};
