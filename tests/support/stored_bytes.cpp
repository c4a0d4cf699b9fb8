#include "support/stored_bytes.h"

CBytes DefaultHeaderBlock()
{
    CBytes b;
    b.Byte(1).Word(0).Byte(1).Byte(0).Byte(0).Byte(0);
    // enabled, position, alignment, bold, line, points; underline 0 and an empty text for all
    const unsigned items[10][6] = { { 0, 1, 0, 0, 1, 8 }, { 0, 1, 0, 0, 1, 8 }, { 0, 1, 2, 0, 1, 8 },
        { 1, 0, 1, 1, 1, 16 }, { 1, 0, 1, 0, 2, 12 }, { 1, 0, 0, 0, 1, 12 }, { 1, 0, 2, 0, 1, 12 },
        { 1, 1, 0, 0, 1, 12 }, { 1, 1, 2, 0, 1, 12 }, { 1, 1, 1, 0, 1, 12 } };
    for (const auto& i : items)
        b.Byte(i[0]).Byte(i[1]).Word(i[2]).Byte(i[3]).Word(0).Word(i[4]).Word(i[5]).Byte(0);
    return b;
}

CBytes UsedFontZeroAndItsRecord(unsigned entries)
{
    CBytes b;
    b.Word(1);
    for (unsigned i = 1; i < entries; ++i)
        b.Word(0);
    b.Word(0).Word(0).Word(100).Word(5).Text("Arial").Word(2);
    return b;
}

CBytes NewStatementRecord(bool footnote, unsigned hasNext, unsigned hasChild)
{
    CBytes b;
    b.Byte(0).Word(0).Zeros(10).Byte(hasNext).Byte(hasChild).Word(0).Word(0).Word(0);
    b.Byte(0).Byte(1).Byte(0).Byte(1).Byte(1);
    b.Word(1).Word(1).Word(0).Word(1).Byte(0).Word(0).Word(56).Word(45);
    if (footnote)
        b.Word(0);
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
    if (first)
        b.Word(0xFFFF).Word(0).Word(15).Text("CTezomaCntrItem");
    else
        b.Word(0x8001);
    b.Dword(256).Dword(number).Dword(f1).Byte(f2).Dword(f3);
    b.Dword(static_cast<unsigned>(rect.left)).Dword(static_cast<unsigned>(rect.top));
    b.Dword(static_cast<unsigned>(rect.right)).Dword(static_cast<unsigned>(rect.bottom));
    return b;
}

CBytes ObjectRun(const CBytes& item)
{
    CBytes b;
    b.Word(0xCFC7).Word(0).Word(0).Zeros(8).Word(200).Word(130).Word(130).Byte(1).Add(item);
    return b;
}

CBytes ContentsWithRuns(unsigned count, const CBytes& runs, int cx, int cy)
{
    CBytes b;
    b.Byte(3).Add(DefaultHeaderBlock()).Zeros(200);
    b.Byte(0).Word(0).Zeros(10).Byte(0).Byte(0).Word(0).Word(0).Word(0).Byte(0).Byte(1).Byte(0).Byte(1).Byte(1);
    b.Word(1).Word(count).Add(runs).Word(0);
    b.Dword(static_cast<unsigned>(cx)).Dword(static_cast<unsigned>(cy));
    return b;
}
