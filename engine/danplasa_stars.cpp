// Fixed stars: fixstar and fixstar_mag.
//
// Numbering. A star asked for by number n is the n-th star of the catalogue in file order,
// counting each star once: comment lines (starting with '#') are skipped, and a line whose
// nomenclature name (the second field, e.g. "alTau") was already listed on an earlier line is
// an alias or a repeat of that star and gets no number of its own. The catalogue of Swiss
// Ephemeris lists some stars twice (a short list of prominent stars at the top, repeated in the
// full list) and some under two names ("Aldebaran,alTau" and "Rohini,alTau"); counting lines
// would put such a star twice on a chart. The name of a numbered star is that of its first line.
//
// A traditional name belongs to the first numbered star that carries it: the catalogue gives a
// few names to two stars ("Menkar" for alCet and laCet), and a later star of such a name is
// named by its designation alone (",laCet"). Names are compared without regard to case on their
// first 20 characters, as much as a chart shows, so that two long names stay told apart there.
//
// A negative parallax is a measurement error, not a distance, but Swiss Ephemeris takes it as
// one and puts the star at the opposite point of the sky. Such a line that repeats an earlier
// line of the same name within an arc minute (al-1Her beside alHer, both "Rasalgethi") is left
// out; the position
// of any other is turned back (see TurnBack), which is the position with the parallax taken as
// zero to about an arc second within a century of 2000 (about 20" four centuries away).
//
// The catalogue is read into memory and kept while the same file (path, size, time) stays in
// place; it is checked again whenever an enumeration starts at number 1 and on every look-up by
// name. Magnitudes of numbered stars come from that copy. Their positions come from Swiss
// Ephemeris, first by looking the line number up in the file (swe_fixstar reads the file from
// its start to that line), and once those look-ups have cost as much as loading the in-memory
// catalogue of Swiss Ephemeris would, from that (swe_fixstar2), by its own number for the line:
// a chart needs the exact position of a few dozen stars, and loading converts every line of the
// file. Both compute the same record in the same way. Swiss Ephemeris keeps the in-memory
// catalogue for the whole process, though; a catalogue other than the file it was loaded from,
// or that file changed since, has its stars looked up in the file.
//
// A star given by name is looked up by Swiss Ephemeris in the file, with its rules for names: a
// traditional name matches every star whose name begins with it (letter case and blanks
// ignored), a text beginning with a comma is a nomenclature name.
//
// A catalogue with a line Swiss Ephemeris cannot read safely (see kMaxLineLength) is not used:
// every star is then "not found".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <swephexp.h>

#include "danplasa.h"
#include "danplasa_ephepath.h"
#include "danplasa_starline.h"
#include "danplasa_starwindow.h"
#include "sferon.h"
#include "totalUtilits.h"

using namespace sferon;

