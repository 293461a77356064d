/*
 * Passes picture jobs from the game thread to one worker and hands the results back by id. A
 * request enters the queue, the worker moves it out, decodes it and files the result, and poll
 * takes that result away. The due-frame map is the record of which ids are still wanted: cancel
 * and delivery erase the id there, and an id absent from it yields nothing. One mutex guards this
 * shared state, and one condition variable serves both directions, new work and finished work.
 */
#include "engine/ui/picture_decoder.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/internal/engine_core.h"
#include "engine/core/time.h"

namespace engine {

struct PictureDecoder::Impl {
  struct Job {
    uint64_t id;
    std::string bytes;
    PictureLimits limits;
  };

  bool fixedDelivery = true;
  bool noThread = false;  // no thread could start: requests are decoded as they come
  std::thread worker;

  std::mutex mutex;  // guards everything below
  std::condition_variable changed;
  bool stopping = false;
  uint64_t nextId = 1;
  std::deque<Job> queued;
  uint64_t running = 0;  // id being decoded, 0 when idle
  // Atomic because the decoder reads it through a pointer while the mutex is released.
  std::atomic<bool> cancelRunning{false};
  std::map<uint64_t, Result> done;
  std::map<uint64_t, uint64_t> dueFrame;  // queued, running or done, not yet handed out

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return stopping || !queued.empty(); });
      // Tested before the queue, so jobs still waiting at shutdown are dropped, not decoded.
      if (stopping) return;
      Job job = std::move(queued.front());
      queued.pop_front();
      running = job.id;
      // Cleared under the same lock that sets running, so a cancel of this job can only come
      // afterwards and is not wiped out.
      cancelRunning = false;
      // The lock is released for the decode; otherwise request, poll and cancel would block the
      // game thread for its whole length.
      lock.unlock();
      Result r;
      r.picture = decodePicture(job.bytes, job.limits, &r.why, &cancelRunning);
      job.bytes.clear();
      lock.lock();
      running = 0;
      // The request may have been cancelled during the decode; filing its result then would leave
      // an entry no poll can collect.
      if (!cancelRunning && dueFrame.contains(job.id)) done.emplace(job.id, std::move(r));
      changed.notify_all();
    }
  }
};

PictureDecoder::PictureDecoder() : impl_(std::make_unique<Impl>()) {
  const Engine* e = Engine::currentOrNull();
  impl_->fixedDelivery = e && e->core().config.deterministic;
}

PictureDecoder::~PictureDecoder() {
  {
    // The flags are set under the mutex so the worker cannot miss them between testing its
    // condition and going to sleep. The join must finish before impl_ is destroyed, as the worker
    // uses it throughout.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
    impl_->cancelRunning = true;
  }
  impl_->changed.notify_all();
  if (impl_->worker.joinable()) impl_->worker.join();
}

uint64_t PictureDecoder::request(std::string bytes, const PictureLimits& limits) {
  std::lock_guard lock(impl_->mutex);
  // Started on first use: most engines never decode a picture.
  if (!impl_->worker.joinable() && !impl_->noThread) {
    try {
      impl_->worker = std::thread([this] { impl_->run(); });
    } catch (const std::system_error&) {
      impl_->noThread = true;  // a page without workers to spare: decode here instead
    }
  }
  const uint64_t id = impl_->nextId++;
  // Decoding here still goes through done and dueFrame, so poll keeps to the same delivery frame
  // as with a worker.
  if (impl_->noThread) {
    Result r;
    r.picture = decodePicture(bytes, limits, &r.why, nullptr);
    impl_->done.emplace(id, std::move(r));
    impl_->dueFrame.emplace(id, Time::frameCount() + kDeliveryFrames);
    return id;
  }
  impl_->queued.push_back({id, std::move(bytes), limits});
  impl_->dueFrame.emplace(id, Time::frameCount() + kDeliveryFrames);
  impl_->changed.notify_all();
  return id;
}

std::optional<PictureDecoder::Result> PictureDecoder::poll(uint64_t id) {
  std::unique_lock lock(impl_->mutex);
  auto due = impl_->dueFrame.find(id);
  // This check also protects the wait below: a cancelled or already delivered id would never
  // appear in done, and the wait would not end.
  if (due == impl_->dueFrame.end()) return std::nullopt;
  if (impl_->fixedDelivery) {
    // With kDeliveryFrames at 2, a request made in frame 10 gives nothing in frame 11 and its
    // result from frame 12.
    if (Time::frameCount() < due->second) return std::nullopt;
    // The frame of delivery is fixed, so the game thread waits here for a slow decode.
    impl_->changed.wait(lock, [&] { return impl_->done.contains(id) || impl_->stopping; });
  }
  auto it = impl_->done.find(id);
  if (it == impl_->done.end()) return std::nullopt;
  Result r = std::move(it->second);
  impl_->done.erase(it);
  impl_->dueFrame.erase(id);
  return r;
}

void PictureDecoder::cancel(uint64_t id) {
  std::lock_guard lock(impl_->mutex);
  // An id already delivered or cancelled stops here. Otherwise the request is queued, running or
  // done, and the steps below cover all three.
  if (impl_->dueFrame.erase(id) == 0) return;
  impl_->done.erase(id);
  std::erase_if(impl_->queued, [id](const Impl::Job& j) { return j.id == id; });
  if (impl_->running == id) impl_->cancelRunning = true;
}

}  // namespace engine
