/*
 * Connects meshes to the scene: a MeshFilter holds the mesh, and a MeshRenderer on the same object
 * looks it up at each call, so swapping the filter's mesh needs no notice. Enabled renderers sit
 * in a shared list that they join and leave with OnEnable and OnDisable.
 */
#include "engine/components/MeshRenderer.h"

#include "engine/components/SpriteRenderer.h"

namespace Kestrune::Engine {

Mesh& MeshFilter::EditableMesh() {
  if (!mesh) {
    mesh = std::make_shared<Mesh>();
    ownsMesh_ = true;
  } else if (!ownsMesh_ || mesh.use_count() > 1) {
    // A clone shares its original's mesh: either editing would change both.
    mesh = std::make_shared<Mesh>(*mesh);
    // Later calls return this same mesh without copying, until something else shares it.
    ownsMesh_ = true;
  }
  return *mesh;
}

const Mesh* MeshRenderer::GetMesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  const Mesh* mesh = GetMesh();
  const glm::mat4& model = transform().LocalToWorldMatrix();
  // The fourth column of the matrix is the object's world position.
  if (!mesh) return {glm::vec3(model[3]), glm::vec3(model[3])};
  return WorldBoundsOf(mesh->LocalBounds(), model);
}

MeshRenderer::~MeshRenderer() {
  // Only a tree freed without being destroyed gets here while still listed.
  if (slot_.index >= 0) detail::Meshes().Remove(this);
}

void MeshRenderer::OnEnable() { detail::Meshes().Add(this); }
void MeshRenderer::OnDisable() { detail::Meshes().Remove(this); }

GameObject* CreatePrimitive(PrimitiveShape shape, std::string name, Transform* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  object->AddComponent<MeshFilter>(shape);
  auto material = std::make_shared<Material>();
  material->shading = Shading::Lit;
  object->AddComponent<MeshRenderer>(std::move(material));
  return object;
}

}  // namespace Kestrune::Engine
