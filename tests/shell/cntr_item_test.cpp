/*
 * Drives single embedded-object items against one document and checks what they draw, which type
 * name they report and what they refuse. Each test makes its items on the fixture's m_doc, mostly
 * gives them a sample storage, and calls them directly. Where the picture matters, pixels are read
 * back from a QImage; for the placeholder, a recording context gives the rectangle and text calls
 * instead. Refusals are checked both by the return value and by the state that must stay as it
 * was.
 */
#include "platform/commands/resource_provider.h"
#include "platform/core/service_slot.h"
#include "platform/qt/painter_dc.h"
#include "platform/testing/recording_dc.h"
#include "resources/tezoma_resources.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/byte_builder.h"
#include "support/shell_fixture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class ItemTest : public ShellTest {
protected:
    ItemTest() { m_doc.OnNewDocument(); }

    // The item as a painter context draws it into rect of an image of the given size and background.
    QImage Painted(CTezomaCntrItem& item, QSize size, Qt::GlobalColor background, const CRect& rect)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(background);
        {
            // The block ends the painter before the image is returned; the context is destroyed
            // first, as it draws through the painter.
            QPainter painter(&image);
            CPainterDC dc(painter, m_measurer);
            EXPECT_TRUE(item.DrawItem(&dc, rect));
        }
        return image;
    }

    // Tests make their items as locals, so each item is gone before the document that lists it.
    CTezomaDoc m_doc;
};

} // namespace

TEST_F(ItemTest, NewItemHasTheDefaultRectangleAndAFreshNumber)
{
    CTezomaCntrItem a(&m_doc), b(&m_doc);
    EXPECT_EQ(a.GetRect(), CRect(0, 0, 200, 130));
    EXPECT_NE(a.m_dwItemNumber, b.m_dwItemNumber);
    EXPECT_EQ(m_doc.GetItems().size(), 2u);
    {
        // A clone enters the same document's list by itself and leaves it when destroyed, so the
        // count goes 2, 3, 2.
        auto clone = a.Clone();
        EXPECT_EQ(m_doc.GetItems().size(), 3u);
    }
    EXPECT_EQ(m_doc.GetItems().size(), 2u);
}

TEST_F(ItemTest, CachedBitmapIsDrawnIntoTheRectangle)
{
    CTezomaCntrItem item(&m_doc);
    item.m_storage = SampleObjectStorage("Paintbrush Picture", DibPresentation());
    const QImage image = Painted(item, { 160, 160 }, Qt::black, CRect(20, 20, 120, 120));
    // The 2 x 2 picture fills the rectangle, its top row red and white, its bottom row blue and green.
    EXPECT_EQ(image.pixelColor(45, 45), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(95, 45), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(45, 95), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(95, 95), QColor(Qt::green));
    // Points outside the rectangle must keep the background.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(130, 130), QColor(Qt::black));
}

TEST_F(ItemTest, CachedBitmapWithPixelsBeyondItsPaletteDrawsThemBlack)
{
    // 4 x 1 at 8 bits per pixel with a palette of two colours, red and green; its pixels are 0, 1, 2, 255.
    CBytes dib;
    // The fields follow BITMAPINFOHEADER: width 4, height 1, 8 bits, no compression, 4 bytes of
    // pixels, 2 colours used. Only the pixel values 0 and 1 therefore have a palette entry.
    dib.Dword(40).Dword(4).Dword(1).Word(1).Word(8).Dword(0).Dword(4).Dword(0).Dword(0).Dword(2).Dword(0);
    // A palette entry lies in memory as blue, green, red and a spare byte, so 0x00FF0000, stored
    // low byte first, is red.
    dib.Dword(0x00FF0000).Dword(0x0000FF00);
    dib.Byte(0).Byte(1).Byte(2).Byte(255);
    CTezomaCntrItem item(&m_doc);
    item.m_storage = SampleObjectStorage("Paintbrush Picture", DibPresentationOf(dib));
    const QImage image = Painted(item, { 160, 40 }, Qt::white, CRect(0, 0, 160, 40));
    // Each pixel is drawn 40 wide, with its centre at 20, 60, 100 or 140. On a white background
    // the black of the last two must have been painted.
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(60, 20), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(140, 20), QColor(Qt::black));
}

