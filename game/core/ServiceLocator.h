#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "async/Task.h"
#include "game/core/InitializeStatus.h"
#include "game/core/NullReferenceException.h"
#include "game/core/TypeName.h"

namespace Grimwick {

// The static registry through which game objects find the shared services (Service Locator pattern).
// Entries are keyed by the type a service was added under, not by the object's run-time type, so a
// service registered as a base is found only through that base.
class ServiceLocator {
 public:
  ServiceLocator() = delete;

  // Keeps an earlier registration (only warns) and hands back `service` either way, so a caller can
  // register and initialise in one expression.
  template <class T>
  static T* AddService(T* service) {
    if (Contains(typeid(T))) {
      WarnAlreadyAdded(TypeName<T>());
    } else {
      Store(typeid(T), static_cast<void*>(service));
    }
    return service;
  }

  // Throws NullReferenceException "Service {0} not available {1}" when nothing is stored under T;
  // a stored null comes back as null.
  template <class T>
  static T* GetService() {
    // The name is for the error only: looking it up builds it the first time, which a lookup that
    // succeeds in the middle of play must not pay for.
    return static_cast<T*>(Find(typeid(T), &TypeName<T>));
  }

  // Removes the entry only if it still holds `service`, so a stale instance being destroyed never
  // unregisters the newer one that replaced it.
  template <class T>
  static void RemoveService(T* service) {
    EraseIfSame(typeid(T), static_cast<void*>(service));
  }

  // The service stored under T, or null when there is none: one look-up for the common "if it is there,
  // use it", and no name is built for an error that cannot happen.
  template <class T>
  static T* TryGet() {
    return static_cast<T*>(TryFind(typeid(T)));
  }

  template <class T>
  static bool ServiceAvailable() {
    return Contains(typeid(T));
  }

  // The start-up sequence: the services library, then every plain service in its fixed order.
  static async::Task<void> Initialize();
  // The service construction part of Initialize; only Initialize calls it. Defined with the list of the
  // services at the top of the game (game/GameServices.cpp), which sees every folder's managers.
  static async::Task<void> InitializeAsync();

  static InitializeStatus _initializeStatus();

  // Forgets every registration and destroys the services the locator made; for tests and restarts.
  // Defined beside InitializeAsync: it also drops what the services left pending.
  static void Reset();

 private:
  friend class GameServices;

  // Reset's part that knows no service: the registrations, the status and the owned services.
  static void ForgetAll();
  static void FinishInitialize();

  // Services built by InitializeAsync belong to the locator and live until Reset or process exit.
  template <class T>
  static T* Construct() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Own(std::shared_ptr<void>(std::move(owned)));
    return raw;
  }

  static bool Contains(std::type_index key);
  static void Store(std::type_index key, void* service);
  static void* Find(std::type_index key, const std::string& (*name)());
  static void* TryFind(std::type_index key);
  static void EraseIfSame(std::type_index key, void* service);
  static void WarnAlreadyAdded(const std::string& name);
  static void Own(std::shared_ptr<void> service);
};

}  // namespace Grimwick
