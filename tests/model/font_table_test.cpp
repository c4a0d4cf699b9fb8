/*
 * Checks the font table's slot arithmetic, reference counting, style variants, zoom scaling and
 * archive format, and the eight-entry colour table. A font id is a base slot, a multiple of 16,
 * plus style bits from 0 to 15, so 18 is style 2 of the base at 16. Bases enter through AddFont or
 * loading, variants appear when GetFont first asks for them, and AddRef and Release decide when a
 * group of slots empties. Each font test builds its own table, so the literal ids hold only for
 * the order of calls inside that test.
 */
#include "model/color_table.h"
#include "model/font_table.h"
#include "platform/io/archive.h"
#include "support/stored_bytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

int AddBase(CFontTable& t, int size, int colour = 0, const char* face = "Arial", int zoom = 100)
{
    LOGFONT lf;
    // Integer division truncates before the sign is applied: size 110 gives 3850 / 100 = 38, so
    // the height is -38.
    lf.lfHeight = -(size * 35 / 100);
    lf.lfWeight = FW_BOLD; // AddFont resets these
    lf.lfItalic = 1;
    lf.lfCharSet = ANSI_CHARSET;
    lf.SetFace(face);
    return t.AddFont(&lf, colour, size, zoom);
}

} // namespace

TEST(FontTable, NewTableHoldsOnlyTheDefaultFont)
{
    CFontTable t;
    ASSERT_EQ(t.GetSlotCount(), 64);
    const CFontEntry* e = t.GetEntry(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nUseCount, 0);
    EXPECT_EQ(e->m_nColor, 0);
    EXPECT_EQ(e->m_nSize, 100);
    EXPECT_EQ(e->m_nZoom, 100);
    EXPECT_EQ(e->m_pLogFont->Face(), "Arial");
    EXPECT_EQ(e->m_pLogFont->lfHeight, -35);
    EXPECT_EQ(e->m_pLogFont->lfPitchAndFamily, VARIABLE_PITCH);
    EXPECT_EQ(e->m_pLogFont->lfCharSet, DEFAULT_CHARSET);
    // Ids 1 to 15 are styles of font 0, and even these stay empty until GetFont asks for them.
    for (int id = 1; id < 64; ++id)
        EXPECT_EQ(t.GetEntry(id), nullptr) << id;
}

