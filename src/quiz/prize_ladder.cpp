// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/prize_ladder.h"

namespace quiz {

namespace {

struct Rung {
    int32_t amount;
    char label[PrizeLabelSize];
};

constexpr Rung PrizeTable[RungCount] = {
    {100, "100"},        {200, "200"},        {300, "300"},         {500, "500"},
    {1000, "1.000"},     {2000, "2.000"},     {4000, "4.000"},      {8000, "8.000"},
    {16000, "16.000"},   {32000, "32.000"},   {64000, "64.000"},    {125000, "125.000"},
    {250000, "250.000"}, {500000, "500.000"}, {1000000, "1000000"},
};

bool onLadder(int32_t rung) {
    return rung >= 1 && rung <= RungCount;
}

} // namespace

int32_t prizeAmount(int32_t rung) {
    return onLadder(rung) ? PrizeTable[rung - 1].amount : 0;
}

const char* prizeLabel(int32_t rung) {
    return onLadder(rung) ? PrizeTable[rung - 1].label : "";
}

bool isMilestoneRung(int32_t rung) {
    return rung == 5 || rung == 10 || rung == 15;
}

int32_t bankedAfterRightAnswer(int32_t level, int32_t banked) {
    return isMilestoneRung(level) ? prizeAmount(level) : banked;
}

int32_t moneyTaken(int32_t level, int32_t banked) {
    return level >= 2 ? prizeAmount(level - 1) : banked;
}

} // namespace quiz
