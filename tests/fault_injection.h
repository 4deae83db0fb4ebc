// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Faults injected into the programs a test starts: the shim of
// tests/fault_shim/ preloaded, steered by one variable (see there). The
// environment is the test process's own (each test runs in its own process).

#include <cstdlib>
#include <string>

class FaultInjection {
  public:
    FaultInjection(const char* variable, const char* value) : name(variable) {
        ::setenv("LD_PRELOAD", TESSALY_FAULT_SHIM, 1);
        // A sanitizer build wants its runtime first; the shim only wraps calls.
        const char* asan = std::getenv("ASAN_OPTIONS");
        oldAsan = asan != nullptr ? asan : "";
        hadAsan = asan != nullptr;
        ::setenv("ASAN_OPTIONS", (oldAsan + ":verify_asan_link_order=0").c_str(), 1);
        ::setenv(variable, value, 1);
    }
    ~FaultInjection() {
        ::unsetenv("LD_PRELOAD");
        ::unsetenv(name.c_str());
        if (hadAsan)
            ::setenv("ASAN_OPTIONS", oldAsan.c_str(), 1);
        else
            ::unsetenv("ASAN_OPTIONS");
    }
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;

  private:
    std::string name, oldAsan;
    bool hadAsan = false;
};
