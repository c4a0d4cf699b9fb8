/*
 * Checks a diagram's stored form in both directions: the bytes written and the tree, header and
 * font references that reading them brings back. A stored diagram is the version byte, the header
 * block, the used fonts and then the statement records, in that order. Store takes the bytes from
 * a writing archive and Load feeds them to a second diagram. Font use counts in the fixture's
 * table show whether replaced or half-read statements gave their references back.
 */
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/io/archive.h"
#include "support/byte_builder.h"
#include "support/font_ref_check.h"
#include "support/model_fixture.h"
#include "support/stored_bytes.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

class DiagramPartTest : public ModelTest {
protected:
    Bytes Store(CDiagram& d)
    {
        CArchive ar;
        d.Serialize(ar, 3);
        return ar.TakeBuffer();
    }
    // Reads a diagram part the way the document does: the version byte first.
    void Load(CDiagram& d, const Bytes& bytes)
    {
        CArchive ar(bytes);
        const int version = ar.ReadByte();
        d.Serialize(ar, version);
        // Bytes left over mean a field was skipped or read too short. When Serialize throws, this
        // check is not reached.
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
};

} // namespace

TEST_F(DiagramPartTest, NewDiagramWritesTheTablesBytes)
{
    CDiagram d;
    d.CreateRoot();
    CBytes expected;
    expected.Byte(3).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord());
    EXPECT_EQ(DefaultHeaderBlock().Size(), 127u);
    EXPECT_EQ(Store(d), expected.Get());
}

TEST_F(DiagramPartTest, OlderVersionsRead)
{
    struct Case {
        unsigned version;
        unsigned usedEntries;
        bool footnotes;
    };
    // Version 1 has 50 used-font entries where the others have 100, and only version 3 has the
    // footnote in its statement record.
    const Case cases[] = { { 0, 100, false }, { 1, 50, false }, { 2, 100, false }, { 3, 100, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CBytes in;
        in.Byte(c.version).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord(c.usedEntries));
        in.Add(NewStatementRecord(c.footnotes));
        CDiagram d;
        Load(d, in);
        ASSERT_NE(d.m_pRoot, nullptr);
        EXPECT_TRUE(d.m_pRoot->IsEmpty());
        // Whatever was read, it is stored again as version 3.
        CBytes v3;
        v3.Byte(3).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord());
        EXPECT_EQ(Store(d), v3.Get());
    }
}

TEST_F(DiagramPartTest, LoadingReplacesAnExistingRootAndRelinksTheTree)
{
    const int base = AddBase(180, 4);
    CDiagram source;
    source.CreateRoot();
    source.m_pHeader->m_items[3].m_strText = "Kept";
    SCB* child = source.m_pRoot->m_pChild = new SCB(FALSE);
    child->m_pNext = new SCB(FALSE);
    child->m_pNext->m_footnote = "second";
    // Only the child and next links were set by hand above; this fills in the parent and previous
    // links.
    CDiagram::Relink(source.m_pRoot, nullptr, nullptr);
    const Bytes bytes = Store(source);

    CDiagram target;
    target.CreateRoot();
    SetLines(*target.m_pRoot, MakeLine({ { "old", base } }));
    EXPECT_EQ(m_table.GetUseCount(base), 1 + 1); // the run's and the fixture's
    Load(target, bytes);
    // The old root went first: its reference is back.
    EXPECT_EQ(m_table.GetUseCount(base), 1);
    EXPECT_EQ(target.m_pHeader->m_items[3].m_strText, "Kept");
    SCB* r = target.m_pRoot;
    ASSERT_TRUE(r->m_pChild && r->m_pChild->m_pNext);
    EXPECT_EQ(r->m_pParent, nullptr);
    EXPECT_EQ(r->m_pChild->m_pParent, r);
    EXPECT_EQ(r->m_pChild->m_pNext->m_pPrev, r->m_pChild);
    EXPECT_EQ(r->m_pChild->m_pNext->m_footnote, std::optional<std::string>("second"));
    EXPECT_EQ(Store(target), bytes);
}

TEST_F(DiagramPartTest, FailedLoadLeavesNoStatementBehind)
{
    CDiagram source;
    source.CreateRoot();
    source.m_pRoot->m_pChild = new SCB(FALSE);
    const int base = AddBase(90, 2);
    SetLines(*source.m_pRoot->m_pChild, MakeLine({ { "x", base + FS_BOLD } }));
    CDiagram::Relink(source.m_pRoot, nullptr, nullptr);
    Bytes bytes = Store(source);
    // The cut falls in the statement records at the end, so the header and fonts still read well
    // and the failure comes late.
    bytes.erase(bytes.end() - 3, bytes.end());
    {
        CDiagram target;
        EXPECT_THROW(Load(target, bytes), CArchiveException);
        ASSERT_NE(target.m_pRoot, nullptr);
        EXPECT_EQ(target.m_pRoot->m_pChild, nullptr);
    }
    // The target is destroyed by now, so the source's run must be the one statement reference left
    // besides the fixture's own.
    EXPECT_TRUE(RefsMatch({ source.m_pRoot }));
}
