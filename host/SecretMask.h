#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace host {

// Keeps secrets (the attribution token) out of everything the host writes: the value of any JSON
// "token" field, at any depth and inside records that travel as strings of other records (an
// asynchronous request), and every secret the host has learned, read as "***".
class SecretMask {
 public:
  void AddSecret(const std::string& secret);
  std::string Apply(std::string text) const;

 private:
  mutable std::mutex _lock;
  // Each secret as it is and as it reads inside a JSON string (quotes and backslashes escaped).
  std::vector<std::string> _secrets;
};

}  // namespace host
