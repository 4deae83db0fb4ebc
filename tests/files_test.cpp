// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/files.h"
#include "platform/paths.h"
#include "temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Files, ReadFilePrefixStopsAtCapacity) {
    TempFolder dir;
    writeAll(dir.path() / "f", "abcdef");
    char buffer[4] = {};
    size_t got = 99;
    ASSERT_TRUE(platform::ReadFilePrefix(dir.path() / "f", buffer, 4, got));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_FALSE(platform::ReadFilePrefix(dir.path() / "missing", buffer, 4, got));
    EXPECT_EQ(got, 0u);
}

TEST(Files, ReadWholeFileKeepsEveryByte) {
    TempFolder dir;
    const std::string bytes("a\0b\r\n\xFF", 6);
    writeAll(dir.path() / "f", bytes);
    std::vector<char> out;
    ASSERT_TRUE(platform::ReadWholeFile(dir.path() / "f", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), bytes);
    EXPECT_FALSE(platform::ReadWholeFile(dir.path() / "missing", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(platform::ReadWholeFile(dir.path(), out)); // a folder is not a file
}

TEST(Files, WriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder dir;
    const fs::path file = dir.path() / "settings.ini";
    writeAll(file, "old contents, longer than the new");
    ASSERT_TRUE(platform::WriteFileReplacing(file, "new", 3));
    EXPECT_EQ(readAll(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Files, FailedWriteLeavesThePreviousFileWhole) {
    TempFolder dir;
    const fs::path file = dir.path() / "settings.ini";
    writeAll(file, "previous");
    // The temporary file cannot be created: a folder stands in its place.
    fs::create_directory(dir.path() / "settings.ini.tmp");
    EXPECT_FALSE(platform::WriteFileReplacing(file, "new", 3));
    EXPECT_EQ(readAll(file), "previous");
}

TEST(Files, FolderThatCannotBeWrittenFailsQuietly) {
    TempFolder dir;
    EXPECT_FALSE(platform::WriteFileReplacing(dir.path() / "no" / "such" / "f", "x", 1));
    // The target is a folder that holds something: the rename fails, the temporary goes.
    fs::create_directories(dir.path() / "busy" / "inside");
    EXPECT_FALSE(platform::WriteFileReplacing(dir.path() / "busy", "x", 1));
    EXPECT_FALSE(fs::exists(dir.path() / "busy.tmp"));
}

TEST(Paths, DevicePathsStayInsideTheirFolders) {
    TempFolder dir;
    platform::SetHomeDir(dir.path() / "home");
    platform::SetProgramDir(dir.path() / "program");
    struct Case {
        const char* device;
        const char* expected; // relative to the test folder; null: refused
    };
    const Case cases[] = {
        {"\\My Documents\\Tessaly_def.ini", "home/Tessaly_def.ini"},
        {"\\my documents\\Tessaly_def.ini", "home/Tessaly_def.ini"},
        {"/My Documents/a/b.txt", "home/a/b.txt"},
        {"\\question.txt", "program/question.txt"},
        {"question.txt", nullptr},
        {"", nullptr},
        {"\\", nullptr},
        {"\\My Documents\\", nullptr},
        {"\\..\\etc\\passwd", nullptr},
        {"\\My Documents\\..\\x", nullptr},
        {"\\My Documents\\.\\x", nullptr},
        {"\\a\\..\\..\\x", nullptr},
        {"\\C:\\x", nullptr},
    };
    for (const Case& c : cases) {
        fs::path out = "untouched";
        const bool ok = platform::ResolveDevicePath(c.device, out);
        EXPECT_EQ(ok, c.expected != nullptr) << c.device;
        EXPECT_EQ(out, c.expected ? dir.path() / c.expected : fs::path("untouched")) << c.device;
    }
    fs::path out;
    EXPECT_FALSE(platform::ResolveDevicePath(std::string_view("\\a\0b", 4), out));
    EXPECT_TRUE(fs::is_directory(dir.path() / "home")); // created when missing
}

} // namespace
