/*
 * Holds back the references met while a template copy is being built and fills them in once the
 * whole tree stands. Each Defer call stores the owner and root of that moment, so SetScope has to
 * run before a component's fields are read. NameComponent and TieTo follow once the component is
 * made, and Resolve later walks the entries in order, finds each target by path and hands it to
 * the stored callback. Apart from that, Enter and Leave keep a stack of the template paths now
 * open.
 */
#include "engine/templates/TemplateBuild.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"

namespace engine {

namespace {

// The class name without namespaces, for components added by code rather than by a template record.
std::string ShortClassName(const Component& component) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(component).name();
  // Cuts after the last "::", so "engine::Button" becomes "Button".
  if (std::size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

}  // namespace

void TemplateBuild::DeferObject(std::string location, std::string path, std::function<void(GameObject*)> assign) {
  _pending.push_back(Pending{std::move(location), Ref<GameObject>(_owner), Ref<GameObject>(_root), std::move(path), {},
                             std::move(assign), {}});
}

void TemplateBuild::DeferComponent(std::string location, std::string path, std::string componentType,
                                   std::function<bool(Component*)> assign) {
  _pending.push_back(Pending{std::move(location), Ref<GameObject>(_owner), Ref<GameObject>(_root), std::move(path),
                             std::move(componentType), {}, std::move(assign)});
}

void TemplateBuild::NameComponent(const Component* component, const std::string& typeName) {
  if (component) _names[component] = typeName;
}

void TemplateBuild::TieTo(const Component* component, std::size_t firstPending) {
  if (!component) return;
  // With 3 entries pending before the component's fields were read and 5 after, entries 3 and 4
  // get its life token.
  for (std::size_t i = firstPending; i < _pending.size(); ++i) _pending[i].holder = component->Life();
}

bool TemplateBuild::MatchesName(const Component* component, const std::string& typeName) const {
  // A recorded registry name decides alone: the class name is not tried as well when the two
  // differ.
  if (auto it = _names.find(component); it != _names.end()) return it->second == typeName;
  return ShortClassName(*component) == typeName;
}

GameObject* TemplateBuild::FindByPath(GameObject* owner, GameObject* root, const std::string& path) {
  if (path.empty() || path == ".") return root;
  GameObject* start = root;
  std::string_view rest = path;
  if (rest.starts_with("../") || rest == "..") {
    start = owner;
    while (rest.starts_with("../") || rest == "..") {
      if (!start || !start->transform().parent()) return nullptr;
      start = start->transform().parent()->gameObject();
      // Takes off "../" or a final "..". "../../A" climbs two parents and leaves "A" to look up
      // below; "../.." leaves nothing, and the object reached is the answer.
      rest.remove_prefix(rest.size() >= 3 ? 3 : 2);
    }
    if (rest.empty()) return start;
  }
  if (!start) return nullptr;
  Transform* found = start->transform().Find(std::string(rest));
  return found ? found->gameObject() : nullptr;
}

void TemplateBuild::Resolve() {
  // Index loop: an assignment never defers more, but keep the walk safe if one ever does.
  for (std::size_t i = 0; i < _pending.size(); ++i) {
    Pending& p = _pending[i];
    if (p.holder && p.holder->destroyed) continue;
    GameObject* target = FindByPath(p.owner.Get(), p.root.Get(), p.path);
    if (!target) throw TemplateError(p.location + ": no object at reference path \"" + p.path + "\"");
    // Each entry carries just one of the two callbacks, and which one is set tells an object
    // reference from a component reference.
    if (p.assignObject) {
      p.assignObject(target);
      continue;
    }
    bool assigned = false;
    for (const auto& component : target->Components()) {
      if (component->IsDestroyed()) continue;
      if (!p.componentType.empty() && !MatchesName(component.get(), p.componentType)) continue;
      // The callback returns false for a component its field cannot hold, so the search goes on to
      // the next one on the same object.
      if (p.assignComponent(component.get())) {
        assigned = true;
        break;
      }
    }
    if (!assigned) {
      std::string wanted = p.componentType.empty() ? "of the expected type" : "\"" + p.componentType + "\"";
      if (!p.componentType.empty()) {
        // Tell a missing component apart from one of the wrong kind: the second is a code/content mismatch.
        for (const auto& component : target->Components()) {
          if (!component->IsDestroyed() && MatchesName(component.get(), p.componentType)) {
            throw TemplateError(p.location + ": component " + wanted + " at \"" + p.path +
                                "\" is not of the type this field holds");
          }
        }
      }
      throw TemplateError(p.location + ": no component " + wanted + " on the object at \"" + p.path + "\"");
    }
  }
  _pending.clear();
}

void TemplateBuild::Enter(const std::string& templatePath, const std::string& location) {
  // The chain holds only the templates open right now, so using one twice side by side passes.
  // With A and B open, entering A reports "A -> B -> A".
  for (const auto& active : _chain) {
    if (active != templatePath) continue;
    std::string cycle;
    for (const auto& step : _chain) cycle += step + " -> ";
    throw TemplateError(location + ": template cycle: " + cycle + templatePath);
  }
  _chain.push_back(templatePath);
}

}  // namespace engine
