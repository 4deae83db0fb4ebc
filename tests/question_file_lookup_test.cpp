// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/paths.h"
#include "temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[\n";
}

} // namespace

// An installed program finds its questions beside itself, else where the
// Debian package (usr/games + usr/share/games/tessaly) or make install
// (bin + share/tessaly) puts them; the first such file wins.
TEST(QuestionFileLookup, BesideThenDebianGamesThenShare) {
    struct Case {
        bool beside, games, share;
        const char* expected; // relative to the root
    };
    const Case cases[] = {
        {true, true, true, "games/question.txt"},
        {false, true, true, "share/games/tessaly/question.txt"},
        {false, false, true, "share/tessaly/question.txt"},
        {false, false, false, "games/question.txt"},
    };
    for (const Case& c : cases) {
        TempFolder root;
        const fs::path program = root.path() / "games";
        fs::create_directories(program);
        if (c.beside)
            Touch(program / "question.txt");
        if (c.games)
            Touch(root.path() / "share/games/tessaly/question.txt");
        if (c.share)
            Touch(root.path() / "share/tessaly/question.txt");
        platform::SetQuestionFile({});
        platform::SetProgramDir(program);
        EXPECT_EQ(fs::weakly_canonical(platform::QuestionFile()),
                  fs::weakly_canonical(root.path() / c.expected))
            << c.beside << c.games << c.share;
    }
    platform::SetProgramDir({});
}
