// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/linux_errno.h"

#include <cerrno>

namespace {

// Pairs the running system's number for an error with the number Linux gives that error, so both
// conversions below can scan one table.
struct ErrnoPair {
    int here;
    int linuxNumber;
};

// Every error a file, a folder or the disk can give, with Linux's number.
constexpr ErrnoPair kErrnos[] = {
    {EPERM, 1},       {ENOENT, 2},     {ESRCH, 3},    {EINTR, 4},       {EIO, 5},           {ENXIO, 6},
    {E2BIG, 7},       {ENOEXEC, 8},    {EBADF, 9},    {ECHILD, 10},     {EAGAIN, 11},       {ENOMEM, 12},
    {EACCES, 13},     {EFAULT, 14},    {EBUSY, 16},   {EEXIST, 17},     {EXDEV, 18},        {ENODEV, 19},
    {ENOTDIR, 20},    {EISDIR, 21},    {EINVAL, 22},  {ENFILE, 23},     {EMFILE, 24},       {ENOTTY, 25},
    {ETXTBSY, 26},    {EFBIG, 27},     {ENOSPC, 28},  {ESPIPE, 29},     {EROFS, 30},        {EMLINK, 31},
    {EPIPE, 32},      {EDOM, 33},      {ERANGE, 34},  {EDEADLK, 35},    {ENAMETOOLONG, 36}, {ENOLCK, 37},
    {ENOSYS, 38},     {ENOTEMPTY, 39}, {ELOOP, 40},   {EOVERFLOW, 75},  {EILSEQ, 84},       {ENOTSUP, 95},
    {ETIMEDOUT, 110}, {ESTALE, 116},   {EDQUOT, 122}, {ECANCELED, 125},
};

}  // namespace

int ToLinuxErrno(int error) {
    // A linear scan where the first pair whose system number matches wins; if two names share a
    // number here, the earlier entry decides.
    for (const ErrnoPair& pair : kErrnos)
        if (pair.here == error) return pair.linuxNumber;
    // A number the table lacks comes back unchanged, so 200 stays 200.
    return error;
}

int FromLinuxErrno(int linuxError) {
    // The reverse lookup searches by the Linux number, and again the first match in table order
    // wins.
    for (const ErrnoPair& pair : kErrnos)
        if (pair.linuxNumber == linuxError) return pair.here;
    return linuxError;
}
