/*
 * Turns a tree of statements into the archive's binary form and back. SerializeTree walks the tree
 * with its own stack, handles each statement's fixed fields, and hands the lines to SerializeText,
 * which passes each run to a text or an object routine. Font ids go through the CStoredFontMap, so
 * its slots must be assigned before storing and its records read before loading. The stream
 * carries no field names, so the storing and loading halves must keep the same order and widths.
 */
#include "model/diagram.h"
#include "model/scb.h"
#include "model/stored_font_map.h"
#include "platform/io/archive.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMaxStoredRunText = 0xFFFE; // the length field holds the characters and the zero
constexpr std::size_t kMaxCount = 0xFFFF;
// The fewest bytes a stored run can take (id, length, extent, ascent), and a stored line (its run count).
constexpr std::size_t kMinRunBytes = 10;
constexpr std::size_t kMinLineBytes = 2;

// The stored flags word holds the in-memory flags in reverse order of significance; the two multi-bit
// fields keep their own bit order.
WORD StoredFlags(std::uint32_t flags)
{
    // The word is filled from the top: eight single flags in bits 15 to 8, a three-bit field in
    // bits 7 to 5, a four-bit field in bits 4 to 1, and the hidden flag in bit 0.
    WORD w = 0;
    const std::uint32_t single[]
        = { SCB_PAGEBREAK, SCB_COMPLEMENT, SCB_LINKED, SCB_OR, SCB_ORLABEL, SCB_AND, SCB_ANDLABEL, SCB_SPARE };
    for (int i = 0; i < 8; ++i) {
        if (flags & single[i])
            w |= static_cast<WORD>(0x8000 >> i);
    }
    // A field value of 5, held in memory as 0x500, becomes 5 << 5 = 0x00A0.
    w |= static_cast<WORD>(((flags & SCB_KIND) >> 8) << 5);
    // A field value of 9 becomes 9 << 1 = 0x0012.
    w |= static_cast<WORD>(((flags & SCB_SPARE4) >> 11) << 1);
    if (flags & SCB_HIDDEN)
        w |= 0x0001;
    return w;
}

// The inverse of StoredFlags. Both arrays must list the flags in the same order, since a flag's
// place in the array decides its stored bit.
std::uint32_t FlagsOfStored(WORD w)
{
    std::uint32_t flags = 0;
    const std::uint32_t single[]
        = { SCB_PAGEBREAK, SCB_COMPLEMENT, SCB_LINKED, SCB_OR, SCB_ORLABEL, SCB_AND, SCB_ANDLABEL, SCB_SPARE };
    for (int i = 0; i < 8; ++i) {
        if (w & (0x8000 >> i))
            flags |= single[i];
    }
    flags |= ((w >> 5) & 7u) << 8;
    flags |= ((w >> 1) & 15u) << 11;
    if (w & 0x0001)
        flags |= SCB_HIDDEN;
    return flags;
}

// Text read up to its first zero: a stored text whose terminator is missing or early loses nothing before it.
std::string TextUpToZero(const std::vector<char>& bytes)
{
    // strnlen stops at the buffer's size, so text without a zero is taken whole instead of being
    // read past its end.
    return std::string(bytes.data(), strnlen(bytes.data(), bytes.size()));
}

std::string ReadZeroTerminated(CArchive& ar, std::size_t length)
{
    // The length comes from the stream, so it is checked against what is left before a buffer of
    // that size is allocated.
    ar.EnsureLeft(length);
    std::vector<char> bytes(length);
    ar.Read(bytes.data(), length);
    return TextUpToZero(bytes);
}

// How many stored runs a run takes: a text of more than 65534 characters is cut into several runs of its
// format, as the length field cannot count it.
std::size_t StoredPieces(const CStringBlock& run)
{
    // An empty text still counts as one piece, so the run and its format survive storing.
    if (run.IsObject() || run.m_text.size() <= kMaxStoredRunText)
        return 1;
    // Division rounded up: 65534 characters give 1 piece, 65535 give 2.
    return (run.m_text.size() + kMaxStoredRunText - 1) / kMaxStoredRunText;
}

CStringBlock EmptyRun()
{
    // The fixed measures of a new statement's run; the next measuring replaces them.
    CStringBlock run = CStringBlock::MakeText();
    run.m_size = { 0, 56 };
    run.m_nAscent = 45;
    return run;
}

