#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A helper program started by a test, which tells the test when it is ready: it gets the
// write end of a pipe as its last argument, may write a few bytes to it, and closes it.
struct ReadyChild {
  pid_t pid = -1;    // -1 when it could not be started
  std::string said;  // what it wrote before closing the pipe
};

// Starts `program` with `arguments` and the pipe's descriptor after them, and returns once
// the child has closed the pipe (or ended).
ReadyChild StartReadyChild(const std::string& program, const std::vector<std::string>& arguments);
