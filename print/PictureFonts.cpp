#include "PictureFonts.h"

#include <fontconfig/fontconfig.h>

#include <QVector>

#include <utility>

namespace orvex {

namespace {

// A selection rule: every font rejected but those of the families.
QByteArray OnlyFamiliesXml(const QStringList& Families) {
    QString accept;
    for (const QString& family : Families)
        accept += QStringLiteral("<pattern><patelt name=\"family\"><string>%1</string></patelt></pattern>")
                      .arg(family.toHtmlEscaped());
    return QStringLiteral("<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont><pattern/></rejectfont>"
                          "<acceptfont>%1</acceptfont></selectfont></fontconfig>")
        .arg(accept)
        .toUtf8();
}

bool HasFamily(FcPattern* Font, const QByteArray& Family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(Font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Family == reinterpret_cast<const char*>(name)) return true;
    return false;
}

}  // namespace

void TFontConfigRelease::operator()(_FcConfig* Config) const { FcConfigDestroy(Config); }

namespace {

// The font folders and cache folders fontconfig uses by default, and a fixed way of drawing
// glyphs: greyscale antialiasing (a picture is shown on any screen, so no subpixel colour
// fringes), slight hinting, DejaVu Sans unhinted below 7.5 pixels where its hints distort,
// and slanted or emboldened faces made up for a family that lacks them. Desktop font settings
// therefore do not change the pictures, and the few rules parse in a fraction of the time the
// system's dozens of alias files take.
constexpr char kPictureConfigXml[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="rgba" mode="append"><const>none</const></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Sans</string></test>
    <test name="pixelsize" compare="less"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign"><times><name>matrix</name>
      <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times></edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

bool LoadFromMemory(FcConfig* Config, const QByteArray& Xml) {
    return FcConfigParseAndLoadFromMemory(Config, reinterpret_cast<const FcChar8*>(Xml.constData()), FcTrue);
}

// Config with only the fonts of Families, or null (see NarrowedFontConfig).
TFontConfig Narrowed(TFontConfig Config, const QStringList& Families, const QString& Text) {
    if (!Config) return nullptr;
    // Without a cache folder every font file would be read on each run; fontconfig's own start
    // adds a fallback folder then, so that case is left to it.
    FcStrList* caches = FcConfigGetCacheDirs(Config.get());
    const bool cached = caches && FcStrListNext(caches);
    if (caches) FcStrListDone(caches);
    if (!cached) return nullptr;
    if (!LoadFromMemory(Config.get(), OnlyFamiliesXml(Families))) return nullptr;
    if (!FcConfigBuildFonts(Config.get())) return nullptr;
    FcFontSet* fonts = FcConfigGetFonts(Config.get(), FcSetSystem);
    if (!fonts) return nullptr;
    for (const QString& family : Families) {
        const QByteArray name = family.toUtf8();
        bool found = false;
        for (int i = 0; i < fonts->nfont && !found; ++i) found = HasFamily(fonts->fonts[i], name);
        if (!found) return nullptr;
    }
    const QVector<uint> characters = Text.toUcs4();
    for (uint c : characters) {
        bool held = false;
        for (int i = 0; i < fonts->nfont && !held; ++i) {
            FcCharSet* set = nullptr;
            held = FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &set) == FcResultMatch && FcCharSetHasChar(set, c);
        }
        if (!held) return nullptr;
    }
    return Config;
}

}  // namespace

TFontConfig NarrowedFontConfig(const QStringList& Families, const QString& Text) {
    TFontConfig picture(FcConfigCreate());
    if (picture && !LoadFromMemory(picture.get(), QByteArray(kPictureConfigXml))) picture.reset();
    if (TFontConfig config = Narrowed(std::move(picture), Families, Text)) return config;
    // The families live in folders of the system's own configuration (or of FONTCONFIG_FILE's):
    // that configuration, read whole, with its own way of drawing glyphs.
    TFontConfig system(FcConfigCreate());
    if (system && !FcConfigParseAndLoad(system.get(), nullptr, FcTrue)) system.reset();
    return Narrowed(std::move(system), Families, Text);
}

void UseFontConfig(TFontConfig Config) {
    // The current configuration holds a reference of its own.
    if (Config) FcConfigSetCurrent(Config.get());
}

}  // namespace orvex
