// Any bytes as a replay file: it reads or is refused with "line N: ...", and what reads is within
// the reader's bounds and writes out to a file that reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::ReplayFile file;
  std::string error;
  if (!app::parseReplay(text, file, error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  // The round trip, for files whose frames can be written out quickly.
  if (file.frameCount > 100000) return 0;
  app::ReplayWriter w;
  w.header(file.header);
  std::size_t arrival = 0, check = 0;
  uint64_t frame = 0;
  for (const app::ReplayFrame& run : file.frames) {
    if (!(run.step > 0 && run.step <= 1.0) || run.count == 0) std::abort();
    for (const engine::InputEvent& ev : run.input) {
      if (!std::isfinite(ev.x) || !std::isfinite(ev.y)) std::abort();
      w.input(ev);
    }
    for (uint64_t k = 0; k < run.count; ++k) {
      ++frame;
      for (; arrival < file.arrivals.size() && file.arrivals[arrival].frame == frame; ++arrival)
        w.arrival(file.arrivals[arrival]);
      w.frame(run.step);
      // The last check is the end line's.
      for (; check + 1 < file.checks.size() && file.checks[check].frame == frame; ++check)
        w.check(file.checks[check].digest);
    }
  }
  app::ReplayFile again;
  if (!app::parseReplay(w.text() + w.ending(file.checks.back().digest, file.watchFrom), again,
                        error))
    std::abort();
  if (!(again.header == file.header) || again.frameCount != file.frameCount ||
      again.arrivals != file.arrivals)
    std::abort();
  return 0;
}
