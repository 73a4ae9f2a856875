#include "PictureFonts.h"

#include <fontconfig/fontconfig.h>

#include <QVector>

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

TFontConfig NarrowedFontConfig(const QStringList& Families, const QString& Text) {
    TFontConfig config(FcConfigCreate());
    if (!config) return nullptr;
    // A null name reads what fontconfig's own start reads: FONTCONFIG_FILE or the system's file.
    if (!FcConfigParseAndLoad(config.get(), nullptr, FcTrue)) return nullptr;
    // Without a cache folder every font file would be read on each run; fontconfig's own start
    // adds a fallback folder then, so that case is left to it.
    FcStrList* caches = FcConfigGetCacheDirs(config.get());
    const bool cached = caches && FcStrListNext(caches);
    if (caches) FcStrListDone(caches);
    if (!cached) return nullptr;
    if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(OnlyFamiliesXml(Families).constData()),
                                        FcTrue))
        return nullptr;
    if (!FcConfigBuildFonts(config.get())) return nullptr;
    FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetSystem);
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
    return config;
}

void UseFontConfig(TFontConfig Config) {
    // The current configuration holds a reference of its own.
    if (Config) FcConfigSetCurrent(Config.get());
}

}  // namespace orvex