namespace {

constexpr int32_t kFlagsStar = SEFLG_MOSEPH;  // 4: analytical ephemeris, ecliptic of date
constexpr int kInputCopySize = 145;           // the caller's text is kept up to this length

struct CatalogueStar {
    std::string Name;       // "traditional,nomenclature" as Swiss Ephemeris returns it
    std::string Shown;      // the name given to callers: Name, or ",nomenclature" (see above)
    int Line = 0;           // number among the non-comment lines (the file's own numbering)
    double Magnitude = 0;   // as written on the line
    int InMemoryNumber = 0; // its number in the in-memory catalogue of Swiss Ephemeris
    bool NegativeParallax = false;
    StarMotion Motion;      // for the window around its position (fixstar_window)
};

// A catalogue file as it stood when read: it is read again when any of these change.
struct FileStamp {
    std::string Path;
    off_t Size = -1;
    long long MtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

struct Catalogue {
    FileStamp File;
    bool Usable = false;    // every line is one Swiss Ephemeris reads safely
    bool Mapped = false;    // its stars were looked for in the in-memory catalogue
    bool InMemory = false;  // the in-memory catalogue of Swiss Ephemeris holds these stars
    int Lines = 0;          // non-comment lines
    std::vector<CatalogueStar> Stars;
};

// A look-up in the file reads the catalogue from its start to the star's line; the in-memory
// catalogue costs next to nothing per star, but its first use makes Swiss Ephemeris read and
// convert every line, as much work as this many lines read per catalogue line. Until the look-ups
// in the file have cost that much, the process stays with them: a chart needs a few dozen stars.
constexpr long long kLinesReadPerLineLoaded = 100;

// The look-ups of the process so far.
struct LookUps {
    long long LinesRead = 0;  // catalogue lines Swiss Ephemeris read for look-ups in the file
    bool Loaded = false;      // the in-memory catalogue was loaded
    FileStamp LoadedFrom;     // from this file
};
LookUps& ProcessLookUps() {
    static LookUps l;
    return l;
}

// What Swiss Ephemeris 2.10 survives: it reads lines of at most 255 characters with their line
// end, needs the 16 fields of a star record and keeps names of 40 characters. A line without
// commas, a blank line or an over-long name makes its catalogue functions crash the process,
// so a catalogue with such a line is not handed to them at all.
constexpr size_t kMaxLineLength = 254;
constexpr size_t kMaxNameField = 40;
constexpr int kRecordFields = 16;
constexpr size_t kShownNameLength = 20;  // characters of a name a chart shows
constexpr double kSameStarDegrees = 1.0 / 60;

// Numbers and magnitudes of the in-memory catalogue of Swiss Ephemeris (which follows a sorted
// list of its own) by the full name they return. A nomenclature name alone does not find a line
// again: a few stars appear twice with different data (e.g. "SgrA*" with two epochs).
struct InMemoryStar {
    int Number;
    double Magnitude;
};

std::unordered_map<std::string, InMemoryStar> InMemoryStars() {
    std::unordered_map<std::string, InMemoryStar> stars;
    constexpr int kMaxStars = 100000;  // far beyond any catalogue
    for (int n = 1; n <= kMaxStars; ++n) {
        char name[SE_MAX_STNAME + 1];
        std::snprintf(name, sizeof name, "%d", n);
        double mag = 0;
        if (swe_fixstar2_mag(name, &mag, ErrorText) < 0) break;
        stars.emplace(name, InMemoryStar{n, mag});
    }
    return stars;
}

// The key under which a traditional name is taken: its first characters, in lower case.
struct NameKey {
    char Text[kShownNameLength];
    size_t Size = 0;
    std::string_view View() const { return {Text, Size}; }
};

NameKey KeyOf(std::string_view trad) {
    NameKey key;
    key.Size = std::min(trad.size(), kShownNameLength);
    for (size_t i = 0; i < key.Size; ++i)
        key.Text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(trad[i])));
    return key;
}

// A set of texts held elsewhere, by open addressing: no allocation per text. Holds at most
// Capacity texts, none of them empty.
class TextSet {
public:
    explicit TextSet(size_t Capacity) : slots_(std::bit_ceil(2 * Capacity + 1)) {}
    // True when Text was not in the set yet.
    bool Insert(std::string_view Text) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(Text) & mask;; i = (i + 1) & mask) {
            if (slots_[i].data() == nullptr) {
                slots_[i] = Text;
                return true;
            }
            if (slots_[i] == Text) return false;
        }
    }

private:
    std::vector<std::string_view> slots_;
};

// Right ascension and declination of a line in degrees (fields 3..8: h m s, d m s).
struct Place {
    double Ra, Dec;
};

bool Near(const Place& a, const Place& b) {
    const double c = SinDeg(a.Dec) * SinDeg(b.Dec) + CosDeg(a.Dec) * CosDeg(b.Dec) * CosDeg(a.Ra - b.Ra);
    return c >= CosDeg(kSameStarDegrees);
}

// The numbers of a star record as Swiss Ephemeris reads them (strtod of each field).
struct RecordNumbers {
    Place At;
    bool NegativeParallax;
    double Magnitude;
    StarMotion Motion;  // position and motion for the window: equinox, place, proper motions,
                        // radial velocity, parallax
};

RecordNumbers NumbersOf(const StarLineFields& line, const NumberReader& read) {
    const auto& f = line.Field;
    double n[14];
    for (int i = 3; i <= 13; ++i) {
        size_t used = 0;
        n[i] = read.Leading(f[i], used);
    }
    const bool south = TrimField(f[6]).substr(0, 1) == "-";
    const double dec = std::fabs(n[6]) + n[7] / 60 + n[8] / 3600;
    const Place place{15 * (n[3] + n[4] / 60 + n[5] / 3600), south ? -dec : dec};
    return {place, n[12] < 0, n[13],
            StarMotionOf(TrimField(f[2]), place.Ra / 15.0, place.Dec, read.Whole(f[9]), read.Whole(f[10]),
                         read.Whole(f[11]), read.Whole(f[12]))};
}

