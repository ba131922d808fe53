/*
 * Gives each object, copies included, the next id counting from 1 and its own life token, which
 * LifeOf hands out as a weak reference.
 */
#include "engine/scene/Object.h"

#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {
namespace {
int64_t nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++), life_(std::make_shared<char>('\0')) {}

Object::Object(const Object&) : Object() {}

std::weak_ptr<const char> LifeOf(const Object* object) { return object->life_; }

std::weak_ptr<const char> LifeOf(const Transform* transform) { return LifeOf(&transform->gameObject()); }

}  // namespace Kestrune::Engine
