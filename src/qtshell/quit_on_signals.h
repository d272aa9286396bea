#pragma once

// Ends the event loop, as "Exit" does, when the desktop session ends or the program is
// asked to stop (SIGTERM, SIGHUP, SIGINT), so that the program closes what it holds open: a
// session's lock goes with it instead of staying behind for the next PC to ask about.
void QuitOnTerminationSignals();