// The whole file in one string; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& data) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    data.clear();
    if (fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    bool ok = true;
    char buf[65536];
    for (;;) {
        const ssize_t got = read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        data.append(buf, static_cast<size_t>(got));
    }
    close(fd);
    return ok;
}

// Earlier lines of a name key (aliases included), for telling a repeat by its place.
struct NamedLine {
    NameKey Key;
    Place At;
};

void ReadCatalogue(Catalogue& cat) {
    cat.Stars.clear();
    cat.Usable = false;
    cat.Mapped = false;
    cat.InMemory = false;
    std::string data;
    if (!ReadWhole(cat.File.Path, data)) return;
    const NumberReader read;
    size_t maxLines = 1;
    const char* const dataEnd = data.data() + data.size();
    for (const char* p = data.data();; ++p, ++maxLines) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(dataEnd - p)));
        if (p == nullptr) break;
    }
    TextSet seen(maxLines);        // nomenclature names listed so far
    TextSet taken(maxLines);       // name keys given to a star
    std::vector<NamedLine> named;  // every line's name key and place; the keys stay in place
    named.reserve(maxLines);
    cat.Stars.reserve(maxLines);
    int lineNo = 0;
    size_t start = 0;
    while (start < data.size()) {
        const size_t end = std::min(data.find('\n', start), data.size());
        const std::string_view line(data.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '#') continue;
        ++lineNo;
        if (line.size() > kMaxLineLength) return;
        const StarLineFields f = SplitStarLine(line);
        if (f.Count < kRecordFields || f.Field[0].size() > kMaxNameField || f.Field[1].size() > kMaxNameField)
            return;
        const std::string_view trad = TrimField(f.Field[0]);
        const std::string_view nomen = TrimField(f.Field[1]);
        if (nomen.empty()) return;
        const RecordNumbers numbers = NumbersOf(f, read);
        const NamedLine& here = named.emplace_back(NamedLine{KeyOf(trad), numbers.At});
        const bool repeat = numbers.NegativeParallax && !trad.empty() &&
            std::any_of(named.begin(), named.end() - 1, [&](const NamedLine& l) {
                return l.Key.View() == here.Key.View() && Near(l.At, here.At);
            });
        if (!seen.Insert(nomen) || repeat) continue;
        std::string full;
        full.reserve(trad.size() + 1 + nomen.size());
        full.append(trad).append(",").append(nomen);
        std::string shown = trad.empty() || taken.Insert(here.Key.View()) ? full : "," + std::string(nomen);
        cat.Stars.push_back({std::move(full), std::move(shown), lineNo, numbers.Magnitude, 0,
                             numbers.NegativeParallax, numbers.Motion});
    }
    cat.Lines = lineNo;
    cat.Usable = true;
}

// Looks the catalogue's stars up in the in-memory catalogue of Swiss Ephemeris, loading it if
// need be. Swiss Ephemeris loads it once per process and keeps it when the file changes or the
// ephemeris path moves, so the stars are looked up there only when they come from the file it
// was loaded from, unchanged, and it holds every one of them.
void MapInMemory(Catalogue& cat) {
    LookUps& l = ProcessLookUps();
    if (!l.Loaded) {
        l.Loaded = true;
        l.LoadedFrom = cat.File;
    }
    cat.Mapped = true;
    cat.InMemory = false;
    if (!(cat.File == l.LoadedFrom)) return;
    const auto inMemory = InMemoryStars();
    cat.InMemory = true;
    for (CatalogueStar& star : cat.Stars) {
        const auto it = inMemory.find(star.Name);
        if (it != inMemory.end() && std::fabs(it->second.Magnitude - star.Magnitude) < 1e-6)
            star.InMemoryNumber = it->second.Number;
        else
            cat.InMemory = false;
    }
}

// Swiss Ephemeris keeps the record of its last look-up in the file by the text asked for and
// gives it again for the same text, also when the file has changed since. A look-up of a star
// it knows without the file (Spica, which it keeps built in) replaces that record.
void ForgetLastFileLookUp() {
    char name[SE_MAX_STNAME + 1] = "Spica";
    double x[6];
    swe_fixstar(name, 2451545.0, kFlagsStar, x, ErrorText);
}

