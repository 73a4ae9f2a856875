// Where the library finds its data files: the directory of the ephemeris path that holds the
// star catalogue Swiss Ephemeris uses.
#pragma once

#include <string>

namespace sferon {

// Full path of the star catalogue that Swiss Ephemeris has open, or empty when it finds none.
// Swiss Ephemeris offers no getter for its ephemeris path, so the catalogue it opened is found
// among the process's open files (/proc/self/fd). When the catalogue is not open yet, one
// catalogue star is computed first so that Swiss Ephemeris opens it (a new ephemeris path
// closes the old catalogue, so an open one always belongs to the current path).
std::string StarCatalogueFile();

// A data file of the library: the file of that name beside the star catalogue; without a
// catalogue, the first directory of the environment variable SE_EPHE_PATH (which Swiss
// Ephemeris itself puts before any path the program sets) that holds it. Empty when none.
std::string EphemerisDataFile(const char* fileName);

}  // namespace sferon
