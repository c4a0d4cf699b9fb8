// Writes the seed corpus of the fuzz targets (fuzz/corpus/<target>/): diagram files and their "Contents"
// streams (the fixtures of tests/data, and made here a new document, a bare form, the sample with embedded
// objects and a header, and foreign entries); header blocks from the default to values a damaged file
// gives; cached pictures of several bitmap kinds and a metafile. Inputs that campaigns found (a fault each,
// since mended) sit beside them under names of their own. Run by hand when the seeds must change:
//   tezoma_make_fuzz_corpus <fuzz/corpus>
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/header.h"
#include "model/scb.h"
#include "model/string_block.h"
#include "platform/io/archive.h"
#include "platform/io/storage.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/byte_builder.h"
#include "support/shell_fixture.h"
#include "support/stored_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <string>

namespace {

QString g_root;

void Write(const char* target, const char* name, const std::vector<BYTE>& bytes)
{
    const QString folder = g_root + "/" + target;
    QDir().mkpath(folder);
    QFile file(folder + "/" + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// A diagram as both targets take it: the whole file, and its "Contents" alone.
void WriteDiagram(const char* name, const CStorage& file)
{
    Write("compound_file", (std::string(name) + ".tzd").c_str(), WriteCompoundFile(file));
    Write("contents", name, *file.GetStream("Contents"));
}

void AddObject(CTezomaDoc& doc, SCB& statement, const std::vector<BYTE>& presentation)
{
    auto item = std::make_unique<CTezomaCntrItem>(&doc);
    item->m_storage = SampleObjectStorage("Paintbrush Picture", presentation);
    // The native data's size adds nothing a mutation could use.
    item->m_storage.SetStream("CONTENTS", { 1, 2, 3 });
    auto holder = std::make_unique<CObjectHolder>();
    holder->m_pItem = std::move(item);
    CStringBlock run = CStringBlock::MakeObject(std::move(holder));
    run.m_size = { 200, 130 };
    run.m_nAscent = 130;
    statement.m_lines.back().push_back(std::move(run));
    statement.RecalcTextSize();
}

void WriteDiagrams()
{
    {
        CTezomaDoc doc;
        doc.OnNewDocument();
        WriteDiagram("new_document", doc.BuildFile());
    }
    // The test fixtures as they are.
    const QDir fixtures(TEZOMA_TEST_DATA);
    for (const QFileInfo& info : fixtures.entryInfoList({ "*.tzd" }, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(info.filePath()));
            std::exit(1);
        }
        const QByteArray data = file.readAll();
        const std::vector<BYTE> bytes(data.begin(), data.end());
        Write("compound_file", qPrintable(info.fileName()), bytes);
        Write("contents", qPrintable(info.completeBaseName()), *ReadCompoundFile(bytes).GetStream("Contents"));
    }
    CTezomaDoc sample;
    if (!sample.OnOpenDocument(TEZOMA_TEST_DATA "/sample.tzd")) {
        std::fprintf(stderr, "cannot open the sample diagram\n");
        std::exit(1);
    }
    {
        CArchive bare;
        bare.m_pDocument = &sample;
        bare << static_cast<BYTE>(0xFF);
        sample.SerializeStatementTree(bare, sample.GetDiagram()->m_pRoot);
        CStorage file;
        file.SetStream("Contents", bare.TakeBuffer());
        WriteDiagram("bare_form", file);
    }
    CDiagram& d = *sample.GetDiagram();
    SCB* root = d.m_pRoot;
    AddObject(sample, *root, DibPresentation());
    AddObject(sample, *root->m_pChild, MetafilePresentation());
    root->m_pChild->m_pNext->m_flags |= SCB_PAGEBREAK;
    d.m_pHeader->m_items[0].m_bEnabled = TRUE;
    d.m_pHeader->m_items[2].m_bEnabled = TRUE;
    d.m_pHeader->m_items[3].m_strText = "Order handling";
    d.m_pHeader->m_bHeaderDivider = TRUE;
    WriteDiagram("objects_and_header", sample.BuildFile());

    CStorage foreign = sample.BuildFile();
    foreign.SetStream("Notes", { 'k', 'e', 'p', 't' });
    CStorage extra;
    extra.m_clsid[3] = 0x77;
    extra.SetStream("Data", std::vector<BYTE>(100, 0x33));
    foreign.SetStorage("Extra", extra);
    // Its "Contents" is the one before.
    Write("compound_file", "foreign_entries.tzd", WriteCompoundFile(foreign));
}

std::vector<BYTE> Stored(CHeader& header)
{
    CArchive ar;
    header.Serialize(ar);
    return ar.TakeBuffer();
}

void WriteHeaders()
{
    Write("header", "default", DefaultHeaderBlock());
    CHeader full;
    full.m_nLayout = PRINT_LAYOUT_TILE;
    full.m_bPrintHidden = TRUE;
    full.m_bHeaderDivider = TRUE;
    full.m_bFooterDivider = TRUE;
    for (int i = 0; i < CHeader::kItems; ++i) {
        CHeaderItem& item = full.m_items[static_cast<std::size_t>(i)];
        item.m_bEnabled = TRUE;
        item.m_nLine = 1 + i % CHeader::kLines;
        item.m_nAlign = i % 3;
        item.m_bBold = i % 2;
        item.m_bUnderline = i % 3 == 0;
        item.m_nPointSize = 8 + 2 * i;
        if (i >= 3)
            item.m_strText = "Item " + std::to_string(i) + " \xE9t\xE9";
    }
    Write("header", "every_item_shown", Stored(full));
    // Values only a damaged or foreign file holds: lines, slots and sides out of range, no size, a long text.
    CHeader odd;
    odd.m_items[3].m_nLine = 0;
    odd.m_items[4].m_nLine = 9;
    odd.m_items[5].m_nAlign = 7;
    odd.m_items[6].m_nPosition = 3;
    odd.m_items[7].m_nPointSize = 0;
    odd.m_items[8].m_nPointSize = 400;
    odd.m_items[9].m_strText = std::string(300, 'w');
    for (int i = 3; i < 9; ++i)
        odd.m_items[static_cast<std::size_t>(i)].m_strText = "odd";
    Write("header", "out_of_range_values", Stored(odd));
}

// The presentation stream of a bitmap for a target device (a record of the given size) instead of none.
std::vector<BYTE> ForTargetDevice(std::vector<BYTE> presentation, BYTE recordSize)
{
    constexpr std::size_t kTargetDevice = 8;
    presentation[kTargetDevice] = recordSize;
    presentation.insert(presentation.begin() + kTargetDevice + 4, recordSize - 4u, 0);
    return presentation;
}

// A bitmap header of 40 bytes (or the given larger size) for width x height at bits per pixel.
CBytes DibHeader(int width, int height, unsigned bits, unsigned compression, unsigned colours, unsigned size = 40)
{
    CBytes b;
    b.Dword(size).Dword(static_cast<unsigned>(width)).Dword(static_cast<unsigned>(height)).Word(1).Word(bits);
    b.Dword(compression).Dword(0).Dword(2835).Dword(2835).Dword(colours).Dword(0);
    return b.Zeros(size - 40);
}

void WritePictures()
{
    Write("cached_picture", "dib_24bit", DibPresentation());
    Write("cached_picture", "dib_size_beyond_stream", DibPresentation(4000));
    Write("cached_picture", "metafile", MetafilePresentation());

    CBytes palette8 = DibHeader(3, 2, 8, 0, 3);
    palette8.Dword(0x000000FF).Dword(0x0000FF00).Dword(0x00FF0000);
    palette8.Byte(0).Byte(1).Byte(2).Zeros(1).Byte(2).Byte(1).Byte(0).Zeros(1);
    Write("cached_picture", "dib_8bit_palette", DibPresentationOf(palette8));

    CBytes mono = DibHeader(8, 2, 1, 0, 0);
    mono.Dword(0x00000000).Dword(0x00FFFFFF).Dword(0xAA).Dword(0x55);
    Write("cached_picture", "dib_1bit_for_a_device", ForTargetDevice(DibPresentationOf(mono), 20));

    CBytes rle = DibHeader(4, 2, 8, 1, 2);
    rle.Dword(0x000000FF).Dword(0x0000FF00);
    rle.Byte(4).Byte(0).Byte(0).Byte(0).Byte(4).Byte(1).Byte(0).Byte(1);
    Write("cached_picture", "dib_8bit_run_length", DibPresentationOf(rle));

    CBytes masks = DibHeader(2, 2, 32, 3, 0);
    masks.Dword(0x00FF0000).Dword(0x0000FF00).Dword(0x000000FF);
    masks.Dword(0x00FF0000).Dword(0x0000FF00).Dword(0x000000FF).Dword(0x00FFFFFF);
    std::vector<BYTE> masked = DibPresentationOf(masks);
    masked[0] = 0xFE; // the other marker of a standard format
    Write("cached_picture", "dib_32bit_colour_masks", masked);

    CBytes v4 = DibHeader(1, 1, 24, 0, 0, 108);
    v4.Byte(0x10).Byte(0x80).Byte(0xF0).Zeros(1);
    Write("cached_picture", "dib_108_byte_header", DibPresentationOf(v4));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    CFontTable table;
    SetAppFontTable(&table);
    WriteDiagrams();
    WriteHeaders();
    WritePictures();
    SetAppFontTable(nullptr);
    return 0;
}
