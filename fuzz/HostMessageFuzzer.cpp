// Everything the services library hears from the native host: the replies to its synchronous calls
// (version name and code, density, view size), the late replies of asynchronous calls, and events sent
// through the bridge's callCpp, all coming in through the sandbox host as a phone's host would send them.
//
// The input is a list of records split by 0x1E; a record's first byte says what its text is:
//   n, c, d, s  the reply to the next GetVersionName, GetVersionCode, GetDensity, GetViewSize
//   t           the host name of a new connection test (its reply stays pending)
//   r           the reply to the oldest pending connection test
//   e           an event "tag\x1Fmessage"; a tag "@N" is the callback tag of the N-th test of this input
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "async/Runtime.h"
#include "async/Task.h"
#include "engine/json/JsonRecord.h"
#include "fuzz/FuzzSupport.h"
#include "host/AsyncReply.h"
#include "host/MessageRouter.h"
#include "vell/core/FormatException.h"
#include "vell/core/Platform.h"

namespace {

struct Harness : fuzzsupport::SandboxLibrary {
  std::string reply;  // what the host's next synchronous answer says
  std::deque<host::AsyncReply> pending;
  std::vector<std::string> callbackTags;

  Harness() {
    for (const char* tag :
         {"Platform_getVersionName", "Platform_getVersionCode", "Platform_getDensity", "Platform_getViewSize"}) {
      host->Router().SetSync(tag, [this](const std::string&) { return reply; });
    }
    host->Router().SetAsync("Platform_testConnection", [this](const std::string&, host::AsyncReply answer) {
      callbackTags.push_back(answer.CallbackTag());
      pending.push_back(std::move(answer));
    });
  }
};

// A finished connection test holds a plain boolean: failing, it would have let an error of the reply's
// handling escape into the caller's await.
void Check(const async::Task<bool>& task) {
  if (task.IsCompleted() && task.IsFaulted()) {
    try {
      std::rethrow_exception(task.Error());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "a connection test failed: %s\n", e.what());
    }
    std::abort();
  }
}

void Answer(Harness& h, const std::string& text) {
  if (h.pending.empty()) return;
  host::AsyncReply reply = std::move(h.pending.front());
  h.pending.pop_front();
  reply.SendNow(text);
  async::Runtime::Main().RunPending();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = fuzzsupport::Instance<Harness>();
  h.callbackTags.clear();
  std::vector<async::Task<bool>> tests;
  fuzzsupport::ForEachRecord(data, size, [&](std::string_view record) {
    h.reply = std::string(record.substr(1));
    switch (record[0]) {
      case 'n':
        Vell::Platform::GetVersionName();
        break;
      case 'c':
        Vell::Platform::GetVersionCode();
        break;
      case 'd':
        try {
          Vell::Platform::GetDensity();
        } catch (const Vell::FormatException&) {
        }
        break;
      case 's':
        try {
          Vell::Platform::GetViewSize();
        } catch (const engine::JsonError&) {
        }
        break;
      case 't':
        try {
          tests.push_back(Vell::Platform::TestConnection(h.reply, 2));
        } catch (const engine::JsonError&) {
          // A host name that is not UTF-8 cannot be written into the request.
        }
        break;
      case 'r':
        Answer(h, h.reply);
        break;
      case 'e': {
        auto [tag, message] = fuzzsupport::SplitTag(record.substr(1));
        fuzzsupport::SendEvent(*h.host, tag, message, h.callbackTags);
        break;
      }
      default:
        break;
    }
  });
  // Nothing is left waiting for the next input.
  while (!h.pending.empty()) Answer(h, "");
  for (const auto& task : tests) Check(task);
  return 0;
}
