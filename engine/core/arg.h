// The single optional argument of an operation called by name: none, bool, int, float or text.
#pragma once

#include <string>
#include <variant>

namespace engine {

using Arg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, Text };

const char* argKindName(ArgKind k);
// Converts text (as written in a scenario or scene data) to an argument of the wanted kind.
// Returns false when the text does not parse.
bool parseArg(ArgKind kind, const std::string& text, Arg& out);
// Converts an argument to the wanted kind (int <-> float <-> bool); false when impossible.
bool convertArg(ArgKind kind, const Arg& in, Arg& out);
std::string argToText(const Arg& a);

}  // namespace engine
