// The aspect search: the orb rule, the order of definitions, columns by chart kind, and each
// pair reported once.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

// The fixture writes three files before each test: an object list, the aspect definitions and a
// packed orb table. Blocks of that table are indexed by aspect definition, then column, then
// category, then variant, as the rows of OrbRuleAndOrderOfDefinitions bear out.
class ModelAspects : public ::testing::Test {
protected:
    void SetUp() override {
        QByteArray main = "[Main]\nSC=0\n";
        // Objects 101 to 120 are all visible, but only 101, 102 and 103 take part in aspects;
        // together with 201 below, that gives the four aspect objects EachPairOnceWithinAChart
        // expects.
        for (int id = 101; id <= 120; ++id)
            main += "[Obj" + QByteArray::number(id) + "]\nVisible=1\nAspect=" + (id <= 103 ? "1" : "0") + "\n";
        main += "[Obj201]\nAspect=1\n";
        Files.WriteConfig("vaz50.ini", main);
        // Aspect2 carries visible=0, so the search skips it. Aspect4 has no N, so the search stops
        // there and Aspect5, also at 60°, is never reached.
        Files.WriteConfig("aspects5.ini",
                          "[Aspect0]\nN=0\nUgol=120\n"
                          "[Aspect1]\nN=1\nUgol=118\n"
                          "[Aspect2]\nN=2\nUgol=90\nvisible=0\n"
                          "[Aspect3]\nN=3\nUgol=91\n"
                          "[Aspect4]\nUgol=60\n"
                          "[Aspect5]\nN=5\nUgol=60\n");
        // Every definition starts with a 10° orb everywhere. Block 0 is then cleared and given
        // only the entries the rows need, and block 1 gets 3°; so definition 1 at 118° covers 115°
        // to 121°.
        std::vector<TOrbTable> blocks(6, UniformOrbs(600));
        blocks[0] = TOrbTable{};
        blocks[0][0][0][0] = 30;   // column 0: luminaries 30'
        blocks[0][0][1][0] = 60;   // personal planets 60'
        blocks[0][0][5][0] = 120;  // cusps 120'
        blocks[0][0][6][0] = 360;  // lots of "Kategory" 1: 360'
        // 6000' is 100°, so any read of variant 1 would turn the expected -1 rows below into
        // matches.
        blocks[0][0][1][1] = 6000; // variant 1 is never used
        blocks[0][1][0][0] = 600;  // column 1 (transits): 10° for luminaries and cusps
        blocks[0][1][5][0] = 600;
        blocks[1] = UniformOrbs(180);
        Files.WriteData("aspect.asp", PackOrbFile(blocks));
    }
    // Only category and longitude matter to FindAspect here: the category picks the orb row, and a
    // longitude of -1 marks the object as unavailable.
    static TChartObject Obj(int category, double longitude) {
        TChartObject o;
        o.Category = category;
        o.Longitude = longitude;
        return o;
    }
    TModelFiles Files;
};

TEST_F(ModelAspects, OrbRuleAndOrderOfDefinitions) {
    TManModel m(Files.Setup());
    ASSERT_EQ(m.AspectDefs.size(), 6u);
    // The mean of 30' and 60' is 45', which is 0.75°.
    EXPECT_DOUBLE_EQ(m.AspectOrb(0, 0, 0, 1, 0), 0.75);
    struct Row {
        const char* name;
        TChartObject a, b;
        int aspect;
    };
    // Traces: at 120.76°, definition 0 misses by 0.01° but 118° ± 3° holds it. At 123°, 120° ± 2°
    // misses, 118° ± 3° stops at 121°, and 91° ± 10° stops at 101°. A 90° separation passes 0 and
    // 1, skips invisible 2 and lands in 91° ± 10°.
    const Row rows[] = {
        {"two bodies share the mean orb: 30' and 60' give 0.75°", Obj(0, 0), Obj(1, 119.5), 0},
        {"separation exactly angle + orb counts", Obj(0, 0), Obj(1, 120.75), 0},
        {"just beyond falls through to the next definition", Obj(0, 0), Obj(1, 120.76), 1},
        {"the earlier of two matching definitions wins", Obj(0, 0), Obj(0, 119.8), 0},
        {"cusp and lot take the smaller orb: 120' and 360' give 2°", Obj(5, 0), Obj(6, 122), 0},
        {"not the mean of 4°", Obj(5, 0), Obj(6, 123), -1},
        {"an invisible definition is skipped, the next one matches", Obj(0, 10), Obj(0, 100), 3},
        {"a definition without a number hides the later ones", Obj(0, 0), Obj(0, 60), -1},
        {"the separation is taken across 0°", Obj(0, 350), Obj(1, 110), 0},
        {"an unavailable object has no aspect", Obj(0, -1), Obj(1, 119), -1},
    };
    for (const Row& r : rows) EXPECT_EQ(m.FindAspect(0, r.a, r.b), r.aspect) << r.name;
}

