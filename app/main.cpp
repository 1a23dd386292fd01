/*
 * Runs the game and returns its result as the exit code.
 */
#include <string>
#include <vector>

#include "app/ContentFolder.h"
#include "app/GameApp.h"

// `args` leaves out argv[0], conventionally the program name.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Grimwick::GameApp::Run(args, Grimwick::ContentFolder::Default(GRIMWICK_CONTENT_DIR));
}
