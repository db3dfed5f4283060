#include "tests/platform/TestDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#ifdef ATOLL_HAVE_WINDOW
#include "engine/platform/sdl/SdlFrontEnd.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define ATOLL_LSAN 1
#endif

namespace atoll_test {
namespace {

struct PrivateServer {
    pid_t pid = -1;
    ~PrivateServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

PrivateServer& Server() {
    static PrivateServer server;
    return server;
}

bool StartXvfb() {
    const char* exe = "/usr/bin/Xvfb";
    if (access(exe, X_OK) != 0) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(exe, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    Server().pid = pid;
    // Xvfb writes the display number it chose once it is ready for clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool EnsureDisplay() {
#ifdef ATOLL_HAVE_WINDOW
    static const bool ok = [] {
#ifdef ATOLL_LSAN
        // The GL driver keeps allocations for the life of the process and is unloaded before the
        // leak check, so they cannot even be told apart by library, and the check's thread
        // suspension can crash among the driver's threads at exit. So the check runs now, before
        // the driver starts, and the one at exit is skipped.
        __lsan_do_leak_check();
        __lsan_disable();
#endif
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (engine::SdlFrontEnd::DisplayAvailable()) return true;
        unsetenv("WAYLAND_DISPLAY");
        return StartXvfb() && engine::SdlFrontEnd::DisplayAvailable();
    }();
    return ok;
#else
    return false;
#endif
}

}  // namespace atoll_test
