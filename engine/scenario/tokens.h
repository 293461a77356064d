// Splits one scenario line into tokens: separated by spaces, "double quotes" group a token with
// spaces, '#' outside quotes starts a comment.
#pragma once

#include <string>
#include <vector>

namespace engine {

// False (with the reason) for an unterminated quote.
bool tokenizeLine(const std::string& line, std::vector<std::string>& out, std::string& error);

}  // namespace engine
