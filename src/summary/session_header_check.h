#pragma once

#include <string>

#include "session/session_record.h"

// Why the header of a record read from a file is not one this program writes: its experiment
// tag is another, or it holds a value session creation never stores (a system outside the
// table, a sample parameter outside the supervisor's ranges, a value that is not a finite
// number). A file of the right size that fails this is some other file, or a session file
// that was damaged or edited; the summary lists it as not a session file instead of showing
// zeros and "Nan" as if a student had worked on it. Empty when the header is possible.
std::string ImpossibleHeader(const SessionRecord& record);
