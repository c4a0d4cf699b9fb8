/*
 * Opens a diagram from bytes in memory, lays it out and draws it, then saves it, reopens the saved
 * bytes and saves again; the two saves must be equal. A fuzzer opens or builds a document, calls
 * ShowDiagram on it and then CheckSavedFileReopens, which takes the saved copy through the same
 * opening and drawing. A failed save, a failed reopening or a difference is reported through
 * FuzzFailure.
 */
#include "fuzz/diagram_check.h"

#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_host.h"
#include "fuzz/memory_file.h"
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/io/archive.h"
#include "platform/io/storage.h"
#include "platform/testing/recording_dc.h"
#include "shell/tezoma_doc.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// Clip rectangles stay this far inside what the coordinates hold.
constexpr long long kReach = 1 << 28;

// The whole diagram and a margin around it, as a clip rectangle.
CRect WholeDiagram(CDiagram& diagram)
{
    CSize size;
    diagram.GetDiagramSize(size);
    constexpr long long kMargin = 1000;
    // The sums are made in long long and clamped afterwards, so a huge size cannot overflow int. Y
    // grows upward, so the bottom is negative: a size of 500 by 300 gives left -1000, top 1000,
    // right 1500 and bottom -1300.
    const auto clamp = [](long long v) { return static_cast<int>(std::clamp(v, -kReach, kReach)); };
    return CRect(clamp(-kMargin), clamp(kMargin), clamp(size.cx + kMargin), clamp(-(size.cy + kMargin)));
}

void DrawPass(CDiagram& diagram, CFuzzHost& host)
{
    CDC& dc = host.GetMeasuringDC();
    diagram.Layout(&dc, &host);
    CRecordingDC rec(RealTextMeasurer());
    rec.SetMapMode(MM_ANISOTROPIC);
    rec.SetWindowExt(300, 300);
    rec.SetViewportExt(rec.GetDeviceCaps(LOGPIXELSX), -rec.GetDeviceCaps(LOGPIXELSY));
    diagram.Draw(&rec, WholeDiagram(diagram), &host);
    const CSize& page = diagram.EnsurePageSize(&dc);
    const CRect printable(0, 0, page.cx, page.cy);
    diagram.m_pHeader->DrawHeader(&rec, page.cx, page.cy, diagram.m_nScale, &printable, 1);
    diagram.m_pHeader->DrawFooter(&rec, page.cx, page.cy, diagram.m_nScale, &printable, 2);
}

// Where a second save parts from the first, for the failure's report.
std::string Difference(const CStorage& saved, const CStorage& again)
{
    for (const CStorage::Entry& e : saved.GetEntries()) {
        if (e.isStorage) {
            const CStorage* other = again.GetStorage(e.name);
            if (!other || !(*other == *e.storage))
                return "storage \"" + e.name + "\" differs";
            continue;
        }
        const std::vector<BYTE>* other = again.GetStream(e.name);
        if (!other)
            return "stream \"" + e.name + "\" is missing";
        if (*other != e.bytes) {
            // This form of mismatch stops at the end of the shorter stream, so a stream of 10
            // bytes that begins one of 12 is reported as differing at byte 10.
            const auto at = std::mismatch(e.bytes.begin(), e.bytes.end(), other->begin(), other->end());
            return "stream \"" + e.name + "\" differs at byte " + std::to_string(at.first - e.bytes.begin()) + " ("
                + std::to_string(e.bytes.size()) + " and " + std::to_string(other->size()) + " bytes)";
        }
    }
    // Reached when each saved entry has its equal in the second save, so what remains is the class
    // id or something the second save holds besides.
    return saved.m_clsid == again.m_clsid ? "an entry was added" : "the class id differs";
}

CStorage BuildOrFail(CTezomaDoc& doc, const char* which)
{
    try {
        return doc.BuildFile();
    } catch (const std::exception& e) {
        FuzzFailure(std::string(which) + " does not save: " + e.what());
    }
}

} // namespace

std::unique_ptr<CTezomaDoc> OpenDiagramBytes(const std::uint8_t* data, std::size_t size)
{
    // One file object serves all calls, and Assign replaces its bytes. CheckSavedFileReopens opens
    // the second document while the first is still alive, so an open document must not count on
    // the file's bytes staying.
    static CMemoryFile file;
    file.Assign(data, size);
    auto doc = std::make_unique<CTezomaDoc>();
    if (!doc->OnOpenDocument(file.Path()))
        return nullptr;
    return doc;
}

void ShowDiagram(CTezomaDoc& doc)
{
    CDiagram& diagram = *doc.GetDiagram();
    // The date and time in a header are the same for every run of an input.
    diagram.m_pHeader->m_clock = [] {
        std::tm t {};
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 14;
        t.tm_hour = 15;
        t.tm_min = 9;
        return t;
    };
    CFuzzHost host(diagram, RealTextMeasurer());
    SCB* root = diagram.m_pRoot;
    root->MeasureText(&host.GetMeasuringDC());
    DrawPass(diagram, host);
    host.m_caretInsert.m_pStatement = root;
    root->CaretToPoint(nullptr, &host.m_caretInsert, CARET_TEXT_START);
    CSize size;
    diagram.GetDiagramSize(size);
    doc.SetExtent(size.cx, size.cy);

    diagram.m_bPageMode = TRUE;
    diagram.m_bShowHidden = TRUE;
    DrawPass(diagram, host);
    // Both switches go to FALSE whatever they held before, and the diagram is laid out again to
    // match, so that the second pass leaves no page-mode layout behind.
    diagram.m_bPageMode = FALSE;
    diagram.m_bShowHidden = FALSE;
    diagram.Layout(&host.GetMeasuringDC(), &host);
}

std::unique_ptr<CTezomaDoc> CheckSavedFileReopens(CTezomaDoc& doc)
{
    const CStorage saved = BuildOrFail(doc, "a diagram that opened");
    std::vector<BYTE> bytes;
    try {
        bytes = WriteCompoundFile(saved);
    } catch (const std::exception& e) {
        FuzzFailure(std::string("the saved diagram makes no compound file: ") + e.what());
    }
    std::unique_ptr<CTezomaDoc> back = OpenDiagramBytes(bytes);
    if (!back)
        FuzzFailure("the saved diagram does not open");
    // The fuzzers show the first document before its save too, so both saves follow the same steps
    // and can be compared byte for byte.
    ShowDiagram(*back);
    const CStorage again = BuildOrFail(*back, "the reopened diagram");
    if (!(again == saved))
        FuzzFailure("the reopened diagram saves otherwise: " + Difference(saved, again));
    return back;
}
