/*
 * Finds operations by name in a component's class info, converts the argument to the declared kind
 * and calls them. sendMessage applies callOperation to the live components of one active object
 * and counts the calls that succeed.
 */
#include "engine/core/internal/message_dispatch.h"

#include "engine/core/component.h"
#include "engine/core/internal/engine_core.h"

namespace engine {

bool callOperation(Component& c, std::string_view op, const Arg& arg, std::string* error) {
  const OperationInfo* info = c.classInfo().findOp(op);
  if (!info) {
    if (error) *error = c.classInfo().name + " has no operation " + std::string(op);
    return false;
  }
  Arg converted;
  if (!convertArg(info->arg, arg, converted)) {
    if (error)
      *error =
          std::string(op) + " takes " + argKindName(info->arg) + ", not '" + argToText(arg) + "'";
    return false;
  }
  info->call(&c, converted);
  return true;
}

int sendMessage(EngineCore& core, GameObject target, std::string_view op, const Arg& arg) {
  int receivers = 0;
  // Read before the calls, since a receiver may destroy or rename the target.
  std::string path = target.valid() ? target.path() : "null";
  if (target.valid() && target.activeInHierarchy()) {
    core.objects.forEachLiveComponent(target, [&](Component& c) {
      // A component counts only if the argument also converts, so a mismatch can end in the
      // no-receiver log. An inactive target gives 0 as well.
      if (c.classInfo().findOp(op) && callOperation(c, op, arg)) ++receivers;
    });
  }
  core.trace.emit("message", {TraceField("target", path), TraceField("name", op),
                              TraceField("receivers", receivers)});
  if (receivers == 0) log("SendMessage " + std::string(op) + " has no receiver!");
  return receivers;
}

}  // namespace engine
