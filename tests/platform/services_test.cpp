/*
 * Checks message boxes and beeps with the three kinds of user services. AfxMessageBox and
 * MessageBeep go to the services in force: the quiet default answers by itself, while
 * CRecordingServices notes the calls and takes its answers from a queue. CQtServices is called
 * directly and opens a real QMessageBox, which a timer has to answer because the call blocks until
 * the box closes. The services in force and the app title are global, so a test that changes them
 * must put them back.
 */
#include "platform/core/services.h"
#include "platform/qt/qt_services.h"
#include "platform/testing/recording_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

TEST(UserServices, QuietDefaultAnswersOkOrYes)
{
    // Besides checking, this call takes out whatever was installed, so the test is sure to meet
    // the default.
    ASSERT_EQ(SetUserServices(nullptr), nullptr) << "a test left its services installed";
    struct Case {
        unsigned style;
        int answer;
    } cases[] = {
        { MB_OK, IDOK },
        { MB_OKCANCEL, IDOK },
        { MB_YESNO, IDYES },
        { MB_YESNOCANCEL, IDYES },
        { MB_YESNO | MB_ICONQUESTION, IDYES },
        { MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style);
        // The icon bits must not sway the answer: MB_YESNO gives IDYES with or without
        // MB_ICONQUESTION.
        EXPECT_EQ(AfxMessageBox("Quiet?", c.style), c.answer);
    }
    // Nothing to compare here; the default only has to take the call and return.
    MessageBeep(0);
}

TEST(CRecordingServices, InstallsItselfAndRestoresThePreviousOnes)
{
    CUserServices& quiet = UserServices();
    {
        CRecordingServices outer;
        EXPECT_EQ(&UserServices(), &outer);
        {
            CRecordingServices inner;
            EXPECT_EQ(&UserServices(), &inner);
            MessageBeep(0);
        }
        EXPECT_EQ(&UserServices(), &outer);
        MessageBeep(0);
        // One, not two: the beep made while inner was in force went to inner alone.
        EXPECT_EQ(outer.m_nBeeps, 1);
    }
    EXPECT_EQ(&UserServices(), &quiet);
    EXPECT_EQ(AfxMessageBox("Quiet again?", MB_YESNO), IDYES);
}

TEST(CRecordingServices, CountsBeepsAndRecordsMessages)
{
    CRecordingServices services;
    MessageBeep(0);
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_EQ(services.m_nBeeps, 2);

    EXPECT_EQ(AfxMessageBox("Can not delete first statement of Diagram"), IDOK);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION, "Tezoma"), IDYES);
    ASSERT_EQ(services.m_messages.size(), 2u);
    EXPECT_EQ(services.m_messages[0].text, "Can not delete first statement of Diagram");
    // No caption was passed, so the app title stands in. The second message keeps its own, which
    // differs only in its capital T.
    EXPECT_EQ(services.m_messages[0].caption, "tezoma");
    EXPECT_EQ(services.m_messages[0].style, MB_OK);
    EXPECT_EQ(services.m_messages[1].text, "Save changes?");
    EXPECT_EQ(services.m_messages[1].caption, "Tezoma");
    EXPECT_EQ(services.m_messages[1].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Still 2: a message box, even one with an icon, does not count as a beep.
    EXPECT_EQ(services.m_nBeeps, 2);
}

