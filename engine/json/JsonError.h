#pragma once

#include <stdexcept>

namespace engine {

// Malformed JSON, or a field of the wrong type. The message says where: a field, e.g.
// "weaponDetails[2].cost: expected an integer, got string", or a place in the text, e.g.
// "JSON syntax error at line 3, column 7: ...".
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
