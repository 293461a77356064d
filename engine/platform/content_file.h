// Reading one of the game's own content files (level data, advert settings) whole. Only a regular
// file is read (a FIFO or a device would never end), of at most `maxBytes`; it is opened once,
// so the file checked is the file read.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

inline constexpr std::uintmax_t kMaxContentFileBytes = 16u << 20;

// False with "PATH: problem" in `error` (cannot open the file, not a regular file, larger than
// the limit, a read error).
bool readContentFile(const std::string& path, std::string& out, std::string& error,
                     std::uintmax_t maxBytes = kMaxContentFileBytes);

}  // namespace engine
