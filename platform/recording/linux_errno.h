// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Recordings carry the system error of a failed read as Linux numbers it, so a
// session recorded on one system replays to the same trace on another (the
// browser's C library numbers its errors differently). These turn the running
// system's number into Linux's and back; a number neither table knows passes
// through as it is.
int ToLinuxErrno(int error);
int FromLinuxErrno(int linuxError);
