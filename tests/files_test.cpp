// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/files.h"
#include "platform/paths.h"
#include "temp_folder.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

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

// Files beside `file` in its folder, `file` itself left out.
std::vector<std::string> othersBeside(const fs::path& file) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename() != file.filename())
            out.push_back(entry.path().filename().string());
    return out;
}

TEST(Files, FailedWriteLeavesThePreviousFileWhole) {
    TempFolder dir;
    const fs::path file = dir.path() / "settings.ini";
    writeAll(file, "previous");
    // The disk takes 4 bytes and no more (a file-size limit, which holds for
    // root as well): the write fails half way, the temporary goes.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    const bool written = platform::WriteFileReplacing(file, "new and longer", 14, &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readAll(file), "previous");
    EXPECT_TRUE(othersBeside(file).empty());
}

// Two writers of one file at once (two copies of the program): each has its
// own temporary name, so a reader only ever sees one whole version.
TEST(Files, TwoWritersAtOnceNeverTearTheFile) {
    TempFolder dir;
    const fs::path file = dir.path() / "settings.ini";
    const std::string a(228, 'a'), b(228, 'b');
    writeAll(file, a);
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < 150; ++i)
            failures += platform::WriteFileReplacing(file, bytes.data(), bytes.size()) ? 0 : 1;
    };
    std::thread first(writer, a), second(writer, b);
    int torn = 0, reads = 0;
    std::thread reader([&] {
        while (!done) {
            const std::string seen = readAll(file);
            torn += seen != a && seen != b ? 1 : 0;
            ++reads;
        }
    });
    first.join();
    second.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_TRUE(othersBeside(file).empty());
}

// A link at the file's name is followed: its target is replaced in its own
// folder, the link stays. Links (and a file) at temporary names are never
// written through.
TEST(Files, WriteFollowsALinkAtTheNameAndNeverOneAtATemporaryName) {
    TempFolder dir;
    fs::create_directories(dir.path() / "elsewhere");
    const fs::path target = dir.path() / "elsewhere" / "real.ini";
    const fs::path victim = dir.path() / "victim";
    writeAll(target, "old");
    writeAll(victim, "untouched");
    const fs::path file = dir.path() / "settings.ini";
    fs::create_symlink("elsewhere/real.ini", file);
    // Every name this process would try first, and the old fixed one.
    const std::string stem = target.string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int n = 0; n < 8; ++n)
        fs::create_symlink(victim, stem + std::to_string(n));
    fs::create_symlink(victim, target.string() + ".tmp");
    fs::create_symlink(victim, file.string() + ".tmp");
    ASSERT_TRUE(platform::WriteFileReplacing(file, "new", 3));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(readAll(victim), "untouched");
    EXPECT_TRUE(fs::is_symlink(stem + "0"));
    // A link to nothing names the file to make.
    fs::remove(target);
    ASSERT_TRUE(platform::WriteFileReplacing(file, "made", 4));
    EXPECT_EQ(readAll(target), "made");
}

// Something there that cannot be read is told from nothing there, and never
// waited on: a FIFO, a folder.
TEST(Files, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    TempFolder dir;
    char buffer[8] = {};
    size_t got = 9;
    int error = 0;
    EXPECT_EQ(platform::ReadExistingFilePrefix(dir.path() / "none", buffer, 8, got, error),
              platform::ReadStatus::Missing);
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0666), 0);
    EXPECT_EQ(platform::ReadExistingFilePrefix(dir.path() / "fifo", buffer, 8, got, error),
              platform::ReadStatus::Failed);
    EXPECT_EQ(error, platform::NotARegularFile);
    EXPECT_EQ(platform::ReadExistingFilePrefix(dir.path(), buffer, 8, got, error),
              platform::ReadStatus::Failed);
    std::vector<char> out;
    EXPECT_FALSE(platform::ReadWholeFile(dir.path() / "fifo", out));
    writeAll(dir.path() / "f", "abc");
    EXPECT_EQ(platform::ReadExistingFilePrefix(dir.path() / "f", buffer, 8, got, error),
              platform::ReadStatus::Read);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(error, 0);
}

// A file far larger than any question file is refused before it is read:
// nothing is reserved for it.
TEST(Files, AHugeFileIsRefusedUnread) {
    TempFolder dir;
    const fs::path big = dir.path() / "big.txt";
    writeAll(big, "[1]");
    fs::resize_file(big, 200u << 20); // sparse: takes no disk
    std::vector<char> out;
    int error = 0;
    EXPECT_FALSE(platform::ReadWholeFile(big, out, &error));
    EXPECT_EQ(error, platform::FileTooLarge);
    EXPECT_EQ(out.capacity(), 0u);
    fs::resize_file(big, platform::MaxWholeFileSize);
    EXPECT_TRUE(platform::ReadWholeFile(big, out, &error));
    EXPECT_EQ(out.size(), platform::MaxWholeFileSize);
}

// One writer per data folder; the lock goes with its holder, however it ends.
TEST(Files, TheDataFolderHasOneWriter) {
    TempFolder dir;
    const fs::path folder = dir.path();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const char held = platform::LockDataFolder(folder) == platform::FolderLock::Held;
        (void)!::write(ready[1], &held, 1);
        ::pause(); // until killed
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(platform::LockDataFolder(folder), platform::FolderLock::Busy);
    ::kill(child, SIGKILL); // a killed holder leaves no stale lock
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(platform::LockDataFolder(folder), platform::FolderLock::Held);
    EXPECT_EQ(platform::LockDataFolder(folder), platform::FolderLock::Busy); // held here now
    EXPECT_EQ(platform::LockDataFolder(folder / "no" / "such"), platform::FolderLock::Unavailable);
    ::close(ready[0]);
    ::close(ready[1]);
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
