#pragma once
// The support tool for save records, `gunsim save decode|encode [--passphrase P]`:
//   decode  reads a stored record on `in` and prints the JSON it holds
//   encode  reads the record's JSON on `in` and prints a freshly encrypted record
// `args` are the words after "save". Returns 0 on success; on bad input writes one line
// to `err` saying what is wrong and returns 1.
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace game
