/*
 * Runs the X server as a child process, learns its display number through a pipe and publishes it
 * in DISPLAY. The stored pid links start to the destructor, which terminates and reaps the child
 * even when start got no number from it. X clients must connect after start has returned true,
 * since DISPLAY is set last.
 */
#include "xvfb_display.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace rendertest {

bool XvfbDisplay::start(const std::string& executable, std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "pipe failed";
    return false;
  }
  // -displayfd makes Xvfb choose a free display and write its number once it accepts clients.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {executable,    "-displayfd", fd,    "-screen", "0",
                                   "1280x720x24", "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const int rc = posix_spawnp(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a child that exits early leaves no writer, so read returns
  // 0 at once instead of poll waiting out its timeout.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    pid_ = -1;
    *why = "cannot run " + executable;
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so reading goes on to the newline: "9" then "9\n" gives "99"
  // and DISPLAY ":99".
  while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char buf[32];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
    number.pop_back();
  if (number.empty()) {
    *why = executable + " did not report a display within 10 s";
    return false;
  }
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

}  // namespace rendertest
