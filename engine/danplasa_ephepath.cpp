// Locating the library's data files in the ephemeris path of Swiss Ephemeris.
#include "danplasa_ephepath.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include <swephexp.h>

#include "danplasa.h"

namespace sferon {

namespace {

// An asteroid number no ephemeris directory has a file for.
constexpr int32_t kProbeBody = SE_AST_OFFSET + 999999;

std::vector<std::string> SplitPath(const std::string& list) {
    std::vector<std::string> dirs;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find_first_of(":;", start);
        if (end == std::string::npos) end = list.size();
        if (end > start) dirs.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> EphemerisPath() {
    char err[kErrorTextSize] = "";
    double x[6];
    try {
        swe_calc(2451545.0, kProbeBody, SEFLG_MOSEPH, x, err);
    } catch (...) {
        err[0] = '\0';
    }
    err[kErrorTextSize - 1] = '\0';
    static const char kMark[] = "in PATH '";
    if (const char* p = std::strstr(err, kMark)) {
        p += sizeof kMark - 1;
        // A message cut short at the buffer's end has no closing quote and is not used.
        if (const char* q = std::strrchr(p, '\'')) return SplitPath(std::string(p, q));
    }
    const char* env = std::getenv("SE_EPHE_PATH");
    return env ? SplitPath(env) : std::vector<std::string>{};
}

std::string EphemerisDataFile(const char* fileName) {
    for (std::string dir : EphemerisPath()) {
        if (dir.back() != '/') dir += '/';
        std::string path = dir + fileName;
        if (IsRegularFile(path)) return path;
    }
    return {};
}

std::string StarCatalogueFile() { return EphemerisDataFile(SE_STARFILE); }

}  // namespace sferon
