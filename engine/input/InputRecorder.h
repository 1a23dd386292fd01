#pragma once

#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class Input;

// Writes down everything fed to the input layer during a run, stamped with the clock of the frame it
// reaches, as an input script (the format InputScript reads), so the run can be played again: headless,
// frame for frame. The run's loop tells it each frame's clock.
class InputRecorder {
 public:
  // The clock of the frame about to run; events fed from now on reach that frame.
  void BeginFrame(double clock) { _clock = clock; }
  void Record(const InputEvent& event, const Input& input);

  // The script so far, ending with a quit on the last frame's clock so a replay stops where the run did.
  std::string Text() const;
  // Writes Text() to `path` (replacing it through a temporary file); throws std::runtime_error naming
  // the path when it cannot be written.
  void Save(const std::string& path) const;

  std::size_t Count() const { return _lines.size(); }

 private:
  double _clock = 0;
  std::vector<std::string> _lines;
};

}  // namespace engine