TEST(CRecordingServices, AnswersFromItsQueueThenByDefault)
{
    CRecordingServices services;
    // Used from the front, one for each box. Once the queue is empty the answer follows from the
    // buttons: IDYES for MB_YESNO, IDOK for MB_OKCANCEL.
    services.m_answers = { IDNO, IDCANCEL, IDOK };
    EXPECT_EQ(AfxMessageBox("1", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox("2", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("3", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(services.m_answers.empty());
    EXPECT_EQ(AfxMessageBox("4", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("5", MB_OKCANCEL), IDOK);
    // Boxes are recorded whether their answer came from the queue or not: three did and two did
    // not.
    EXPECT_EQ(services.m_messages.size(), 5u);
}

TEST(AfxMessageBox, CaptionDefaultsToTheAppTitle)
{
    EXPECT_EQ(AppTitle(), "tezoma");
    CRecordingServices services;
    AfxMessageBox("a");
    SetAppTitle("other");
    AfxMessageBox("b");
    AfxMessageBox("c", MB_OK, "Paginate Failure");
    // Must come before the ASSERT, which leaves the test when it fails and would then pass the
    // title "other" on to later tests.
    SetAppTitle("tezoma");
    ASSERT_EQ(services.m_messages.size(), 3u);
    EXPECT_EQ(services.m_messages[0].caption, "tezoma");
    EXPECT_EQ(services.m_messages[1].caption, "other");
    EXPECT_EQ(services.m_messages[2].caption, "Paginate Failure");
}

namespace {

// What the box showed, copied while it is still open, so the test can compare it after the call
// has returned.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Shows a real message box and presses one of its buttons as soon as it is up, so the test never blocks.
int AnswerRealBox(const std::string& text, const std::string& caption, unsigned style,
    QMessageBox::StandardButton press, SeenBox& seen)
{
    bool pressed = false;
    // A named std::function, so that the lambda can hand itself to the timer again. It is captured
    // by reference and has to live until MessageBox returns.
    std::function<void()> poll;
    poll = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up at the first try, so look again in 10 ms.
        if (!box) {
            QTimer::singleShot(10, poll);
            return;
        }
        seen = { box->windowTitle(), box->text(), box->icon(), box->standardButtons() };
        if (QAbstractButton* button = box->button(press)) {
            pressed = true;
            button->click();
        } else {
            // Without the wanted button the box is closed all the same; otherwise MessageBox would
            // not return and the test would hang. The check of pressed then reports it.
            box->reject();
        }
    };
    // Set before the blocking call. It fires once an event loop runs, which is the box's own.
    QTimer::singleShot(0, poll);
    CQtServices services;
    const int answer = services.MessageBox(text, caption, style);
    EXPECT_TRUE(pressed) << "the box had no such button";
    return answer;
}

} // namespace

TEST(CQtServices, MessageBoxShowsTheTextAndMapsTheButtons)
{
    struct Case {
        unsigned style;
        QMessageBox::StandardButton press;
        int answer;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    } cases[] = {
        { MB_OK, QMessageBox::Ok, IDOK, QMessageBox::Ok, QMessageBox::NoIcon },
        { MB_OKCANCEL | MB_ICONSTOP, QMessageBox::Cancel, IDCANCEL, QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Critical },
        { MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Question },
        { MB_YESNOCANCEL | MB_ICONEXCLAMATION, QMessageBox::Yes, IDYES,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning },
        { MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, IDOK, QMessageBox::Ok, QMessageBox::Information },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style);
        SeenBox seen;
        EXPECT_EQ(AnswerRealBox("Caf\xE9 \x80 5", "Tezoma", c.style, c.press, seen), c.answer);
        EXPECT_EQ(seen.title, QStringLiteral("Tezoma"));
        // The text goes in as Windows-1252 bytes: 0xE9 is e acute in Latin-1 too, but 0x80 is the
        // euro sign only in Windows-1252, so it tells the two apart.
        EXPECT_EQ(seen.text, QString::fromUtf8("Caf\u00E9 \u20AC 5"));
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.icon, c.icon);
    }
}

// Regression: the page overrun report breaks its lines with lone carriage returns, which the toolkit's box ran
// together on one line.
TEST(CQtServices, MessageBoxBreaksTheLineAtALoneCarriageReturn)
{
    SeenBox seen;
    AnswerRealBox("Page Overruns:\r1, 2\r\n3", "Tezoma", MB_OK, QMessageBox::Ok, seen);
    // Only the carriage return that stands alone becomes a line feed. The pair "\r\n" before the 3
    // stays as it is, so it does not turn into two breaks.
    EXPECT_EQ(seen.text, QStringLiteral("Page Overruns:\n1, 2\r\n3"));
}
