#pragma once

// Lookups into the built-in tables take rows, wavelengths and steps that the program itself
// computes, so one outside its table is a programming error, never a user's. It is reported
// on standard error and stops a debug build at once; a release build goes on with the
// lookup's neutral value (0 or an empty name) and never reads outside the table.
//
// True when lo <= value <= hi; otherwise reports `what` with the value and returns false.
[[nodiscard]] bool LookupInRange(const char* what, int value, int lo, int hi);
