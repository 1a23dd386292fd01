#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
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
  // Tests the centre of the view: if something else lies on top there, such as a popup, the list's
  // hidden cards cannot take the focus either.
  const Graphic* top = EventSystem::RaycastGraphic({view.x + view.width * 0.5f, view.y + view.height * 0.5f});
  return top && ScrollList::Around(top->gameObject()) == list;
}

// A button of a screen under the top-most one keeps still, whether or not something covers its centre.
bool OnTopScope(const Button* b) {
  const FocusScope* scope = FocusScope::Around(b->gameObject());
  return !scope || scope == FocusScope::Top();
}

bool Navigable(const Button* b) {
  return b->navigable && b->interactable && b->IsActiveAndEnabled() && OnTopScope(b) &&
         (EventSystem::Reachable(b) || InReachableList(b));
}

// Presses a scope's back or menu button when it can be pressed at all.
bool PressIfLive(Button* button) { return button && button->IsActiveAndEnabled() && button->Press(); }

// A press that moves this far (pixels) drags a scroll list instead of tapping.
constexpr float kDragThreshold = 12;

struct Direction {
  KeyCode key;
  Vector2 dir;
};
// Screen y grows downwards, so up is -1.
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
  // The first system to wake stays the shared one; a later one does not replace it.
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
    // Drawables that are not graphics, or are no raycast target, let the point through to whatever
    // lies beneath.
    if (!graphic || !graphic->raycastTarget || !graphic->HitTest(point)) continue;
    const int layer = SortingLayers::IndexOf(graphic->SortingLayerName());
    const int order = graphic->SortingOrder();
    // Compares layer, then order, then sequence: layer 2 with order 0 beats layer 1 with order 50,
    // and when both are equal the higher sequence wins.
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
    // A button that is switched off is passed over and the climb goes on. One that is merely not
    // interactable is still returned, so it absorbs the tap and Press refuses it.
    if (Button* button = t->gameObject()->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
  }
  return nullptr;
}

bool EventSystem::Reachable(const Button* button) {
  // Only the centre counts: a button with a covered edge is still reachable, one with a covered
  // middle is not.
  return button && button->IsActiveAndEnabled() && ButtonAt(Centre(button->ScreenRect())) == button;
}

void EventSystem::SetFocus(Button* button) {
  if (button != _focused.Get()) _armed = nullptr;
  _focused = button;
  _focusVisible = button != nullptr;
  if (button) {
    if (ScrollList* list = ScrollList::Around(button->gameObject())) list->ScrollIntoView(button->ScreenRect());
  }
}

void EventSystem::BeginEdit(InputField* field) { _editing = field; }

