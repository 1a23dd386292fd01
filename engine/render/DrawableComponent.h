#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace engine {

class FieldReader;

// Base of the components that draw something (figures, sprites, UI images): it is on the draw list
// exactly while it is live. Subclasses that override OnEnable or OnDisable call these first.
class DrawableComponent : public Component, public IDrawable {
 public:
  const std::string& SortingLayerName() const override { return _sortingLayer; }
  int SortingOrder() const override { return _sortingOrder; }
  void SetSortingLayer(std::string sortingLayerName, int sortingOrder);
  // Template fields: "sortingLayer", "sortingOrder".
  void ReadSortingFields(FieldReader& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _sortingLayer = "Default";
  int _sortingOrder = 0;
};

}  // namespace engine
