#pragma once

namespace Grimwick::Manager {

// Starts the social SDK and reports one app activation per launch.
class ManagerFacebook {
 public:
  void Initialize();
};

}  // namespace Grimwick::Manager