TEST(FontTable, AddFontResetsStyleFieldsOfItsCopy)
{
    CFontTable t;
    const int id = AddBase(t, 120, 3);
    const LOGFONT* lf = t.GetLogFont(id);
    EXPECT_EQ(lf->lfWeight, FW_NORMAL);
    EXPECT_EQ(lf->lfItalic, 0);
    EXPECT_EQ(lf->lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(t.GetSize(id), 120);
    EXPECT_EQ(t.GetColorIndex(id), 3);
}

TEST(FontTable, SlotAllocationGrowsBySixteenAndReusesFreedBases)
{
    CFontTable t;
    EXPECT_EQ(AddBase(t, 110), 16);
    EXPECT_EQ(AddBase(t, 120), 32);
    EXPECT_EQ(AddBase(t, 130), 48);
    // 64 slots hold four bases, and font 0 already has the first. The fourth added base therefore
    // finds no room and extends the table by one group of 16, from 64 to 80.
    EXPECT_EQ(AddBase(t, 140), 64);
    EXPECT_EQ(t.GetSlotCount(), 80);
    // A new base starts at count zero, so this pair takes it to one and back. The return to zero
    // is what empties the slot; the table keeps its 80 slots, and the next base takes the freed
    // one.
    t.AddRef(16);
    t.Release(16);
    EXPECT_EQ(t.GetEntry(16), nullptr);
    EXPECT_EQ(AddBase(t, 150), 16);
    EXPECT_EQ(t.GetSlotCount(), 80);
}

TEST(FontTable, ReferenceCounting)
{
    struct Step {
        bool add;
        int id;
    };
    struct Case {
        const char* name;
        // These variants are made through GetFont before the steps run, which creates their
        // entries without counting a use.
        std::vector<int> variantsMade;
        std::vector<Step> steps;
        int expect16, expect17, expect18;
        // Presence is checked apart from the count, because GetUseCount gives 0 both for an empty
        // slot and for an entry that exists unused.
        bool has16, has17, has18;
    } cases[] = {
        { "variant twice then released twice", { 17 }, { { true, 17 }, { true, 17 }, { false, 17 }, { false, 17 } }, 0,
            0, 0, false, false, false },
        { "variant once, base holds both", { 17 }, { { true, 17 }, { true, 16 } }, 2, 1, 0, true, true, false },
        { "base at zero kept while a variant exists", { 18 }, { { true, 16 }, { false, 16 } }, 0, 0, 0, true, false,
            true },
        { "extra release stops at zero", {}, { { true, 16 }, { false, 16 }, { false, 16 } }, 0, 0, 0, false, false,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFontTable t;
        ASSERT_EQ(AddBase(t, 120), 16);
        for (int v : c.variantsMade)
            t.GetFont(v);
        for (const Step& s : c.steps)
            s.add ? t.AddRef(s.id) : t.Release(s.id);
        EXPECT_EQ(t.GetEntry(16) != nullptr, c.has16);
        EXPECT_EQ(t.GetEntry(17) != nullptr, c.has17);
        EXPECT_EQ(t.GetEntry(18) != nullptr, c.has18);
        EXPECT_EQ(t.GetUseCount(16), c.expect16);
        EXPECT_EQ(t.GetUseCount(17), c.expect17);
        EXPECT_EQ(t.GetUseCount(18), c.expect18);
    }
}

TEST(FontTable, BaseKeptAtZeroIsFoundAgain)
{
    CFontTable t;
    const int base = AddBase(t, 120, 2);
    t.GetFont(base + FS_ITALIC);
    t.AddRef(base);
    t.Release(base);
    // The count is back at zero, but the unused italic variant holds the base in place, so a
    // search must return the same id.
    EXPECT_EQ(t.FindFont("Arial", 0, 2, 120, 100), base);
}

TEST(FontTable, ReleasingVariantOfFontZeroKeepsFontZero)
{
    CFontTable t;
    t.GetFont(1);
    // This also raises font 0's count, and the release brings both to zero. An ordinary base would
    // be emptied at that point; font 0 is exempt because it is the fallback for ids without an
    // entry.
    t.AddRef(1);
    t.Release(1);
    ASSERT_NE(t.GetEntry(0), nullptr);
    EXPECT_EQ(t.GetFont(0), &t.GetEntry(0)->m_font);
    // The next base must not land in slot 0.
    EXPECT_EQ(AddBase(t, 120), 16);
    t.Release(0);
    EXPECT_NE(t.GetEntry(0), nullptr);
}

TEST(FontTable, GetFontMakesVariantsFromACopyOfTheBase)
{
    CFontTable t;
    const int base = AddBase(t, 120);
    const LOGFONT before = *t.GetLogFont(base);
    CFont* bold = t.GetFont(base + FS_BOLD);
    EXPECT_EQ(bold->GetLogFont().lfWeight, FW_SEMIBOLD);
    EXPECT_EQ(t.GetUseCount(base + FS_BOLD), 0);
    // 15 sets all four style bits at once: bold, italic, underline and strikeout.
    CFont* all = t.GetFont(base + 15);
    EXPECT_EQ(all->GetLogFont().lfWeight, FW_SEMIBOLD);
    EXPECT_EQ(all->GetLogFont().lfItalic, 1);
    EXPECT_EQ(all->GetLogFont().lfUnderline, 1);
    EXPECT_EQ(all->GetLogFont().lfStrikeOut, 1);
    EXPECT_EQ(*t.GetLogFont(base), before);
    EXPECT_EQ(t.GetEntry(base + FS_BOLD)->m_nSize, 120);
    // A variant stores no LOGFONT of its own; the description stays with the base, while the size
    // is copied into the variant's entry.
    EXPECT_EQ(t.GetEntry(base + FS_BOLD)->m_pLogFont, nullptr);
}

TEST(FontTable, GetFontFallsBackToTheSameStyleOfFontZero)
{
    CFontTable t;
    // 33 is slot 32 plus style 1, so the fallback is id 1. Nothing is created at 33 itself.
    EXPECT_EQ(t.GetFont(33), t.GetFont(1)); // slot 32 empty
    EXPECT_EQ(t.GetFont(32), t.GetFont(0));
    EXPECT_EQ(t.GetEntry(33), nullptr);
    // Ids beyond the table never index past it.
    EXPECT_EQ(t.GetFont(100000), t.GetFont(0));
    EXPECT_EQ(t.GetFont(OBJECT_FORMAT), t.GetFont(OBJECT_FORMAT & 15));
    EXPECT_EQ(t.GetSlotCount(), 64);
}

TEST(FontTable, AccessorsOnIdsOutsideTheTableActOnNothing)
{
    CFontTable t;
    EXPECT_EQ(t.GetLogFont(5000), nullptr);
    // For an id outside the table the answers are colour 0 and size 100, the same values a new
    // font 0 has.
    EXPECT_EQ(t.GetColorIndex(5000), 0);
    EXPECT_EQ(t.GetSize(5000), 100);
    t.AddRef(-16);
    t.Release(5000);
    t.Release(-1);
    t.Release(40); // empty slot
    EXPECT_EQ(t.GetUseCount(40), 0);
    EXPECT_EQ(t.GetSlotCount(), 64);
}

TEST(FontTable, ColourAndSizeReadTheSameStyleOfFontZeroForAnEmptySlot)
{
    CFontTable t;
    const int base = AddBase(t, 120, 9);
    EXPECT_EQ(t.GetColorIndex(base), 1); // 9 modulo 8
    EXPECT_EQ(t.GetSize(base + FS_BOLD), 100); // variant not made: font 0's answer
    t.GetFont(base + FS_BOLD);
    EXPECT_EQ(t.GetSize(base + FS_BOLD), 120);
    const int negative = AddBase(t, 120, -3);
    // The colour index wraps into 0 to 7 for negative input too: -3 + 8 = 5, where a plain C++
    // remainder would give -3.
    EXPECT_EQ(t.GetColorIndex(negative), 5);
}

TEST(FontTable, FindFontWithStyleStartSeesOnlyExistingVariants)
{
    CFontTable t;
    const int base = AddBase(t, 120, 1);
    // The second argument is the style looked for. The search does not create the variant, so it
    // fails until GetFont has made it.
    EXPECT_EQ(t.FindFont("Arial", 2, 1, 120, 100), -1);
    t.GetFont(base + FS_ITALIC);
    EXPECT_EQ(t.FindFont("Arial", 2, 1, 120, 100), base + FS_ITALIC);
    EXPECT_EQ(t.FindFont("Arial", 0, 1, 120, 100), base);
    EXPECT_EQ(t.FindFont("arial", 0, 1, 120, 100), -1); // faces compare exactly
    EXPECT_EQ(t.FindFont("Arial", 0, 1, 120, 50), -1); // zoom is a key
}

TEST(FontTable, ScaledFontHeightsTruncateStepByStep)
{
    struct Case {
        int size, zoom, height;
    } cases[] = {
        { 100, 100, -35 },
        { 90, 50, -15 }, // 31 * 50 / 100
        { 110, 75, -28 }, // 38 * 75 / 100
        { 100, 10, -3 },
        { 100, 200, -70 },
        { 120, 150, -63 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.zoom);
        CFontTable t;
        const int base = AddBase(t, c.size, 4);
        const int scaled = t.GetScaledFont(base, c.zoom);
        if (c.zoom == 100) {
            EXPECT_EQ(scaled, base);
            // At zoom 100 the base itself is the answer and no font is added, so the checks on a
            // separate entry do not apply.
            continue;
        }
        ASSERT_NE(scaled, base);
        EXPECT_EQ(t.GetLogFont(scaled)->lfHeight, c.height);
        EXPECT_EQ(t.GetEntry(scaled)->m_nZoom, c.zoom);
        EXPECT_EQ(t.GetEntry(scaled)->m_nSize, c.size);
        EXPECT_EQ(t.GetColorIndex(scaled), 4);
        // A scaled font is handed out uncounted; a caller that keeps the id has to add the
        // reference.
        EXPECT_EQ(t.GetUseCount(scaled), 0);
        EXPECT_EQ(t.GetScaledFont(base, c.zoom), scaled); // found, not added again
    }
}

TEST(FontTable, StoresTheDefaultFontRecordByteForByte)
{
    CFontTable t;
    CArchive ar;
    EXPECT_EQ(t.SerializeFont(ar, 0), 0);
    // Numbers are two bytes, low byte first: id 0, colour 0, size 100 and face length 5. The face
    // follows without a terminator, then the pitch and family, 2 for VARIABLE_PITCH.
    EXPECT_EQ(ar.Buffer(), (std::vector<std::uint8_t> { 0, 0, 0, 0, 100, 0, 5, 0, 'A', 'r', 'i', 'a', 'l', 2, 0 }));
}

TEST(FontTable, LoadingReusesAnEqualBaseAndIgnoresTheStoredId)
{
    CFontTable t;
    const int base = AddBase(t, 120, 2, "Times New Roman");
    CArchive ar(FontRecord(0x0230, 2, 120, "Times New Roman", 0x12));
    // The stored id differs from the base's, so callers must use the returned id. The match rests
    // on face, colour and size, and loading adds no use.
    EXPECT_EQ(t.SerializeFont(ar, 0), base);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(t.GetUseCount(base), 0);

    CArchive lower(FontRecord(base, 2, 120, "times new roman", 0x12));
    const int added = t.SerializeFont(lower, 0);
    EXPECT_NE(added, base);
    EXPECT_EQ(t.GetLogFont(added)->Face(), "times new roman");
    // The record holds no height; it is worked out again from the size, 120 * 35 / 100 = 42.
    EXPECT_EQ(t.GetLogFont(added)->lfHeight, -42);
    EXPECT_EQ(t.GetLogFont(added)->lfPitchAndFamily, 0x12);
    EXPECT_EQ(t.GetLogFont(added)->lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(t.GetEntry(added)->m_nZoom, 100);
}

TEST(FontTable, OverlongFaceIsCutAndTheStreamStaysInStep)
{
    CFontTable t;
    const std::string face(40, 'F');
    CBytes bytes = FontRecord(16, 1, 100, face);
    bytes.Byte(0xAB); // what follows the record
    CArchive ar(bytes);
    const int id = t.SerializeFont(ar, 0);
    // A LOGFONT face has room for 32 characters including the terminator, so 31 remain. All 40
    // must still be read, or the next field would start inside the name.
    EXPECT_EQ(t.GetLogFont(id)->Face(), std::string(31, 'F'));
    ASSERT_EQ(ar.BytesLeft(), 1u);
    EXPECT_EQ(ar.ReadByte(), 0xAB);
}

TEST(FontTable, TruncatedFontRecordThrowsAtEveryCut)
{
    const std::vector<std::uint8_t> whole = FontRecord(0, 0, 100, "Arial");
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        CFontTable t;
        CArchive ar(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_THROW(t.SerializeFont(ar, 0), CArchiveException) << "cut at " << cut;
        // The exception has to come before a slot is taken, so a failed load leaves the table as
        // it was.
        EXPECT_EQ(t.GetSlotCount(), 64);
        EXPECT_EQ(t.GetEntry(16), nullptr);
    }
}

TEST(ColorTable, HoldsTheEightColoursInOrder)
{
    // Fonts store an index into this table rather than a colour, so both the order and the count
    // of eight matter: index 5 must stay RGB(0, 128, 0).
    InitColorTable();
    const COLORREF expected[] = { RGB(0, 0, 0), RGB(0, 0, 255), RGB(0, 205, 0), RGB(255, 0, 0), RGB(0, 0, 185),
        RGB(0, 128, 0), RGB(190, 60, 60), RGB(128, 0, 128) };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g_colorTable[static_cast<std::size_t>(i)], expected[i]) << i;
}
