/*
 * Builds the class description of the logging receiver once, on first use, listing no fields.
 */
#include "fps_fixture.h"

namespace kits::test {

const engine::ClassInfo& LoggingReceiver::staticClassInfo() {
  static const auto info =
      engine::describeClass<LoggingReceiver, engine::Component>("LoggingReceiver", [](auto&) {});
  return info;
}

}  // namespace kits::test
