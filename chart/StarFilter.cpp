// The star scan with its cheap pre-filter: the engine's window around each star's position says
// which stars can come near an object, and only those are computed exactly with fixstar.
#include "StarFilter.h"

#include <algorithm>
#include <cstdio>

#include "StarCatalogue.h"

namespace {

// The class of a numbered star whose catalogue name carries none: the number of the older
// "name,class" form, else the class of its magnitude (3 without one). The magnitude is asked of
// the catalogue each time, not kept by number, since the catalogue may change.
int ClassOfText(const QString& classText, const double* mag) {
    bool ok = false;
    const int cls = classText.trimmed().toInt(&ok, 10);
    if (ok) return cls;
    return mag != nullptr ? StarClassOfMagnitude(*mag) : 3;
}

int ClassOfNumber(int number, const QString& classText) {
    char buf[SFERON_STAR_NAME_SIZE];
    std::snprintf(buf, sizeof buf, "%d", number);
    double mag = 0.0;
    const bool found = fixstar_mag(buf, mag);
    return ClassOfText(classText, found ? &mag : nullptr);
}

// The class a numbered star gets in the list, read before its position is computed: from its
// name as the catalogue gives it, else from its magnitude. -1 when the catalogue does not
// answer (the star is then judged by the widest orb).
int ClassBeforeScan(int number) {
    char buf[SFERON_STAR_NAME_SIZE];
    std::snprintf(buf, sizeof buf, "%d", number);
    double mag = 0.0;
    if (!fixstar_mag(buf, mag)) return -1;
    buf[SFERON_STAR_NAME_SIZE - 1] = '\0';
    const TCatalogueName name = SplitCatalogueName(QString::fromUtf8(buf));
    return name.Class >= 0 ? name.Class : ClassOfText(name.ClassText, &mag);
}

double OrbOfClass(const std::array<double, 4>& Orbs, int cls) {
    return Orbs[(cls >= 0 && cls <= 3) ? cls : 3];
}

}  // namespace

std::vector<double> StarObjects(const TChartRec& Chart) {
    std::vector<double> objects;
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastPoint; ++id) {
        const TChartObject& o = *Chart.Object(id);
        if (o.Visible && o.Longitude >= 0) objects.push_back(o.Longitude);
    }
    if (Chart.HousesMode == 2)
        for (const TChartObject& o : Chart.Cusps)
            if (o.Longitude >= 0) objects.push_back(o.Longitude);
    std::sort(objects.begin(), objects.end());
    return objects;
}

bool AnyWithinReach(const std::vector<double>& SortedObjects, double Lon, double Reach) {
    if (Reach >= 180.0) return !SortedObjects.empty();
    // The interval [Lon - Reach, Lon + Reach], and its copies a turn below and above.
    for (double shift : {-360.0, 0.0, 360.0}) {
        const double low = Lon - Reach + shift;
        const auto it = std::lower_bound(SortedObjects.begin(), SortedObjects.end(), low);
        if (it != SortedObjects.end() && *it <= Lon + Reach + shift) return true;
    }
    return false;
}

std::vector<TStarRec> NearStars(double JD, const std::vector<double>& SortedObjects,
                                const std::array<double, 4>& Orbs, bool Windowed) {
    const double widestOrb = std::max(0.0, *std::max_element(Orbs.begin(), Orbs.end()));
    std::vector<TStarRec> stars;
    char buf[SFERON_STAR_NAME_SIZE];
    for (int n = 1;; ++n) {
        if (Windowed) {
            double lon = 0, halfWidth = 0;
            const int window = fixstar_window(n, JD, lon, halfWidth);
            if (window == 0) break;  // the catalogue's end
            if (window > 0) {
                if (!AnyWithinReach(SortedObjects, lon, halfWidth + widestOrb)) continue;
                // Most stars are faint and their orb is far narrower than the widest: a star
                // near an object only by the widest orb is checked against its own class's.
                const int cls = ClassBeforeScan(n);
                if (cls != -1 &&
                    !AnyWithinReach(SortedObjects, lon, halfWidth + std::max(0.0, OrbOfClass(Orbs, cls))))
                    continue;
            }
        }
        std::snprintf(buf, sizeof buf, "%d", n);
        TBodyPos p{};
        fixstar(buf, p, JD);
        if (p.Lon == -1.0) break;
        if (p.Lon < 0) break;  // a failed look-up other than the catalogue's end
        buf[SFERON_STAR_NAME_SIZE - 1] = '\0';
        const TCatalogueName name = SplitCatalogueName(QString::fromUtf8(buf));
        TStarRec s;
        s.Longitude = p.Lon;
        s.Latitude = p.Lat;
        s.Declination = p.Decl;
        s.Distance = p.Speed;
        s.Name = name.Name;
        s.Class = name.Class >= 0 ? name.Class : ClassOfNumber(n, name.ClassText);
        stars.push_back(std::move(s));
    }
    std::stable_sort(stars.begin(), stars.end(),
                     [](const TStarRec& a, const TStarRec& b) { return a.Longitude < b.Longitude; });

    // A star stays when it lies within its orb of at least one object. Orbs differ by class, so
    // each star looks up the objects from its own lower edge (a single walk down both lists
    // would skip objects that a wider orb of a later star still reaches).
    std::vector<TStarRec> near;
    for (TStarRec& st : stars) {
        const double orb = OrbOfClass(Orbs, st.Class);
        const auto first = std::lower_bound(SortedObjects.begin(), SortedObjects.end(), st.Longitude - orb);
        if (first != SortedObjects.end() && *first <= st.Longitude + orb) near.push_back(std::move(st));
    }
    return near;
}
