// Runs under the program's own application object, so that events reach the widgets through its delivery.
#include "platform/qt/guarded_application.h"
#include "platform/testing/recording_services.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// Its handlers fail as an editing step can: out of memory on a press, a fault on a key.
class CFailingWidget : public QWidget {
public:
    bool m_bFail = true;
    int m_nPresses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        ++m_nPresses;
        if (m_bFail)
            throw std::bad_alloc();
    }
    void keyPressEvent(QKeyEvent*) override { throw std::out_of_range("past the end of the line"); }
};

std::vector<std::string> Texts(const CRecordingServices& services)
{
    std::vector<std::string> texts;
    for (const auto& m : services.m_messages)
        texts.push_back(m.text);
    return texts;
}

} // namespace

TEST(GuardedApplication, AnExceptionOutOfAnEventIsReportedAndTheProgramGoesOn)
{
    CRecordingServices services;
    CFailingWidget widget;
    widget.resize(100, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(Texts(services), std::vector<std::string> { "Out of memory." });
    QTest::keyClick(&widget, Qt::Key_A);
    EXPECT_EQ(Texts(services), (std::vector<std::string> { "Out of memory.", "No error message is available." }));

    // Events still arrive afterwards.
    widget.m_bFail = false;
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(widget.m_nPresses, 2);
    EXPECT_EQ(services.m_messages.size(), 2u);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    CGuardedApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
