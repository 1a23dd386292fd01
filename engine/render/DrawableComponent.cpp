/*
 * Ties a component's place on the shared draw list to its enable and disable callbacks, and holds
 * the layer and order it sorts by.
 */
#include "engine/render/DrawableComponent.h"

#include "engine/render/DrawList.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void DrawableComponent::SetSortingLayer(std::string sortingLayerName, int sortingOrder) {
  _sortingLayer = std::move(sortingLayerName);
  _sortingOrder = sortingOrder;
}

void DrawableComponent::ReadSortingFields(FieldReader& fields) {
  fields.Read("sortingLayer", _sortingLayer);
  fields.Read("sortingOrder", _sortingOrder);
}

// Add ignores a drawable that is already listed, so a repeated call leaves one entry.
void DrawableComponent::OnEnable() { DrawList::Add(this); }
void DrawableComponent::OnDisable() { DrawList::Remove(this); }

}  // namespace engine
