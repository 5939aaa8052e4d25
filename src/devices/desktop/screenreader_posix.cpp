// GNOME keeps its screen-reader switch in GSettings; the gsettings command reads it, so
// the game needs no library of GNOME's. Asked only on a GNOME desktop, and never for
// longer than a second.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/desktop/screenreader.h"

extern char** environ;

bool GnomeScreenReaderEnabled(const char* gsettings) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(gsettings), const_cast<char*>("get"),
                  const_cast<char*>("org.gnome.desktop.a11y.applications"),
                  const_cast<char*>("screen-reader-enabled"), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, gsettings, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  std::string answer;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd p{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[64];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
    if (answer.size() > 256) break;
  }
  close(out[0]);
  kill(pid, SIGKILL);  // gone already when it answered; stopped when it did not
  waitpid(pid, nullptr, 0);
  return answer == "true\n";
}

bool ScreenReaderRunning() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  if (!desktop || !std::strstr(desktop, "GNOME")) return false;
  return GnomeScreenReaderEnabled("gsettings");
}
