// Prints engine/math's table of results (tools/PortableMathTable.h), to compare builds.
#include <cstdio>

#include "tools/PortableMathTable.h"

int main() {
  std::fputs(portable_math_table::table().c_str(), stdout);
  return 0;
}
