// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/quiz_game.h"
#include "app/runner.h"

namespace {

// The program's one game object.
std::unique_ptr<framework::Game> MakeGame() {
    return std::make_unique<QuizGame>();
}

} // namespace

int main(int argc, char** argv) {
    return app::RunProgram(argc, argv, &MakeGame);
}
