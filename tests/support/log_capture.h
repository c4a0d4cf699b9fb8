#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Keeps what one logging category says while it lives, instead of printing it; every other message goes on to
// the handler that was installed before. Installs itself as the process's message handler for its lifetime.
class CLogCapture {
public:
    struct Message {
        QtMsgType type;
        std::string text;
    };

    explicit CLogCapture(std::string category);
    ~CLogCapture();
    // A copy would not be installed, yet its destructor would put the previous handler back.
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Success when the category said exactly one thing, a warning, and it holds every one of the parts.
    testing::AssertionResult OneWarningNaming(const std::vector<std::string>& parts) const;

    std::vector<Message> m_messages;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::string m_category;
    QtMessageHandler m_previousHandler;
    CLogCapture* m_pPrevious;
};
