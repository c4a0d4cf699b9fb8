/*
 * Damages saved diagrams at random and checks that reading them ends in one of two accepted ways.
 * SetUp saves one diagram rich in features and keeps it as a loaded compound file, as the bytes of
 * its Contents stream and as the bytes of the whole file. The tests each damage a fresh copy per
 * round; three of them write it to disk and pass it to OpenAndCheck. The picture test uses no file
 * and asks only that the item draws. The seeds are fixed unless the environment gives another, so
 * a run can be repeated.
 */
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/io/archive.h"
#include "platform/qt/painter_dc.h"
#include "platform/testing/recording_dc.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/fake_host.h"
#include "support/log_capture.h"
#include "support/shell_fixture.h"
#include "support/stored_bytes.h"
#include "support/view_mapping.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Files damaged at random places: each must either fail to open with one message or give a tree that keeps
// every statement's invariants, lays out, and saves and reopens as it was.
class DamagedFileTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(m_source.OnNewDocument());
        CDiagram& d = *m_source.GetDiagram();
        const int red14 = AddBase(140, 3, "Times New Roman");
        SCB* r = d.m_pRoot;
        SetLines(*r, MakeLine({ { "Title ", red14 + FS_BOLD }, { "plain", 0 } }), MakeLine({ { "two", 0 } }));
        r->m_footnote = "root note";
        // The root gets the children a and b, and a gets a child of its own, so the saved tree has
        // both siblings and depth.
        SCB* a = r->m_pChild = new SCB(FALSE);
        SCB* b = a->m_pNext = new SCB(FALSE);
        a->m_pChild = new SCB(FALSE);
        a->m_flags = SCB_OR | SCB_HIDDEN;
        b->m_flags = SCB_PAGEBREAK | SCB_AND;
        b->m_footnote = "b";
        auto holder = std::make_unique<CObjectHolder>();
        auto item = std::make_unique<CTezomaCntrItem>(&m_source);
        item->m_storage = SampleObjectStorage("Paintbrush Picture", DibPresentation());
        // Ownership passes from item to holder, to run, to line and at last to the statement, so
        // each step moves and none copies.
        holder->m_pItem = std::move(item);
        CStringBlock objectRun = CStringBlock::MakeObject(std::move(holder));
        objectRun.m_size = { 200, 130 };
        CRunLine line = MakeLine({ { "x", red14 } });
        line.push_back(std::move(objectRun));
        SetLines(*b, std::move(line));
        d.m_pHeader->m_items[4].m_strText = "Header";
        // Only the child and next links were set by hand; Relink goes over the whole tree before
        // it is saved.
        CDiagram::Relink(r, nullptr, nullptr);
        ASSERT_TRUE(m_source.OnSaveDocument(Path("source.tzd")));
        m_file = LoadCompoundFile(Path("source.tzd"));
        m_contents = *m_file.GetStream("Contents");
        QFile f(QString::fromStdString(Path("source.tzd")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        m_whole.assign(all.begin(), all.end());
    }

    static int Iterations(int fallback)
    {
        // Text that is not a number counts as 0, and then the loops run no case.
        const char* env = std::getenv("TEZOMA_DAMAGE_ITERATIONS");
        return env ? std::atoi(env) : fallback;
    }

    static unsigned Seed(unsigned fallback)
    {
        // The random state carries on from case to case, so repeating case 57 takes the same seed
        // and at least 58 iterations.
        const char* env = std::getenv("TEZOMA_DAMAGE_SEED");
        return env ? static_cast<unsigned>(std::atoi(env)) : fallback;
    }

    static void Damage(Bytes& bytes, std::mt19937& random)
    {
        const int changes = 1 + static_cast<int>(random() % 4);
        // Erasing can empty the bytes, and the remainder by a size of zero below would be
        // undefined, so emptiness is tested before each change.
        for (int c = 0; c < changes && !bytes.empty(); ++c) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 6) {
            case 0:
                // Flips one bit: with bit 3 chosen, 0x08 becomes 0x00 and 0x00 becomes 0x08.
                bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                bytes[at] = 0xFF;
                break;
            case 2:
                bytes[at] = 0;
                break;
            case 3:
                // Erasing, like inserting below, shifts all later bytes by one, so the fields
                // behind the place are read out of step.
                bytes.erase(bytes.begin() + static_cast<long>(at));
                break;
            case 4:
                bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random()));
                break;
            default:
                // The new byte may equal the old one, so a damaged copy can still be whole; this
                // is why either outcome is accepted.
                bytes[at] = static_cast<std::uint8_t>(random());
                break;
            }
        }
    }

    // Opens the file; when that works, the tree must be whole, lay out, and come back equal from a save.
    void OpenAndCheck(const std::string& path, const std::string& what)
    {
        SCOPED_TRACE(what);
        m_services.m_messages.clear();
        CLogCapture log("tezoma.shell");
        CTezomaDoc doc;
        if (!doc.OnOpenDocument(path)) {
            // A failed open must also drop what it had read so far, including items already
            // entered in the document's list.
            EXPECT_EQ(doc.GetDiagram(), nullptr);
            EXPECT_TRUE(doc.GetItems().empty());
            EXPECT_EQ(Messages().size(), 1u);
            // A file from a newer version says so itself; anything else is logged once.
            EXPECT_LE(log.m_messages.size(), 1u);
            return;
        }
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(log.m_messages.empty());
        CDiagram& d = *doc.GetDiagram();
        // The stack holds statements still to visit. The next one is pushed before the child, so
        // the source tree is walked as root, a, a's child, b.
        std::vector<SCB*> pending { d.m_pRoot };
        while (!pending.empty()) {
            SCB* s = pending.back();
            pending.pop_back();
            // A fatal failure leaves this function before layout and drawing meet a broken
            // statement.
            ASSERT_FALSE(s->m_lines.empty());
            for (const CRunLine& line : s->m_lines)
                ASSERT_FALSE(line.empty());
            ASSERT_EQ(s->GetLineCount(), static_cast<int>(s->m_lines.size()));
            if (s->m_pNext)
                pending.push_back(s->m_pNext);
            if (s->m_pChild)
                pending.push_back(s->m_pChild);
        }
        CFakeHost host(&d, m_measurer);
        d.m_pRoot->MeasureText(&m_dc);
        d.Layout(nullptr, &host);
        CRecordingDC rec(m_measurer);
        PrepareViewMapping(rec);
        // The area reaches 100000 units each way from the origin, with the top above the bottom.
        // What is recorded is not compared; drawing only has to finish.
        d.Draw(&rec, CRect(-100000, 100000, 100000, -100000), &host);
        const CRect page(0, 0, 2400, 3200);
        d.m_pHeader->DrawHeader(&rec, 2400, 3200, 100, &page, 1);
        d.m_pHeader->DrawFooter(&rec, 2400, 3200, 100, &page, 1);

        // Described before the save, so the comparison below also covers anything the save itself
        // might change.
        const std::string tree = DescribeTree(d.m_pRoot);
        ASSERT_TRUE(doc.OnSaveDocument(Path("again.tzd")));
        CTezomaDoc back;
        ASSERT_TRUE(back.OnOpenDocument(Path("again.tzd")));
        EXPECT_EQ(DescribeTree(back.GetDiagram()->m_pRoot), tree);
    }

    CTezomaDoc m_source;
    CStorage m_file;
    Bytes m_contents;
    Bytes m_whole;
};

} // namespace

