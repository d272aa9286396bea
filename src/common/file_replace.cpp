#include "common/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

// The temporary file is named after the target with a unique tail. A target name that
// leaves no room for the tail within the folder's name length limit is shortened (at a
// character boundary) first, so every name that can be written at all can also be written
// through its temporary file.
std::string TemporaryPattern(const std::filesystem::path& target) {
  constexpr std::string_view kTail = ".XXXXXX";
  const std::filesystem::path folder = target.parent_path();
  std::string name = target.filename().string();
  long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (limit <= static_cast<long>(kTail.size())) limit = NAME_MAX;
  const std::size_t room = static_cast<std::size_t>(limit) - kTail.size();
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return (folder / (name + std::string(kTail))).string();
}

}  // namespace

bool WriteFileReplacing(const std::filesystem::path& target, std::span<const std::byte> bytes) {
  // A directory of the target's name would be replaced by nothing and must not be touched.
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return false;

  std::string temp = TemporaryPattern(target);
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
