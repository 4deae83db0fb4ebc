#pragma once

#include "ui/shortcut.h"

#include <cstdint>

class QuizGame;

// What the stylus does to a widget in this frame.
enum class Touch { None, Pressed, Tapped };

// The one tap rule of every widget, for the stylus and for the widget's
// keys; see widget_touch.cpp for the tables.
Touch TouchWidget(QuizGame& game, bool inHitArea, Shortcut keys = {});

// Called once after each frame has drawn: a key shown pressed in it is lifted
// for the next frame; a key that no widget of its screen took is dropped.
void AdvanceKeys(const QuizGame& game);

// Hit areas: strict excludes all four edges of (x, y, x + w, y + h), inclusive
// includes them. Both read the pen point the stylus hooks recorded.
bool PenInsideStrict(int32_t x, int32_t y, int32_t w, int32_t h);
bool PenInsideInclusive(int32_t x, int32_t y, int32_t w, int32_t h);
