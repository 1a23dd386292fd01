#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ServiceLocator.h"
#include "game/core/TypeName.h"
#include "game/ui/MyPrefabPath.h"
#include "game/ui/UiBase.h"

namespace Grimwick::UI {

// A popup made on first use from its template (MyPrefabPath) in the current scene; the copy registers
// itself under T, so later requests reuse it until the scene goes. Opened by GetInstance()->Show(cb),
// closed by Hide(); closing runs `cb` once.
template <class T>
class PopupBase : public UiBase {
 public:
  bool isInstance = true;
  std::function<void()> callbackHide;
  engine::Ref<engine::Button> btnClose;

  // The registered T, made from its template first if there is none. A class without a template path
  // throws std::out_of_range; a missing template logs and the lookup then throws NullReferenceException.
  static T* GetInstance() {
    if (!ServiceLocator::ServiceAvailable<T>()) CreateInstance();
    return ServiceLocator::GetService<T>();
  }

  static void CreateInstance() {
    const std::string& path = MyPrefabPath::dictionary().at(TypeName<T>());
    const engine::Template* stored = engine::Template::Load(path);
    if (!stored) {
      engine::Log::Error("Can't find prefab: " + path);
      return;
    }
    stored->Instantiate();
  }

  static bool IsShowing() {
    return ServiceLocator::ServiceAvailable<T>() && ServiceLocator::GetService<T>()->IsActiveAndEnabled();
  }

  // Template fields: "isInstance", "btnClose" (a Button that closes the popup) and UiBase's.
  void ReadFields(engine::FieldReader& fields) {
    UiBase::ReadFields(fields);
    fields.Read("isInstance", isInstance);
    fields.ReadComponent("btnClose", btnClose);
  }

  // Keeps `callback` for the next close (replacing an earlier one) and switches the popup on.
  virtual void Show(std::function<void()> callback) {
    callbackHide = std::move(callback);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  }
  virtual void Hide() { gameObject()->SetActive(false); }
  // The close button's action: the click first, as every button handler plays it.
  void OnButtonHide() {
    if (mgSound) mgSound->PlayAudioButtonPressed();
    Hide();
  }

 protected:
  void Awake() override {
    UiBase::Awake();
    if (isInstance) ServiceLocator::AddService<T>(static_cast<T*>(this));
    Bind(btnClose, engine::Callback::Bind(this, &PopupBase::OnButtonHide));
  }
  void OnDisable() override {
    UiBase::OnDisable();
    // Taken out before it runs, so a callback that opens this popup again keeps its own new callback.
    if (callbackHide) {
      std::function<void()> callback = std::move(callbackHide);
      callbackHide = nullptr;
      callback();
    }
  }
  void OnDestroy() override {
    if (isInstance) ServiceLocator::RemoveService<T>(static_cast<T*>(this));
  }
};

}  // namespace Grimwick::UI
