#pragma once

// URLs opened as the desktop opens them: a web or file URL in the user's browser.

#include "common/url_opener.h"

class QtUrlOpener final : public UrlOpener {
 public:
  void OpenUrl(const std::string& url) override;
};
