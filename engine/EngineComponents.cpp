/*
 * Binds the type names that templates write as text to the C++ component classes, covering
 * physics, audio, UI, cameras, sprites and animation in one function. Each call pairs a class,
 * fixed at compile time by the template argument, with the string it is looked up by. The class
 * headers are included so that the registry's templates see complete types. Because a name that is
 * already taken keeps its first registration, a replacement has to be registered before this
 * function runs.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/BoneFollower.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BoxSprite.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CameraRig2D.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Spinner.h"
#include "engine/ui/Text.h"

namespace engine {

// The compiler does not check the string against the class: renaming a class leaves its template
// name as it was, and changing a string breaks the templates that use it. A new component needs
// both its include and a line here.
void RegisterEngineComponents() {
  ComponentRegistry::RegisterIfAbsent<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::RegisterIfAbsent<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::RegisterIfAbsent<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::RegisterIfAbsent<CapsuleCollider2D>("CapsuleCollider2D");
  ComponentRegistry::RegisterIfAbsent<AudioSource>("AudioSource");
  ComponentRegistry::RegisterIfAbsent<RectTransform>("RectTransform");
  ComponentRegistry::RegisterIfAbsent<Canvas>("Canvas");
  ComponentRegistry::RegisterIfAbsent<FocusScope>("FocusScope");
  ComponentRegistry::RegisterIfAbsent<Image>("Image");
  ComponentRegistry::RegisterIfAbsent<Text>("Text");
  ComponentRegistry::RegisterIfAbsent<Button>("Button");
  ComponentRegistry::RegisterIfAbsent<InputField>("InputField");
  ComponentRegistry::RegisterIfAbsent<ScrollList>("ScrollList");
  ComponentRegistry::RegisterIfAbsent<Joystick>("Joystick");
  ComponentRegistry::RegisterIfAbsent<Spinner>("Spinner");
  ComponentRegistry::RegisterIfAbsent<AudioListener>("AudioListener");
  ComponentRegistry::RegisterIfAbsent<Camera2D>("Camera2D");
  ComponentRegistry::RegisterIfAbsent<CameraRig2D>("CameraRig2D");
  ComponentRegistry::RegisterIfAbsent<BoxSprite>("BoxSprite");
  ComponentRegistry::RegisterIfAbsent<Animator>("Animator");
  ComponentRegistry::RegisterIfAbsent<SkeletonAnimation>("SkeletonAnimation");
  ComponentRegistry::RegisterIfAbsent<BoneFollower>("BoneFollower");
}

}  // namespace engine
