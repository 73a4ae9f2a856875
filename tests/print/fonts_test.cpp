// The narrowed font list of a process that draws pictures only: the glyph font's families and
// nothing else when they hold the texts, the full list otherwise. The families are those of
// the packages the program depends on (fonts-dejavu-core, fonts-noto-core).
#include <fontconfig/fontconfig.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "GlyphFont.h"
#include "PictureFonts.h"
#include "WheelPicture.h"
#include "print_fixture.h"

namespace {

using namespace orvex;

std::set<std::string> FamiliesOf(FcConfig* config) {
    std::set<std::string> families;
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            families.insert(reinterpret_cast<const char*>(name));
    }
    return families;
}

using PictureFonts = TPrintFixture;

TEST_F(PictureFonts, OnlyTheGlyphFamiliesWhenTheyHoldEveryCharacterOfTheWheel) {
    AddSixCharts();
    const QString text = WheelCharacters(*Model);
    // The labels of the wheel are there: a sign glyph, the Sun, a cusp name.
    for (const QString& label : {GlyphFont::ToUnicode(GlyphFont::CodeText(GlyphFont::SignCode(0))),
                                 GlyphFont::ToUnicode(Model->Chart(1)->Object(101)->Symbol), Model->Chart(1)->Cusps[0].Symbol})
        EXPECT_TRUE(text.contains(label)) << label.toStdString();

    const TFontConfig narrowed = NarrowedFontConfig(GlyphFont::Families(), text);
    ASSERT_TRUE(narrowed);
    std::set<std::string> expected;
    for (const QString& f : GlyphFont::Families()) expected.insert(f.toStdString());
    // Every font's first family is one asked for, and each of them is there.
    const std::set<std::string> seen = FamiliesOf(narrowed.get());
    EXPECT_EQ(seen, expected);
}

TEST(PictureFontsRefused, AMissingFamilyOrACharacterNoFontHoldsKeepsTheFullList) {
    struct Row {
        const char* what;
        QStringList families;
        QString text;
    };
    const QString plain = QStringLiteral("Asc 12 Дух");
    const Row rows[] = {
        {"family not installed", GlyphFont::Families() << QStringLiteral("No Such Family Orvex"), plain},
        {"character outside the fonts", GlyphFont::Families(), plain + QString::fromUcs4(U"\U0010FFFD", 1)},
    };
    for (const Row& r : rows) EXPECT_FALSE(NarrowedFontConfig(r.families, r.text)) << r.what;
    EXPECT_TRUE(NarrowedFontConfig(GlyphFont::Families(), plain));
}

}  // namespace
