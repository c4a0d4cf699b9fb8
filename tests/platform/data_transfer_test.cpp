/*
 * Checks how data travel between blocks of bytes and the toolkit's mime data, by way of the
 * clipboard, drags and drops. A source is filled format by format and turned into mime data; an
 * object reads mime data back, and plain text changes its line ends, coding and terminator on the
 * way. Small subclasses of the item, the drag loop and the view give fixed answers and record what
 * reaches them, so that the tests can compare calls and arguments. Widgets and the clipboard need
 * a QApplication to exist before these tests run.
 */
#include "platform/docview/clipboard_formats.h"
#include "platform/docview/drag_loop.h"
#include "platform/docview/ole_data_object.h"
#include "platform/docview/ole_data_source.h"
#include "platform/docview/ole_server_item.h"
#include "platform/docview/view.h"
#include "platform/draw/brush.h"
#include "platform/draw/dc.h"
#include "platform/io/archive.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The length comes from the string, so zeros inside it survive if the caller built it with an
// explicit length. No terminator is added: Bytes("private") is seven bytes.
std::vector<BYTE> Bytes(const std::string& s)
{
    return std::vector<BYTE>(s.begin(), s.end());
}

// Registers again at each call and relies on a known name giving back its first id, which the
// first test below checks.
CLIPFORMAT PrivateFormat()
{
    return RegisterClipboardFormat("Test Private", "application/x-test-private");
}

} // namespace

TEST(ClipboardFormats, ANameRegisteredTwiceKeepsItsIdAndMimeType)
{
    const CLIPFORMAT first = RegisterClipboardFormat("Test Twice", "application/x-test-twice");
    EXPECT_GE(first, 0xC000);
    // The second call brings another mime type, yet the id is the same and the type given first
    // stays in force, as the lookup below shows.
    EXPECT_EQ(RegisterClipboardFormat("Test Twice", "application/x-other"), first);
    EXPECT_NE(RegisterClipboardFormat("Test Other", "application/x-test-other"), first);
    EXPECT_EQ(ClipboardFormatMime(first), "application/x-test-twice");
    EXPECT_EQ(ClipboardFormatMime(CF_TEXT), "text/plain");
    EXPECT_EQ(ClipboardFormatMime(CF_PNG), "image/png");
    // One id just below the registered range and one inside it that nobody registered: both give
    // an empty name, not an error.
    EXPECT_EQ(ClipboardFormatMime(0xBFFF), "");
    EXPECT_EQ(ClipboardFormatMime(0xFFFF), "");
}

