// Cost of opening and saving a generated diagram of 100,000 statements, beside the cost of reading and
// writing the same number of bytes as one plain file: the ratio is what the format and the compound file add.

#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "platform/io/storage.h"
#include "shell/tezoma_doc.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kStatements = 100000;

// Everything the benchmarks share, made in a fixed order: fonts, then the document whose text uses
// them, then the saved file, then the copy of its bytes that the plain-file benchmarks write. The
// same bytes on both sides are what make the two costs comparable.
struct CBenchFiles {
    CBenchFiles()
    {
        SetAppFontTable(&table);
        LOGFONT lf;
        lf.lfPitchAndFamily = VARIABLE_PITCH;
        lf.SetFace("Times New Roman");
        lf.lfHeight = -42;
        // A format is the number AddFont returns plus style bits. formats[0] stays 0, and
        // formats[3] is that same 0 with underlining.
        formats[1] = table.AddFont(&lf, 3, 120, 100) + FS_BOLD;
        lf.SetFace("Courier New");
        lf.lfHeight = -28;
        formats[2] = table.AddFont(&lf, 1, 80, 100) + FS_ITALIC;
        formats[3] = FS_UNDERLINE;
        for (int f : formats) {
            table.GetFont(f);
            table.AddRef(f); // the benchmark keeps its fonts whatever documents come and go
        }
        BuildDocument();
        documentPath = dir.filePath("bench.tzd").toStdString();
        barePath = dir.filePath("bench.bin").toStdString();
        document.OnSaveDocument(documentPath);
        QFile f(QString::fromStdString(documentPath));
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        bytes.assign(all.begin(), all.end());
    }

    // A root with 1,000 children of 99 children each, every fifth of those with a chain of its own below;
    // several fonts, footnotes and flags.
    void BuildDocument()
    {
        document.OnNewDocument();
        SCB* root = document.GetDiagram()->m_pRoot;
        // The number of the next statement to be made, not a count of those finished; the root
        // takes 1. Child i of the root is therefore number 2 + 100 * i, and the last one, 99,902,
        // gets 97 children before the loop conditions stop at 100,000.
        int made = 1;
        auto text = [&](SCB* s) {
            s->m_lines.clear();
            CRunLine& line = s->m_lines.emplace_back();
            CStringBlock a = CStringBlock::MakeText("Statement " + std::to_string(made));
            // Neighbouring entries, so the two runs of a statement never share a format: statement
            // 7 takes formats[3], then formats[0].
            a.SetFormat(formats[made % 4], &table);
            // Run sizes are given here instead of measured, and have to be in place before
            // RecalcTextSize is called below.
            a.m_size = { 300, 42 };
            line.push_back(std::move(a));
            CStringBlock b = CStringBlock::MakeText(" and more");
            b.SetFormat(formats[(made + 1) % 4], &table);
            b.m_size = { 200, 42 };
            line.push_back(std::move(b));
            if (made % 7 == 0)
                s->m_footnote = "note " + std::to_string(made);
            s->m_flags = made % 3 == 0 ? SCB_OR : 0;
            s->RecalcTextSize();
            ++made;
        };
        text(root);
        SCB* previousTop = nullptr;
        for (int i = 0; i < 1000 && made < kStatements; ++i) {
            SCB* top = new SCB(FALSE);
            text(top);
            (previousTop ? previousTop->m_pNext : root->m_pChild) = top;
            previousTop = top;
            SCB* previous = nullptr;
            for (int j = 0; j < 99 && made < kStatements; ++j) {
                SCB* s = new SCB(FALSE);
                text(s);
                (previous ? previous->m_pNext : top->m_pChild) = s;
                previous = s;
            }
        }
        // The loops set m_pChild and m_pNext but neither m_pParent nor m_pPrev, so this waits
        // until the last statement is attached.
        CDiagram::Relink(root, nullptr, nullptr);
    }

    // Declared before the document so that it is destroyed after it, as the document's runs are
    // formatted from this table.
    CFontTable table;
    int formats[4] = { 0, 0, 0, 0 };
    CTezomaDoc document;
    // Removes the directory and both files in it when destroyed.
    QTemporaryDir dir;
    std::string documentPath;
    std::string barePath;
    std::vector<BYTE> bytes;
};

CBenchFiles& Files()
{
    // Built on the first call, whichever benchmark a filter selects. Each benchmark calls Files()
    // ahead of its timed loop, so the building is not measured.
    static CBenchFiles files;
    return files;
}

void BM_SaveDocument(benchmark::State& state)
{
    CBenchFiles& f = Files();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.document.OnSaveDocument(f.documentPath));
    state.counters["bytes"] = static_cast<double>(f.bytes.size());
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state)
{
    // Each pass opens into a fresh document, so the time includes constructing that document and
    // destroying it with its contents.
    CBenchFiles& f = Files();
    for (auto _ : state) {
        CTezomaDoc doc;
        benchmark::DoNotOptimize(doc.OnOpenDocument(f.documentPath));
    }
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

// The same bytes written as one plain file the same safe way, and read back whole.
void BM_WriteBareBytes(benchmark::State& state)
{
    CBenchFiles& f = Files();
    for (auto _ : state)
        SaveFileAtomically(f.bytes, f.barePath);
}
BENCHMARK(BM_WriteBareBytes)->Unit(benchmark::kMillisecond);

void BM_ReadBareBytes(benchmark::State& state)
{
    CBenchFiles& f = Files();
    // Written anew because BM_WriteCompoundFileOnly uses the same path, and because a filter may
    // run this benchmark alone.
    SaveFileAtomically(f.bytes, f.barePath);
    for (auto _ : state) {
        QFile file(QString::fromStdString(f.barePath));
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_ReadBareBytes)->Unit(benchmark::kMillisecond);

// The compound file alone, without the diagram's own format inside it.
void BM_ReadCompoundFileOnly(benchmark::State& state)
{
    CBenchFiles& f = Files();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadCompoundFile(f.documentPath));
}
BENCHMARK(BM_ReadCompoundFileOnly)->Unit(benchmark::kMillisecond);

void BM_WriteCompoundFileOnly(benchmark::State& state)
{
    CBenchFiles& f = Files();
    // Loaded once outside the loop, so only writing is timed. The output goes to barePath, which
    // leaves the saved document as it was for the other benchmarks.
    const CStorage file = LoadCompoundFile(f.documentPath);
    for (auto _ : state)
        SaveCompoundFile(file, f.barePath);
}
BENCHMARK(BM_WriteCompoundFileOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the first benchmark runs, since CBenchFiles asks for its fonts then.
    // CBenchFiles also installs the font table, so none is set up here.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
