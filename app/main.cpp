#include <cstdio>

int main() {
  std::puts("grimwick");
  return 0;
}
