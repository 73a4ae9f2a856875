// Locating the library's data files beside the star catalogue of Swiss Ephemeris.
#include "danplasa_ephepath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <swephexp.h>

#include "danplasa.h"

namespace sferon {

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The catalogue among the open files of the process, or empty.
std::string FindOpenCatalogue() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return {};
    std::string found;
    const int own = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        if (std::atoi(e->d_name) == own) continue;
        char link[4096];
        std::string path = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
        if (n <= 0) continue;
        std::string target(link, static_cast<size_t>(n));
        if (EndsWith(target, "/" SE_STARFILE)) {
            found = target;
            break;
        }
    }
    closedir(dir);
    return found;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string StarCatalogueFile() {
    std::string path = FindOpenCatalogue();
    if (!path.empty()) return path;
    // Have Swiss Ephemeris open its catalogue: the first star is read from the top of the file.
    char name[SE_MAX_STNAME + 1] = "1";
    double x[6];
    char err[kErrorTextSize];
    try {
        swe_fixstar(name, 2451545.0, SEFLG_MOSEPH, x, err);
    } catch (...) {
        return {};
    }
    return FindOpenCatalogue();
}

std::string EphemerisDataFile(const char* fileName) {
    const std::string catalogue = StarCatalogueFile();
    if (!catalogue.empty()) {
        std::string path = catalogue.substr(0, catalogue.rfind('/') + 1) + fileName;
        return IsRegularFile(path) ? path : std::string();
    }
    const char* env = std::getenv("SE_EPHE_PATH");
    if (!env) return {};
    const std::string list = env;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find_first_of(":;", start);
        if (end == std::string::npos) end = list.size();
        std::string dir = list.substr(start, end - start);
        if (!dir.empty()) {
            if (dir.back() != '/') dir += '/';
            if (IsRegularFile(dir + fileName)) return dir + fileName;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace sferon
