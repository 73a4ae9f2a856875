#include "GlyphFont.h"

#include <algorithm>
#include <array>

namespace GlyphFont {

namespace {

// Byte code -> symbol. Signs and bodies take their standard astrological characters; the
// program's own computed and tabulated points take the characters of hypothetical bodies, one
// distinct character each, so that none of them can be mistaken for a planet.
const std::vector<TGlyphEntry> kTable = {
    {0x81, U'\u2649', "Taurus"},
    {0x82, U'\u264A', "Gemini"},
    {0x83, U'\u264B', "Cancer"},
    {0x84, U'\u264C', "Leo"},
    {0x85, U'\u264D', "Virgo"},
    {0x86, U'\u264E', "Libra"},
    {0x87, U'\u264F', "Scorpio"},
    {0x88, U'\u2650', "Sagittarius"},
    {0x89, U'\u2651', "Capricorn"},
    {0x8A, U'\u2652', "Aquarius"},
    {0x8B, U'\u2653', "Pisces"},
    {0x8C, U'\u2648', "Aries"},
    {0x8D, U'\u2605', "fixed star mark"},
    {0x90, U'\U0001F702', "element fire"},
    {0x91, U'\U0001F703', "element earth"},
    {0x92, U'\U0001F701', "element air"},
    {0x93, U'\U0001F704', "element water"},
    {0xA8, U'\u25D0', "solar eclipse"},
    {0xA9, U'\u25D2', "lunar eclipse"},
    {0xB6, U'\u263D', "Moon (102)"},
    {0xB8, U'\u2609', "Sun (101)"},
    {0xBA, U'\u263F', "Mercury (103)"},
    {0xBB, U'\u2640', "Venus (104)"},
    {0xBC, U'\u2642', "Mars (105)"},
    {0xBD, U'\u2643', "Jupiter (106)"},
    {0xBE, U'\u2644', "Saturn (107)"},
    {0xBF, U'\u2645', "Uranus (108)"},
    {0xC0, U'\u2646', "Neptune (109)"},
    {0xC1, U'\u2647', "Pluto (110)"},
    {0xC2, U'\u26B7', "Chiron (112)"},
    {0xC3, U'\u2BD8', "slow mean-motion body (111)"},
    {0xC6, U'\u2BDD', "seven-year mean-motion point (116)"},
    {0xC9, U'\u260A', "lunar node (113)"},
    {0xCA, U'\u260B', "opposite lunar node (114)"},
    {0xD9, U'\u26B8', "Lilith (115)"},
    {0xDA, U'\u2BD7', "tabulated point (117)"},
    {0xDB, U'\u2BD9', "tabulated point (118)"},
    {0xDC, U'\u2BDA', "tabulated point (119)"},
    {0xDD, U'\u2BDB', "tabulated point (120)"},
    {0xF7, U'\u2BDF', "chronocrator object 122"},
    {0xF8, U'\u2BDC', "chronocrator object 121"},
    {0xF9, U'\u2BE0', "chronocrator object 123"},
};

// Direct index for the per-character translation done at every drawn text.
const std::array<char32_t, 256>& Index() {
    static const std::array<char32_t, 256> index = [] {
        std::array<char32_t, 256> a{};
        for (const auto& e : kTable) a[e.Code] = e.Symbol;
        return a;
    }();
    return index;
}

constexpr unsigned char kSignCodes[12] = {0x8C, 0x81, 0x82, 0x83, 0x84, 0x85,
                                          0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B};
constexpr unsigned char kObjectCodes[] = {
    0xB8, 0xB6, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1,  // 101..110
    0xC3, 0xC2, 0xC9, 0xCA, 0xD9, 0xC6,                          // 111..116
    0xDA, 0xDB, 0xDC, 0xDD,                                      // 117..120
    0xF8, 0xF7, 0xF9};                                           // 121..123
constexpr unsigned char kElementCodes[5] = {0x90, 0x91, 0x92, 0x93, 'D'};

}  // namespace

const std::vector<TGlyphEntry>& Table() { return kTable; }

char32_t SymbolFor(unsigned char code) { return Index()[code]; }

QString ToUnicode(QStringView text) {
    const auto& index = Index();
    QString out;
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char32_t s = u < 256 ? index[u] : 0;
        if (s == 0) {
            out.append(c);
        } else if (s > 0xFFFF) {
            const char32_t ucs[1] = {s};
            out.append(QString::fromUcs4(ucs, 1));
        } else {
            out.append(QChar(char16_t(s)));
        }
    }
    return out;
}

QString CodeText(unsigned char code) { return QString(QChar(char16_t(code))); }

unsigned char SignCode(int k) { return kSignCodes[((k % 12) + 12) % 12]; }

unsigned char ObjectCode(int id) {
    if (id < 101 || id > 123) return 0;
    return kObjectCodes[id - 101];
}

unsigned char ElementCode(int k) { return k >= 0 && k < 5 ? kElementCodes[k] : 0; }

QStringList Families() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols"),
            QStringLiteral("Noto Sans Symbols2")};
}

QFont Font(int pointSize) {
    QFont f;
    f.setFamilies(Families());
    f.setPointSize(std::max(1, pointSize));
    return f;
}

}  // namespace GlyphFont
