// The demonstration program: shows what each layer of Wexbase does, in a few lines each.
#include <cstdio>
#include <exception>

#include "core/version.h"
#include "tools/demo/demo.h"

int main() {
  std::printf("%s %s\n", wex::ProductName(), wex::ProductVersion());
  try {
    demo::SystemLayer();
    demo::Reflection();
    demo::DataSetFramework();
    demo::VirtualDataset();
    demo::DataExchange();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
