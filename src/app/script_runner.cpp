// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/runner.h"
#include "app/script_driver.h"

namespace app {

int RunScript(const std::vector<ScriptCommand>& script, const std::string& shotsDir,
              std::FILE* trace, GameFactory makeGame, std::FILE* say) {
    HeadlessSession session(trace);
    session.backend.say = say;
    bool shotFailed = false;
    {
        std::unique_ptr<framework::Game> game = makeGame();
        if (game->Start()) {
            ScriptDriver driver(*game, session.backend, session.clock, trace);
            for (const ScriptCommand& command : script) {
                if (!driver.Execute(command, shotsDir))
                    break;
            }
            // As on a normal exit: the close message, then the game winds down.
            if (!driver.ended) {
                session.backend.PostMessage(platform::MsgClose, 0, 0);
                driver.RunUntilEnd();
            }
            shotFailed = driver.shotFailed;
        }
    }
    return shotFailed ? 1 : 0;
}

} // namespace app
