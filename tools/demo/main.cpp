// The demonstration program: shows what each layer of Wexbase does, in a few lines each.
#include <cstdio>

#include "core/version.h"

int main() {
  std::printf("%s %s\n", wex::ProductName(), wex::ProductVersion());
  return 0;
}
