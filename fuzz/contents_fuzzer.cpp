// The bare "Contents" stream, through the document's open path: the input is the stream of a file that
// holds it beside the storages of the embedded objects numbered 1 to 4, so that object records find their
// data and the mutations all land in the diagram's own records.
#include "fuzz/diagram_check.h"
#include "fuzz/fuzz_input.h"
#include "platform/io/storage.h"
#include "shell/tezoma_doc.h"

namespace {

constexpr DWORD kObjects = 4;

const CStorage& FileAroundContents()
{
    static const CStorage file = [] {
        CStorage f;
        f.m_clsid = CLSID_TezomaDocument;
        for (DWORD n = 1; n <= kObjects; ++n) {
            CStorage object;
            object.SetStream("CONTENTS", { static_cast<BYTE>(n) });
            f.SetStorage(CTezomaDoc::EmbeddingName(n), std::move(object));
        }
        return f;
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input;
    CStorage file = FileAroundContents();
    file.SetStream("Contents", std::vector<BYTE>(data, data + size));
    if (std::unique_ptr<CTezomaDoc> doc = OpenDiagramBytes(WriteCompoundFile(file))) {
        ShowDiagram(*doc);
        CheckSavedFileReopens(*doc);
    }
    return 0;
}
