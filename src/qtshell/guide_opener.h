#pragma once

// The guide in the desktop's browser. The build writes its pages to the folder "guide" of
// the build tree, the package installs them in /usr/share/doc/kalvirotexen/guide, and F1
// on any screen opens the section that explains that screen.

#include <filesystem>
#include <string>
#include <vector>

class UrlOpener;

class GuideOpener {
 public:
  // `folders` in the order they are tried: the guide is the first that holds its
  // index.html.
  GuideOpener(UrlOpener& opener, std::vector<std::filesystem::path> folders);

  // Opens `section`, a page of the guide with an optional anchor ("analysis.html#fit").
  void Open(const std::string& section) const;

  // The file URL Open hands on. Where no folder holds the guide it names the last folder,
  // the installed copy, so that the browser says which page is missing.
  std::string SectionUrl(const std::string& section) const;

 private:
  std::filesystem::path GuideFolder() const;

  UrlOpener& m_opener;
  std::vector<std::filesystem::path> m_folders;
};

// Where the guide may be, in the order GuideOpener tries them: installed beside the
// program (<prefix>/share/doc/kalvirotexen/guide for <prefix>/bin/kalvirotexen), the
// build tree's `buildGuide` for a program run where it was built, and the package's.
std::vector<std::filesystem::path> DefaultGuideFolders(const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& buildGuide);
