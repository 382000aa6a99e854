// The demonstration program is a sequence of sections, one per layer of Wexbase, each in its
// own file. A section prints a few clear lines that show what its layer does.
#pragma once

#include <cstdio>

namespace demo {

// Prints a section heading.
inline void Heading(const char* Title) { std::printf("\n== %s\n", Title); }

void SystemLayer();
void Reflection();
void DataSetFramework();
void VirtualDataset();
void DataExchange();


}  // namespace demo
