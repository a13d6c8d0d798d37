// For the start-up benchmark (bench/bench_startup): with SUVARKIN_STARTUP_PROBE
// set in the environment, the application writes one line to standard error
// when its window has drawn its first frame ("suvarkin-probe: first-frame")
// and, when it was started with a search, one when a frame shows that
// search's first results ("suvarkin-probe: search-shown N", N results in).
// With the value "exit" the program ends after the first frame (to profile the
// start alone). Without the variable nothing is written.
//
// Each step of the start also writes a debug line (category suvarkin.startup)
// with the milliseconds since main() began, so
// QT_LOGGING_RULES='suvarkin.startup.debug=true' suvarkin shows where the
// start goes.
#pragma once

class QQuickWindow;

// Starts the clock of the start's steps (first thing in main()).
void startStartupClock();
// Marks the end of one step of the start.
void startupStep(const char *step);

void installStartupProbe(QQuickWindow *window);
// Watches the home screen's lookup for the results of the search the command
// line asked for.
void probeFirstSearch(QQuickWindow *window);
bool startupProbeEnabled();
