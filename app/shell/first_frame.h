// Work that waits for the first frame: checks and warm-ups that must never
// delay the first screen.
#pragma once

#include <functional>

class QQuickWindow;

// Runs `work` once, on the UI thread, after `window` has swapped its first frame.
void afterFirstFrame(QQuickWindow *window, std::function<void()> work);
