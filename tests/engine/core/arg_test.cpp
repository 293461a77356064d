// Operation arguments written as text (scenario steps, button bindings) are read as every number
// of the game is: finite decimals only, within the kind's range.
#include "engine/core/arg.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ArgText, NumbersAreFiniteDecimalsWithinTheirKind) {
  struct Case {
    ArgKind kind;
    const char* text;
    Arg want;  // monostate: refused
  };
  const Case cases[] = {
      {ArgKind::Float, "1.5", 1.5f},
      {ArgKind::Float, "-2", -2.f},
      {ArgKind::Float, "1e3", 1000.f},
      {ArgKind::Float, "+0.25", 0.25f},
      {ArgKind::Float, "nan", {}},
      {ArgKind::Float, "-inf", {}},
      {ArgKind::Float, "0x10", {}},
      {ArgKind::Float, "1e39", {}},
      {ArgKind::Float, "", {}},
      {ArgKind::Float, "3 ", {}},
      {ArgKind::Int, "-7", -7},
      {ArgKind::Int, "+3", 3},
      {ArgKind::Int, "2147483647", INT32_MAX},
      {ArgKind::Int, "2147483648", {}},
      {ArgKind::Int, "0x10", {}},
      {ArgKind::Int, "1.5", {}},
      {ArgKind::Int, "1e3", {}},
  };
  for (const Case& c : cases) {
    Arg out;
    const bool read = parseArg(c.kind, c.text, out);
    EXPECT_EQ(read, !std::holds_alternative<std::monostate>(c.want)) << c.text;
    if (read) {
      EXPECT_EQ(out, c.want) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine
