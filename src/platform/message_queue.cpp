// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/message_queue.h"

namespace platform {

bool MessageQueue::Post(const Message& message) {
    if (count == Capacity)
        return false;
    slots[(head + count) % Capacity] = message;
    ++count;
    return true;
}

bool MessageQueue::Take(Message& out) {
    if (count == 0)
        return false;
    out = slots[head];
    head = (head + 1) % Capacity;
    --count;
    return true;
}

} // namespace platform
