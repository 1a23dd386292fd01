// Input scripts: the text the game reads with --input-script, then every event fed to the input layer on
// the frame its time comes due, as the headless loop does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::InputScript script;
  try {
    script = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.input");
  } catch (const engine::InputScriptError&) {
    return 0;
  }
  engine::Input input;
  for (const engine::InputScript::Event& event : script.Events()) {
    input.BeginFrame();
    if (script.FeedDue(event.time, input)) break;
    input.Axis(event.name);
  }
  return 0;
}
