/*
 * Passes the arguments after the program name, with the content folder fixed at build time, to
 * GameApp::Run and exits with its status.
 */
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Grimwick::GameApp::Run(args, GRIMWICK_CONTENT_DIR);
}
