/*
 * Turns a running engine into replay text: start() hooks the writer to the input system and the
 * arrivals, frameDone() adds each step, and finish() unhooks both and ends the file. The writer
 * keeps the whole text, and flush() copies only its new tail to the file, so snapshot() can write
 * a complete replay elsewhere without disturbing the run. The listeners capture `this`, so the
 * recorder must stay where it is until finish().
 */
#include "app/run_recorder.h"

#include "engine/core/engine.h"
#include "engine/core/state_digest.h"
#include "engine/input/input_system.h"

namespace app {

bool RunRecorder::start(engine::Engine& e, const ReplayHeader& header, const std::string& path,
                        std::string& error) {
  path_ = path;
  if (!path_.empty()) {
    file_.open(path_, std::ios::binary | std::ios::trunc);
    if (!file_) {
      error = "cannot write the replay to " + path_;
      return false;
    }
  }
  writer_.header(header);
  flush();
  if (auto* input = e.system<engine::InputSystem>())
    input->setFeedListener([this](const engine::InputEvent& ev) { writer_.input(ev); });
  e.arrivals().setObserver([this](const engine::Arrival& a) { writer_.arrival(a); });
  started_ = true;
  return true;
}

void RunRecorder::frameDone(engine::Engine& e, double step) {
  writer_.frame(step);
  if (writer_.frames() % kCheckFrames != 0) return;
  writer_.check(engine::stateDigest(e));
  flush();
}

void RunRecorder::flush() {
  if (!file_.is_open()) return;
  const std::string& text = writer_.text();
  // written_ counts the bytes already handed to the file: with 500 written and 620 in the writer,
  // this appends the last 120.
  file_.write(text.data() + written_, static_cast<std::streamsize>(text.size() - written_));
  file_.flush();
  written_ = text.size();
}

bool RunRecorder::snapshot(engine::Engine& e, const std::string& path, uint64_t watchFrom,
                           std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << writer_.text() << writer_.ending(engine::stateDigest(e), watchFrom);
  out.flush();
  if (!out) {
    error = "cannot write the replay to " + path;
    return false;
  }
  return true;
}

bool RunRecorder::finish(engine::Engine& e, std::string& error) {
  // Without a successful start, or on a second call, there is nothing to end.
  if (!started_) return true;
  started_ = false;
  if (auto* input = e.system<engine::InputSystem>()) input->setFeedListener({});
  e.arrivals().setObserver({});
  if (!file_.is_open()) return true;
  flush();
  file_ << writer_.ending(engine::stateDigest(e));
  file_.close();
  if (!file_) {
    error = "could not finish the replay " + path_;
    return false;
  }
  return true;
}

}  // namespace app
