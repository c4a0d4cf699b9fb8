/*
 * Builds a compound file front to back: header, allocation table, directory. Sector counts are
 * worked out first, because the header and the table refer to sectors written after them. Sectors
 * are numbered from 0 after the header, the table taking the first numbers and the directory the
 * following ones. The tree links are likewise complete before the first entry is written. The
 * shape needs at least one entry, the root.
 */
#include "support/hand_made_compound_file.h"

#include "support/byte_builder.h"

#include <string>

namespace {

// The same bits as kFreeSector, but used in links between directory entries, not between sectors.
constexpr unsigned kNoStream = 0xFFFFFFFF;
constexpr unsigned kFreeSector = 0xFFFFFFFF;
constexpr unsigned kEndOfChain = 0xFFFFFFFE;
constexpr unsigned kFatSector = 0xFFFFFFFD;
constexpr std::size_t kEntrySize = 128;
// Table sectors beyond this many would not be listed in the header. With 512-byte sectors that
// allows 109 * 127 = 13843 directory sectors, or 55372 entries.
constexpr std::size_t kHeaderFatSlots = 109;

struct CLinks {
    unsigned left = kNoStream;
    unsigned right = kNoStream;
    unsigned child = kNoStream;
};

// One 128-byte directory entry: the name in UTF-16 with its length in bytes (the closing zero included),
// type, colour (black), links, no class id, no times, an empty stream.
CBytes Entry(const std::string& name, unsigned type, const CLinks& links)
{
    CBytes b;
    for (char c : name)
        b.Word(static_cast<unsigned char>(c));
    // The padding also supplies the closing zero, so a name may have at most 31 characters. "S1"
    // takes 4 bytes and 60 zeros, and its stated length is 6.
    b.Zeros(64 - 2 * name.size());
    b.Word(static_cast<unsigned>(2 * (name.size() + 1))).Byte(type).Byte(1);
    b.Dword(links.left).Dword(links.right).Dword(links.child);
    b.Zeros(16 + 4 + 16);
    // An empty stream owns no sector, so its chain starts at the end mark.
    b.Dword(kEndOfChain).Dword(0).Dword(0);
    return b;
}

// Links of the streams first..last as a balanced tree; its top.
unsigned Balance(std::vector<CLinks>& links, unsigned first, unsigned last)
{
    if (first > last)
        return kNoStream;
    // The format sorts shorter names first, so S9 precedes S10 and index order is already the
    // tree's order. For 1 to 7 the top is 4, with 2 and 6 below it.
    const unsigned middle = first + (last - first) / 2;
    links[middle].left = middle > first ? Balance(links, first, middle - 1) : kNoStream;
    links[middle].right = Balance(links, middle + 1, last);
    return middle;
}

} // namespace

std::vector<std::uint8_t> HandMadeCompoundFile(const CCompoundFileShape& shape)
{
    const std::size_t sectorSize = std::size_t { 1 } << shape.sectorShift;
    const std::size_t perSector = sectorSize / kEntrySize;
    const std::size_t linksPerSector = sectorSize / 4;
    const std::size_t directorySectors = (shape.entries + perSector - 1) / perSector;
    // Each allocation-table sector also lists itself.
    const std::size_t fatSectors = (directorySectors + linksPerSector - 2) / (linksPerSector - 1);
    // One link per table sector goes to the sector itself, leaving 127 of 128 at 512 bytes: 127
    // directory sectors need one table sector, 128 need two. As numbering starts at 0, that count
    // is also the directory's first sector.
    const auto firstDirectory = static_cast<unsigned>(fatSectors);

    std::vector<CLinks> links(shape.entries);
    const auto last = static_cast<unsigned>(shape.entries - 1);
    if (shape.entries > 1) {
        if (shape.balanced) {
            links[0].child = Balance(links, 1, last);
        } else {
            links[0].child = 1;
            for (unsigned i = 1; i < last; ++i)
                links[i].right = i + 1;
        }
    }

    CBytes file;
    file.Byte(0xD0).Byte(0xCF).Byte(0x11).Byte(0xE0).Byte(0xA1).Byte(0xB1).Byte(0x1A).Byte(0xE1).Zeros(16);
    file.Word(0x3E).Word(shape.sectorShift == 12 ? 4 : 3).Word(0xFFFE).Word(shape.sectorShift).Word(6).Zeros(6);
    // Version 3 requires zero here; version 4 states the number of directory sectors.
    file.Dword(shape.sectorShift == 12 ? static_cast<unsigned>(directorySectors) : 0);
    file.Dword(static_cast<unsigned>(fatSectors)).Dword(firstDirectory).Dword(0).Dword(4096);
    file.Dword(kEndOfChain).Dword(0).Dword(kEndOfChain).Dword(0);
    for (std::size_t i = 0; i < kHeaderFatSlots; ++i)
        file.Dword(i < fatSectors ? static_cast<unsigned>(i) : kFreeSector);
    // The header fields fill 512 bytes, so this adds nothing for 512-byte sectors and 3584 zeros
    // for 4096-byte ones.
    file.Zeros(sectorSize > file.Size() ? sectorSize - file.Size() : 0);

    for (std::size_t i = 0; i < fatSectors * linksPerSector; ++i) {
        // Wraps round while i is below fatSectors, but the first branch takes those before it is
        // used. One table sector and three directory sectors give: table mark, 2, 3, end mark,
        // then free.
        const std::size_t directory = i - fatSectors;
        if (i < fatSectors)
            file.Dword(kFatSector);
        else if (directory + 1 < directorySectors)
            file.Dword(static_cast<unsigned>(i + 1));
        else if (directory + 1 == directorySectors)
            file.Dword(shape.loopingDirectory ? firstDirectory : kEndOfChain);
        else
            file.Dword(kFreeSector);
    }

    // Entries go out in index order because the links name them by position.
    file.Add(Entry("Root Entry", 5, links[0]));
    for (std::size_t i = 1; i < shape.entries; ++i)
        file.Add(Entry("S" + std::to_string(i), 2, links[i]));
    // The rest of the last sector: unused entries, zero but for their links.
    for (std::size_t i = shape.entries; i < directorySectors * perSector; ++i)
        file.Zeros(68).Dword(kNoStream).Dword(kNoStream).Dword(kNoStream).Zeros(kEntrySize - 80);
    return file.Get();
}
