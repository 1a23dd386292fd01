/*
 * Instance ids count up atomically from 1, and destruction flips the life flag shared with every
 * Ref.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<LifeToken>()), _instanceId(g_nextInstanceId++) {}

Object::~Object() { _life->destroyed = true; }

}  // namespace engine
