/*
 * Reads a BoxSprite's fields from JSON through a FieldReader and checks the values, its place in
 * DrawList and the refusal of a negative size.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BoxSprite.h"
#include "engine/render/DrawList.h"
#include "engine/templates/FieldReader.h"

namespace {

using namespace engine;

TEST(BoxSpriteTest, ReadsItsFieldsJoinsTheDrawListWhileLiveAndRejectsANegativeSize) {
  World world;
  GameObject* ground = GameObject::Create("Ground");
  auto* sprite = ground->AddComponent<BoxSprite>();
  const nlohmann::json good = nlohmann::json::parse(
      R"({"size": [40, 1], "offset": [0, 0.5], "color": "#455a64", "sortingLayer": "Background", "sortingOrder": 2})");
  FieldReader reader(good, "Level.json: Ground (BoxSprite)", nullptr);
  sprite->ReadFields(reader);
  EXPECT_EQ(sprite->size, (Vector2{40, 1}));
  EXPECT_EQ(sprite->offset, (Vector2{0, 0.5f}));
  EXPECT_EQ(sprite->SortingLayerName(), "Background");
  EXPECT_EQ(sprite->SortingOrder(), 2);
  EXPECT_TRUE(DrawList::Contains(sprite));
  // Being listed follows the object's active state: the sprite leaves DrawList at once, without
  // being destroyed.
  ground->SetActive(false);
  EXPECT_FALSE(DrawList::Contains(sprite));

  const nlohmann::json bad = nlohmann::json::parse(R"({"size": [-1, 1]})");
  FieldReader badReader(bad, "Level.json: Ground (BoxSprite)", nullptr);
  // A plain try block lets the message be checked for the field's name. FAIL covers the case where
  // nothing is thrown, and another exception type would escape the catch and fail the test.
  try {
    sprite->ReadFields(badReader);
    FAIL() << "a negative size must be refused";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("size"), std::string::npos) << e.what();
  }
}

}  // namespace