TEST(ClipboardFormats, TheTargetsAnswerIsNarrowedToWhatTheSourceAllows)
{
    // An allowed answer stands. Copy and move replace each other when just one is allowed, so a
    // move over a copy-only source gives a copy. A link has no such substitute and becomes none,
    // and the scroll flag is dropped from the result.
    struct Case {
        DROPEFFECT answer, allowed, result;
    } cases[] = {
        { DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE },
        { DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY },
        { DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_COPY },
        { DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_MOVE },
        { DROPEFFECT_NONE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE },
        { DROPEFFECT_MOVE, DROPEFFECT_NONE, DROPEFFECT_NONE },
        { DROPEFFECT_LINK, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE },
        { DROPEFFECT_MOVE | DROPEFFECT_SCROLL, DROPEFFECT_MOVE, DROPEFFECT_MOVE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterDropEffect(c.answer, c.allowed), c.result) << c.answer << " allowed " << c.allowed;
}

TEST(DataTransfer, ASourceOffersEachFormatUnderItsMimeTypeWithPlainTextConverted)
{
    COleDataSource source;
    // The explicit length of 4 is needed: a string made from the bare literal would end at the
    // zero, and the test would no longer show that zeros pass through.
    source.CacheGlobalData(PrivateFormat(), Bytes(std::string("\xFF\x01\0\r", 4)));
    source.CacheGlobalData(CF_TEXT, Bytes(std::string("ab\r\x80\r\0", 6)));
    // No mime type belongs to this id, so the format is left out of the mime data without
    // disturbing the other two.
    source.CacheGlobalData(0x1234, Bytes("never offered"));
    const std::unique_ptr<QMimeData> mime = source.CreateMimeData();
    EXPECT_EQ(mime->formats(), QStringList({ "application/x-test-private", "text/plain" }));
    // Private data go byte for byte; plain text leaves in the desktop's form.
    EXPECT_EQ(mime->data("application/x-test-private"), QByteArray("\xFF\x01\0\r", 4));
    // Six bytes went in: each carriage return becomes a line feed, the byte 0x80 becomes the three
    // UTF-8 bytes of the euro sign, and the closing zero is dropped.
    EXPECT_EQ(mime->data("text/plain"), QByteArray("ab\n\xE2\x82\xAC\n"));
}

TEST(DataTransfer, AnObjectReadsPrivateBytesAsTheyCameAndPlainTextInTheProgramsForm)
{
    QMimeData mime;
    // The block starts with a zero, so without the length of 3 the array would be empty.
    mime.setData("application/x-test-private", QByteArray("\0\x01\x02", 3));
    mime.setData("text/plain", QByteArray("x\ny"));
    COleDataObject data(&mime);
    EXPECT_TRUE(data.IsDataAvailable(PrivateFormat()));
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(CF_PNG));
    EXPECT_EQ(data.GetFileData(PrivateFormat()), Bytes(std::string("\0\x01\x02", 3)));
    // Three bytes become four: the line feed turns into a carriage return and a terminating zero
    // is added.
    EXPECT_EQ(data.GetFileData(CF_TEXT), Bytes(std::string("x\ry\0", 4)));
    // A format that is not there reads as an empty block, so a caller can skip the availability
    // check.
    EXPECT_TRUE(data.GetFileData(CF_PNG).empty());
}

TEST(DataTransfer, EmptyDataAndNoDataGiveNothing)
{
    QMimeData mime;
    mime.setData("application/x-test-private", QByteArray());
    mime.setData("text/plain", QByteArray());
    COleDataObject data(&mime);
    EXPECT_TRUE(data.GetFileData(PrivateFormat()).empty());
    // Empty text stays empty: it does not become a lone terminator, which would be a block of one
    // byte.
    EXPECT_TRUE(data.GetFileData(CF_TEXT).empty());
    // An object with nothing attached must answer like one whose data lack the format.
    COleDataObject none;
    EXPECT_FALSE(none.IsDataAvailable(CF_TEXT));
    EXPECT_TRUE(none.GetFileData(CF_TEXT).empty());
}

TEST(DataTransfer, TheClipboardGivesBackWhatASourcePutThere)
{
    COleDataSource source;
    source.CacheGlobalData(PrivateFormat(), Bytes("private"));
    source.CacheGlobalData(CF_TEXT, Bytes(std::string("one\rtwo\r\0", 9)));
    // Replaces whatever the clipboard held, and the test does not put it back.
    source.SetClipboard();
    // Read through the toolkit itself, so the text is seen as another program would get it: line
    // feeds and no terminator.
    EXPECT_EQ(QApplication::clipboard()->text(), "one\ntwo\n");
    COleDataObject data;
    data.AttachClipboard();
    EXPECT_EQ(data.GetFileData(PrivateFormat()), Bytes("private"));
    // The round trip restores the carriage returns and the terminator, so all nine bytes match
    // what was cached.
    EXPECT_EQ(data.GetFileData(CF_TEXT), Bytes(std::string("one\rtwo\r\0", 9)));
}

