// Any bytes as a scenario file: every line splits into tokens or one error, and the number
// readers never let a non-finite or out-of-range value through.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scenario/numbers.h"
#include "engine/scenario/tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  std::vector<std::string> tokens;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string error;
    if (engine::tokenizeLine(text.substr(start, end - start), tokens, error)) {
      for (const std::string& t : tokens) {
        if (auto v = engine::scenarioNumber(t); v && !std::isfinite(*v)) std::abort();
        if (auto f = engine::scenarioFloat(t); f && !std::isfinite(*f)) std::abort();
        if (auto i = engine::scenarioInteger(t, -5, 1000); i && (*i < -5 || *i > 1000))
          std::abort();
      }
    } else if (error.empty()) {
      std::abort();
    }
    start = end + 1;
  }
  return 0;
}
