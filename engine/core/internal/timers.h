// Delayed calls of operations by name, timed sequences (routines) and delayed destroys: what
// phase 5 of the frame runs when it is due. Each is keyed by its host's handle, so a host that
// dies takes its calls and sequences with it. Engine-internal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

struct EngineCore;
class ObjectTable;
struct TimeState;

class Timers {
 public:
  Timers() = default;
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // due: scaled time. Logs (and schedules nothing) when the host's class has no such operation.
  void scheduleInvoke(const Component& host, std::string_view op, double due);
  void cancelInvokes(HandleId host, std::string_view op);  // empty op: all
  bool isInvoking(HandleId host, std::string_view op) const;
  // Runs the routine at once up to its first wait; 0 when it could not start.
  uint64_t startRoutine(const Component& host, Routine r);
  void stopRoutine(HandleId host, uint64_t id);
  void stopRoutines(HandleId host);
  void destroyLater(HandleId object, double due);

  // Delayed calls due now (earliest first), then routines, then delayed destroys.
  void run(EngineCore& core);
  // Drops calls and destroys whose target is gone; persistent hosts keep theirs.
  void dropOrphans(const ObjectTable& table);
  void destroyAllRoutines();

 private:
  struct InvokeEntry {
    HandleId host;
    std::string op;
    double due;
    uint64_t seq;
    bool cancelled = false;
  };
  struct RoutineEntry {
    HandleId host;
    Routine::Handle root;
    uint64_t id;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    HandleId object;
    double due;
  };
  static bool routineDue(const TimeState& time, const Routine::promise_type& p);
  static void destroyRoutine(RoutineEntry& e);

  std::vector<InvokeEntry> invokes_;
  std::vector<RoutineEntry> routines_;
  std::vector<DelayedDestroy> delayedDestroys_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine
