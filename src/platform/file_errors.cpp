// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/files.h"

#include <cerrno>

namespace platform {

const char* FileErrorWords(int error) {
    switch (error) {
    case NotARegularFile:
        return "это не обычный файл";
    case FileTooLarge:
        return "файл слишком велик";
    case ENOSPC:
    case EDQUOT:
        return "диск полон";
    case EACCES:
    case EPERM:
        return "нет доступа";
    case EROFS:
        return "диск только для чтения";
    case ENOENT:
    case ENOTDIR:
        return "нет папки";
    case EIO:
        return "ошибка диска";
    default:
        return "ошибка файла";
    }
}

} // namespace platform
