#include "vell/core/TaskExtensions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Vell {

void TaskExtensions::LogFailure(const std::exception_ptr& error, const std::string& place) {
  if (async::IsCancellation(error)) return;
  engine::Log::Error(async::DescribeError(error));
  engine::Log::Error("  at " + async::ErrorTypeName(error) + " (task forgotten at " + place + ")");
}

std::string TaskExtensions::Place(const SourceLocation& where) {
  std::string file = where.file_name();
  // The path below the repository root is enough to find the line: cut before the first layer folder.
  std::size_t cut = std::string::npos;
  for (const char* root : {"/vell/", "/game/", "/engine/", "/app/", "/tests/", "/host/", "/async/", "/bench/"}) {
    cut = std::min(cut, file.find(root));
  }
  if (cut != std::string::npos) file = file.substr(cut + 1);
  return file + ":" + std::to_string(where.line());
}

}  // namespace Vell
