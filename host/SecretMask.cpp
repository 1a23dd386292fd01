#include "host/SecretMask.h"

#include <algorithm>
#include <regex>

namespace host {

namespace {
// Also matches the escaped form (\"token\":\"…\") that appears when a record travels inside another
// record's string field.
const std::regex& TokenField() {
  static const std::regex pattern(R"((\\?"token\\?"\s*:\s*\\?")((?:[^"\\]|\\[^"])*)(\\?"))");
  return pattern;
}
}  // namespace

void SecretMask::AddSecret(const std::string& secret) {
  if (secret.empty()) return;
  std::lock_guard guard(_lock);
  if (std::find(_secrets.begin(), _secrets.end(), secret) == _secrets.end()) _secrets.push_back(secret);
}

std::string SecretMask::Apply(std::string text) const {
  {
    std::lock_guard guard(_lock);
    for (const auto& secret : _secrets) {
      for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
      }
    }
  }
  if (text.find("token") == std::string::npos) return text;
  return std::regex_replace(text, TokenField(), "$1***$3");
}

}  // namespace host
