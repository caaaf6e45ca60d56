// The readable tables of object pairs (one per game) and the family keywords.
#pragma once

#include <string>
#include <vector>

#include "../diagnostics.h"

namespace tesselor::tools {

struct ObjectPair {
  int type = 0;
  int subtype = 0;
  std::string set;  // "all", or the Sonic 3 & Knuckles numbering "SK1" / "SK2"
  std::string name;
};

// Reads "type subtype set source name" rows (tab-separated, hex numbers, '#' comments and one
// header line).
std::vector<ObjectPair> ReadObjectTable(const std::string& path, Diagnostics& diagnostics);

struct Family {
  std::string name;
  std::vector<std::string> phrases;  // lower case
};

// Reads "family: phrase, phrase, ..." lines.
std::vector<Family> ReadFamilies(const std::string& path, Diagnostics& diagnostics);

// The first family with a phrase that `objectName` holds as whole words; "other" for none.
std::string FamilyOf(const std::vector<Family>& families, const std::string& objectName);

}  // namespace tesselor::tools
