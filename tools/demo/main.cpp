// The demonstration program: a tour of Wexbase in sections (demo.h lists them). Without
// arguments it runs the whole tour; with names, the sections of those names, in tour order.
//
//   wexdemo              the whole tour
//   wexdemo pick csv     the pick list and the CSV round trip
//   wexdemo --list       the names and titles of the sections
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/version.h"
#include "tools/demo/demo.h"

namespace {

struct TSection {
  const char* Name;
  const char* Title;
  void (*Run)();
};

constexpr TSection Tour[] = {
    {"virtual", "The virtual dataset: a million rows it never holds", demo::VirtualDataset},
    {"orders", "Customers and their orders: master and detail over generated rows",
     demo::CustomersOrders},
    {"pick", "A pick list: a string list edited in place and carried by a form file",
     demo::PickList},
    {"csv", "A round trip through a CSV file", demo::CsvRoundTrip},
    {"objects", "Objects as rows: the application's employees in a TWexList, their children nested",
     demo::ObjectsAsRows},
    {"lists", "Lists as tables: lines, names and values, fields, components, a memo's lines",
     demo::ListsAsTables},
    {"employees", "The demonstration records: employees with their children as a nested dataset",
     demo::EmployeesChildren},
    {"system", "Under the library: variants, formatting, dates", demo::SystemLayer},
    {"reflection", "Under the library: a class described by its published properties",
     demo::Reflection},
    {"framework", "Under the library: the dataset framework in a text grid",
     demo::DataSetFramework},
};

bool Chosen(const TSection& Section, int Argc, char** Argv) {
  if (Argc < 2) return true;
  for (int i = 1; i < Argc; ++i) {
    if (std::strcmp(Argv[i], Section.Name) == 0) return true;
  }
  return false;
}

// The first argument that names no section, or nil.
const char* Unknown(int Argc, char** Argv) {
  for (int i = 1; i < Argc; ++i) {
    bool known = false;
    for (const TSection& section : Tour) known = known || std::strcmp(Argv[i], section.Name) == 0;
    if (!known) return Argv[i];
  }
  return nullptr;
}

void PrintSections(std::FILE* Out) {
  for (const TSection& section : Tour)
    std::fprintf(Out, "  %-11s %s\n", section.Name, section.Title);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    PrintSections(stdout);
    return 0;
  }
  if (const char* name = Unknown(argc, argv)) {
    std::fprintf(stderr, "wexdemo: no section '%s'; the sections are:\n", name);
    PrintSections(stderr);
    return 2;
  }
  std::printf("%s %s\n", wex::ProductName(), wex::ProductVersion());
  int number = 0;
  for (const TSection& section : Tour) {
    ++number;
    if (!Chosen(section, argc, argv)) continue;
    std::printf("\n== %d. %s\n", number, section.Title);
    try {
      section.Run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "demo section '%s' failed: %s\n", section.Name, e.what());
      return 1;
    }
  }
  return 0;
}
