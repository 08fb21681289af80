#include "platform/posix/stderr_log.h"

#include <cstdio>

void StderrLog::write(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}