// The catalogue of the current ephemeris path; re-checked against the file when asked.
Catalogue& CurrentCatalogue(bool recheck) {
    static Catalogue cat;
    static bool loaded = false;
    static bool readBefore = false;
    if (loaded && !recheck) return cat;
    loaded = true;
    const std::string path = StarCatalogueFile();
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) {
        cat = Catalogue{};
        return cat;
    }
    const long long mtime =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    FileStamp file{path, st.st_size, mtime};
    if (!(file == cat.File)) {
        cat.File = std::move(file);
        ReadCatalogue(cat);
        if (cat.Usable && readBefore) ForgetLastFileLookUp();
        readBefore = true;
        // Once loaded, the in-memory catalogue is there to be used whenever it holds these stars.
        if (cat.Usable && ProcessLookUps().Loaded) MapInMemory(cat);
    }
    return cat;
}

// Star number written as decimal text, as Swiss Ephemeris reads it (leading digits); 0 when
// the text does not start with a digit, INT_MAX when the number is too large.
long StarNumber(const char* text) {
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    errno = 0;
    const long n = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || n > INT_MAX) return INT_MAX;
    return n;
}

// True obliquity of date as Swiss Ephemeris uses it for star positions; the last value is kept.
double TrueObliquity(double jd) {
    static double cachedJd = NAN, cachedEps = 0.0;
    if (jd != cachedJd) {
        double x[6] = {0, 0, 0, 0, 0, 0};
        swe_calc(jd, SE_ECL_NUT, SEFLG_MOSEPH, x, ErrorText);
        cachedJd = jd;
        cachedEps = x[0];
    }
    return cachedEps;
}

// Declination from ecliptic longitude and latitude and the obliquity, all in degrees.
double Declination(double lon, double lat, double eps) {
    return ArcSinDeg(SinDeg(lat) * CosDeg(eps) + CosDeg(lat) * SinDeg(eps) * SinDeg(lon));
}

void CopyName(char* dest, const char* src) {
    std::strncpy(dest, src, SFERON_STAR_NAME_SIZE - 1);
    dest[SFERON_STAR_NAME_SIZE - 1] = '\0';
}

// The star of a number, or null when there is none.
const CatalogueStar* NumberedStar(const Catalogue& cat, long number) {
    if (!cat.Usable || number < 1 || number > static_cast<long>(cat.Stars.size())) return nullptr;
    return &cat.Stars[static_cast<size_t>(number - 1)];
}

// The catalogue's star of a full name "traditional,nomenclature", or null.
const CatalogueStar* StarOfFullName(const Catalogue& cat, const char* fullName) {
    for (const CatalogueStar& s : cat.Stars)
        if (s.Name == fullName) return &s;
    return nullptr;
}

// The position of a star whose negative parallax put it at the opposite point: its geometric
// position there (no aberration, no light deflection) turned back, plus the aberration.
// Aberration moves a direction and its opposite by the same vector, which at the opposite
// point is the same shift in latitude and the opposite shift in longitude.
template <typename Look>
int32_t TurnBack(Look look, double* x) {
    double g[6] = {0, 0, 0, 0, 0, 0};
    const int32_t status = look(kFlagsStar | SEFLG_NOABERR | SEFLG_NOGDEFL, g);
    if (status < 0) return status;
    const double shiftLon = AngleDiff(x[0], g[0]), shiftLat = x[1] - g[1];
    x[0] = NormalizeAngle(g[0] + 180.0 - shiftLon);
    x[1] = -g[1] + shiftLat;
    return status;
}

// Counts the lines a look-up of the star in the file reads, and turns to the in-memory
// catalogue once the look-ups in the file have cost as much as loading it.
void ChooseLookUp(Catalogue& cat, const CatalogueStar& star) {
    if (cat.Mapped) return;
    LookUps& l = ProcessLookUps();
    if (l.LinesRead < kLinesReadPerLineLoaded * cat.Lines)
        l.LinesRead += star.Line;
    else
        MapInMemory(cat);
}

// The text that finds a numbered star: its number in the in-memory catalogue when that holds
// this file's stars, else its line number for the look-up in the file.
void SearchText(const Catalogue& cat, const CatalogueStar& star, char* search) {
    std::snprintf(search, SE_MAX_STNAME + 1, "%d", cat.InMemory ? star.InMemoryNumber : star.Line);
}