TEST_F(ItemTest, WithoutAReadablePictureAFramedPlaceholderNamesTheType)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> presentation;
        bool painter;
    };
    const Case cases[] = {
        { "a metafile, which nothing here draws", MetafilePresentation(), true },
        { "a bitmap claiming more bytes than there are", DibPresentation(0x7FFFFFF0), true },
        { "a bitmap claiming too few bytes for its header", DibPresentation(12), true },
        { "no picture stream", {}, true },
        { "a context that cannot show pictures", DibPresentation(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTezomaCntrItem item(&m_doc);
        item.m_storage = SampleObjectStorage("Microsoft Word Document", c.presentation);
        // The empty presentation stands for an absent stream, so the stream is removed, not left
        // with no bytes.
        if (c.presentation.empty())
            item.m_storage.Remove("\002OlePres000");
        CRecordingDC dc(m_measurer);
        // The y axis points up here: the top, -20, is greater than the bottom, -150.
        const CRect rect(100, -20, 300, -150);
        EXPECT_TRUE(item.DrawItem(&dc, rect));
        const auto frames = dc.Get<CRecordedRectangle>();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].rect, rect);
        EXPECT_EQ(frames[0].brush.lbStyle, BS_NULL);
        const auto texts = dc.Get<CRecordedText>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Microsoft Word Document");
        // The text starts 8 units inside the corner on both axes: 100 + 8 = 108, and downwards -20
        // - 8 = -28.
        EXPECT_EQ(texts[0].topLeft, CPoint(108, -28));
    }
    // A painter context shows the placeholder too when the picture cannot be read.
    CTezomaCntrItem item(&m_doc);
    item.m_storage = SampleObjectStorage("Chart", DibPresentation(0x7FFFFFF0));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, m_measurer);
        item.DrawItem(&dc, CRect(10, 10, 90, 90));
    }
    EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::black)); // the frame's left edge
    // The inside keeps the background, since the frame is drawn without a fill.
    EXPECT_EQ(image.pixelColor(50, 80), QColor(Qt::white));
}

TEST_F(ItemTest, UserTypeNameReadsOnlyWhatTheStreamHolds)
{
    CTezomaCntrItem item(&m_doc);
    EXPECT_EQ(item.GetUserTypeName(), "");
    item.m_storage = SampleObjectStorage("Equation", {});
    EXPECT_EQ(item.GetUserTypeName(), "Equation");
    std::vector<std::uint8_t> hostile = *item.m_storage.GetStream("\001CompObj");
    // The length takes bytes 28 to 31, lowest first. With the middle bytes zero, as for so short a
    // name, these two writes make it 0x7F0000FF, which is still positive as a signed number.
    hostile[28] = 0xFF; // a length far beyond the stream
    hostile[31] = 0x7F;
    item.m_storage.SetStream("\001CompObj", hostile);
    EXPECT_EQ(item.GetUserTypeName(), "");
    // Three bytes end before offset 28, so here not even the length can be read.
    item.m_storage.SetStream("\001CompObj", { 1, 2, 3 });
    EXPECT_EQ(item.GetUserTypeName(), "");
}

TEST_F(ItemTest, AnObjectNoServerHereCanRunIsRefusedWithTheMessage)
{
    const CScopedService<const CResourceProvider> resources(SetResources, &TezomaResources());
    // No application runs here, so not even the program's own class has a live server.
    struct Case {
        const char* name;
        CLSID clsid;
    } cases[] = { { "another program's", SampleObjectStorage("Paintbrush Picture", {}).m_clsid },
        { "the program's own", CLSID_TezomaDocument } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTezomaCntrItem item(&m_doc);
        item.m_storage = SampleObjectStorage("Paintbrush Picture", DibPresentation());
        item.m_storage.m_clsid = c.clsid;
        const CStorage before = item.m_storage;
        // Messages are emptied and the beeps so far noted, so that neither case counts what the
        // other caused.
        m_services.m_messages.clear();
        const int beeps = m_services.m_nBeeps;
        for (LONG verb : { OLEIVERB_PRIMARY, OLEIVERB_OPEN })
            EXPECT_FALSE(item.DoVerb(verb, nullptr));
        // Each of the two verbs gives one beep and one message.
        EXPECT_EQ(m_services.m_nBeeps, beeps + 2);
        ASSERT_EQ(m_services.m_messages.size(), 2u);
        for (const auto& m : m_services.m_messages)
            EXPECT_EQ(m.text, "This object cannot be opened on this system.");
        EXPECT_EQ(item.GetItemState(), COleClientItem::loadedState);
        EXPECT_TRUE(item.m_storage == before);
    }
}

TEST_F(ItemTest, APositionChangeOutsideAnActivationIsRefusedAndChangesNothing)
{
    CTezomaCntrItem item(&m_doc);
    // Cleared after the item is made, so a set flag later could only come from the refused call.
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(item.OnChangeItemPosition(CRect(10, -10, 400, -300)));
    EXPECT_EQ(item.GetRect(), CRect(0, 0, 200, 130));
    EXPECT_FALSE(m_doc.IsModified());
    CRect position;
    item.OnGetItemPosition(position);
    EXPECT_EQ(position, CRect(0, 0, 200, 130));
}