TEST_F(DamagedFileTest, DamagedContentsFailsCleanlyOrGivesASoundTree)
{
    std::mt19937 random(Seed(20261219));
    const int n = Iterations(2000);
    for (int i = 0; i < n; ++i) {
        Bytes damaged = m_contents;
        Damage(damaged, random);
        // Only this stream is replaced and the container is written anew around it, so the damage
        // reaches the diagram's reader and not the container's.
        m_file.SetStream("Contents", damaged);
        SaveCompoundFile(m_file, Path("damaged.tzd"));
        OpenAndCheck(Path("damaged.tzd"), "contents case " + std::to_string(i));
        // A fatal failure inside OpenAndCheck returns only from that function, so the loop has to
        // stop here by itself.
        if (HasFatalFailure())
            return;
    }
}

TEST_F(DamagedFileTest, DamagedCompoundFileFailsCleanlyOrGivesASoundTree)
{
    // The added 1, like the 2 and 3 in the tests below, keeps the sequences apart when one seed
    // from the environment serves them all.
    std::mt19937 random(Seed(19122026) + 1);
    const int n = Iterations(1000);
    for (int i = 0; i < n; ++i) {
        Bytes damaged = m_whole;
        Damage(damaged, random);
        QFile f(QString::fromStdString(Path("damaged.tzd")));
        // Truncating matters when this copy is shorter than the last one, whose tail would
        // otherwise remain.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(damaged.data()), static_cast<qint64>(damaged.size()));
        // Closing flushes the bytes to disk before the document opens the same path.
        f.close();
        OpenAndCheck(Path("damaged.tzd"), "file case " + std::to_string(i));
        if (HasFatalFailure())
            return;
    }
}

TEST_F(DamagedFileTest, DamagedCachedPictureDrawsOrFallsBackToTheFrame)
{
    std::mt19937 random(Seed(1912) + 2);
    const Bytes pres = DibPresentation();
    const int n = Iterations(2000);
    for (int i = 0; i < n; ++i) {
        Bytes damaged = pres;
        Damage(damaged, random);
        CTezomaCntrItem item(&m_source);
        item.m_storage = SampleObjectStorage("Paintbrush Picture", damaged);
        QImage image(160, 160, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        CPainterDC dc(painter, m_measurer);
        // The result is true for the picture and for the placeholder alike, so no pixels are
        // compared.
        ASSERT_TRUE(item.DrawItem(&dc, CRect(20, 20, 120, 120))) << i;
    }
}

TEST_F(DamagedFileTest, DamagedBareContentsFailsCleanlyOrGivesASoundTree)
{
    CArchive tree;
    tree.m_pDocument = &m_source;
    // The bare form is this one byte followed by the statement tree alone.
    tree << static_cast<BYTE>(0xFF);
    m_source.SerializeStatementTree(tree, m_source.GetDiagram()->m_pRoot);
    const Bytes bare = tree.Buffer();
    std::mt19937 random(Seed(1219) + 3);
    const int n = Iterations(1000);
    for (int i = 0; i < n; ++i) {
        Bytes damaged = bare;
        Damage(damaged, random);
        // Damage may have changed or erased the first byte, so it is set again. At most four bytes
        // can go, so a longer buffer never ends up empty.
        damaged[0] = 0xFF;
        m_file.SetStream("Contents", damaged);
        SaveCompoundFile(m_file, Path("damaged.tzd"));
        OpenAndCheck(Path("damaged.tzd"), "bare case " + std::to_string(i));
        if (HasFatalFailure())
            return;
    }
}