// Pairs come out in list order, earlier object first. 101 and the Ascendant are only 0.1° apart,
// which no definition covers, so that pair is absent. 102 and 103 sit 119.9° and 120.1° from it.
TEST_F(ModelAspects, EachPairOnceWithinAChart) {
    TManModel m(Files.Setup());
    TChartRec& c = *m.Chart(1);
    ASSERT_EQ(c.AspectObjects.size(), 4u);  // 101, 102, 103 and the Ascendant
    c.Object(101)->Longitude = 0;
    c.Object(102)->Longitude = 120;
    c.Object(103)->Longitude = 240;
    c.Object(201)->Longitude = 0.1;
    // The longitudes were set by hand, so the aspect list has to be rebuilt before it is read.
    m.RecomputeAspects();
    std::vector<std::pair<int, int>> pairs;
    for (const TRealAspect& a : m.Aspects) {
        EXPECT_EQ(a.AspectNo, 0);
        EXPECT_EQ(a.RowA, 1);
        EXPECT_EQ(a.RowB, 1);
        pairs.emplace_back(a.IdA, a.IdB);
    }
    const std::vector<std::pair<int, int>> expected = {{101, 102}, {101, 103}, {102, 103}, {102, 201}, {103, 201}};
    EXPECT_EQ(pairs, expected);
}

TEST_F(ModelAspects, ChartOneWithATransitUsesColumnOne) {
    TManModel m(Files.Setup());
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2001, 1, 1, 0, 0, 0, 0, 0, 0, 0, "", "", 0));
    m.Chart(2)->AspectsOn = true;
    for (int r : {1, 2})
        for (int id : {101, 102, 103, 201}) m.Chart(r)->Object(id)->Longitude = -1;
    m.Chart(1)->Object(201)->Longitude = 0;    // Ascendant of chart 1
    m.Chart(2)->Object(101)->Longitude = 125;  // Sun of the transit
    m.Chart(2)->Object(102)->Longitude = 5;    // Moon of the transit: 120° from its Sun
    // The Ascendant at 0° and the transit Sun at 125° are 5° off a trine, inside column 1's 10°.
    // The transit Moon at 5° is 5° from the Ascendant and matches nothing.
    m.SetAspectMode(4);
    // Column 0 would give min(30', 120') and find nothing; column 1 gives 10°.
    ASSERT_EQ(m.Aspects.size(), 1u);
    EXPECT_EQ(m.Aspects[0].IdA, 201);
    EXPECT_EQ(m.Aspects[0].RowA, 1);
    EXPECT_EQ(m.Aspects[0].IdB, 101);
    EXPECT_EQ(m.Aspects[0].RowB, 2);
    // Bit 2: the transit with itself, in column 0.
    m.SetAspectMode(2);
    ASSERT_EQ(m.Aspects.size(), 1u);
    EXPECT_EQ(m.Aspects[0].RowA, 2);
    EXPECT_EQ(m.Aspects[0].IdA, 101);
    EXPECT_EQ(m.Aspects[0].IdB, 102);
    // A chart not switched on for aspects is left out.
    m.Chart(2)->AspectsOn = false;
    m.RecomputeAspects();
    EXPECT_TRUE(m.Aspects.empty());

    // Several kinds share a column: 11 and 12 both map to 10, and 14 maps to 1, the column of the
    // transit kind 2.
    const std::pair<int, int> columns[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 9}, {6, 4}, {9, 7},
                                           {11, 10}, {12, 10}, {13, 11}, {14, 1}};
    for (const auto& [kind, column] : columns) EXPECT_EQ(AspectColumnOfKind(kind), column) << kind;
}

TEST_F(ModelAspects, SwitchingAnObjectOutOfAspects) {
    TManModel m(Files.Setup());
    // The flag alone does not change existing lists; RebuildAllAspectObjects has to run before
    // chart 1's list drops 102.
    m.SetObjectInAspects(102, false);
    m.RebuildAllAspectObjects();
    for (int id : m.Chart(1)->AspectObjects) EXPECT_NE(id, 102);
    EXPECT_FALSE(m.ObjectInAspects(102));
    m.SetObjectInAspects(999, true);  // no definition: nothing happens
    EXPECT_FALSE(m.ObjectInAspects(999));
}

}  // namespace
