#include "common/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

namespace {

bool WriteAll(int fd, std::span<const std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary file is named after the target, with ".tmp-" and a unique tail of six
// letters or digits. A target name that leaves no room for that within the folder's name
// length limit is shortened (at a character boundary) first, so every name that can be
// written at all can also be written through its temporary file.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kUniqueTail = "XXXXXX";

// The temporary file's name without its unique tail.
std::string TemporaryStem(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  std::string name = target.filename().string();
  const std::size_t extra = kTemporaryMark.size() + kUniqueTail.size();
  long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (limit <= static_cast<long>(extra)) limit = NAME_MAX;
  const std::size_t room = static_cast<std::size_t>(limit) - extra;
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name + std::string(kTemporaryMark);
}

bool IsUniqueTail(std::string_view tail) {
  return tail.size() == kUniqueTail.size() && std::all_of(tail.begin(), tail.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
         });
}

// A save that was killed (or lost its power) between creating its temporary file and
// renaming it leaves that file behind; the next save of the same target removes it, so
// such files never pile up. Only plain files named exactly as this helper names them are
// touched.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& stem) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
    if (!IsUniqueTail(std::string_view(name).substr(stem.size()))) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    ::unlink(it->path().c_str());
  }
}

}  // namespace

bool WriteFileReplacing(const std::filesystem::path& target, std::span<const std::byte> bytes) {
  // A directory of the target's name would be replaced by nothing and must not be touched.
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return false;

  const std::filesystem::path folder = target.parent_path();
  const std::string stem = TemporaryStem(target);
  RemoveLeftoverTemporaries(folder, stem);
  std::string temp = (folder / (stem + std::string(kUniqueTail))).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp creates 0600; a session file is as readable as any other file the user makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  bool ok = WriteAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}
