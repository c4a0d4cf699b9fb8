#include "shell/statement_block.h"

#include "model/diagram.h"
#include "model/scb.h"
#include "model/stored_font_map.h"
#include "model/tree_surgery.h"
#include "platform/io/archive.h"
#include "shell/tezoma_doc.h"

#include <memory>
#include <utility>

namespace {

constexpr BYTE kMarker = 0xFF;
constexpr int kMaxCount = 0xFFFF;
// The fewest bytes a statement-tree stream takes: the used-font table, the fixed fields of one statement
// record, its line count and its footnote length.
constexpr std::size_t kMinStreamBytes = 2 * CStoredFontMap::kBases + 26 + 2 + 2;

} // namespace

int CountStatementRun(const SCB* first, const SCB* last)
{
    int n = 0;
    for (const SCB* s = first; s; s = s->m_pNext) {
        ++n;
        if (s == last)
            break;
    }
    return n;
}

void WriteStatementBlock(CArchive& ar, CTezomaDoc& doc, SCB* first, SCB* last)
{
    const int n = CountStatementRun(first, last);
    if (n > kMaxCount)
        throw CArchiveException(CArchiveException::generic, "more than 65535 statements to copy");
    ar.m_bTransfer = true;
    ar << kMarker << static_cast<WORD>(n);
    SCB* s = first;
    for (int i = 0; i < n; ++i) {
        SCB* next = s->m_pNext;
        CTreeSurgery surgery(*doc.GetDiagram());
        surgery.CutNext(s);
        doc.SerializeStatementTree(ar, s);
        surgery.Restore();
        s = next;
    }
}

int ReadStatementBlock(CArchive& ar, CTezomaDoc& doc, const std::function<BOOL(SCB*)>& place)
{
    ar.m_bTransfer = true;
    ar.ReadByte();
    const std::size_t n = ar.ReadWord();
    // A count the data cannot hold is refused before anything is linked.
    ar.EnsureLeft(n * kMinStreamBytes);
    int linked = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Freed with its expansion unless it gets linked, whichever way the reading ends.
        std::unique_ptr<SCB, void (*)(SCB*)> s(new SCB(TRUE), &CDiagram::DeleteSubtree);
        doc.SerializeStatementTree(ar, s.get());
        // Each stream holds one statement: later siblings would be linked past the placement's checks.
        if (s->m_pNext) {
            CDiagram::DeleteChain(std::exchange(s->m_pNext, nullptr));
            throw CArchiveException(CArchiveException::generic, "a copied statement with later siblings");
        }
        if (place(s.get())) {
            s.release();
            ++linked;
        }
    }
    return linked;
}
