// The remote configuration as the server could serve it or a disk could hold it: any bytes either read
// as a record of string values or fail with the reader's own error; a record that was read writes out as
// the activated file and reads back unchanged; its "ads_config" value either parses as an ads
// configuration or fails with one of the configuration's own errors (the check that keeps a bad value
// from being activated). Nothing else may escape, crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/services/RemoteConfigClient.h"
#include "vell/ads/config/AdsConfig.h"
#include "vell/core/FormatException.h"
#include "vell/core/KeyNotFoundException.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Grimwick::Manager::RemoteConfigClient;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> values;
  try {
    values = RemoteConfigClient::ParseRecord(text, "remote_config.json");
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).rfind("remote_config.json: ", 0) != 0) Fail("an error without the source's name");
    return 0;
  }
  // The activated file is written the way activation writes it.
  const std::string stored = nlohmann::json(values).dump();
  if (RemoteConfigClient::ParseRecord(stored, "remote_config_active.json") != values) {
    Fail("the activated record reads back different");
  }
  auto adsConfig = values.find("ads_config");
  if (adsConfig == values.end()) return 0;
  try {
    Vell::Internal::AdsConfig::Parse(adsConfig->second);
  } catch (const Vell::FormatException&) {
  } catch (const Vell::KeyNotFoundException&) {
  }
  return 0;
}
