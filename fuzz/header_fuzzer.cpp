// The header and footer block as the diagram's reader reads it. A block that reads must read again from
// what it writes, to the same bytes and no further; then it is measured and drawn in a diagram of its own,
// which is saved and opened again.
#include "fuzz/diagram_check.h"
#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_input.h"
#include "model/diagram.h"
#include "model/header.h"
#include "platform/io/archive.h"
#include "shell/tezoma_doc.h"

namespace {

std::vector<BYTE> Stored(CHeader& header)
{
    CArchive ar;
    header.Serialize(ar);
    return ar.TakeBuffer();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input;
    auto header = std::make_unique<CHeader>();
    try {
        CArchive ar(data, size);
        header->Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    const std::vector<BYTE> saved = Stored(*header);
    CHeader again;
    try {
        CArchive ar(saved);
        again.Serialize(ar);
        if (ar.BytesLeft())
            FuzzFailure("the saved header block reads short of its end");
    } catch (const CArchiveException& e) {
        FuzzFailure(std::string("the saved header block does not read: ") + e.what());
    }
    if (Stored(again) != saved)
        FuzzFailure("the saved header block reads otherwise than it was saved");

    CTezomaDoc doc;
    doc.OnNewDocument();
    doc.GetDiagram()->m_pHeader = std::move(header);
    ShowDiagram(doc);
    CheckSavedFileReopens(doc);
    return 0;
}
