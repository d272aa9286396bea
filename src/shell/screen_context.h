#pragma once

class Messages;
class Navigation;
class RandomSource;
class SessionStore;
struct SharedFlags;

// What every screen's logic may reach: the one session record with its file, the shared
// flags and the services of the shell. Passed in, never looked up, so tests pass fakes.
struct ScreenContext {
  SessionStore& store;
  SharedFlags& flags;
  Messages& messages;
  Navigation& navigation;
  RandomSource& random;
};
