/*
 * Numbers objects from 1 and clears the shared life flag on destruction, so Refs read absent.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextId = 0;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(++g_nextId) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
