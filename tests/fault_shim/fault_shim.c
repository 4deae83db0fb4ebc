// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

/* Faults injected into the real program from outside, as a system-call
 * tracer would: preloaded (LD_PRELOAD), it makes chosen calls fail with a
 * chosen error, steered by the environment:
 *   TESSALY_FAULT_FSYNC=dir|file   every fsync of a folder (or of a file) fails with EIO
 *   TESSALY_FAULT_READ=TEXT        every read of a file whose path holds TEXT fails with EIO
 *   TESSALY_FAULT_WRITE=TEXT       every write to a file whose path holds TEXT fails with ENOSPC
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int pathHolds(int fd, const char* text) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0)
        return 0;
    path[n] = '\0';
    return strstr(path, text) != NULL;
}

int fsync(int fd) {
    static int (*real)(int) = NULL;
    if (real == NULL)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    const char* which = getenv("TESSALY_FAULT_FSYNC");
    struct stat info;
    if (which != NULL && fstat(fd, &info) == 0 &&
        ((strcmp(which, "dir") == 0 && S_ISDIR(info.st_mode)) ||
         (strcmp(which, "file") == 0 && S_ISREG(info.st_mode)))) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

ssize_t read(int fd, void* buffer, size_t count) {
    static ssize_t (*real)(int, void*, size_t) = NULL;
    if (real == NULL)
        real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    const char* text = getenv("TESSALY_FAULT_READ");
    if (text != NULL && pathHolds(fd, text)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static ssize_t (*real)(int, const void*, size_t) = NULL;
    if (real == NULL)
        real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    const char* text = getenv("TESSALY_FAULT_WRITE");
    if (text != NULL && fd > 2 && pathHolds(fd, text)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count);
}