// Writes the layout that ReadObjectRun expects. The leading OBJECT_FORMAT stands where a text run
// has its font id, which is how the reader tells the two apart.
void WriteObjectRun(CArchive& ar, const CStringBlock& run)
{
    const CObjectHolder* holder = run.m_pHolder.get();
    // A run without a holder is written with a default one, so the record keeps its full set of
    // fields.
    const CObjectHolder none;
    if (!holder)
        holder = &none;
    ar << static_cast<WORD>(OBJECT_FORMAT) << static_cast<WORD>(holder->m_nColor) << static_cast<WORD>(holder->m_nSize)
       << static_cast<WORD>(holder->m_rectSaved.left) << static_cast<WORD>(holder->m_rectSaved.top)
       << static_cast<WORD>(holder->m_rectSaved.right) << static_cast<WORD>(holder->m_rectSaved.bottom)
       << static_cast<WORD>(run.m_size.cx) << static_cast<WORD>(run.m_size.cy) << static_cast<WORD>(run.m_nAscent);
    ar << static_cast<BYTE>(holder->m_pItem ? 1 : 0);
    if (holder->m_pItem)
        ar.WriteObject(holder->m_pItem.get());
}

void WriteTextRun(CArchive& ar, const CStringBlock& run, const CStoredFontMap& fonts)
{
    // A negative format, meaning none was set, is stored as format 0.
    const WORD id = static_cast<WORD>(fonts.StoredId(std::max(run.GetFormat(), 0)));
    const std::size_t pieces = StoredPieces(run);
    const std::size_t total = run.m_text.size();
    long long widthLeft = run.m_size.cx;
    for (std::size_t p = 0; p < pieces; ++p) {
        const std::size_t from = p * kMaxStoredRunText;
        // The inner min keeps the unsigned subtraction from wrapping below zero.
        const std::size_t length = std::min(total - std::min(total, from), kMaxStoredRunText);
        // A cut run shares its width out by characters; the last piece takes what rounding left.
        const long long width = p + 1 == pieces
            ? widthLeft
            : static_cast<long long>(run.m_size.cx) * static_cast<long long>(length) / static_cast<long long>(total);
        widthLeft -= width;
        // The length counts the zero written after the text, so a full piece stores 65535, the
        // most a WORD can hold.
        ar << id << static_cast<WORD>(length + 1);
        ar.Write(run.m_text.data() + std::min(from, total), length);
        // Height and ascent are repeated unchanged in each piece, as cutting a run affects only
        // its width.
        ar << static_cast<BYTE>(0) << static_cast<WORD>(width) << static_cast<WORD>(run.m_size.cy)
           << static_cast<WORD>(run.m_nAscent);
    }
}

// The caller has already consumed the OBJECT_FORMAT word, so reading starts at the colour.
CStringBlock ReadObjectRun(CArchive& ar)
{
    auto holder = std::make_unique<CObjectHolder>();
    holder->m_nColor = ar.ReadWord();
    holder->m_nSize = ar.ReadWord();
    holder->m_rectSaved.left = ar.ReadShort();
    holder->m_rectSaved.top = ar.ReadShort();
    holder->m_rectSaved.right = ar.ReadShort();
    holder->m_rectSaved.bottom = ar.ReadShort();
    CSize size;
    size.cx = ar.ReadShort();
    size.cy = ar.ReadShort();
    const int ascent = ar.ReadWord();
    const BYTE hasItem = ar.ReadByte();
    if (hasItem > 1)
        throw CArchiveException(CArchiveException::generic, "bad has-item byte");
    if (hasItem) {
        std::unique_ptr<CObject> object = ar.ReadObject(&CEmbeddedItem::classCEmbeddedItem);
        if (!object)
            throw CArchiveException(CArchiveException::badIndex, "object run without its item");
        // Ownership passes from the generic pointer to the holder, so the item is freed with the
        // run.
        holder->m_pItem.reset(static_cast<CEmbeddedItem*>(object.release()));
    }
    CStringBlock run = CStringBlock::MakeObject(std::move(holder));
    run.m_size = size;
    run.m_nAscent = ascent;
    return run;
}

} // namespace

