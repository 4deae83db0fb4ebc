// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/trace.h"

#include <cstdarg>

namespace platform {
namespace {

std::FILE* traceStream = nullptr;

} // namespace

void SetTraceStream(std::FILE* stream) {
    traceStream = stream;
}

std::FILE* TraceStream() {
    return traceStream;
}

void TraceEvent(const char* format, ...) {
    if (traceStream == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(traceStream, format, args);
    va_end(args);
    std::fputc('\n', traceStream);
    std::fflush(traceStream);
}

} // namespace platform