void EventSystem::Activate(Button* button) {
  // The edit ends before the press, so listeners run with it closed. Pressing the very field being
  // edited leaves its edit open.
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

// Without a cover set the first test is false, which also avoids calling an empty function, as
// that would throw.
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
  FollowTopScope();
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
    // Looked up separately from the button, since a press on a card may turn out to be a tap on it
    // or a drag of its list.
    _dragList = hit ? ScrollList::Around(hit->gameObject()) : nullptr;
    _dragFrom = pointer;
    _dragging = false;
    // A press on a stick drags it; wherever the pointer is let go, that is not a tap.
    _stickPress = hit && Joystick::Around(hit->gameObject());
  }
  if (input.PointerHeld()) {
    if (ScrollList* list = _dragList.Get()) {
      const Vector2 moved{pointer.x - _dragFrom.x, pointer.y - _dragFrom.y};
      // Only movement along the list's own axis counts: on a horizontal list (5, 30) is still a
      // press, while (-12, 0) starts a drag.
      if (!_dragging && std::fabs(list->horizontal ? moved.x : moved.y) >= kDragThreshold) {
        _dragging = true;
        if (Button* pressed = _pointerPressed.Get()) pressed->SetPressedLook(false);
        _pointerPressed = nullptr;
      }
      if (_dragging) {
        list->ScrollByPixels(moved);
        // Moves the start along so each step scrolls only by what is new: a pointer going from 100
        // to 115 to 120 scrolls by 15, then by 5.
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
  // These flags may be cleared only after dragEnded has read them, or the release of a drag would
  // count as a tap.
  if (input.PointerUp()) {
    _dragging = false;
    _stickPress = false;
  }
  for (const Vector2& tap : input.Taps()) {
    if (dragEnded) break;
    _focusVisible = false;
    Button* button = ButtonAt(tap);
    if (!button) {
      // A tap beside every button closes the open text field.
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
      // Whether it is a stick finger is settled where it lands, since it may be lifted far away
      // from the stick.
      _fingers[_fingerCount++] = {touch.finger, hit && Joystick::Around(hit->gameObject())};
    }
    if (!touch.ended) continue;
    bool onStick = false;
    for (std::size_t i = 0; i < _fingerCount; ++i) {
      if (_fingers[i].finger != touch.finger) continue;
      onStick = _fingers[i].onStick;
      // The last entry fills the gap, so the order is not kept: lifting a from [a, b, c] leaves
      // [c, b].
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
      // A covered button is skipped even when its name fits, so an earlier one of the same name
      // that can be reached gets the tap.
      if ((*it)->gameObject()->name() == name && Reachable(*it)) target = *it;
    }
    if (!target) {  // not a button of the screens: left for whoever else listens to named taps
      ++i;
      continue;
    }
    // The index stays put here, as the next tap moves into this place. Taking the tap before the
    // press means that listeners run with it already gone.
    input.ConsumeNamedTapAt(i);
    Activate(target);
  }
}

// Returns whether the field keeps the keys this frame; false lets navigation have them.
bool EventSystem::HandleEditing(Input& input) {
  InputField* field = _editing.Get();
  if (!field) return false;
  if (!field->IsActiveAndEnabled()) {
    // A field that was switched off is let go without EndEdit, and this frame's keys go on to
    // navigation.
    _editing = nullptr;
    return false;
  }
  if (input.KeyDown(KeyCode::Enter) || input.KeyDown(KeyCode::Escape) || input.KeyDown(KeyCode::GamepadA)) {
    field->EndEdit();
    return true;
  }
  if (!input.TypedText().empty()) field->Append(input.TypedText());
  // Runs after the typed text is appended, so a Backspace in the same frame acts on the new text.
  if (input.KeyDown(KeyCode::Backspace)) field->Backspace();
  return true;
}

void EventSystem::FollowTopScope() {
  FocusScope* top = FocusScope::Top();
  const std::uint64_t sequence = top ? top->shownSequence() : 0;
  if (top == _topScope.Get() && sequence == _topSequence) return;
  if (FocusScope* previous = _topScope.Get(); previous && _focused) {
    const FocusScope* owner = FocusScope::Around(_focused->gameObject());
    if (owner == previous || !owner) previous->lastFocused = _focused;
  }
  _topScope = top;
  _topSequence = sequence;
  if (!top) return;
  // Back on a screen that was covered: where its focus was. A screen shown anew: its main action.
  Button* next = top->lastFocused.Get();
  top->lastFocused = nullptr;
  if (!next || !next->IsActiveAndEnabled()) next = top->firstSelected.Get();
  if (!next || !next->IsActiveAndEnabled()) {
    next = nullptr;
    CollectInReadingOrder();
    for (Button* b : _order) {
      if (FocusScope::Around(b->gameObject()) == top) {
        next = b;
        break;
      }
    }
  }
  const bool visible = _focusVisible;
  SetFocus(next);
  // The frame stays as hidden (a mouse player) or as shown (a keyboard player) as it was.
  _focusVisible = visible && next;
}

void EventSystem::HandleNavigation(Input& input) {
  FocusScope* top = _topScope.Get();
  // Back: a popup's close. Escape falls through to the menu (a level's pause) where there is no close.
  if (input.KeyDown(KeyCode::Escape) || input.KeyDown(KeyCode::GamepadB)) {
    if (top && PressIfLive(top->cancelButton.Get())) return;
  }
  if (input.KeyDown(KeyCode::Escape) || input.KeyDown(KeyCode::P) || input.KeyDown(KeyCode::GamepadStart)) {
    if (top && PressIfLive(top->menuButton.Get())) return;
  }
  Button* focused = _focused.Get();
  if (focused && (input.KeyDown(KeyCode::Enter) || input.KeyDown(KeyCode::GamepadA)) && Navigable(focused)) {
    _focusVisible = true;
    if (focused->confirmOnFocus && _armed.Get() != focused) {
      _armed = focused;
      return;
    }
    _armed = nullptr;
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
  if (input.KeyDown(KeyCode::Tab)) {
    const bool back = input.Key(KeyCode::LeftShift) || input.Key(KeyCode::RightShift);
    Step(back ? -1 : 1);
    return;
  }
  if (moved) Move(direction);
}

// Reading order: rows from the top (a button whose centre lies within half the row's first height of
// it shares the row), each row from the left.
void EventSystem::CollectInReadingOrder() {
  _order.clear();
  for (Button* b : Button::Live()) {
    if (Navigable(b)) _order.push_back(b);
  }
  std::sort(_order.begin(), _order.end(),
            [](const Button* a, const Button* b) { return Centre(a->ScreenRect()).y < Centre(b->ScreenRect()).y; });
  for (std::size_t row = 0; row < _order.size();) {
    const Rect first = _order[row]->ScreenRect();
    const float limit = Centre(first).y + std::max(first.height * 0.5f, 1.0f);
    std::size_t end = row + 1;
    while (end < _order.size() && Centre(_order[end]->ScreenRect()).y < limit) ++end;
    std::sort(_order.begin() + static_cast<std::ptrdiff_t>(row), _order.begin() + static_cast<std::ptrdiff_t>(end),
              [](const Button* a, const Button* b) { return Centre(a->ScreenRect()).x < Centre(b->ScreenRect()).x; });
    row = end;
  }
}

void EventSystem::Step(int by) {
  Button* focused = _focused.Get();
  if (focused && !Navigable(focused)) focused = nullptr;
  if (!_focusVisible && focused) {  // the first key only shows where the focus is
    SetFocus(focused);
    return;
  }
  CollectInReadingOrder();
  if (_order.empty()) return;
  const auto at = std::find(_order.begin(), _order.end(), focused);
  if (at == _order.end()) {
    SetFocus(by > 0 ? _order.front() : _order.back());
    return;
  }
  const auto count = static_cast<std::ptrdiff_t>(_order.size());
  const std::ptrdiff_t index = ((at - _order.begin()) + by % count + count) % count;
  SetFocus(_order[static_cast<std::size_t>(index)]);
}

void EventSystem::Move(Vector2 direction) {
  Button* focused = _focused.Get();
  if (focused && !Navigable(focused)) focused = nullptr;
  if (!focused || !_focusVisible) {
    // The first move only shows where the focus is: the screen's main action, else the first button in
    // reading order.
    if (!focused) {
      FocusScope* top = _topScope.Get();
      Button* main = top ? top->firstSelected.Get() : nullptr;
      if (main && Navigable(main)) {
        focused = main;
      } else {
        CollectInReadingOrder();
        focused = _order.empty() ? nullptr : _order.front();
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
  // Static because the caller gets a reference, which has to outlive the call.
  static const std::string layer = "UI";
  return layer;
}

void EventSystem::Draw(RenderContext& context) {
  Button* focused = _focused.Get();
  // Only on the top-most screen: a focus left on a screen that a popup now covers is not drawn over it.
  // Under a cover (a full-screen ad) the screen's buttons cannot be reached, so no focus is shown.
  if (!_focusVisible || !focused || !Navigable(focused) || ScreenCovered()) return;
  const Rect r = focused->ScreenRect();
  // A dark outline around a cyan band, and a white inner line: nothing like the gold frame of a chosen
  // card. An armed purchase turns the band orange until the second press.
  const bool armed = _armed.Get() == focused;
  const Color band = armed ? Color{1.0f, 0.45f, 0.1f, 1} : Color{0.2f, 0.85f, 1.0f, 1};
  const Color outline{0.02f, 0.06f, 0.12f, 1};
  const Color inner{1, 1, 1, 1};
  auto frame = [&](float grow, const Color& color) {
    context.DrawScreenRect({std::round(r.x - grow), std::round(r.y - grow), std::round(r.width + 2 * grow),
                            std::round(r.height + 2 * grow)},
                           color);
  };
  frame(2, inner);
  for (int i = 3; i <= 6; ++i) frame(static_cast<float>(i), band);
  frame(7, outline);
  frame(8, outline);
}

}  // namespace engine
