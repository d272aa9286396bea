/*
 * Opens a path, checks that it is a regular file of exactly one session image's size, reads that
 * many bytes and decodes them. It rejects any header that ImpossibleHeader objects to, returning a
 * state and a reason instead of throwing. ListSessionFiles gathers the candidate paths, sorted by
 * name, with a folder error reported in place of a partial list.
 */
#include "summary/session_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <span>
#include <system_error>
#include <vector>

#include "session/session_codec.h"
#include "summary/session_header_check.h"

namespace {

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    // A failed open leaves -1, which is not closed.
    if (m_fd >= 0) ::close(m_fd);
  }
  // Copying is deleted so that two objects never close the same descriptor.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

SessionFileResult Problem(SessionFileState state, std::string problem,
                          std::optional<std::uintmax_t> size = std::nullopt) {
  SessionFileResult result;
  result.state = state;
  result.problem = std::move(problem);
  result.size = size;
  return result;
}

std::string SizeProblem(std::uintmax_t size) {
  return std::to_string(size) + " bytes where a session file has " +
         std::to_string(kSessionImageSize);
}

// Reads exactly bytes.size() bytes; a file that ends early gives the count read so far.
ssize_t ReadFully(int fd, std::span<std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    // A read interrupted by a signal is retried; any other failure returns -1 with errno left for
    // the caller to report.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

SessionFileResult ReadSessionFile(const std::filesystem::path& path) {
  // Non-blocking, so that opening a named pipe cannot hang the summary; the type is
  // checked on the open file before anything is read.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) return Problem(SessionFileState::Unreadable, ErrorText(errno));

  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Problem(SessionFileState::Unreadable, ErrorText(errno));
  if (S_ISDIR(info.st_mode)) return Problem(SessionFileState::Unreadable, "a folder");
  if (!S_ISREG(info.st_mode)) return Problem(SessionFileState::Unreadable, "not a regular file");

  const auto size = static_cast<std::uintmax_t>(info.st_size);
  // Checking the size before reading bounds the allocation below to one image.
  if (size != kSessionImageSize) return Problem(SessionFileState::Damaged, SizeProblem(size), size);

  std::vector<std::byte> image(kSessionImageSize);
  const ssize_t got = ReadFully(fd.Get(), image);
  if (got < 0) return Problem(SessionFileState::Unreadable, ErrorText(errno), size);
  // Keeps only the bytes actually read, so a short file reaches the decoder with its real length.
  image.resize(static_cast<std::size_t>(got));

  auto record = std::make_unique<SessionRecord>();
  if (!DecodeSessionRecord(image, *record))  // the file shrank while it was read
    return Problem(SessionFileState::Damaged, SizeProblem(image.size()), image.size());
  if (std::string impossible = ImpossibleHeader(*record); !impossible.empty())
    return Problem(SessionFileState::NotSession, std::move(impossible), size);

  SessionFileResult result;
  result.state = SessionFileState::Read;
  result.size = size;
  result.record = std::move(record);
  return result;
}

SessionFolderListing ListSessionFiles(const std::filesystem::path& folder) {
  SessionFolderListing listing;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // increment(ec) records errors instead of throwing, and the loop stops at the first one.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // The extension is compared case-sensitively, so "x.QVX" is passed over, and "x.qvx.lock" has
    // the extension ".lock".
    if (it->path().extension() == ".qvx") listing.files.push_back(it->path());
  }
  if (ec) {
    // A partial listing is discarded, so files and problem are never both set.
    listing.files.clear();
    listing.problem = ec.message();
    return listing;
  }
  std::sort(listing.files.begin(), listing.files.end(), [](const auto& a, const auto& b) {
    // Compares the names' native strings, so on POSIX the order is by byte, with upper case before
    // lower.
    return a.filename().native() < b.filename().native();
  });
  return listing;
}
