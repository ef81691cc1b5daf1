/*
 * Compares a name's last four characters, upper-cased, with .CSV; shorter names fail.
 */
#include "core/file_format_commands.h"

#include "toolkit/text/cp437.h"

namespace numira {

bool IsCsvName(std::string_view name) {
  return name.size() >= 4 && tk::upperCase(name.substr(name.size() - 4)) == ".CSV";
}

}  // namespace numira
