// A workbook as a spreadsheet program reads it: read_workbook.py (openpyxl)
// prints its sheets, the sheet it opens on, the selected sheets, any macro
// or link parts and every cell with a value, one line each.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace transfer::testing_workbook {

// Debian's own interpreter, where python3-openpyxl installs, whatever
// other python3 comes first on PATH.
inline std::vector<std::string> ReadBack(const std::string& path) {
  const std::string command = std::string("/usr/bin/python3 '") + VKT_WORKBOOK_READER + "' '" + path + "'";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  char buffer[512];
  std::string line;
  while (fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (line.back() != '\n') continue;
    line.pop_back();
    lines.push_back(line);
    line.clear();
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return lines;
}

// The reader's line that begins with key, without it.
inline std::string Field(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& l : lines) {
    if (l.rfind(key + " ", 0) == 0) return l.substr(key.size() + 1);
  }
  return "<missing>";
}

// The sheet names and the cells, as the golden file of the labels holds them.
inline std::string SheetsAndCells(const std::vector<std::string>& lines) {
  std::string cells;
  for (const std::string& l : lines) {
    if (l.rfind("sheets ", 0) == 0 || l.find('!') != std::string::npos) cells += l + "\n";
  }
  return cells;
}

inline std::string GoldenCells() {
  const std::string reader = VKT_WORKBOOK_READER;
  std::ifstream in(reader.substr(0, reader.rfind('/')) + "/golden/postprocessor_cells.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace transfer::testing_workbook