namespace {

// An item that draws a black rectangle over the left half of the extent it reports.
class CHalfBlackItem : public COleServerItem {
public:
    void Serialize(CArchive&) override { }
    // Answers for the content aspect alone; for another aspect it returns FALSE and leaves the
    // size as it was.
    BOOL OnGetExtent(DWORD aspect, CSize& size) override
    {
        if (aspect != DVASPECT_CONTENT)
            return FALSE;
        size = m_extent;
        return TRUE;
    }
    // Sets just the window side of the mapping, so the caller must pass a context in a scaled mode
    // with its viewport ready; the text mode would ignore the extent.
    BOOL OnDraw(CDC* dc, CSize& size) override
    {
        dc->SetWindowOrg(0, 0);
        // A tenth of the extent, with y negative so that it grows upwards: 5080 x 2540 gives a
        // window of 508 x -254. The rectangle below then runs from 0 to 254 across and from 0 to
        // -254 down, the left half at full height.
        dc->SetWindowExt(m_extent.cx / 10, -m_extent.cy / 10);
        CBrush black(RGB(0, 0, 0));
        const CRect half(0, 0, m_extent.cx / 20, -m_extent.cy / 10);
        dc->FillRect(&half, &black);
        size = m_extent;
        return TRUE;
    }
    // Lets the base class build the source first and then adds two bytes of text to it, so the
    // text is there even when no picture could be made.
    std::unique_ptr<COleDataSource> OnGetClipboardData(BOOL link, const CPoint* offset, const CSize* size) override
    {
        auto source = COleServerItem::OnGetClipboardData(link, offset, size);
        source->CacheGlobalData(CF_TEXT, Bytes(std::string("x\0", 2)));
        return source;
    }
    // In hundredths of a millimetre, 2540 to the inch: two inches by one. Tests change it to get
    // other picture sizes.
    CSize m_extent { 5080, 2540 };
};

// Gives a null image both when the source holds no picture and when its bytes cannot be decoded.
// The source stays in a local until decoding is done, because the bytes are reached through a
// pointer obtained from it.
QImage PictureOf(COleServerItem& item)
{
    const std::unique_ptr<COleDataSource> source = item.OnGetClipboardData(FALSE, nullptr, nullptr);
    const std::vector<BYTE>* png = source->GetCachedData(CF_PNG);
    if (!png)
        return {};
    return QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(png->data()), static_cast<qsizetype>(png->size())), "PNG");
}

} // namespace

TEST(DataTransfer, AnItemsPictureIsItsExtentAt96DotsPerInchOnWhite)
{
    CHalfBlackItem item;
    const QImage picture = PictureOf(item);
    ASSERT_FALSE(picture.isNull());
    // 5080 / 2540 * 96 = 192 and 2540 / 2540 * 96 = 96.
    EXPECT_EQ(picture.size(), QSize(192, 96));
    EXPECT_EQ(picture.pixelColor(10, 50), QColor(Qt::black));
    // The black half ends at x = 96. The pixels on either side of that column are tested and the
    // column itself is not, which leaves room for rounding at the edge.
    EXPECT_EQ(picture.pixelColor(95, 50), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(97, 50), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(190, 5), QColor(Qt::white));
}

TEST(DataTransfer, AHugeItemIsPicturedSmallerAndAnItemWithoutExtentHasNoPicture)
{
    CHalfBlackItem item;
    // 100 by 25 inches would be 9600 x 2400 pixels at 96 dots per inch. The long side is held to
    // the limit instead, and the ratio of 4 to 1 is kept.
    item.m_extent = { 2540 * 100, 2540 * 25 };
    QImage picture = PictureOf(item);
    EXPECT_EQ(picture.size(), QSize(COleServerItem::kMaxPicturePixels, COleServerItem::kMaxPicturePixels / 4));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::black));
    // A zero width alone is enough to leave the picture out.
    item.m_extent = { 0, 2540 };
    EXPECT_TRUE(PictureOf(item).isNull());
    // The item's own formats are offered either way.
    EXPECT_NE(item.OnGetClipboardData(FALSE, nullptr, nullptr)->GetCachedData(CF_TEXT), nullptr);
}

