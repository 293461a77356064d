// Splits one scenario line into tokens: separated by spaces, "double quotes" group a token with
// spaces. Outside quotes, a '#' at the start of the line or after a space starts a comment when a
// space or the line's end follows it; so `# note` is a comment and `#Tag` a selector.
#pragma once

#include <string>
#include <vector>

namespace engine {

// False (with the reason) for an unterminated quote.
bool tokenizeLine(const std::string& line, std::vector<std::string>& out, std::string& error);

}  // namespace engine
