/*
 * Resolves a guide section to a file URL and hands it to the UrlOpener. The folder is the first of
 * the given list that holds the index page, or else the last one. The section's page and anchor
 * are then joined onto that folder's absolute path.
 */
#include "qtshell/guide_opener.h"

#include <QString>
#include <QUrl>
#include <system_error>

#include "common/url_opener.h"
#include "shell/guide_sections.h"

namespace {

QString FromPath(const std::filesystem::path& path) {
  // u8string yields the path as UTF-8 whatever the native encoding is, which is what
  // QString::fromUtf8 reads.
  const std::u8string text = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                           static_cast<qsizetype>(text.size()));
}

}  // namespace

GuideOpener::GuideOpener(UrlOpener& opener, std::vector<std::filesystem::path> folders)
    : m_opener(opener), m_folders(std::move(folders)) {}

void GuideOpener::Open(const std::string& section) const {
  m_opener.OpenUrl(SectionUrl(section));
}

std::filesystem::path GuideOpener::GuideFolder() const {
  // With an error code, is_regular_file does not throw, and a folder that cannot be checked counts
  // as not holding the guide.
  std::error_code ec;
  for (const std::filesystem::path& folder : m_folders)
    if (std::filesystem::is_regular_file(folder / kGuideIndexPage, ec)) return folder;
  return m_folders.empty() ? std::filesystem::path() : m_folders.back();
}

std::string GuideOpener::SectionUrl(const std::string& section) const {
  const std::size_t hash = section.find('#');
  // "analysis.html#fit" gives the page "analysis.html" and the fragment "fit"; without '#', npos
  // makes substr take the whole string.
  const std::string page = section.substr(0, hash);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(GuideFolder(), ec);
  // If absolute fails, the folder is used as given, which may be relative.
  QUrl url = QUrl::fromLocalFile(FromPath((ec ? GuideFolder() : folder) / page));
  if (hash != std::string::npos) url.setFragment(QString::fromStdString(section.substr(hash + 1)));
  return url.toString(QUrl::FullyEncoded).toStdString();
}

std::vector<std::filesystem::path> DefaultGuideFolders(const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& buildGuide) {
  const std::filesystem::path installed = "share/doc/kalvirotexen/guide";
  return {(programFolder.parent_path() / installed).lexically_normal(), buildGuide,
          std::filesystem::path("/usr") / installed};
}