// Looks a star up by the caller's text. On success fills x (Swiss Ephemeris order) and the
// full name; returns the Swiss Ephemeris status.
int32_t FindStar(const char* text, double jd, double* x, char* fullName) {
    const long number = StarNumber(text);
    try {
        Catalogue& cat = CurrentCatalogue(number <= 1);
        if (!cat.Usable) return ERR;
        char search[SE_MAX_STNAME + 1];
        if (number > 0) {
            const CatalogueStar* star = NumberedStar(cat, number);
            if (star == nullptr) return ERR;
            ChooseLookUp(cat, *star);
            SearchText(cat, *star, search);
            auto look = [&](int32_t flags, double* out) {
                char s[SE_MAX_STNAME + 1];
                std::snprintf(s, sizeof s, "%s", search);
                return cat.InMemory ? swe_fixstar2(s, jd, flags, out, ErrorText)
                                    : swe_fixstar(s, jd, flags, out, ErrorText);
            };
            int32_t status = look(kFlagsStar, x);
            if (status >= 0 && star->NegativeParallax) status = TurnBack(look, x);
            if (status >= 0) std::snprintf(fullName, SE_MAX_STNAME + 1, "%s", star->Shown.c_str());
            return status;
        }
        std::snprintf(fullName, SE_MAX_STNAME + 1, "%s", text);
        int32_t status = swe_fixstar(fullName, jd, kFlagsStar, x, ErrorText);
        const CatalogueStar* star = status >= 0 ? StarOfFullName(cat, fullName) : nullptr;
        if (star != nullptr && star->NegativeParallax) {
            status = TurnBack(
                [&](int32_t flags, double* out) {
                    char s[SE_MAX_STNAME + 1];
                    std::snprintf(s, sizeof s, "%s", text);
                    return swe_fixstar(s, jd, flags, out, ErrorText);
                },
                x);
        }
        return status;
    } catch (...) {
        return ERR;
    }
}

}  // namespace

// A Julian day that is not a number or lies beyond the guarded range finds no star (-1).
extern "C" void fixstar(char* Name, TBodyPos& Star, double JD) {
    if (Name == nullptr || !SaneJd(JD)) {
        Star.Lon = Star.Lat = Star.Speed = -1.0;
        return;
    }
    char copy[kInputCopySize + 1];
    std::strncpy(copy, Name, kInputCopySize);
    copy[kInputCopySize] = '\0';

    double x[6] = {0, 0, 0, 0, 0, 0};
    char fullName[SE_MAX_STNAME + 1] = "";
    const int32_t status = FindStar(copy, JD, x, fullName);
    if (status < 0) {
        Star.Lon = Star.Lat = Star.Speed = static_cast<double>(status);
        return;
    }
    Star.Lon = x[0];
    Star.Lat = x[1];
    Star.Speed = x[2];
    // The equatorial declination of the same apparent position, by rotating the ecliptic
    // coordinates with the true obliquity of date.
    Star.Decl = Declination(x[0], x[1], TrueObliquity(JD));
    CopyName(Name, fullName);
}

extern "C" int32_t fixstar_window(int32_t Number, double JD, double& Lon, double& HalfWidth) {
    try {
        const Catalogue& cat = CurrentCatalogue(Number <= 1);
        const CatalogueStar* star = NumberedStar(cat, Number);
        if (star == nullptr) return 0;
        if (!SaneJd(JD)) return -1;
        // One rotation per date: a chart asks for every star at the same instant.
        static double frameJd = NAN;
        static FrameOfDate frame;
        if (JD != frameJd) {
            frame = FrameAt(JD);
            frameJd = JD;
        }
        return StarWindowAt(star->Motion, frame, JD, Lon, HalfWidth) ? 1 : -1;
    } catch (...) {
        return -1;
    }
}

extern "C" bool fixstar_mag(char* Name, double& Magnitude) {
    if (Name == nullptr) return false;
    char copy[kInputCopySize + 1];
    std::strncpy(copy, Name, kInputCopySize);
    copy[kInputCopySize] = '\0';

    char search[SE_MAX_STNAME + 1];
    std::string fullName;
    const long number = StarNumber(copy);
    double mag = 0.0;
    int32_t status = ERR;
    try {
        const Catalogue& cat = CurrentCatalogue(number <= 1);
        if (!cat.Usable) return false;
        if (number > 0) {
            const CatalogueStar* star = NumberedStar(cat, number);
            if (star == nullptr) return false;
            // Read from the star's line as Swiss Ephemeris reads it.
            mag = star->Magnitude;
            status = OK;
            fullName = star->Shown;
        } else {
            std::snprintf(search, sizeof search, "%s", copy);
            status = swe_fixstar_mag(search, &mag, ErrorText);
            fullName = search;
        }
    } catch (...) {
        return false;
    }
    if (status < 0 || !std::isfinite(mag)) return false;
    Magnitude = mag;
    CopyName(Name, fullName.c_str());
    return true;
}
