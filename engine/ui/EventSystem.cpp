#include "engine/ui/EventSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollList.h"

namespace engine {

namespace {

Ref<EventSystem>& Instance() {
  static Ref<EventSystem> instance;
  return instance;
}

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A card scrolled out of its list's view still takes the focus (which scrolls it in) while the list
// itself can be reached.
bool InReachableList(const Button* b) {
  const ScrollList* list = ScrollList::Around(b->gameObject());
  if (!list) return false;
  const Rect view = list->ViewportRect();
  const Graphic* top = EventSystem::RaycastGraphic({view.x + view.width * 0.5f, view.y + view.height * 0.5f});
  return top && ScrollList::Around(top->gameObject()) == list;
}

bool Navigable(const Button* b) {
  return b->navigable && b->interactable && b->IsActiveAndEnabled() &&
         (EventSystem::Reachable(b) || InReachableList(b));
}

// A press that moves this far (pixels) drags a scroll list instead of tapping.
constexpr float kDragThreshold = 12;

struct Direction {
  KeyCode key;
  Vector2 dir;
};
constexpr Direction kDirections[] = {
    {KeyCode::LeftArrow, {-1, 0}},     {KeyCode::RightArrow, {1, 0}},       {KeyCode::UpArrow, {0, -1}},
    {KeyCode::DownArrow, {0, 1}},      {KeyCode::GamepadDPadLeft, {-1, 0}}, {KeyCode::GamepadDPadRight, {1, 0}},
    {KeyCode::GamepadDPadUp, {0, -1}}, {KeyCode::GamepadDPadDown, {0, 1}},
};

}  // namespace

EventSystem* EventSystem::Ensure() {
  if (EventSystem* existing = Instance().Get()) return existing;
  GameObject* object = GameObject::Create("EventSystem");
  GameObject::DontDestroyOnLoad(object);
  return object->AddComponent<EventSystem>();
}

EventSystem* EventSystem::Find() { return Instance().Get(); }

void EventSystem::Awake() {
  if (!Instance()) Instance() = this;
}

void EventSystem::OnEnable() { DrawList::Add(this); }

void EventSystem::OnDisable() { DrawList::Remove(this); }

Graphic* EventSystem::RaycastGraphic(Vector2 point) {
  Graphic* best = nullptr;
  int bestLayer = std::numeric_limits<int>::min();
  int bestOrder = 0;
  std::uint64_t bestSequence = 0;
  for (const DrawList::Entry& entry : DrawList::Entries()) {
    auto* graphic = dynamic_cast<Graphic*>(entry.drawable);
    if (!graphic || !graphic->raycastTarget || !graphic->HitTest(point)) continue;
    const int layer = SortingLayers::IndexOf(graphic->SortingLayerName());
    const int order = graphic->SortingOrder();
    const bool above = !best || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
                       (layer == bestLayer && order == bestOrder && entry.sequence > bestSequence);
    if (above) {
      best = graphic;
      bestLayer = layer;
      bestOrder = order;
      bestSequence = entry.sequence;
    }
  }
  return best;
}

Button* EventSystem::ButtonAt(Vector2 point) {
  Graphic* graphic = RaycastGraphic(point);
  if (!graphic) return nullptr;
  // The tap belongs to the nearest button at or above the graphic hit (a label inside a button).
  for (Transform* t = &graphic->transform(); t; t = t->parent()) {
    if (Button* button = t->gameObject()->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
  }
  return nullptr;
}

bool EventSystem::Reachable(const Button* button) {
  return button && button->IsActiveAndEnabled() && ButtonAt(Centre(button->ScreenRect())) == button;
}

void EventSystem::SetFocus(Button* button) {
  _focused = button;
  _focusVisible = button != nullptr;
  if (button) {
    if (ScrollList* list = ScrollList::Around(button->gameObject())) list->ScrollIntoView(button->ScreenRect());
  }
}

void EventSystem::BeginEdit(InputField* field) { _editing = field; }

void EventSystem::Activate(Button* button) {
  if (InputField* editing = _editing.Get(); editing && editing != button) editing->EndEdit();
  if (button) button->Press();
}

namespace {
std::function<bool()>& ScreenCover() {
  static std::function<bool()> cover;
  return cover;
}
}  // namespace

void EventSystem::SetScreenCover(std::function<bool()> covered) { ScreenCover() = std::move(covered); }

bool EventSystem::ScreenCovered() { return ScreenCover() && ScreenCover()(); }

void EventSystem::Update() {
  Input& input = Input::Current();
  if (ScreenCovered()) {
    // A press that began before the cover came up must not land once it goes, nor a finger put down
    // on the cover and lifted after it.
    _pointerPressed = nullptr;
    _dragList = nullptr;
    _dragging = false;
    for (const Input::Touch& touch : input.Touches()) {
      if (touch.began && !touch.pointer && _fingerCount < _fingers.size())
        _fingers[_fingerCount++] = {touch.finger, true};
    }
    return;
  }
  HandlePointer(input);
  HandleFingers(input);
  HandleNamedTaps(input);
  if (!HandleEditing(input)) HandleNavigation(input);
}

void EventSystem::HandlePointer(Input& input) {
  const Vector2 pointer = input.PointerPosition();
  if (input.PointerDown()) {
    if (Button* old = _pointerPressed.Get()) old->SetPressedLook(false);
    _pointerPressed = ButtonAt(pointer);
    if (Button* pressed = _pointerPressed.Get()) pressed->SetPressedLook(true);
    const Graphic* hit = RaycastGraphic(pointer);
    _dragList = hit ? ScrollList::Around(hit->gameObject()) : nullptr;
    _dragFrom = pointer;
    _dragging = false;
    // A press on a stick drags it; wherever the pointer is let go, that is not a tap.
    _stickPress = hit && Joystick::Around(hit->gameObject());
  }
  if (input.PointerHeld()) {
    if (ScrollList* list = _dragList.Get()) {
      const Vector2 moved{pointer.x - _dragFrom.x, pointer.y - _dragFrom.y};
      if (!_dragging && std::fabs(list->horizontal ? moved.x : moved.y) >= kDragThreshold) {
        _dragging = true;
        if (Button* pressed = _pointerPressed.Get()) pressed->SetPressedLook(false);
        _pointerPressed = nullptr;
      }
      if (_dragging) {
        list->ScrollByPixels(moved);
        _dragFrom = pointer;
      }
    }
  }
  if (input.PointerUp()) {
    if (Button* pressed = _pointerPressed.Get()) pressed->SetPressedLook(false);
    _pointerPressed = nullptr;
    _dragList = nullptr;
  }
  // The click itself is the tap that the release makes, so a press dragged off a button does nothing,
  // and neither does the release that ends a drag.
  const bool dragEnded = (_dragging || _stickPress) && input.PointerUp();
  if (input.PointerUp()) {
    _dragging = false;
    _stickPress = false;
  }
  for (const Vector2& tap : input.Taps()) {
    if (dragEnded) break;
    _focusVisible = false;
    Button* button = ButtonAt(tap);
    if (!button) {
      if (InputField* editing = _editing.Get()) editing->EndEdit();
      continue;
    }
    Activate(button);
  }
}

void EventSystem::HandleFingers(const Input& input) {
  for (const Input::Touch& touch : input.Touches()) {
    if (touch.pointer) continue;  // its tap comes with the pointer's release
    if (touch.began && _fingerCount < _fingers.size()) {
      const Graphic* hit = RaycastGraphic(touch.position);
      _fingers[_fingerCount++] = {touch.finger, hit && Joystick::Around(hit->gameObject())};
    }
    if (!touch.ended) continue;
    bool onStick = false;
    for (std::size_t i = 0; i < _fingerCount; ++i) {
      if (_fingers[i].finger != touch.finger) continue;
      onStick = _fingers[i].onStick;
      _fingers[i] = _fingers[--_fingerCount];
      break;
    }
    if (onStick) continue;
    _focusVisible = false;
    if (Button* button = ButtonAt(touch.position)) Activate(button);
  }
}

void EventSystem::HandleNamedTaps(Input& input) {
  for (std::size_t i = 0; i < input.NamedTaps().size();) {
    const std::string_view name = input.TapName(input.NamedTaps()[i]);
    Button* target = nullptr;
    // Later buttons came up later and are drawn over earlier ones of the same name.
    const auto& live = Button::Live();
    for (auto it = live.rbegin(); it != live.rend() && !target; ++it) {
      if ((*it)->gameObject()->name() == name && Reachable(*it)) target = *it;
    }
    if (!target) {  // not a button of the screens: left for whoever else listens to named taps
      ++i;
      continue;
    }
    input.ConsumeNamedTapAt(i);
    Activate(target);
  }
}

bool EventSystem::HandleEditing(Input& input) {
  InputField* field = _editing.Get();
  if (!field) return false;
  if (!field->IsActiveAndEnabled()) {
    _editing = nullptr;
    return false;
  }
  if (input.KeyDown(KeyCode::Enter) || input.KeyDown(KeyCode::Escape) || input.KeyDown(KeyCode::GamepadA)) {
    field->EndEdit();
    return true;
  }
  if (!input.TypedText().empty()) field->Append(input.TypedText());
  if (input.KeyDown(KeyCode::Backspace)) field->Backspace();
  return true;
}

void EventSystem::HandleNavigation(Input& input) {
  Button* focused = _focused.Get();
  if (focused && (input.KeyDown(KeyCode::Enter) || input.KeyDown(KeyCode::GamepadA)) && Navigable(focused)) {
    _focusVisible = true;
    Activate(focused);
    return;
  }
  Vector2 direction;
  bool moved = false;
  for (const Direction& d : kDirections) {
    if (input.KeyDown(d.key)) {
      direction = d.dir;
      moved = true;
    }
  }
  const bool tab = input.KeyDown(KeyCode::Tab);
  if (!moved && !tab) return;
  if (tab) direction = {1, 0};
  Move(direction);
}

void EventSystem::Move(Vector2 direction) {
  Button* focused = _focused.Get();
  if (focused && !Navigable(focused)) focused = nullptr;
  if (!focused || !_focusVisible) {
    // The first move only shows where the focus is: the reachable button nearest the top-left.
    if (!focused) {
      float best = std::numeric_limits<float>::max();
      for (Button* b : Button::Live()) {
        if (!Navigable(b)) continue;
        const Vector2 c = Centre(b->ScreenRect());
        const float score = c.y * 4 + c.x;
        if (score < best) {
          best = score;
          focused = b;
        }
      }
    }
    SetFocus(focused);
    return;
  }
  const Vector2 from = Centre(focused->ScreenRect());
  Button* next = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Button* b : Button::Live()) {
    if (b == focused || !Navigable(b)) continue;
    const Vector2 c = Centre(b->ScreenRect());
    const float dx = c.x - from.x;
    const float dy = c.y - from.y;
    const float along = dx * direction.x + dy * direction.y;
    if (along <= 1) continue;
    const float across = std::fabs(dx * direction.y - dy * direction.x);
    const float score = along + across * 2;
    if (score < best) {
      best = score;
      next = b;
    }
  }
  if (next) SetFocus(next);
}

const std::string& EventSystem::SortingLayerName() const {
  static const std::string layer = "UI";
  return layer;
}

void EventSystem::Draw(RenderContext& context) {
  Button* focused = _focused.Get();
  // Under a cover (a full-screen ad) the screen's buttons cannot be reached, so no focus is shown.
  if (!_focusVisible || !focused || !focused->IsActiveAndEnabled() || ScreenCovered()) return;
  Rect r = focused->ScreenRect();
  const Color frame{1.0f, 0.85f, 0.2f, 1};
  for (int i = 0; i < 4; ++i) {
    context.DrawScreenRect({r.x - 2 - static_cast<float>(i), r.y - 2 - static_cast<float>(i),
                            r.width + 4 + 2 * static_cast<float>(i), r.height + 4 + 2 * static_cast<float>(i)},
                           frame);
  }
}

}  // namespace engine