namespace {

// A drag loop that records what it was given and answers as told.
class CRecordingDragLoop : public CDragLoop {
public:
    // Owns the data and destroys them on return, so the format names are copied out here instead
    // of keeping a pointer to the data.
    DROPEFFECT Run(QWidget* source, std::unique_ptr<QMimeData> data, DROPEFFECT allowed) override
    {
        m_pSource = source;
        m_formats = data->formats();
        m_allowed = allowed;
        return m_answer;
    }
    // Kept for comparison only; the widget belongs to the test.
    QWidget* m_pSource = nullptr;
    QStringList m_formats;
    DROPEFFECT m_allowed = 0;
    DROPEFFECT m_answer = DROPEFFECT_MOVE;
};

} // namespace

TEST(DataTransfer, AnItemsDragOffersItsDataAndNeverALink)
{
    CRecordingDragLoop loop;
    // The replacement lives on this test's stack, so the previous loop must be put back before the
    // end, or later drags would reach a destroyed object.
    CDragLoop* previous = SetDragLoop(&loop);
    QWidget window;
    CHalfBlackItem item;
    EXPECT_EQ(item.DoDragDrop(&window, TRUE, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK | DROPEFFECT_SCROLL),
        DROPEFFECT_MOVE);
    SetDragLoop(previous);
    EXPECT_EQ(loop.m_pSource, &window);
    // The link bit is taken out before the loop sees the effects; copy, move and scroll pass
    // unchanged. The loop's own answer is what DoDragDrop returned above.
    EXPECT_EQ(loop.m_allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL);
    EXPECT_TRUE(loop.m_formats.contains("text/plain"));
    EXPECT_TRUE(loop.m_formats.contains("image/png"));
}

TEST(DataTransfer, TheRealDragLoopGivesNothingWhenNoButtonIsDown)
{
    QWidget window;
    // DragLoop() gives the loop in force, so this relies on the test above having restored it.
    // Copy is allowed, so the refusal does not come from the effects.
    EXPECT_EQ(DragLoop().Run(&window, std::make_unique<QMimeData>(), DROPEFFECT_COPY), DROPEFFECT_NONE);
}

namespace {

// A view that answers drags as told and records the calls.
class CDropView : public CView {
public:
    void OnDraw(CDC*) override { }
    // The gate before the other handlers: data without text never get as far as OnDragEnter.
    BOOL IsDropTargetFor(COleDataObject* data) const override { return data->IsDataAvailable(CF_TEXT); }
    // Passes on to OnDragOver, so one enter event leaves two entries in the record, "enter" and
    // "over".
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keys, CPoint point) override
    {
        m_calls.push_back("enter");
        return OnDragOver(data, keys, point);
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keys, CPoint point) override
    {
        m_calls.push_back("over");
        m_keys = keys;
        m_point = point;
        // Read during the drag, not at the drop, which shows that the contents are within reach
        // while the pointer is still moving.
        m_bytes = data->GetFileData(CF_TEXT);
        return m_answer;
    }
    void OnDragLeave() override { m_calls.push_back("leave"); }
    BOOL OnDrop(COleDataObject*, DROPEFFECT effect, CPoint point) override
    {
        m_calls.push_back("drop");
        m_dropEffect = effect;
        m_point = point;
        return m_bAccept;
    }

    std::vector<std::string> m_calls;
    DWORD m_keys = 0;
    CPoint m_point;
    std::vector<BYTE> m_bytes;
    // What the view would like, before it is narrowed to what the source allows; m_dropEffect
    // holds the effect that reached OnDrop after narrowing.
    DROPEFFECT m_answer = DROPEFFECT_MOVE;
    DROPEFFECT m_dropEffect = 0;
    // What OnDrop returns: FALSE plays a drop that was agreed to but failed.
    BOOL m_bAccept = TRUE;
};

} // namespace

