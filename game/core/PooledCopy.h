#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace Grimwick::Manager {

class PoolList;

// Put on every copy the pool makes: when the copy is switched off (returned, or hiding itself), it
// tells its list that it is free. The list may be gone or cleared by then; it is only ever told about
// the round of copies it made.
class PooledCopy : public engine::Component {
 public:
  void Bind(const std::shared_ptr<PoolList>& list, std::size_t index, std::uint32_t generation);

 protected:
  void OnDisable() override;

 private:
  std::weak_ptr<PoolList> _list;
  std::size_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace Grimwick::Manager
