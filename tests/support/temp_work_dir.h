#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh working folder under the system's temporary folder, removed again at the end
// of the test. With `withSessions` it holds an empty Sessions folder.
class TempWorkDir {
 public:
  explicit TempWorkDir(bool withSessions = true);
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path Sessions() const { return m_path / "Sessions"; }

 private:
  std::filesystem::path m_path;
};

std::vector<std::byte> ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes);
void WriteFileText(const std::filesystem::path& path, const std::string& text);
