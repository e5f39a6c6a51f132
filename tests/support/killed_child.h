#pragma once
// A child process that reports numbers down a pipe and is killed (SIGKILL) as soon as a chosen
// number has come: what it had written must survive a kill at an arbitrary moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

struct KilledChild {
  int last = 0;         // the last number the child reported
  bool killed = false;  // ended by the kill, not on its own
  int status = 0;
};

// Sends `n` to the parent; a child that has lost its parent ends.
inline void report(int out, int n) {
  if (write(out, &n, sizeof n) != sizeof n) _exit(2);
}

// Forks; the child runs `child` with the pipe's writing end and never returns from it.
inline KilledChild kill_after_report(int kill_after, const std::function<void(int out)>& child) {
  KilledChild r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  int got = 0;
  while (read(fds[0], &got, sizeof got) == sizeof got) {
    r.last = got;
    if (got == kill_after) kill(pid, SIGKILL);
  }
  close(fds[0]);
  waitpid(pid, &r.status, 0);
  r.killed = WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL;
  return r;
}

}  // namespace testing_support
