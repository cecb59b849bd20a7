#pragma once
// Runs the beadline binary with `args` (a shell command line) and collects its exit code and
// everything it printed, standard error included.
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

namespace testing_support {

struct BeadlineResult {
    int exitCode = -1;
    std::string out;
};

inline BeadlineResult RunBeadline(const std::string& args) {
    BeadlineResult r;
    const std::string cmd = std::string(BEADLINE_BINARY) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) r.out.append(buf, n);
    const int status = pclose(pipe.release());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
