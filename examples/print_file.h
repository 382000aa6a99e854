// Prints a text file the examples wrote, line by line, without the CR of its CR LF line ends.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

inline void PrintFile(const char* FileName, const char* Indent = "  ") {
  std::ifstream file(FileName, std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::printf("%s%s\n", Indent, line.c_str());
  }
}
