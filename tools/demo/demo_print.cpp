// What every section prints with: indented blocks of text and grids.
#include <sstream>
#include <string>

#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"

namespace demo {

void PrintBlock(const char* Caption, std::string_view Text) {
  if (Caption != nullptr) std::printf("  %s\n", Caption);
  std::istringstream lines{std::string(Text)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::printf("    %s\n", line.c_str());
  }
}

rtl::TTextGrid* GridOf(rtl::TComponent& Form, rtl::TDataSet* DataSet, rtl::Integer Rows) {
  auto* source = new rtl::TDataSource(&Form);
  source->SetDataSet(DataSet);
  auto* grid = new rtl::TTextGrid(&Form);
  grid->SetRowCount(Rows);
  grid->SetDataSource(source);
  return grid;
}

void PrintGrid(rtl::TTextGrid& Grid, const char* Caption) {
  std::ostringstream out;
  Grid.Print(out);
  PrintBlock(Caption, out.str());
}

}  // namespace demo
