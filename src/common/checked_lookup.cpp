/*
 * Checks a computed table index against its inclusive bounds, reporting any miss on standard
 * error.
 */
#include "common/checked_lookup.h"

#include <cassert>
#include <cstdio>

bool LookupInRange(const char* what, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return true;
  std::fprintf(stderr, "Internal error: %s %d outside %d..%d\n", what, value, lo, hi);
  // A negated string literal is always false, so a debug build stops here; release builds return
  // false.
  assert(!"table lookup outside its table");
  return false;
}
