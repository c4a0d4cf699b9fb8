// The clipboard with a real X server, as other programs meet it: xclip reads what the program copied and
// gives it text to paste. Run under a virtual X display of its own (xvfb-run) with the toolkit's X11 platform.
#include "editing/transfer_item.h"
#include "platform/commands/cmd_target.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/ole_data_source.h"
#include "platform/qt/qt_clipboard_text.h"
#include "shell/tezoma_srvr_item.h"
#include "shell/transfer_fixture.h"
#include "support/tree_check.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QByteArray BytesOf(const std::vector<BYTE>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Runs xclip on the clipboard selection while this process goes on answering the X server, which is where
// xclip gets the data from; what xclip wrote, or a failure when it did not end.
testing::AssertionResult Xclip(const QStringList& arguments, QByteArray* output, const QByteArray& input = {})
{
    QProcess xclip;
    xclip.start("xclip", QStringList { "-selection", "clipboard" } + arguments);
    if (!xclip.waitForStarted())
        return testing::AssertionFailure() << "xclip does not start";
    if (!input.isNull()) {
        xclip.write(input);
        xclip.closeWriteChannel();
    }
    // Against a hang, not a measure: xclip needs well under a second.
    const QDeadlineTimer deadline(30000);
    while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        xclip.waitForFinished(5);
    }
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return testing::AssertionFailure() << "xclip did not end";
    }
    if (output)
        *output = xclip.readAllStandardOutput();
    if (xclip.exitCode() != 0)
        return testing::AssertionFailure() << "xclip: " << xclip.readAllStandardError().toStdString();
    return testing::AssertionSuccess();
}

class X11ClipboardTest : public TransferTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs the X11 platform";
    }
    // The bytes the view's copy puts on the clipboard, by MIME type.
    std::unique_ptr<QMimeData> Copied(CTestWindow& w)
    {
        EXPECT_TRUE(ExecuteCommand(*w.view, ID_EDIT_COPY));
        return DataOf(w);
    }
};

} // namespace

TEST_F(X11ClipboardTest, OtherProgramsReadCopiedTextByteForByteAndItsPlainTextConverted)
{
    const int red = AddBase(120, 3);
    Open(m_a, "root(s)", { { "s", "Gr\xFC\xDF|e \x80(" + std::to_string(red) + ")/zwei" } });
    SelectText(m_a, At(m_a["s"], 0, 0, 1), At(m_a["s"], 1, 0, 3));
    const std::unique_ptr<QMimeData> expected = Copied(m_a);

    QByteArray targets;
    ASSERT_TRUE(Xclip({ "-o", "-t", "TARGETS" }, &targets));
    EXPECT_TRUE(targets.contains("application/x-tezoma-text-private")) << targets.toStdString();
    EXPECT_FALSE(targets.contains("application/x-tezoma-statements-private"));
    EXPECT_FALSE(targets.contains("image/png"));

    QByteArray text;
    ASSERT_TRUE(Xclip({ "-o", "-t", "application/x-tezoma-text-private" }, &text));
    EXPECT_EQ(text, expected->data("application/x-tezoma-text-private"));
    EXPECT_EQ(text.size(), expected->data("application/x-tezoma-text-private").size());
    QByteArray plain;
    ASSERT_TRUE(Xclip({ "-o", "-t", "UTF8_STRING" }, &plain));
    EXPECT_EQ(plain,
        QByteArray("r\xC3\xBC\xC3\x9F"
                   "e \xE2\x82\xAC\nzwe\n"));
}

TEST_F(X11ClipboardTest, OtherProgramsReadCopiedStatementsAndTheirPicture)
{
    Open(m_a, "root(a b(x) c)");
    SelectStatements(m_a, m_a["a"], m_a["b"]);
    const std::unique_ptr<QMimeData> expected = Copied(m_a);
    QByteArray statements;
    ASSERT_TRUE(Xclip({ "-o", "-t", "application/x-tezoma-statements-private" }, &statements));
    EXPECT_EQ(statements, expected->data("application/x-tezoma-statements-private"));
    QByteArray png;
    ASSERT_TRUE(Xclip({ "-o", "-t", "image/png" }, &png));
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    QByteArray plain;
    ASSERT_TRUE(Xclip({ "-o", "-t", "UTF8_STRING" }, &plain));
    const std::string ten(10, ' ');
    EXPECT_EQ(plain.toStdString(), "\n" + ten + "a\n" + ten + "b\n" + ten + "    x");
}

TEST_F(X11ClipboardTest, TextThatAnotherProgramPutsThereIsPasted)
{
    ASSERT_TRUE(Xclip({ "-i" }, nullptr,
        QByteArray("Gr\xC3\xBC\xC3\x9F"
                   "e\nzwei \xE2\x82\xAC \xE4\xB8\xAD")));
    // The X server tells this process that another program owns the clipboard now.
    const QDeadlineTimer deadline(30000);
    while (QApplication::clipboard()->ownsClipboard() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Open(m_b, "root(t)", { { "t", "" } });
    m_b.Editor().m_caretInsert = At(m_b["t"], 0, 0, 0);
    ASSERT_TRUE(ExecuteCommand(*m_b.view, ID_EDIT_PASTE))
        << QApplication::clipboard()->mimeData()->formats().join(" ").toStdString();
    EXPECT_EQ(DescribeLines(m_b["t"]->m_lines),
        "Gr\xFC\xDF"
        "e/zwei \x80 ?");
    // The program takes the clipboard back, and xclip, which held it, ends.
    QApplication::clipboard()->setText("done");
}
