// Writes the fixtures of tests/data that show what a save must give back as it found it: fonts in their own
// base slots, item numbers at the top of their range, and root entries that only look like an object's.
// Their "Contents" is assembled from the format tables, not by the writer under test.
//   tezoma_make_stored_fixtures <folder>
#include "platform/io/storage.h"
#include "shell/tezoma_doc.h"
#include "support/shell_fixture.h"
#include "support/stored_bytes.h"

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>

namespace {

struct Font {
    unsigned base, colour, size;
    std::string face;
    unsigned pitch;
};
struct Run {
    unsigned id;
    std::string text;
};

// Font 0 as every table has it, and three more as a user would make them.
const Font kDefault { 0, 0, 100, "Arial", 0x02 };
const Font kSerif { 1, 1, 120, "Times New Roman", 0x12 };
const Font kMono { 2, 2, 90, "Courier New", 0x31 };
const Font kLarge { 3, 3, 140, "Arial", 0x22 };

CBytes UsedFonts(std::initializer_list<Font> fonts)
{
    CBytes b;
    for (unsigned base = 0; base < 100; ++base) {
        bool used = false;
        for (const Font& f : fonts)
            used = used || f.base == base;
        b.Word(used ? 1 : 0);
    }
    for (const Font& f : fonts)
        b.Add(FontRecord(f.base * 16, f.colour, f.size, f.face, f.pitch));
    return b;
}

// A statement's fields and its one line of text runs, as last laid out at (x, y).
CBytes Statement(unsigned x, unsigned y, bool hasChild, std::initializer_list<Run> runs)
{
    CStatementFields fields;
    fields.x = x;
    fields.y = y;
    fields.above = 33;
    fields.below = 9;
    fields.width = 600;
    fields.child = hasChild ? 1 : 0;
    CBytes b = StatementHead(fields);
    b.Word(1).Word(static_cast<unsigned>(runs.size()));
    for (const Run& r : runs) {
        b.Word(r.id).Word(static_cast<unsigned>(r.text.size() + 1)).Text(r.text).Byte(0);
        b.Word(static_cast<unsigned>(r.text.size() * 20)).Word(42).Word(33);
    }
    return b;
}

// The extent an opened document takes, so that a save straight after opening writes the same bytes.
CBytes OpenedExtent()
{
    return CBytes().Dword(10160).Dword(10160);
}

void Write(const std::string& folder, const std::string& name, const CBytes& contents, CStorage root = {})
{
    root.SetStream("Contents", contents.Get());
    SaveCompoundFile(root, folder + "/" + name);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        // Bases 0-3, which the text meets as 3, 1, 2, 0; a child and a footnote after the root's text.
        CBytes outOfOrder;
        outOfOrder.Byte(3).Add(DefaultHeaderBlock()).Add(UsedFonts({ kDefault, kSerif, kMono, kLarge }));
        outOfOrder.Add(Statement(
            0, 0, true, { { 0x31, "Heading " }, { 0x10, "serif " }, { 0x22, "italic mono " }, { 0x00, "plain" } }));
        outOfOrder.Add(Statement(700, 0, false, { { 0x14, "underlined serif" } })).Word(0);
        outOfOrder.Word(5).Text("note").Byte(0).Add(OpenedExtent());
        Write(folder, "fonts_used_out_of_order.tzd", outOfOrder);

        // No text in the default font: stored base 0 is free.
        CBytes noDefault;
        noDefault.Byte(3).Add(DefaultHeaderBlock()).Add(UsedFonts({ kSerif, kMono }));
        noDefault.Add(Statement(0, 0, false, { { 0x20, "mono " }, { 0x11, "bold serif" } })).Word(0);
        noDefault.Add(OpenedExtent());
        Write(folder, "fonts_without_the_default.tzd", noDefault);

        // Bases 0 and 3 with nothing between them.
        CBytes gap;
        gap.Byte(3).Add(DefaultHeaderBlock()).Add(UsedFonts({ kDefault, kLarge }));
        gap.Add(Statement(0, 0, false, { { 0x00, "plain " }, { 0x33, "bold italic" } })).Word(0).Add(OpenedExtent());
        Write(folder, "fonts_with_a_gap.tzd", gap);

        // One object, numbered one below the largest number there is.
        CStorage top;
        top.m_clsid = CLSID_TezomaDocument;
        top.SetStorage("Embedding 4294967294", SampleObjectStorage("Paintbrush Picture", DibPresentation()));
        Write(folder, "item_numbered_fffffffe.tzd",
            ContentsWithRuns(1, ObjectRun(ItemRecord(true, 0xFFFFFFFE)), 10160, 10160), top);

        // Item 2 and entries that only read as an object's: an orphan, a number with a leading zero, a stream.
        CStorage unclaimed;
        unclaimed.m_clsid = CLSID_TezomaDocument;
        unclaimed.SetStorage("Embedding 2", SampleObjectStorage("Paintbrush Picture", DibPresentation()));
        unclaimed.SetStorage("Embedding 9", SampleObjectStorage("Orphan", MetafilePresentation()));
        unclaimed.SetStorage("Embedding 01", SampleObjectStorage("Leading zero", {}));
        unclaimed.SetStream("Embedding 5", { 's', 't', 'r', 'e', 'a', 'm' });
        Write(folder, "unclaimed_embedding_entries.tzd",
            ContentsWithRuns(1, ObjectRun(ItemRecord(true, 2)), 10160, 10160), unclaimed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
