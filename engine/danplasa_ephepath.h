// Where the library finds its data files: the directories Swiss Ephemeris searches for its
// own files (its ephemeris path), in the same order.
#pragma once

#include <string>
#include <vector>

namespace sferon {

// The ephemeris path in force, as a list of directories. Swiss Ephemeris has no getter for it,
// but it names the path in the message of a file it cannot find: a position is asked for an
// asteroid number that has no file, and the list is read from "... not found in PATH '...'".
// That is the path the program set with swe_set_ephe_path, or the environment variable
// SE_EPHE_PATH that Swiss Ephemeris puts before it, or its built-in default. Should the message
// not carry the path, the directories of SE_EPHE_PATH are used.
std::vector<std::string> EphemerisPath();

// The first file of that name in the ephemeris path, as Swiss Ephemeris would open it, or
// empty when no directory holds it.
std::string EphemerisDataFile(const char* fileName);

// The star catalogue Swiss Ephemeris uses ("sefstars.txt"), or empty.
std::string StarCatalogueFile();

}  // namespace sferon
