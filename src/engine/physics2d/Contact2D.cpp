/*
 * Counts the living contact handlers through their constructors and destructor, and finds the
 * other object of a collision through its collider.
 */
#include "engine/physics2d/Contact2D.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::Engine {

namespace {
int liveHandlers = 0;
}

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

int ContactHandler2D::LiveCount() { return liveHandlers; }

ContactHandler2D::ContactHandler2D() { ++liveHandlers; }

// A defaulted copy constructor would leave copies uncounted.
ContactHandler2D::ContactHandler2D(const ContactHandler2D&) { ++liveHandlers; }

ContactHandler2D::~ContactHandler2D() { --liveHandlers; }

}  // namespace Kestrune::Engine
