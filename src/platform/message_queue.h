// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/message.h"

#include <array>
#include <cstddef>

namespace platform {

// The thread's message queue: first in, first out, fixed capacity so that
// posting and taking never allocate. A post to a full queue fails, as on the
// device.
class MessageQueue {
  public:
    static constexpr size_t Capacity = 1024;

    bool Post(const Message& message);
    bool Take(Message& out); // false when empty

  private:
    std::array<Message, Capacity> slots{};
    size_t head = 0;
    size_t count = 0;
};

} // namespace platform
