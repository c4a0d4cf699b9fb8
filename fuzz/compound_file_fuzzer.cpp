// The whole diagram file, through the document's open path: the compound file, its "Contents" stream and
// the objects' storages together.
#include "fuzz/diagram_check.h"
#include "fuzz/fuzz_input.h"
#include "shell/tezoma_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input;
    if (std::unique_ptr<CTezomaDoc> doc = OpenDiagramBytes(data, size)) {
        ShowDiagram(*doc);
        CheckSavedFileReopens(*doc);
    }
    return 0;
}
