/*
 * Reads a whole regular file through one POSIX descriptor, checking type and size on the open file
 * and the size again as the bytes come in. `out` is assigned only after a complete read, so a
 * failure leaves it as it was and fills in `error`.
 */
#include "engine/platform/content_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool readContentFile(const std::string& path, std::string& out, std::string& error,
                     std::uintmax_t maxBytes) {
  // Non-blocking, so a FIFO with no writer does not hold the open; fstat then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot open the file";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok || !S_ISREG(st.st_mode)) {
    error = path + (ok ? ": not a regular file" : ": cannot open the file");
    ::close(fd);
    return false;
  }
  const std::string tooLarge = path + ": larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = tooLarge;
    ::close(fd);
    return false;
  }
  std::string bytes;
  // The check above keeps this allocation within maxBytes. The size is only a hint, since the loop
  // reads until end of file.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal may interrupt a read before it delivers anything; that is a retry, not an error.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot be read";
      ok = false;
      break;
    }
    if (n == 0) break;
    // It may have grown since it was measured.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = tooLarge;
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (ok) out = std::move(bytes);
  return ok;
}

}  // namespace engine