// When storing, lineCount is left alone. When loading, the old lines are discarded and lineCount
// is set to the number of lines built.
void SCB::SerializeText(CArchive& ar, CLineList& lines, int& lineCount, const CStoredFontMap& fonts)
{
    if (ar.IsStoring()) {
        if (lines.size() > kMaxCount)
            throw CArchiveException(CArchiveException::generic, "more than 65535 lines in a statement");
        ar << static_cast<WORD>(lines.size());
        for (const CRunLine& line : lines) {
            // The stored count is of pieces, not of runs in memory, because the reader loops on
            // it: a line with one short run and one of 70000 characters stores 3.
            std::size_t runs = 0;
            for (const CStringBlock& run : line)
                runs += StoredPieces(run);
            if (runs > kMaxCount)
                throw CArchiveException(CArchiveException::generic, "more than 65535 runs in a line");
            ar << static_cast<WORD>(runs);
            for (const CStringBlock& run : line) {
                if (run.IsObject())
                    WriteObjectRun(ar, run);
                else
                    WriteTextRun(ar, run, fonts);
            }
        }
        return;
    }

    lines.clear();
    const std::size_t count = ar.ReadWord();
    // The count is held against the bytes left before reserve: 500 lines need at least 1000 bytes.
    // This keeps a damaged count from asking for a large allocation.
    ar.EnsureLeft(count * kMinLineBytes);
    lines.reserve(count);
    for (std::size_t l = 0; l < count; ++l) {
        const std::size_t runs = ar.ReadWord();
        ar.EnsureLeft(runs * kMinRunBytes);
        CRunLine& line = lines.emplace_back();
        line.reserve(runs);
        for (std::size_t r = 0; r < runs; ++r) {
            const int stored = ar.ReadWord();
            if (stored == OBJECT_FORMAT) {
                line.push_back(ReadObjectRun(ar));
                continue;
            }
            // The pieces of a cut run come back as separate runs of the same format; nothing joins
            // them here.
            CStringBlock& run = line.emplace_back(CStringBlock::MakeText());
            const int live = fonts.LiveId(stored);
            m_pFontTable->GetFont(live);
            run.SetFormat(live, m_pFontTable);
            // A length of 0 means that neither characters nor a zero follow. WriteTextRun stores
            // at least 1, even for empty text.
            const std::size_t length = ar.ReadWord();
            if (length)
                run.m_text = ReadZeroTerminated(ar, length);
            run.m_size.cx = ar.ReadShort();
            run.m_size.cy = ar.ReadShort();
            run.m_nAscent = ar.ReadWord();
        }
        // Every line has a run: one the stream left without gets the empty run of a new statement.
        if (line.empty())
            line.push_back(EmptyRun());
    }
    // A stored count of 0 skips the loop and its empty-run rule, so the single line is made here.
    if (lines.empty())
        lines.emplace_back().push_back(EmptyRun());
    // Taken last, so that it includes a line added above.
    lineCount = static_cast<int>(lines.size());
}

