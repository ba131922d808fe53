// MeshFilter holds the mesh an object shows; MeshRenderer draws it with a material at the object's
// transform, on the object's layer. Opaque materials draw first with depth; transparent ones are sorted
// with the sprites by sorting layer and order. CreatePrimitive makes a ready object of one of the shapes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/components/RenderList.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class MeshFilter : public Copyable<MeshFilter> {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh(std::move(mesh)) {}
  explicit MeshFilter(PrimitiveShape shape) : mesh(RenderResources::Primitive(shape)) {}

  std::shared_ptr<Mesh> mesh;

  void SetShape(PrimitiveShape shape) { mesh = RenderResources::Primitive(shape); }
  // Gives this filter a mesh of its own (a copy of the shared one) before its vertices are edited.
  Mesh& EditableMesh();

 private:
  bool ownsMesh_ = false;
};

class MeshRenderer : public Copyable<MeshRenderer> {
 public:
  ~MeshRenderer() override;
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material) : material(std::move(material)) {}

  std::shared_ptr<Material> material;  // null: unlit white
  int sortingLayer = SortingLayers::kDefault;  // transparent materials only
  int sortingOrder = 0;

  void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::Rank(name); }
  // The mesh of the object's MeshFilter; null without one.
  const Mesh* GetMesh() const;
  // The world box around the mesh; a zero box at the object without one.
  Bounds WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::RenderList<MeshRenderer>;
  detail::ListSlot slot_;
};

// A new object with a MeshFilter of `shape` and a MeshRenderer with a lit white material of its own.
GameObject* CreatePrimitive(PrimitiveShape shape, std::string name = "Primitive", Transform* parent = nullptr);

}  // namespace Kestrune::Engine
