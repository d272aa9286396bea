#pragma once

#include <string>

#include "shell/screen_id.h"

// The guide's pages are written to the folder "guide" of the build and installed in
// /usr/share/doc/kalvirotexen/guide; index.html is the first page.
inline constexpr const char* kGuideIndexPage = "index.html";

// The part of the guide that explains screen `id`, as a page of the guide's folder and the
// anchor of its section: "experiment.html#stock-solution". F1 on the screen opens it.
std::string GuideSection(ScreenId id);