// Fills this statement in place and allocates the others. The version matters only when loading:
// footnotes are read from version 3 on, while storing writes them regardless.
void SCB::SerializeTree(CArchive& ar, int version, const CStoredFontMap& fonts)
{
    // Each statement's footnote follows its expansion and its later siblings, so it waits on the stack
    // below them.
    struct Pending {
        SCB* s;
        // True when the entry stands only for the footnote of s, whose record has already been
        // handled.
        bool footnote;
        // 1 for this statement and its siblings, one more for each expansion; siblings do not add
        // depth.
        int depth;
    };
    // The last entry pushed is handled first. If A has expansion B and next sibling C, the stream
    // holds A, B, B's footnote, C, C's footnote, A's footnote.
    std::vector<Pending> pending { { this, false, 1 } };

    if (ar.IsStoring()) {
        while (!pending.empty()) {
            const Pending p = pending.back();
            pending.pop_back();
            SCB* s = p.s;
            if (p.footnote) {
                if (!s->m_footnote) {
                    // Length 0 means no footnote. An empty footnote is stored with length 1, so
                    // the two stay distinct on reading.
                    ar << static_cast<WORD>(0);
                    continue;
                }
                if (s->m_footnote->size() + 1 > kMaxCount)
                    throw CArchiveException(CArchiveException::generic, "footnote longer than 65534 characters");
                ar << static_cast<WORD>(s->m_footnote->size() + 1);
                ar.Write(s->m_footnote->c_str(), s->m_footnote->size() + 1);
                continue;
            }
            // The links are stored only as presence bytes; the order of the records tells the
            // reader where each new statement belongs.
            ar << s->m_bySpare << StoredFlags(s->m_flags) << static_cast<WORD>(s->m_x) << static_cast<WORD>(s->m_y)
               << static_cast<WORD>(s->m_nAbove) << static_cast<WORD>(s->m_nBelow) << static_cast<WORD>(s->m_nWidth)
               << static_cast<BYTE>(s->m_pNext ? 1 : 0) << static_cast<BYTE>(s->m_pChild ? 1 : 0)
               << static_cast<WORD>(s->m_nPage) << static_cast<WORD>(s->m_nBracketTop)
               << static_cast<WORD>(s->m_nBracketBottom) << static_cast<BYTE>(s->m_nTextAlign)
               << static_cast<BYTE>(s->m_nOpAlign) << static_cast<BYTE>(s->m_nBracket)
               << static_cast<BYTE>(s->m_bOrWord) << static_cast<BYTE>(s->m_bAndWord);
            int lineCount = s->GetLineCount();
            s->SerializeText(ar, s->m_lines, lineCount, fonts);
            pending.push_back({ s, true, p.depth });
            if (s->m_pNext)
                pending.push_back({ s->m_pNext, false, p.depth });
            if (s->m_pChild) {
                // Deeper than reading accepts would be a file that cannot be opened again.
                if (p.depth >= kMaxStoredDepth)
                    throw CArchiveException(CArchiveException::generic, "statements nested too deeply");
                pending.push_back({ s->m_pChild, false, p.depth + 1 });
            }
        }
        return;
    }

    try {
        while (!pending.empty()) {
            const Pending p = pending.back();
            pending.pop_back();
            SCB* s = p.s;
            if (p.footnote) {
                const std::size_t length = ar.ReadWord();
                if (length)
                    s->m_footnote = ReadZeroTerminated(ar, length);
                continue;
            }
            s->m_bySpare = ar.ReadByte();
            s->m_flags = FlagsOfStored(ar.ReadWord());
            s->m_x = ar.ReadWord();
            s->m_y = ar.ReadWord();
            s->m_nAbove = ar.ReadWord();
            s->m_nBelow = ar.ReadWord();
            s->m_nWidth = ar.ReadWord();
            const bool hasNext = ar.ReadByte() != 0;
            const bool hasChild = ar.ReadByte() != 0;
            s->m_nPage = ar.ReadWord();
            s->m_nBracketTop = ar.ReadWord();
            s->m_nBracketBottom = ar.ReadWord();
            s->m_nTextAlign = ar.ReadByte();
            s->m_nOpAlign = ar.ReadByte();
            s->m_nBracket = ar.ReadByte();
            s->m_bOrWord = ar.ReadByte();
            s->m_bAndWord = ar.ReadByte();
            // Here the member receives the count, so it matches the lines just read.
            s->SerializeText(ar, s->m_lines, s->m_nLines, fonts);
            s->RecalcTextSize();
            // New statements are linked before they read, so that a failure frees whatever was read.
            if (version >= 3)
                pending.push_back({ s, true, p.depth });
            if (hasNext) {
                s->m_pNext = new SCB(TRUE);
                pending.push_back({ s->m_pNext, false, p.depth });
            }
            if (hasChild) {
                // The same limit as in storing, checked before the new statement is allocated.
                if (p.depth >= kMaxStoredDepth)
                    throw CArchiveException(CArchiveException::generic, "statements nested too deeply");
                s->m_pChild = new SCB(TRUE);
                pending.push_back({ s->m_pChild, false, p.depth + 1 });
            }
        }
    } catch (...) {
        // Every statement made so far hangs from these two links, so deleting both chains frees
        // them all. This statement belongs to the caller and is only emptied.
        CDiagram::DeleteChain(m_pChild);
        CDiagram::DeleteChain(m_pNext);
        // Cleared so that destroying this statement later cannot reach the freed ones.
        m_pChild = m_pNext = nullptr;
        m_lines.clear();
        m_footnote.reset();
        throw;
    }
}