TEST(DataTransfer, TheToolkitsDragEventsReachTheViewsDropHandlers)
{
    CDropView view;
    view.resize(200, 100);
    view.RegisterDropTarget();
    // The viewport is the widget that accepts drops, so the events below are sent to it and not to
    // the view.
    EXPECT_TRUE(view.viewport()->acceptDrops());
    QMimeData mime;
    mime.setData("text/plain", "a\nb");
    const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;

    // Control is held down, yet the action stays a move: the view's answer decides, and the keys
    // are merely passed to it. sendEvent returns after the handlers have run, so the record can be
    // read at once.
    QDragEnterEvent enter(QPoint(5, 6), both, &mime, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
    EXPECT_EQ(view.m_keys, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(view.m_point, CPoint(5, 6));
    EXPECT_EQ(view.m_bytes, Bytes(std::string("a\rb\0", 4)));

    // A refused position is told so; an enter is kept even then, or no further move would come.
    view.m_answer = DROPEFFECT_NONE;
    QDragMoveEvent refused(QPoint(7, 8), both, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDragEnterEvent enterRefused(QPoint(5, 6), both, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enterRefused);
    EXPECT_TRUE(enterRefused.isAccepted());
    EXPECT_EQ(enterRefused.dropAction(), Qt::IgnoreAction);

    // A move where the source allows only copies becomes a copy, at the drop as well.
    view.m_answer = DROPEFFECT_MOVE;
    QDragMoveEvent copyOnly(QPoint(9, 9), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &copyOnly);
    EXPECT_TRUE(copyOnly.isAccepted());
    EXPECT_EQ(copyOnly.dropAction(), Qt::CopyAction);
    // Forgets the enter and the moves, so that what is compared below comes from the drop alone.
    view.m_calls.clear();
    QDropEvent drop(QPointF(11, 12), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    // A drop asks OnDragOver once more for the effect at the final point, and calls OnDrop with
    // that effect once narrowed.
    EXPECT_EQ(view.m_calls, (std::vector<std::string> { "over", "drop" }));
    EXPECT_EQ(view.m_dropEffect, DROPEFFECT_COPY);
    EXPECT_EQ(view.m_point, CPoint(11, 12));
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
}

TEST(DataTransfer, ADropWhereTheViewRefusesOrFailsIsToldNothingHappened)
{
    CDropView view;
    view.RegisterDropTarget();
    QMimeData mime;
    mime.setData("text/plain", "a");

    view.m_answer = DROPEFFECT_NONE;
    // The toolkit hands a drop only to a window the drag entered.
    QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    view.m_calls.clear();
    QDropEvent refused(QPointF(1, 1), Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &refused);
    // With no effect agreed the drag ends in OnDragLeave in place of OnDrop, so a view can clear
    // its drag feedback there.
    EXPECT_EQ(view.m_calls, (std::vector<std::string> { "over", "leave" }));
    EXPECT_FALSE(refused.isAccepted());

    view.m_answer = DROPEFFECT_MOVE;
    view.m_bAccept = FALSE;
    QDragEnterEvent again(QPoint(1, 1), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &again);
    view.m_calls.clear();
    QDropEvent failed(QPointF(1, 1), Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &failed);
    EXPECT_EQ(view.m_calls, (std::vector<std::string> { "over", "drop" }));
    EXPECT_FALSE(failed.isAccepted());
    // A source that offered a move deletes its data when told that the move took place, so a
    // failed drop must report that nothing was done.
    EXPECT_EQ(failed.dropAction(), Qt::IgnoreAction);
}

TEST(DataTransfer, DataTheViewNeverReadsPassItBy)
{
    CDropView view;
    view.RegisterDropTarget();
    // Carries a list of URLs and no plain text, so IsDropTargetFor answers FALSE.
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile("/tmp/a.tzd") });
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(view.m_calls.empty());
}
