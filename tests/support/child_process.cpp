/*
 * Spawns a helper program with a pipe's write descriptor number appended as its last argument,
 * then blocks until the child closes that pipe or ends, keeping whatever it wrote.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

ReadyChild StartReadyChild(const std::string& program, const std::vector<std::string>& arguments) {
  ReadyChild child;
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return child;
  ::fcntl(ready[1], F_SETFD, 0);  // the child inherits the write end only
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  args.push_back(std::to_string(ready[1]));
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  if (::posix_spawn(&child.pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    child.pid = -1;
  ::close(ready[1]);
  char buffer[64];
  ssize_t count = 0;
  // Read returns 0 only once no process holds the write end, which is why the parent closes its
  // own copy first. On a failed spawn, the pid of -1 skips the read.
  while (child.pid > 0 && (count = ::read(ready[0], buffer, sizeof buffer)) > 0)
    child.said.append(buffer, static_cast<std::size_t>(count));
  ::close(ready[0]);
  return child;
}
