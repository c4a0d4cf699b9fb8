// An embedded object's cached picture: the presentation stream of the object's data, drawn as a window
// draws the object, then carried in a diagram's text through a save and an open, after which the object's
// data must be as it was.
#include "fuzz/diagram_check.h"
#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_input.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/string_block.h"
#include "platform/qt/painter_dc.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr const char* kPresentation = "\002OlePres000";

void DrawOnImage(CTezomaCntrItem& item)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CPainterDC dc(painter);
    item.DrawItem(&dc, CRect(4, 4, 44, 44));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input;
    const std::vector<BYTE> presentation(data, data + size);
    CTezomaDoc doc;
    doc.OnNewDocument();
    auto item = std::make_unique<CTezomaCntrItem>(&doc);
    item->m_storage.SetStream(kPresentation, presentation);
    DrawOnImage(*item);

    auto holder = std::make_unique<CObjectHolder>();
    holder->m_pItem = std::move(item);
    CStringBlock run = CStringBlock::MakeObject(std::move(holder));
    run.m_size = { 200, 130 };
    run.m_nAscent = 130;
    SCB* root = doc.GetDiagram()->m_pRoot;
    root->m_lines.front().push_back(std::move(run));
    root->RecalcTextSize();
    ShowDiagram(doc);

    const std::unique_ptr<CTezomaDoc> back = CheckSavedFileReopens(doc);
    if (back->GetItems().size() != 1)
        FuzzFailure("the reopened diagram holds " + std::to_string(back->GetItems().size()) + " objects");
    CTezomaCntrItem& again = *back->GetItems().front();
    const std::vector<BYTE>* kept = again.m_storage.GetStream(kPresentation);
    if (!kept || *kept != presentation)
        FuzzFailure("the object's cached picture comes back otherwise than it was saved");
    DrawOnImage(again);
    return 0;
}
