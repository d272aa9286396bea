#pragma once

#include <string>

// Hands a URL to the desktop, which opens it in the user's browser: a page of the guide,
// say. Whether the desktop could open it is its own business; nothing comes back.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};
