/*
 * Assembles stored records by appending fields in stream order, so the order and width of each
 * call are the format itself. Small builders make header items, fonts, statements and runs; the
 * larger ones join them into a whole "Contents": a version byte, the header block, the used-font
 * table with its records, the statement tree and the extent. Counts and follow-on flags are
 * written as given, and the caller must append what they announce.
 */
#include "support/stored_bytes.h"

CBytes HeaderItemRecord(unsigned enabled, unsigned position, unsigned align, unsigned bold, unsigned underline,
    unsigned line, unsigned points, const std::string& text)
{
    CBytes b;
    // These fields take 11 bytes and the text length one more, so an item with no text is 12
    // bytes.
    b.Byte(enabled).Byte(position).Word(align).Byte(bold).Word(underline).Word(line).Word(points);
    return b.Byte(static_cast<unsigned>(text.size())).Text(text);
}

CBytes DefaultHeaderBlock()
{
    CBytes b;
    // Seven bytes come before the items; ten empty items of 12 bytes bring the block to 127.
    b.Byte(1).Word(0).Byte(1).Byte(0).Byte(0).Byte(0);
    // enabled, position, alignment, bold, line, points; underline 0 and an empty text for all
    const unsigned items[10][6] = { { 0, 1, 0, 0, 1, 8 }, { 0, 1, 0, 0, 1, 8 }, { 0, 1, 2, 0, 1, 8 },
        { 1, 0, 1, 1, 1, 16 }, { 1, 0, 1, 0, 2, 12 }, { 1, 0, 0, 0, 1, 12 }, { 1, 0, 2, 0, 1, 12 },
        { 1, 1, 0, 0, 1, 12 }, { 1, 1, 2, 0, 1, 12 }, { 1, 1, 1, 0, 1, 12 } };
    for (const auto& i : items)
        b.Add(HeaderItemRecord(i[0], i[1], i[2], i[3], 0, i[4], i[5]));
    return b;
}

CBytes UsedTable(unsigned n, unsigned entries)
{
    CBytes b;
    // UsedTable(2, 4) gives 1, 1, 0, 0. With n at or above entries every word is 1, and the table
    // grows no longer.
    for (unsigned i = 0; i < entries; ++i)
        b.Word(i < n ? 1 : 0);
    return b;
}

CBytes FontRecord(unsigned id, unsigned colour, unsigned size, const std::string& face, unsigned pitch)
{
    CBytes b;
    // The face is stored without a closing zero and its length does not count one, unlike a
    // footnote.
    b.Word(id).Word(colour).Word(size).Word(static_cast<unsigned>(face.size())).Text(face).Word(pitch);
    return b;
}

CBytes UsedFontZeroAndItsRecord(unsigned entries)
{
    return UsedTable(1, entries).Add(FontRecord(0, 0, 100, "Arial"));
}

CBytes StatementHead(const CStatementFields& f)
{
    CBytes b;
    b.Byte(f.spare).Word(f.flags).Word(f.x).Word(f.y).Word(f.above).Word(f.below).Word(f.width);
    b.Byte(f.next).Byte(f.child).Word(f.page).Word(f.top).Word(f.bottom);
    b.Byte(f.align).Byte(f.opAlign).Byte(f.bracket).Byte(f.orWord).Byte(f.andWord);
    return b;
}

CBytes EmptyText(unsigned id)
{
    CBytes b;
    // The first two words are the line count and the run count, as in TreeWithRuns.
    b.Word(1).Word(1).Word(id).Word(1).Byte(0).Word(0).Word(56).Word(45);
    return b;
}

CBytes Footnote(const std::string& text)
{
    CBytes b;
    if (text.empty())
        return b.Word(0);
    // "ab" is stored as the length 3, the two letters and a zero.
    return b.Word(static_cast<unsigned>(text.size() + 1)).Text(text).Byte(0);
}

CBytes ObjectRunHead(unsigned hasItem, unsigned cx, unsigned cy)
{
    CBytes b;
    b.Word(0xCFC7).Word(0).Word(0).Zeros(8).Word(cx).Word(cy).Word(130).Byte(hasItem);
    return b;
}

CBytes TreeWithRuns(unsigned count, const CBytes& runs)
{
    // With no base announced, no font records follow the table and the statement comes straight
    // after it.
    CBytes b = UsedTable(0).Add(StatementHead());
    b.Word(1).Word(count).Add(runs).Add(Footnote(""));
    return b;
}

CBytes NewStatementRecord(bool footnote, unsigned hasNext, unsigned hasChild)
{
    CStatementFields fields;
    // These only set the flags; the record of the sibling or child has to be added after this one.
    fields.next = hasNext;
    fields.child = hasChild;
    CBytes b = StatementHead(fields).Add(EmptyText(0));
    if (footnote)
        b.Add(Footnote(""));
    return b;
}

CBytes NewDocumentContents(int cx, int cy)
{
    CBytes b;
    b.Byte(3).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord());
    b.Dword(static_cast<unsigned>(cx)).Dword(static_cast<unsigned>(cy));
    return b;
}

CBytes ItemRecord(bool first, unsigned number, CRect rect, unsigned f1, unsigned f2, unsigned f3)
{
    CBytes b;
    // The first item spells out its class, 15 being the length of the name. Later ones use 0x8001,
    // the class bit 0x8000 with index 1, which fits only if that class was the first thing
    // recorded in the stream.
    if (first)
        b.Word(0xFFFF).Word(0).Word(15).Text("CTezomaCntrItem");
    else
        b.Word(0x8001);
    b.Dword(256).Dword(number).Dword(f1).Byte(f2).Dword(f3);
    // The casts keep the bit pattern, so a coordinate of -1 is stored as 0xFFFFFFFF.
    b.Dword(static_cast<unsigned>(rect.left)).Dword(static_cast<unsigned>(rect.top));
    b.Dword(static_cast<unsigned>(rect.right)).Dword(static_cast<unsigned>(rect.bottom));
    return b;
}

CBytes ObjectRun(const CBytes& item)
{
    return ObjectRunHead(1).Add(item);
}

CBytes ContentsWithRuns(unsigned count, const CBytes& runs, int cx, int cy)
{
    CBytes b;
    b.Byte(3).Add(DefaultHeaderBlock()).Add(TreeWithRuns(count, runs));
    return b.Dword(static_cast<unsigned>(cx)).Dword(static_cast<unsigned>(cy));
}
