// grimwick-manpage FILE: writes the manual page grimwick(6), made from the command line's option table.
// Exit status 0, 1 when FILE cannot be written.
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "engine/files/Files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: grimwick-manpage FILE\n");
    return 1;
  }
  try {
    engine::Files::WriteAtomically(argv[1], Grimwick::CommandLine::ManPage());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "grimwick-manpage: %s\n", e.what());
    return 1;
  }
  return 0;
}
